/*
 * Carries one request as plain values; m_nKind starts at 0, which matches neither kind, until a
 * caller sets it.
 */
#pragma once

#include <QByteArray>
#include <QString>

// One queued request of the device access.
class CDeviceAccessRequest
{
public:
    enum Kind { KindSend = 1, KindDisconnect = 2 };

    int m_nTargetID = 0;
    int m_nKind = 0;
    QByteArray m_aryFrame;
    int m_nConnectionKind = 0;
    int m_nDeviceType = 0;
    QString m_strAddress;
    QString m_strPort;
    bool m_bBlocking = false;
};
