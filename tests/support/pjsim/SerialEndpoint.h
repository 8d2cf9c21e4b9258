#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

#include "pjsim/CommandTable.h"
#include "pjsim/Frame.h"
#include "pjsim/Script.h"
#include "pjsim/State.h"

namespace pjsim {

// One simulated projector on a serial line: the master of a
// pseudo-terminal pair, listening at one speed. The code under test opens
// the slave (SlavePath()) like a serial port. Bytes that arrive while the
// line is set to another speed or to anything but 8 data bits, no parity
// and 1 stop bit are what a real projector would hear as noise: they are
// counted (GarbledSpeeds()) and not answered.
//
// It answers requests from its command table and state like the TCP side
// does, and takes part in the projector search: the search request
// (class 00h, command 01h) gets the search reply 60h 01h with its projector
// id, model nibble and 16 bytes of machine data; the handshake 40h 02h
// addressed to its id gets the acknowledgement 20h 02h.
//
// Like Projector it lives on the thread that creates it and works through
// that thread's event loop.
class SerialEndpoint : public QObject
{
    Q_OBJECT

public:
    explicit SerialEndpoint(QObject* parent = nullptr);
    ~SerialEndpoint() override;

    // Creates the pair with the line at speed (bit/s). False when no
    // pseudo-terminal could be made or the speed is not a standard one.
    bool Open(int speed);
    void Close();
    bool IsOpen() const;
    // The device the code under test opens, such as /dev/pts/7.
    QString SlavePath() const;

    // The speed the simulated projector listens at.
    int Speed() const;
    bool SetSpeed(int speed);
    // The speed the line is set to now (by whoever configured the slave);
    // -1 when it cannot be read.
    int LineSpeed() const;
    // The line's character format is 8 data bits, no parity, 1 stop bit.
    bool LineIs8N1() const;

    // Search identity.
    void SetProjectorId(quint8 id);
    void SetModelNibble(quint8 nibble); // 0..15
    void SetMachineData(const QByteArray& data16);
    QByteArray MachineData() const;
    // Reply to search requests (default true) and acknowledge handshakes
    // (default true).
    void SetAnswersSearch(bool on);
    void SetAcknowledgesHandshake(bool on);

    // The script for every ordinary reply; delay, silence, refusal, a bad
    // checksum, trailing bytes and replacement bytes are honoured.
    void SetScript(const ReplyScript& script);

    // Writes bytes to the line now: an unsolicited frame or any junk.
    void SendRaw(const QByteArray& bytes);
    // Bytes on their way to the code under test that it has not read yet
    // (they take a moment to cross the pair).
    int PendingForSlave() const;
    // Waits, running the event loop, until at least count bytes wait for
    // the code under test; false after ms.
    bool WaitDelivered(int count, int ms = 3000) const;

    ProjectorState& State();
    CommandTable& Commands();

    // Every frame heard at the right speed, exactly as it came.
    QList<QByteArray> ReceivedFrames() const;
    void ClearReceived();
    // The line speed of each read that was heard as noise.
    QList<int> GarbledSpeeds() const;

signals:
    void FrameReceived(QByteArray frame);

private:
    void OnReadable();
    void OnFrame(const Frame& frame);
    void Write(const QByteArray& bytes, int delayMs);

    int m_nMaster = -1;
    int m_nSlave = -1;
    QString m_SlavePath;
    int m_nSpeed = 0;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    FrameReader m_Reader;
    quint8 m_ProjectorId = 0x01;
    quint8 m_ModelNibble = 0x0;
    QByteArray m_MachineData;
    bool m_bAnswersSearch = true;
    bool m_bAcknowledges = true;
    ReplyScript m_Script;
    ProjectorState m_State;
    CommandTable m_Commands;
    QList<QByteArray> m_Received;
    QList<int> m_Garbled;
};

// Standard speeds in bit/s and their termios constants; 0 for another.
unsigned SpeedConstantOf(int speed);
int SpeedOfConstant(unsigned constant);

} // namespace pjsim
