#pragma once

#include <QAbstractNativeEventFilter>
#include <QHostAddress>
#include <QObject>

// The native event filter of the window-message bridge to the correction
// tool: it turns the tool's communication-state message into the signal
// below and never consumes an event. The main window holds it by value and
// main installs it on the application.
//
// The message names are not registered yet, so the filter lets every event
// through and never emits; the signal is in place for the window's
// connection table.
class NativeMessageWorker : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit NativeMessageWorker(QObject* parent = nullptr);
    ~NativeMessageWorker() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

signals:
    // The tool reports a projector's connection: 0 connected, 1 a
    // communication error, 2 refused by the projector.
    void Wrp4CommunicationStateReceived(QHostAddress address, int state);
};
