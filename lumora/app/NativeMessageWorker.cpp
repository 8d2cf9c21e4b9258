#include "app/NativeMessageWorker.h"

NativeMessageWorker::NativeMessageWorker(QObject* parent)
    : QObject(parent)
{
}

NativeMessageWorker::~NativeMessageWorker() = default;

bool NativeMessageWorker::nativeEventFilter(const QByteArray& eventType, void* message,
                                            long* result)
{
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
    return false;
}
