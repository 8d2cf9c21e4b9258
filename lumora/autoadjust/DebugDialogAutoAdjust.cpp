#include "autoadjust/DebugDialogAutoAdjust.h"

#include "ui_DebugDialogAutoAdjust.h"

#include "autoadjust/AutoAdjustDebug.h"
#include "base/ExceptionLog.h"
#include "platform/UserFolders.h"

#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>
#include <QtDebug>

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
    connect(this, &DebugDialogAutoAdjust::signalFile, this, &DebugDialogAutoAdjust::slotFile,
            Qt::QueuedConnection);
    connect(this, &DebugDialogAutoAdjust::signalConsole, this, &DebugDialogAutoAdjust::slotConsole,
            Qt::QueuedConnection);
    connect(this, &DebugDialogAutoAdjust::signalPicture, this, &DebugDialogAutoAdjust::slotPicture,
            Qt::QueuedConnection);
    const QString folder = platform::LumoraUserFolder();
    if (!folder.isEmpty())
        m_TraceFolder = folder + QLatin1Char('/');
}

DebugDialogAutoAdjust::~DebugDialogAutoAdjust()
{
    // No trace call may reach a window that is going away.
    AutoAdjustDebugForget(this);
}

QString DebugDialogAutoAdjust::TraceFilePath(const QDateTime& dateTime) const
{
    return QStringLiteral("%1%2%3%4")
        .arg(m_TraceFolder, QStringLiteral("AutoAdjust"),
             dateTime.date().toString(QStringLiteral("yyyyMMdd")), QStringLiteral(".txt"));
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

void DebugDialogAutoAdjust::slotFile(QString str)
{
    try {
        // The day of the write picks the file; the stamp inside the line is
        // the moment of the trace call.
        QFile file(TraceFilePath(AutoAdjustDebugNow()));
        // Without a per-user folder the name has no folder: never write
        // beside whatever the working folder happens to be.
        if (m_TraceFolder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            qDebug("log file open error");
            return;
        }
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << str;
        stream.flush();
        file.close();
    } LUMORA_CATCH_AND_LOG
}

void DebugDialogAutoAdjust::slotConsole(QString str)
{
    qDebug().noquote() << str;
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
