#pragma once

#include <QAbstractNativeEventFilter>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QWidget>

class CLumoraData;

// The native event filter of the window-message bridge to the correction
// tool: it turns the tool's WRP4_CommunicationState message into the signal
// below. It consumes that message, whether it takes or drops it, and lets
// every other event go on. The main window holds it by value and
// main installs it on the application.
//
// X11 proves no sender, so the message counts only when it was posted to
// Lumora's main window and names the embedded tool window (the data store's
// copy) as its sender; any other client's message is dropped.
class NativeMessageWorker : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit NativeMessageWorker(QObject* parent = nullptr);
    ~NativeMessageWorker() override;

    // The window the message must be posted to and the store that keeps the
    // tool's window. Without them no message is taken.
    void SetReceiver(QWidget* mainWindow, CLumoraData* data);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    // The tool reports a projector's connection: 0 connected, 1 a
    // communication error, 2 refused by the projector.
    void Wrp4CommunicationStateReceived(QHostAddress address, int state);

private:
    QPointer<QWidget> m_MainWindow;
    CLumoraData* m_pData = nullptr;
};
