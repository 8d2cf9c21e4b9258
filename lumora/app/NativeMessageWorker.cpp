#include "app/NativeMessageWorker.h"

#include "platform/winmsg/WinMsg.h"
#include "store/LumoraData.h"

namespace winmsg = platform::winmsg;

NativeMessageWorker::NativeMessageWorker(QObject* parent)
    : QObject(parent)
{
}

NativeMessageWorker::~NativeMessageWorker() = default;

void NativeMessageWorker::SetReceiver(QWidget* mainWindow, CLumoraData* data)
{
    m_MainWindow = mainWindow;
    m_pData = data;
}

bool NativeMessageWorker::nativeEventFilter(const QByteArray& eventType, void* message,
                                            long* result)
{
    Q_UNUSED(result);
    winmsg::Message posted;
    // Only client messages come this far, so the registration is looked up
    // seldom.
    if (!winmsg::DecodeNativeEvent(eventType, message, &posted))
        return false;
    if (posted.message != winmsg::RegisterMessage("WRP4_CommunicationState"))
        return false;
    // From here on the message is ours, taken or dropped: it is consumed, so
    // that the toolkit does not report it as a client message nobody handles.
    if (!m_MainWindow || !m_pData || !m_MainWindow->internalWinId())
        return true;
    // X11 names no sender: the message must carry the secret the tool was
    // started with, and come to the main window from the tool's window.
    const quintptr tool = m_pData->m_CorrectionToolWindow;
    const quint64 secret = m_pData->m_CorrectionToolSecret;
    if (posted.window != quintptr(m_MainWindow->internalWinId()) || !tool ||
        posted.sender != tool || !secret || posted.secret != secret)
        return true;
    emit Wrp4CommunicationStateReceived(QHostAddress(posted.wParam), int(qint32(posted.lParam)));
    return true;
}
