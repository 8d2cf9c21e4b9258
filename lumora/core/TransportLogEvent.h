#pragma once

#include <QString>

#include "core/EventBase.h"
#include "core/TransportLogItem.h"

// The events of the communication log. Each public operation of
// CTransportLog builds one and hands it straight to its handler.
class CTransportLogEvent : public CEventBase
{
public:
    enum Key { KeyAdd = 1, KeyPath = 2, KeyEnabled = 3 };
};

// Key 1: write one entry.
class CTransportLogEventAdd : public CTransportLogEvent
{
public:
    explicit CTransportLogEventAdd(const CTransportLogItem& item);

    CTransportLogItem m_Item;
};

// Key 2: the folder of the daily files.
class CTransportLogEventPath : public CTransportLogEvent
{
public:
    explicit CTransportLogEventPath(const QString& path);

    QString m_Path;
};

// Key 3: logging on or off.
class CTransportLogEventEnabled : public CTransportLogEvent
{
public:
    explicit CTransportLogEventEnabled(bool enabled);

    bool m_bEnabled;
};
