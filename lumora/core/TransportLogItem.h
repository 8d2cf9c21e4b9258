#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One entry of the communication log: a frame sent or received, or a free
// text notice (connection steps, socket errors).
class CTransportLogItem
{
public:
    // The kinds of entry; the setting record names them "Ex", "Tx", "Rx".
    enum Kind { KindFreeText = 0, KindSent = 1, KindReceived = 2 };

    // No time (a null date and time), kind 0, everything else empty. A
    // frame's entry takes the frame's time in Set, once; reading the clock
    // here would cost a time-zone look-up for every frame, also when the
    // log is off.
    CTransportLogItem();
    // An empty entry stamped with the current date and time.
    static CTransportLogItem Stamped();
    CTransportLogItem(const CTransportLogItem& other);
    CTransportLogItem& operator=(const CTransportLogItem& other);
    ~CTransportLogItem();

    // A frame entry; the free text becomes empty. length is how many bytes
    // of data the line prints.
    void Set(const QDateTime& time, int kind, const QString& target, const QByteArray& data,
             int length);
    // A notice: kind 0, no data, length 0.
    void SetFreeText(const QDateTime& time, const QString& target, const QString& text);

    QDateTime GetTime() const { return m_Time; }
    int GetKind() const { return m_Kind; }
    QString GetTarget() const { return m_Target; }
    QByteArray GetData() const { return m_Data; }
    int GetLength() const { return m_Length; }
    QString GetText() const { return m_Text; }

private:
    QDateTime m_Time;
    int m_Kind = KindFreeText;
    QString m_Target;
    QByteArray m_Data;
    int m_Length = 0;
    QString m_Text;
};
