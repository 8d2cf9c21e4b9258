#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QTextCodec;

// The value type of every projector field and every command parameter.
//
// One object holds one value in several views at once (unsigned and signed
// 64-bit integers, a double, a text, the text's bytes in a codec, a list of
// each kind, a date-time and a pointer) and the moment of its last update.
// A typed setter fills every numeric and text view, so a reader takes the
// view it needs.
//
// Storage is compact because a store holds millions of these (a uniformity
// grid alone is thousands per projector): a value set through an integer or
// double setter, with the default codec, lives in 32 bytes and allocates
// nothing; its text, bytes and one-element lists are derived on reading.
// Every other state (texts, lists, another codec, a date-time, a pointer)
// moves the views into one heap block that holds each of them as stored.
class CVariantParameter
{
public:
    CVariantParameter();
    CVariantParameter(const CVariantParameter& other);
    CVariantParameter(CVariantParameter&& other) noexcept;
    CVariantParameter& operator=(const CVariantParameter& other);
    CVariantParameter& operator=(CVariantParameter&& other) noexcept;
    ~CVariantParameter();

    // Integer setters: signed types are sign-extended, unsigned types and
    // bool zero-extended into both 64-bit views.
    void SetChar(char value);
    void SetUChar(unsigned char value);
    void SetShort(short value);
    void SetUShort(unsigned short value);
    void SetLong(qint32 value);
    void SetULong(quint32 value);
    void SetInt(int value);
    void SetUInt(unsigned int value);
    void SetLongLong(qint64 value);
    void SetULongLong(quint64 value);
    void SetBool(bool value);
    void SetDouble(double value);
    void SetString(const QString& value);
    void SetByteArray(const QByteArray& value);
    void SetStringList(const QStringList& list);
    void SetLongLongList(const QList<qint64>& list);
    void SetULongLongList(const QList<quint64>& list);
    void SetDoubleList(const QList<double>& list);
    void SetDateTime(const QDateTime& value);
    void SetPointer(void* value);

    char GetChar() const;
    short GetShort() const;
    qint32 GetLong() const;
    int GetInt() const;
    qint64 GetLongLong() const;
    unsigned char GetUChar() const;
    unsigned short GetUShort() const;
    quint32 GetULong() const;
    unsigned int GetUInt() const;
    quint64 GetULongLong() const;
    bool GetBool() const;
    double GetDouble() const;
    QString GetString() const;
    QByteArray GetByteArray() const;
    QDateTime GetDateTime() const;
    void* GetPointer() const;
    QStringList GetStringList() const;
    QList<qint64> GetLongLongList() const;
    QList<quint64> GetULongLongList() const;
    QList<double> GetDoubleList() const;
    QTextCodec* GetCodec() const;

    QDateTime GetUpdateTime() const;
    qint64 GetUpdateTick() const;
    bool IsUpdated() const;
    bool IsNewerThan(const CVariantParameter& other) const;
    bool IsUpdatedAfter(qint64 tick) const;

    // all false: only the update tick is cleared, the values stay.
    // all true: the update time, the tick and every value are cleared.
    void Clear(bool all);

    void SetCodec(QTextCodec* codec);
    void Convert(bool toText);
    void Convert(bool toText, QTextCodec* codec);
    void FormatDec();
    void FormatHex();
    void FormatOct();
    void FormatBin();
    void ToLower();
    void ToUpper();

    // While one of these lives on a thread, every value set there takes the
    // time the outermost one was made: the values parsed from one reply
    // share the reply's time, for two clock reads instead of two per value
    // (a reply sets a dozen, and a read-out of 2000 projectors parses tens
    // of thousands of replies a second). For code that runs no event loop
    // and calls nothing that could: a nested loop under one would stamp
    // later values with an old time.
    class SharedStamp
    {
    public:
        SharedStamp();
        ~SharedStamp();
        SharedStamp(const SharedStamp&) = delete;
        SharedStamp& operator=(const SharedStamp&) = delete;
    };

    // The heap block of a value that needs more than the compact form.
    struct Views;

private:
    enum InlineKind : quintptr { KindEmpty = 0, KindSigned = 1, KindUnsigned = 2, KindDouble = 3 };

    Views* views() const;
    InlineKind inlineKind() const;
    Views& materialize();
    void dropViews();
    bool canHoldInline() const;
    void setInteger(quint64 bits, bool isSigned);
    void setParsedText(Views& v);
    void clearValues();
    void stamp();
    void formatRadix(int radix);

    quint64 m_Bits = 0;       // integer bits, or the double's bits (inline kinds)
    qint64 m_llUpdateTick = 0;
    qint64 m_UpdateMsecs = 0; // m_dtUpdate as milliseconds since the epoch
    quintptr m_Tagged = KindEmpty; // Views* when heap-backed, else an InlineKind
};

Q_DECLARE_TYPEINFO(CVariantParameter, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(CVariantParameter)
