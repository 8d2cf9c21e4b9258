/*
 * Supplies what areas and pages share: the store and style pointers, the language font, an
 * OK/Cancel question and the wiring of the request signals. The wiring reads the signals from the
 * meta-object, so one added to this class is relayed and matched to its handler without further
 * code here. RelayRequestSignals passes a child's signals on to its parent area, and
 * ConnectRequestHandlers joins a widget to the object that serves them. Neither looks for an
 * existing connection, so running one twice for the same pair delivers each request twice.
 */
#include "pages/LumoraSubWidget.h"

#include "base/ExceptionLog.h"
#include "store/LumoraData.h"
#include "widgets/LanguageFont.h"
#include "widgets/Prompt.h"

#include <QFont>
#include <QMetaMethod>
#include <QToolTip>

namespace {

// The request signals of the base, each once (without the clones that the
// default key adds).
QList<QMetaMethod> RequestSignals()
{
    QList<QMetaMethod> list;
    const QMetaObject& meta = LumoraSubWidget::staticMetaObject;
    // Starting at methodOffset leaves out the signals inherited from QWidget and QObject, such as
    // destroyed, which are no requests.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal &&
            !(method.attributes() & QMetaMethod::Cloned))
            list << method;
    }
    return list;
}

} // namespace

LumoraSubWidget::LumoraSubWidget(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

LumoraSubWidget::~LumoraSubWidget() = default;

void LumoraSubWidget::SetData(CLumoraData* data)
{
    m_pData = data;
}

void LumoraSubWidget::SetDesignStyle(CDesignStyle* style)
{
    m_pDesignStyle = style;
}

void LumoraSubWidget::ApplyLanguageFont()
{
    try {
        if (!m_pData)
            return;
        const QString family = m_pData->m_LanguageInfo.GetFontName();
        f_ApplyFontFamily(this, family);

        const QFont tip = QToolTip::font();
        // A QFont holds its size in points or in pixels and reports -1 for the other unit, so
        // whichever is positive is copied.
        QFont font(family);
        font.setWeight(tip.weight());
        font.setItalic(tip.style() != QFont::StyleNormal);
        if (tip.pointSizeF() > 0)
            font.setPointSizeF(tip.pointSizeF());
        else if (tip.pixelSize() > 0)
            font.setPixelSize(tip.pixelSize());
        QToolTip::setFont(font);
    } LUMORA_CATCH_AND_LOG
}

int LumoraSubWidget::RelayRequestSignals(LumoraSubWidget* source)
{
    int relayed = 0;
    try {
        // A widget relayed to itself would emit its own signal again without end.
        if (!source || source == this)
            return 0;
        for (const QMetaMethod& signal : RequestSignals()) {
            if (connect(source, signal, this, signal))
                ++relayed;
        }
    } LUMORA_CATCH_AND_LOG
    return relayed;
}

int LumoraSubWidget::ConnectRequestHandlers(QObject* receiver)
{
    int connected = 0;
    try {
        if (!receiver)
            return 0;
        const QMetaObject* meta = receiver->metaObject();
        for (const QMetaMethod& signal : RequestSignals()) {
            const QByteArray slotSignature = "On" + signal.methodSignature();
            // The whole signature counts, key pointer included: a slot taking only
            // (QList<int>*,int) is not found for PJSetZoomRequest.
            const int index = meta->indexOfSlot(slotSignature.constData());
            if (index >= 0 && connect(this, signal, receiver, meta->method(index)))
                ++connected;
        }
    } LUMORA_CATCH_AND_LOG
    return connected;
}

bool LumoraSubWidget::ConfirmOkCancel(const QString& title, const QString& message, int icon)
{
    CMessageRequest request;
    request.parent = this;
    request.title = title;
    request.message = message;
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    request.icon = icon;
    request.language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
    request.style = m_pDesignStyle;
    return f_PromptMessage(request) == QMessageBox::Ok;
}
