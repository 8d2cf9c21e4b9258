// CVariantParameter's conversions: the input is a program of setters and
// conversions run on two values at once, one free to take its compact form
// and one kept in its heap block by a date-time, which must read the same
// in every view after every step. Each setter's views also match what the
// value says they are: an integer's text is its number, a text's numbers
// are the full parse of the text (the quick parse of common texts must not
// differ from it), a list's first element is the value. Texts read back:
// an integer's or a double's text set again gives the number (a double to
// its six digits), a radix text parses to the number, a text's bytes set
// again give the text, in UTF-8 and in a codec that can encode it.

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "FuzzSupport.h"

#include "model/VariantParameter.h"

namespace {

// Hands out the input as the fuzz program's opcodes and operands. A read past the end gives zeros
// or a short array instead of failing, so a step cut off by the end of the input still has all its
// operands. m_At stays between 0 and the size of m_Bytes.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes)
        : m_Bytes(bytes)
    {
    }
    bool AtEnd() const { return m_At >= m_Bytes.size(); }
    quint8 Byte() { return AtEnd() ? 0 : quint8(m_Bytes[m_At++]); }
    // Big-endian: the bytes 01 02 read with count 2 give 0x0102, which is 258. If 01 is the last
    // byte left, the missing one counts as 0 and the result is 256. Beyond eight bytes the
    // earliest would be shifted out.
    quint64 Bits(int count)
    {
        quint64 bits = 0;
        for (int i = 0; i < count; ++i)
            bits = bits << 8 | Byte();
        return bits;
    }
    QByteArray Take(int count)
    {
        // mid() cuts the part at the end of the input, so it may be shorter than count. The
        // position moves by the length really taken, not by count, which keeps it from passing the
        // end.
        const QByteArray part = m_Bytes.mid(m_At, count);
        m_At += part.size();
        return part;
    }

private:
    QByteArray m_Bytes;
    int m_At = 0;
};

// Compares bit patterns, so 0.0 and -0.0 count as different although == calls them equal. Two NaNs
// count as the same whatever their payload bits, although == calls them different.
bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Stands in for QList's own ==, which would compare the elements with == and so report a list
// holding a NaN as different from its own copy.
bool SameDoubles(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!SameDouble(a[i], b[i]))
            return false;
    return true;
}

// Every view but the date-time and the update time.
void CompareViews(const CVariantParameter& a, const CVariantParameter& b, const char* what)
{
    // The date-time is left out because Step's held value has one and its plain value does not.
    // Codecs are compared by address, as Qt hands out one shared object for a codec.
    const bool same = a.GetULongLong() == b.GetULongLong() && a.GetLongLong() == b.GetLongLong() &&
                      SameDouble(a.GetDouble(), b.GetDouble()) && a.GetString() == b.GetString() &&
                      a.GetByteArray() == b.GetByteArray() &&
                      a.GetStringList() == b.GetStringList() &&
                      a.GetLongLongList() == b.GetLongLongList() &&
                      a.GetULongLongList() == b.GetULongLongList() &&
                      SameDoubles(a.GetDoubleList(), b.GetDoubleList()) &&
                      a.GetCodec() == b.GetCodec() && a.GetPointer() == b.GetPointer();
    if (!same)
        std::fprintf(stderr, "%s: \"%s\" %llu %lld / \"%s\" %llu %lld\n", what,
                     qUtf8Printable(a.GetString()), a.GetULongLong(), a.GetLongLong(),
                     qUtf8Printable(b.GetString()), b.GetULongLong(), b.GetLongLong());
    FUZZ_CHECK(same, what);
}

// The numbers of a text, by the full parse.
void CheckParsed(const CVariantParameter& v, const QString& text)
{
    // The flag is used again for each parse, and a parse that fails must read as 0. The signed
    // view follows toInt, so "3000000000" reads as 3000000000 unsigned but as 0 signed.
    bool ok = false;
    const quint64 ull = text.toULongLong(&ok);
    FUZZ_CHECK(v.GetULongLong() == (ok ? ull : 0), "a text's unsigned number");
    const int asInt = text.toInt(&ok);
    FUZZ_CHECK(v.GetLongLong() == (ok ? asInt : 0), "a text's signed number");
    const double d = text.toDouble(&ok);
    FUZZ_CHECK(SameDouble(v.GetDouble(), ok ? d : 0.0), "a text's double");
    // The lists hold exactly one element even when the text is empty or no number: "abc" gives the
    // text list {"abc"} and the number lists {0}.
    FUZZ_CHECK(v.GetStringList() == QStringList{text}, "a text's list");
    FUZZ_CHECK(v.GetULongLongList() == QList<quint64>{v.GetULongLong()} &&
                   v.GetLongLongList() == QList<qint64>{v.GetLongLong()} &&
                   SameDoubles(v.GetDoubleList(), {v.GetDouble()}),
               "a text's number lists");
}

// Expects bits already widened to 64: sign-extended by callers with a signed value, zero-extended
// by the others. A char of -1 arrives as 0xFFFFFFFFFFFFFFFF and must read as -1 signed and
// 18446744073709551615 unsigned. isSigned says which of the two the double and the text follow.
void CheckInteger(const CVariantParameter& v, quint64 bits, bool isSigned)
{
    const qint64 ll = qint64(bits);
    FUZZ_CHECK(v.GetULongLong() == bits && v.GetLongLong() == ll, "an integer's numbers");
    FUZZ_CHECK(SameDouble(v.GetDouble(), isSigned ? double(ll) : double(bits)),
               "an integer's double");
    const QString text = isSigned ? QString::number(ll) : QString::number(bits);
    FUZZ_CHECK(v.GetString() == text && v.GetByteArray() == text.toUtf8(), "an integer's text");
    FUZZ_CHECK(v.GetStringList() == QStringList{text} &&
                   v.GetULongLongList() == QList<quint64>{bits} &&
                   v.GetLongLongList() == QList<qint64>{ll},
               "an integer's lists");
    // The text set again gives the number: the unsigned view always, the
    // signed one within int (a text's signed view is an int's parse).
    CVariantParameter again;
    again.SetString(v.GetString());
    // A negative text such as "-5" has no unsigned parse, so its unsigned view can't give the bits
    // back and is left unchecked.
    if (!isSigned || ll >= 0)
        FUZZ_CHECK(again.GetULongLong() == bits, "an integer's text read back");
    // The unsigned case compares bits itself, not ll: 18446744073709551615 is -1 as ll and would
    // wrongly pass as an int.
    const bool fitsInt =
        isSigned ? ll >= std::numeric_limits<int>::min() && ll <= std::numeric_limits<int>::max()
                 : bits <= quint64(std::numeric_limits<int>::max());
    if (fitsInt)
        FUZZ_CHECK(again.GetLongLong() == ll, "an int's text read back");
}

// Checks the value to the bit, but the integer views only against an upper bound on their size,
// with 1 to spare for rounding. A negative double's unsigned view is left open, and NaN skips both
// bounds because any comparison with it is false.
void CheckDouble(const CVariantParameter& v, double d)
{
    FUZZ_CHECK(SameDouble(v.GetDouble(), d), "a double's value");
    const QString text = QString::number(d, 'g', 6);
    FUZZ_CHECK(v.GetString() == text && v.GetStringList() == QStringList{text}, "a double's text");
    if (!std::isnan(d)) {
        FUZZ_CHECK(d < 0 || double(v.GetULongLong()) <= std::max(d, 0.0) + 1,
                   "a double's unsigned view");
        FUZZ_CHECK(std::fabs(double(v.GetLongLong())) <= std::fabs(d) + 1,
                   "a double's signed view");
    }
    CVariantParameter again;
    again.SetString(text);
    const double back = again.GetDouble();
    // NaN and infinity need branches of their own, since NaN differs from itself and infinity
    // minus infinity is NaN. For the rest, six digits round by at most 5 parts in a million,
    // within the 1e-5 allowed: 1234567 becomes "1.23457e+06", off by 3 where about 12 is accepted.
    // Zero and sizes below 1e-300 are not compared.
    if (std::isnan(d))
        FUZZ_CHECK(std::isnan(back), "nan read back");
    else if (std::isinf(d))
        FUZZ_CHECK(back == d, "an infinity read back");
    else if (std::fabs(d) >= 1e-300)
        FUZZ_CHECK(std::fabs(back - d) <= std::fabs(d) * 1e-5, "a double's text read back");
}

// The value must be using UTF-8 when this is called; Step tests that first, because the read-back
// goes through a new value whose codec is left at its default.
void CheckText(const CVariantParameter& v, const QString& text)
{
    FUZZ_CHECK(v.GetString() == text, "a text kept");
    // (The codec's bytes, not toUtf8(): the two differ on a lone surrogate.)
    FUZZ_CHECK(v.GetByteArray() ==
                   (text.isEmpty() ? QByteArray() : v.GetCodec()->fromUnicode(text)),
               "a text's bytes");
    CheckParsed(v, text);
    // A text with a lone surrogate, which Text() can build from raw units, changes on its way
    // through UTF-8, so it can't be asked to read back.
    if (QString::fromUtf8(text.toUtf8()) == text) {
        CVariantParameter again;
        again.SetByteArray(v.GetByteArray());
        FUZZ_CHECK(again.GetString() == text, "a text's bytes read back");
    }
}

// A text in another codec: its bytes are the codec's, and they read back.
void CheckCodec(const QString& text, QTextCodec* codec)
{
    // codecForName() gives null for a codec this Qt build lacks. A text the codec can't encode
    // would come back with substitutes, so it proves nothing about the value.
    if (!codec || !codec->canEncode(text))
        return;
    const QByteArray bytes = text.isEmpty() ? QByteArray() : codec->fromUnicode(text);
    if ((bytes.isEmpty() ? QString() : codec->toUnicode(bytes)) != text)
        return; // the codec itself does not read its bytes back
    CVariantParameter v;
    // The codec goes in while the value is still empty, so the check does not depend on what a
    // change of codec does to a text already held.
    v.SetCodec(codec);
    v.SetString(text);
    FUZZ_CHECK(v.GetCodec() == codec && v.GetByteArray() == bytes, "a text's bytes in a codec");
    CVariantParameter back;
    back.SetCodec(codec);
    back.SetByteArray(bytes);
    FUZZ_CHECK(back.GetString() == text, "a codec's bytes read back");
    CheckParsed(back, text);
    // Converting the views both ways keeps them.
    back.Convert(false);
    FUZZ_CHECK(back.GetByteArray() == bytes, "bytes converted again");
    back.Convert(true);
    FUZZ_CHECK(back.GetString() == text, "text converted again");
}

// Formatting works from the unsigned view, so a value of -1 in radix 16 must read
// "ffffffffffffffff". The numbers must stay those of before, although the new text parsed as
// decimal would give others or none.
void CheckRadix(const CVariantParameter& before, const CVariantParameter& after, int radix)
{
    bool ok = false;
    // ok is tested last on purpose: && runs the parse on its left first, and the parse is what
    // sets the flag.
    FUZZ_CHECK(after.GetString().toULongLong(&ok, radix) == before.GetULongLong() && ok,
               "a radix text parses to the number");
    FUZZ_CHECK(after.GetULongLong() == before.GetULongLong() &&
                   after.GetLongLong() == before.GetLongLong() &&
                   SameDouble(after.GetDouble(), before.GetDouble()),
               "a radix text keeps the numbers");
    // QString::number fixes the form of each text: lower case, with no prefix and no padding, so
    // 255 in radix 16 is "ff".
    const QList<quint64> numbers = after.GetULongLongList();
    const QStringList texts = after.GetStringList();
    FUZZ_CHECK(texts.size() == numbers.size(), "a radix text per list element");
    for (int i = 0; i < texts.size(); ++i)
        FUZZ_CHECK(texts[i] == QString::number(numbers[i], radix), "a list element's radix text");
}

QString Text(Reader& in)
{
    // A text takes a length byte (0 to 47 after the remainder), that many raw bytes, then a byte
    // for how to read them. Near the end of the input the raw part may be shorter than the length
    // says.
    const int length = in.Byte() % 48;
    const QByteArray raw = in.Take(length);
    switch (in.Byte() % 3) {
    case 0: return QString::fromUtf8(raw);
    case 1: return QString::fromLatin1(raw);
    // The raw bytes are taken as UTF-16 units, which is how lone surrogates get in. An odd last
    // byte is dropped: 5 bytes make 2 units.
    default: return QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
    }
}

QTextCodec* Codec(quint8 choice)
{
    // The order matters: Step uses index 3 as UTF-8 when it decides whether CheckText applies.
    static const char* const kNames[] = {"Shift_JIS", "ISO-8859-1", "UTF-16LE", "UTF-8"};
    return QTextCodec::codecForName(kNames[choice % 4]);
}

// One step on both values.
void Step(Reader& in, CVariantParameter& plain, CVariantParameter& held)
{
    // The low four bits pick the operation and the high four its variant. 0x1C is operation 12
    // with variant 1, so FormatHex.
    const quint8 op = in.Byte();
    // Gives both values the same call with the same operand. The checks in the cases look at plain
    // alone; the comparison that ends the step carries their result over to held.
    auto both = [&](auto&& apply) {
        apply(plain);
        apply(held);
    };
    switch (op % 16) {
    case 0: {
        const char value = char(in.Byte());
        both([&](CVariantParameter& v) { v.SetChar(value); });
        // The cast through signed char makes the expected number signed even where plain char is
        // unsigned: byte 0xFF must read as -1, while SetUChar in the next case must read it as
        // 255.
        CheckInteger(plain, quint64(qint64(static_cast<signed char>(value))), true);
        break;
    }
    case 1: {
        const unsigned char value = in.Byte();
        both([&](CVariantParameter& v) { v.SetUChar(value); });
        CheckInteger(plain, value, false);
        break;
    }
    case 2: {
        const short value = short(in.Bits(2));
        both([&](CVariantParameter& v) { v.SetShort(value); });
        CheckInteger(plain, quint64(qint64(value)), true);
        break;
    }
    case 3: {
        const unsigned short value = ushort(in.Bits(2));
        both([&](CVariantParameter& v) { v.SetUShort(value); });
        CheckInteger(plain, value, false);
        break;
    }
    case 4: {
        const qint32 value = qint32(in.Bits(4));
        both([&](CVariantParameter& v) {
            // A spare opcode bit chooses between the int and the long setter; both must lead to
            // the same 32-bit number.
            if (op & 0x10)
                v.SetInt(value);
            else
                v.SetLong(value);
        });
        CheckInteger(plain, quint64(qint64(value)), true);
        FUZZ_CHECK(plain.GetInt() == value && plain.GetLong() == value, "an int read");
        break;
    }
    case 5: {
        const quint32 value = quint32(in.Bits(4));
        both([&](CVariantParameter& v) {
            if (op & 0x10)
                v.SetUInt(value);
            else
                v.SetULong(value);
        });
        CheckInteger(plain, value, false);
        FUZZ_CHECK(plain.GetUInt() == value && plain.GetULong() == value, "an unsigned int read");
        break;
    }
    case 6: {
        const qint64 value = qint64(in.Bits(8));
        both([&](CVariantParameter& v) { v.SetLongLong(value); });
        CheckInteger(plain, quint64(value), true);
        break;
    }
    case 7: {
        const quint64 value = in.Bits(8);
        both([&](CVariantParameter& v) { v.SetULongLong(value); });
        CheckInteger(plain, value, false);
        break;
    }
    case 8: {
        const bool value = in.Byte() & 1;
        both([&](CVariantParameter& v) { v.SetBool(value); });
        // A bool is expected to read as the integer 0 or 1 in all views, so its text is "1" and
        // not "true".
        CheckInteger(plain, value ? 1 : 0, false);
        FUZZ_CHECK(plain.GetBool() == value, "a bool read");
        break;
    }
    case 9: {
        // Any 64 bits are taken as a double, which brings in NaNs, infinities, negative zero and
        // subnormals. memcpy keeps the pattern as it is.
        const quint64 bits = in.Bits(8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        both([&](CVariantParameter& v) { v.SetDouble(value); });
        CheckDouble(plain, value);
        break;
    }
    case 10: {
        const QString text = Text(in);
        both([&](CVariantParameter& v) { v.SetString(text); });
        // An earlier Convert step may have been given another codec, and CheckText holds for UTF-8
        // alone. CheckCodec builds its own values, so it runs either way.
        if (plain.GetCodec() == Codec(3))
            CheckText(plain, text);
        CheckCodec(text, Codec(op >> 4));
        break;
    }
    case 11: {
        const QByteArray bytes = in.Take(in.Byte() % 48);
        both([&](CVariantParameter& v) { v.SetByteArray(bytes); });
        // The bytes must stay as set even if they are invalid in the codec. Their text is compared
        // with the codec's decoding, but not encoded back, since decoding bad bytes loses them.
        FUZZ_CHECK(plain.GetByteArray() == bytes, "bytes kept");
        const QString text = bytes.isEmpty() ? QString() : plain.GetCodec()->toUnicode(bytes);
        FUZZ_CHECK(plain.GetString() == text, "bytes' text");
        CheckParsed(plain, text);
        break;
    }
    case 12: {
        // Copied before the formatting replaces the text, as CheckRadix needs the numbers from
        // before the call.
        const CVariantParameter before = plain;
        static const int kRadix[] = {10, 16, 8, 2};
        const int radix = kRadix[(op >> 4) % 4];
        both([&](CVariantParameter& v) {
            switch (radix) {
            case 10: v.FormatDec(); break;
            case 16: v.FormatHex(); break;
            case 8: v.FormatOct(); break;
            default: v.FormatBin(); break;
            }
        });
        CheckRadix(before, plain, radix);
        break;
    }
    case 13: {
        const QString before = plain.GetString();
        const bool upper = op & 0x10;
        both([&](CVariantParameter& v) { upper ? v.ToUpper() : v.ToLower(); });
        // The whole text is compared, not character by character, because a case change can alter
        // the length: "ß" in upper case is "SS".
        FUZZ_CHECK(plain.GetString() == (upper ? before.toUpper() : before.toLower()),
                   "a case change");
        break;
    }
    case 14: {
        // One to six elements: the checks below call first(), which must not be used on an empty
        // list.
        const int count = 1 + in.Byte() % 6;
        const int kind = (op >> 4) % 4;
        if (kind == 0) {
            QList<qint64> list;
            for (int i = 0; i < count; ++i)
                list << qint64(in.Bits(8));
            both([&](CVariantParameter& v) { v.SetLongLongList(list); });
            FUZZ_CHECK(plain.GetLongLongList() == list && plain.GetLongLong() == list.first() &&
                           plain.GetString() == QString::number(list.first()),
                       "a signed list");
            // value(i) gives a default instead of failing when the list is too short. A missing
            // element still shows, because an empty text is not the text of any number.
            for (int i = 0; i < count; ++i)
                FUZZ_CHECK(plain.GetULongLongList().value(i) == quint64(list[i]) &&
                               plain.GetStringList().value(i) == QString::number(list[i]),
                           "a signed list's views");
        } else if (kind == 1) {
            QList<quint64> list;
            for (int i = 0; i < count; ++i)
                list << in.Bits(8);
            both([&](CVariantParameter& v) { v.SetULongLongList(list); });
            FUZZ_CHECK(plain.GetULongLongList() == list && plain.GetULongLong() == list.first() &&
                           plain.GetString() == QString::number(list.first()),
                       "an unsigned list");
            // The signed view keeps the bits while the text keeps the unsigned number:
            // 18446744073709551615 reads as -1 in one and in full in the other.
            for (int i = 0; i < count; ++i)
                FUZZ_CHECK(plain.GetLongLongList().value(i) == qint64(list[i]) &&
                               plain.GetStringList().value(i) == QString::number(list[i]),
                           "an unsigned list's views");
        } else if (kind == 2) {
            QList<double> list;
            for (int i = 0; i < count; ++i) {
                const quint64 bits = in.Bits(8);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                list << d;
            }
            both([&](CVariantParameter& v) { v.SetDoubleList(list); });
            FUZZ_CHECK(SameDoubles(plain.GetDoubleList(), list) &&
                           SameDouble(plain.GetDouble(), list.first()) &&
                           plain.GetString() == QString::number(list.first(), 'g', 6),
                       "a double list");
            // Only the lengths of the converted lists are checked; what their elements become for
            // a NaN or a number too large for 64 bits is left open.
            FUZZ_CHECK(plain.GetStringList().size() == count &&
                           plain.GetLongLongList().size() == count &&
                           plain.GetULongLongList().size() == count,
                       "a double list's views");
        } else {
            QStringList list;
            // Once the input is used up, the remaining elements are empty texts, and the list must
            // keep them too.
            for (int i = 0; i < count; ++i)
                list << Text(in);
            both([&](CVariantParameter& v) { v.SetStringList(list); });
            FUZZ_CHECK(plain.GetStringList() == list && plain.GetString() == list.first(),
                       "a text list");
        }
        break;
    }
    default: {
        // Bit 4 gives the direction, bit 5 whether a codec is passed, and the top two bits which
        // one: 0x2F converts to bytes with Shift_JIS, 0x1F to text with no codec. The result has
        // no check of its own, so only the agreement of the two values is tested.
        const bool toText = op & 0x10;
        QTextCodec* codec = op & 0x20 ? Codec(op >> 6) : nullptr;
        both([&](CVariantParameter& v) { v.Convert(toText, codec); });
        break;
    }
    }
    CompareViews(plain, held, "the compact and the heap value read the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in(fuzz::Bytes(data, size));
    CVariantParameter plain;
    CVariantParameter held;
    // A date-time keeps the value in its heap block whatever is set.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(86400000, Qt::UTC);
    // No operation in Step sets a date-time, so this one must still be there after each step.
    held.SetDateTime(moment);
    CompareViews(plain, held, "two empty values");
    // A step uses up at least its opcode byte, so the loop ends with the input; the limit of 64
    // bounds the time a long input takes.
    for (int steps = 0; steps < 64 && !in.AtEnd(); ++steps) {
        Step(in, plain, held);
        FUZZ_CHECK(held.GetDateTime() == moment, "the heap value's date-time kept");
        // A copy reads as the value, and a value moved from reads empty.
        CVariantParameter copy = plain;
        CompareViews(copy, plain, "a copy");
        CVariantParameter moved = std::move(copy);
        CompareViews(moved, plain, "a moved value");
        // Reading copy after the move is intended: the class is held to an empty moved-from state,
        // which is more than C++ asks of a type in general.
        FUZZ_CHECK(copy.GetString().isEmpty() && copy.GetULongLong() == 0, "moved from: empty");
        // Assigning to the moved-from value also tests that it can be used again, this time taking
        // over the contents of the heap value.
        copy = held;
        CompareViews(copy, held, "an assigned copy");
    }
    return 0;
}
