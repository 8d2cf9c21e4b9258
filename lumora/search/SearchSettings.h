#pragma once

#include <QHostAddress>

// Where and how often the projector search talks. The defaults are those of
// the product; tests and the benchmark shorten the intervals and move the
// ports, so that a search runs in milliseconds on loopback.
struct CSearchUdpSettings
{
    // The socket of a search is bound here; the product listens on every
    // address.
    QHostAddress bindAddress = QHostAddress(QHostAddress::Any);
    // 0 lets the system choose a free port.
    quint16 bindPort = 5320;
    // Every request and accept goes to this port.
    quint16 destinationPort = 5320;
    // A broadcast request is sent again at this interval (three times).
    int resendIntervalMs = 500;
};

// The search dialog's own timing on top of the socket's.
struct CSearchDialogSettings
{
    CSearchUdpSettings udp;
    // The dialog polls the found list at this interval...
    int pollIntervalMs = 500;
    // ...and stops a search still running after this many polls.
    int pollLimit = 10;
};
