/*
 * Turns one operation of the TCP port into an object: the arguments become fields, and a key fixed
 * by the constructor chain tells which handler must run. The classes carry data and have no
 * behaviour of their own. The time-out events differ from one another just in their key, so code
 * that knows the class and a number of milliseconds can build the right one.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "core/EventBase.h"

// Events of the TCP port. Each public operation of CPortTCP builds one on the
// stack and runs its handler directly; the key selects the handler.
class CPortTCPEvent : public CEventBase
{
public:
    // The values must stay distinct, because eid is the same for every event here and cannot tell
    // two operations apart.
    enum Key {
        KeyConnect = 1,
        KeySend = 2,
        KeyReceive = 3,
        KeyDisconnect = 4,
        KeyDisconnected = 5,
        KeySetConnectTimeout = 6,
        KeySetSendTimeout = 7,
        KeySetReceiveTimeout = 8,
        KeySetFrameTimeout = 9,
    };

    explicit CPortTCPEvent(int key)
    {
        eid = 1;
        ekey = key;
    }
};

class CPortTCPEventConnect : public CPortTCPEvent
{
public:
    CPortTCPEventConnect(const QString& host, const QString& port)
        : CPortTCPEvent(KeyConnect), m_strHost(host), m_strPort(port)
    {
    }

    QString m_strHost;
    QString m_strPort;
};

class CPortTCPEventSend : public CPortTCPEvent
{
public:
    CPortTCPEventSend(const QByteArray& data, bool clearBeforeSend)
        : CPortTCPEvent(KeySend), m_aryData(data), m_bClearBeforeSend(clearBeforeSend)
    {
    }

    // A QByteArray is implicitly shared, so holding it copies no bytes, and a later change to the
    // caller's array does not reach this one.
    QByteArray m_aryData;
    bool m_bClearBeforeSend;
};

class CPortTCPEventReceive : public CPortTCPEvent
{
public:
    CPortTCPEventReceive(QByteArray* out, int maxSize) : CPortTCPEvent(KeyReceive), m_pOut(out),
        m_nMaxSize(maxSize)
    {
    }

    // The caller's buffer, held as a bare pointer: the event does not free it, so the buffer must
    // outlive the event.
    QByteArray* m_pOut;
    int m_nMaxSize;
    // The constructor takes no frame rule. This field and the six below start as zero or false and
    // have to be filled in after construction when a rule is wanted.
    int m_nFrameRuleType = 0;
    int m_nFrameFixedLength = 0;
    int m_nFrameFieldStart = 0;
    int m_nFrameFieldEnd = 0;
    int m_nFrameRadix = 0;
    bool m_bFrameForward = false;
    bool m_bFrameMsbFirst = false;
};

class CPortTCPEventDisconnect : public CPortTCPEvent
{
public:
    CPortTCPEventDisconnect() : CPortTCPEvent(KeyDisconnect) {}
};

class CPortTCPEventDisconnected : public CPortTCPEvent
{
public:
    CPortTCPEventDisconnected() : CPortTCPEvent(KeyDisconnected) {}
};

// The four time-out setters share one layout: the new limit in ms.
class CPortTCPEventSetTimeout : public CPortTCPEvent
{
public:
    CPortTCPEventSetTimeout(int key, int msec) : CPortTCPEvent(key), m_nMsec(msec) {}

    int m_nMsec;
};

class CPortTCPEventSetConnectTimeout : public CPortTCPEventSetTimeout
{
public:
    explicit CPortTCPEventSetConnectTimeout(int msec)
        : CPortTCPEventSetTimeout(KeySetConnectTimeout, msec)
    {
    }
};

class CPortTCPEventSetSendTimeout : public CPortTCPEventSetTimeout
{
public:
    explicit CPortTCPEventSetSendTimeout(int msec) : CPortTCPEventSetTimeout(KeySetSendTimeout, msec)
    {
    }
};

class CPortTCPEventSetReceiveTimeout : public CPortTCPEventSetTimeout
{
public:
    explicit CPortTCPEventSetReceiveTimeout(int msec)
        : CPortTCPEventSetTimeout(KeySetReceiveTimeout, msec)
    {
    }
};

class CPortTCPEventSetFrameTimeout : public CPortTCPEventSetTimeout
{
public:
    explicit CPortTCPEventSetFrameTimeout(int msec)
        : CPortTCPEventSetTimeout(KeySetFrameTimeout, msec)
    {
    }
};
