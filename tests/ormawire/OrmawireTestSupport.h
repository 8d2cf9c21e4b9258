#pragma once

// What the Ormawire tests share: the idle callback that keeps the
// simulators on the test's event loop running while the library waits,
// short fixed waits, and frames written out byte by byte.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <cstdlib>

#include "libs/ormawire/OrmawireTesting.h"
#include "libs/ormawire/ormawire.h"

namespace ormawiretest {

inline void PumpEvents(void*) { QCoreApplication::processEvents(); }

// Installs the idle callback and shortens the waits that tests would
// otherwise sit through.
inline void UseShortWaits()
{
    IdleCallbackSet(&PumpEvents, nullptr);
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 40);
    OrmawireTimingSet(ORMAWIRE_T_SEARCH_WAIT, 100);
    OrmawireTimingSet(ORMAWIRE_T_CANCEL_SLEEP, 10);
    OrmawireTimingSet(ORMAWIRE_T_CONNECT, 3000);
}

// A frame as a projector sends it: class, code, projector id, model nibble,
// data and checksum.
inline QByteArray Frame(quint8 classByte, quint8 code, quint8 id, const QByteArray& data = {},
                        quint8 model = 0)
{
    QByteArray f;
    f.append(static_cast<char>(classByte));
    f.append(static_cast<char>(code));
    f.append(static_cast<char>(id));
    f.append(static_cast<char>(((model & 0x0F) << 4) | ((data.size() >> 8) & 0x0F)));
    f.append(static_cast<char>(data.size() & 0xFF));
    f.append(data);
    quint8 sum = 0;
    for (char c : f)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    f.append(static_cast<char>(sum));
    return f;
}

inline const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Runs the event loop for ms milliseconds (pseudo-terminal bytes take a
// moment to cross).
inline void Settle(int ms = 20)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

// Receives from a target until a frame comes or ms pass; the frame, or an
// empty array.
inline QByteArray ReceiveFrame(int target, int ms = 2000)
{
    unsigned char buffer[8208];
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        const int n = ReceiveData(target, 0, buffer);
        if (n > 0)
            return QByteArray(reinterpret_cast<const char*>(buffer), n);
        if (n < 0)
            return QByteArray();
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return QByteArray();
}

// Maps COM names to devices for the library (entries "COMn=path").
inline void MapComPorts(const QString& map)
{
    qputenv("ORMAWIRE_COM_MAP", map.toLocal8Bit());
}

} // namespace ormawiretest
