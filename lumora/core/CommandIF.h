#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "model/VariantParameter.h"

// Declared interfaces of the request and result signals. Nothing builds
// them; they name the signatures that the request layer and its callers share.
class CCommandIF : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void SendCommand(int id, QList<CVariantParameter>* param, int from, int act,
                     QList<int>* target, bool cache, bool log);
    void UpdateTiming(int id, int from, int act, int target);
    void UpdateError(QString msg, QString strTarget, int code, int cmd, int from, int act,
                     int nTargetID);

public slots:
    // Writes action, the cache flag and the sender into the first three
    // parameters, growing a shorter list to three.
    void SetVariantData(QList<CVariantParameter>& paramList, int action, bool cash, int fromId);
};

class CConnectIF : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void ConnectSignal();
};
