#include "autoadjust/DebugDialogAutoAdjust.h"

#include "ui_DebugDialogAutoAdjust.h"

#include "autoadjust/AutoAdjustDebugWindow.h"
#include "base/ExceptionLog.h"

#include <QCloseEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTextEdit>

namespace {

const QString kValueFamily = QStringLiteral("ＭＳ ゴシック");

// The value fields are laid out for a fixed-width face of half-em digits;
// the substitute keeps their columns aligned.
void RegisterFontSubstitutes()
{
    static const bool registered = [] {
        QFont::insertSubstitution(kValueFamily, QStringLiteral("DejaVu Sans Mono"));
        return true;
    }();
    Q_UNUSED(registered);
}

// The substitute's digits are wider than half an em: narrowed, so that the
// widest value of each field ("255, 255, 255" in 91 pixels, six-digit
// histogram counts in 161, "-128, 127, -128" too) is shown whole. The
// log keeps the face as it is.
void NarrowValueFonts(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (qobject_cast<QTextEdit*>(widget))
            continue;
        QFont font = widget->font();
        if (font.family() != kValueFamily)
            continue;
        font.setStretch(70);
        widget->setFont(font);
    }
}

} // namespace

DebugDialogAutoAdjust::DebugDialogAutoAdjust(QWidget* parent)
    : QDialog(parent),
      ui(new Ui::DebugDialogAutoAdjust)
{
    RegisterFontSubstitutes();
    ui->setupUi(this);
    NarrowValueFonts(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(this, &DebugDialogAutoAdjust::signalCtrlID, this, &DebugDialogAutoAdjust::slotCtrlID,
            Qt::QueuedConnection);
    connect(this, &DebugDialogAutoAdjust::signalPicture, this, &DebugDialogAutoAdjust::slotPicture,
            Qt::QueuedConnection);
}

DebugDialogAutoAdjust::~DebugDialogAutoAdjust()
{
    // No trace call may reach a window that is going away.
    AutoAdjustDebugForget(this);
}

void DebugDialogAutoAdjust::TraceField(const QString& control, const QString& text)
{
    emit signalCtrlID(control, text);
}

void DebugDialogAutoAdjust::TracePicture(const QString& control, const QString& fileName)
{
    emit signalPicture(control, fileName);
}

void DebugDialogAutoAdjust::closeEvent(QCloseEvent* event)
{
    // Accepted as it comes: the window hides and keeps everything it holds.
    Q_UNUSED(event);
}

QWidget* DebugDialogAutoAdjust::f_Control(const QString& id, const char* className) const
{
    QWidget* control = findChild<QWidget*>(id);
    if (!control || qstrcmp(control->metaObject()->className(), className) != 0)
        return nullptr;
    return control;
}

void DebugDialogAutoAdjust::slotCtrlID(QString id, QString str)
{
    try {
        QWidget* control = findChild<QWidget*>(id);
        if (!control)
            return;
        const char* className = control->metaObject()->className();
        if (qstrcmp(className, "QLineEdit") == 0) {
            static_cast<QLineEdit*>(control)->setText(str);
        } else if (qstrcmp(className, "QTextEdit") == 0) {
            auto* edit = static_cast<QTextEdit*>(control);
            edit->insertPlainText(str + QLatin1Char('\n'));
            QScrollBar* bar = edit->verticalScrollBar();
            bar->setValue(bar->maximum());
        } else if (qstrcmp(className, "QLabel") == 0) {
            static_cast<QLabel*>(control)->setText(str);
        }
    } LUMORA_CATCH_AND_LOG
}

void DebugDialogAutoAdjust::slotPicture(QString id, QString fileName)
{
    try {
        auto* label = static_cast<QLabel*>(f_Control(id, "QLabel"));
        if (!label)
            return;
        const QPixmap pixmap = QPixmap::fromImage(QImage(fileName));
        label->setPixmap(pixmap.isNull()
                             ? QPixmap()
                             : pixmap.scaled(label->width(), label->height(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
    } LUMORA_CATCH_AND_LOG
}
