/*
 * Keeps one value readable as numbers, text, bytes and lists, either packed into 64 bits with a
 * kind tag or spread over a heap block with one field per view. Setters choose the form: numbers
 * stay packed when nothing else has to be kept, while texts, lists, date-times and pointers go
 * through materialize() first. Getters read the block if there is one and otherwise derive their
 * view from the packed bits. m_Tagged decides which form applies, so code that changes it must
 * also keep m_Bits and the ownership of the block in step. Value setters end with stamp();
 * conversions and formatting leave the update time alone.
 */
#include "model/VariantParameter.h"

#include <QTextCodec>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/ExceptionLog.h"
#include "base/MsecTick.h"

// The views are independent fields: writing one does not refresh the others. Each setter must fill
// those it affects, usually numbers and text first, then the bytes, then the lists.
struct CVariantParameter::Views
{
    quint64 ull = 0;
    qint64 ll = 0;
    double d = 0.0;
    QString str;
    QByteArray ary;
    QList<quint64> listULL;
    QList<qint64> listLL;
    QList<double> listD;
    QStringList listS;
    QTextCodec* codec = nullptr;
    QDateTime dt;
    void* ptr = nullptr;
};

// Projector records hold thousands of values each; the compact form is what
// keeps a full store within its memory budget.
static_assert(sizeof(CVariantParameter) <= 32, "CVariantParameter must stay compact");

namespace {

// Looked up once and kept, because the codec is compared by address to decide whether a value may
// use the compact form.
QTextCodec* Utf8Codec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

// The date-time that a value without one reports: the epoch in local time, not an invalid
// QDateTime.
const QDateTime& Epoch()
{
    static const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
    return epoch;
}

// The time spec is checked as well as the instant: the epoch given in UTC is the same moment but
// would read back differently, so it has to stay in the heap block.
bool IsDefaultDateTime(const QDateTime& dt)
{
    return dt.timeSpec() == Qt::LocalTime && dt.toMSecsSinceEpoch() == 0;
}

// Conversions of a double into the integer views: truncation toward zero,
// values of 2^63 and more exactly as unsigned; out-of-range and NaN values
// are clamped rather than left undefined.
qint64 DoubleToSigned(double x)
{
    if (std::isnan(x))
        return 0;
    // The bound is 2^63, which a double holds exactly. The largest qint64, 2^63 - 1, has no exact
    // double, so a test against it would be rounded anyway.
    if (x >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    // Strictly less, since -2^63 itself is a valid qint64 and may be cast.
    if (x < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(x);
}

// Negative values take the signed route and wrap: -1.5 truncates to -1 and becomes
// 18446744073709551615, the same bits the signed view holds.
quint64 DoubleToUnsigned(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 18446744073709551616.0)
        return std::numeric_limits<quint64>::max();
    // From 2^63 up to below 2^64 the value fits only the unsigned type; going through
    // DoubleToSigned would clamp it to 2^63 - 1.
    if (x >= 9223372036854775808.0)
        return static_cast<quint64>(x);
    return static_cast<quint64>(DoubleToSigned(x));
}

// Copies the bytes instead of casting pointers, which the aliasing rules forbid. The double
// returns bit for bit, including NaN and negative zero.
double BitsToDouble(quint64 bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

quint64 DoubleToBits(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Six significant digits, so the text can be less exact than the double view: 0.1234567 gives
// 0.123457 and 1234567.0 gives 1.23457e+06.
QString DoubleText(double d)
{
    return QString::number(d, 'g', 6);
}

// Refreshes the bytes from the text. An empty text gives an empty array without asking the codec,
// so no byte order mark or similar prefix can appear.
void Encode(CVariantParameter::Views& v, QTextCodec* codec)
{
    v.ary = v.str.isEmpty() ? QByteArray() : codec->fromUnicode(v.str);
}

void Decode(CVariantParameter::Views& v, QTextCodec* codec)
{
    v.str = v.ary.isEmpty() ? QString() : codec->toUnicode(v.ary);
}

// A list of one value. A value set again keeps its one-element lists:
// the element is replaced in place, without a new heap block per list.
template <class T> void SetSingle(QList<T>& list, const T& value)
{
    if (list.size() == 1)
        list[0] = value;
    else
        list = QList<T>{value};
}

// Must run after the scalar views are final, because it copies them into the lists.
void SingleLists(CVariantParameter::Views& v)
{
    SetSingle(v.listULL, v.ull);
    SetSingle(v.listLL, v.ll);
    SetSingle(v.listD, v.d);
    SetSingle(v.listS, v.str);
}

// Both integer views share the same bits; the sign only decides the double and the text. All bits
// set reads as -1 when signed and as 18446744073709551615 when unsigned. The codec, date-time and
// pointer in the block stay as they are.
void FillInteger(CVariantParameter::Views& v, quint64 bits, bool isSigned)
{
    v.ull = bits;
    v.ll = static_cast<qint64>(bits);
    v.d = isSigned ? static_cast<double>(v.ll) : static_cast<double>(v.ull);
    v.str = isSigned ? QString::number(v.ll) : QString::number(v.ull);
    Encode(v, v.codec);
    SingleLists(v);
}

void FillDouble(CVariantParameter::Views& v, double x)
{
    v.ull = DoubleToUnsigned(x);
    v.ll = DoubleToSigned(x);
    v.d = x;
    v.str = DoubleText(x);
    Encode(v, v.codec);
    SingleLists(v);
}

} // namespace

// The heap block is allocated with new and so aligned to at least 8 bytes;
// values below 8 in m_Tagged are inline kinds.
CVariantParameter::Views* CVariantParameter::views() const
{
    return m_Tagged >= 8 ? reinterpret_cast<Views*>(m_Tagged) : nullptr;
}

// Reports KindEmpty for a heap-backed value too, so callers must look at views() first.
CVariantParameter::InlineKind CVariantParameter::inlineKind() const
{
    return static_cast<InlineKind>(m_Tagged < 8 ? m_Tagged : KindEmpty);
}

CVariantParameter::CVariantParameter() = default;

// The initializer copies the tag as it is, which for a heap-backed source is the source's own
// pointer. The body replaces it with a deep copy, so that two objects never delete the same block.
// If the allocation throws, the destructor does not run for this object and the source keeps its
// block.
CVariantParameter::CVariantParameter(const CVariantParameter& other)
    : m_Bits(other.m_Bits), m_llUpdateTick(other.m_llUpdateTick), m_UpdateMsecs(other.m_UpdateMsecs),
      m_Tagged(other.m_Tagged)
{
    try {
        if (const Views* v = other.views())
            m_Tagged = reinterpret_cast<quintptr>(new Views(*v));
    }
    LUMORA_CATCH_LOG_RETHROW
}

CVariantParameter::CVariantParameter(CVariantParameter&& other) noexcept
    : m_Bits(other.m_Bits), m_llUpdateTick(other.m_llUpdateTick), m_UpdateMsecs(other.m_UpdateMsecs),
      m_Tagged(other.m_Tagged)
{
    // Ownership of the block has moved here; without this reset both destructors would delete it.
    // The source then reads as empty.
    other.m_Tagged = KindEmpty;
}

CVariantParameter& CVariantParameter::operator=(const CVariantParameter& other)
{
    if (this == &other)
        return *this;
    // The copy is made before the old block is dropped, so a failed allocation leaves this object
    // unchanged.
    Views* copy = nullptr;
    if (const Views* v = other.views())
        copy = new Views(*v);
    dropViews();
    m_Bits = other.m_Bits;
    m_llUpdateTick = other.m_llUpdateTick;
    m_UpdateMsecs = other.m_UpdateMsecs;
    m_Tagged = copy ? reinterpret_cast<quintptr>(copy) : other.m_Tagged;
    return *this;
}

CVariantParameter& CVariantParameter::operator=(CVariantParameter&& other) noexcept
{
    // Without this test a self-move would free the block and then take over the emptied tag,
    // losing the value.
    if (this == &other)
        return *this;
    dropViews();
    m_Bits = other.m_Bits;
    m_llUpdateTick = other.m_llUpdateTick;
    m_UpdateMsecs = other.m_UpdateMsecs;
    m_Tagged = other.m_Tagged;
    other.m_Tagged = KindEmpty;
    return *this;
}

CVariantParameter::~CVariantParameter()
{
    dropViews();
}

// Leaves the object empty in either form, since deleting the null pointer of a compact value does
// nothing. The update time and tick are not touched, and references obtained from materialize()
// are invalid afterwards.
void CVariantParameter::dropViews()
{
    delete views();
    m_Tagged = KindEmpty;
    m_Bits = 0;
}

// Moves the value into the heap block, each view as a reader sees it now.
CVariantParameter::Views& CVariantParameter::materialize()
{
    if (Views* v = views())
        return *v;
    auto* v = new Views();
    // The codec has to be set before the fill functions run, because they encode the text with it.
    v->codec = Utf8Codec();
    v->dt = Epoch();
    switch (inlineKind()) {
    // An empty value gets a block with zeros, empty texts and empty lists, not lists of one zero.
    case KindEmpty:
        break;
    case KindSigned:
        FillInteger(*v, m_Bits, true);
        break;
    case KindUnsigned:
        FillInteger(*v, m_Bits, false);
        break;
    case KindDouble:
        FillDouble(*v, BitsToDouble(m_Bits));
        break;
    }
    // The tag is switched only after the views are filled, because inlineKind() and m_Bits are
    // still needed as the source until here.
    m_Tagged = reinterpret_cast<quintptr>(v);
    m_Bits = 0;
    return *v;
}

// A value can go back to the compact form when nothing but the numbers and
// their texts would differ from a new object.
bool CVariantParameter::canHoldInline() const
{
    const Views* v = views();
    // Texts and lists are not examined, because the number setters that ask this overwrite them. A
    // different codec, a pointer or a date-time would be lost in the compact form, so any of them
    // keeps the block.
    return !v || (v->codec == Utf8Codec() && !v->ptr && IsDefaultDateTime(v->dt));
}

namespace {

// The time of the thread's outermost SharedStamp, while one lives.
struct SharedTime
{
    // Number of SharedStamp objects alive on this thread; the two times below count only while it
    // is above zero.
    int depth = 0;
    qint64 msecs = 0;
    qint64 tick = 0;
};

// One per thread, so a stamp on one thread does not affect values set on another, and no lock is
// needed.
thread_local SharedTime t_SharedTime;

} // namespace

CVariantParameter::SharedStamp::SharedStamp()
{
    // Only the step from 0 to 1 reads the clocks. A nested stamp just raises the depth and keeps
    // the outer time, which stays in force until the outermost one is destroyed.
    if (t_SharedTime.depth++ == 0) {
        t_SharedTime.msecs = QDateTime::currentMSecsSinceEpoch();
        t_SharedTime.tick = f_GetMsecTick();
    }
}

CVariantParameter::SharedStamp::~SharedStamp()
{
    --t_SharedTime.depth;
}

// Sets the wall-clock time and the tick together, so both describe the same update. The tick
// serves comparisons, the wall-clock time serves GetUpdateTime().
void CVariantParameter::stamp()
{
    const SharedTime& shared = t_SharedTime;
    if (shared.depth > 0) {
        m_UpdateMsecs = shared.msecs;
        m_llUpdateTick = shared.tick;
        return;
    }
    m_UpdateMsecs = QDateTime::currentMSecsSinceEpoch();
    m_llUpdateTick = f_GetMsecTick();
}

void CVariantParameter::setInteger(quint64 bits, bool isSigned)
{
    if (m_Tagged < 8) {
        // Already compact (the common case of every stored number): no
        // heap block to look at or free.
        m_Tagged = isSigned ? KindSigned : KindUnsigned;
        m_Bits = bits;
    } else if (canHoldInline()) {
        // The block holds nothing that must outlive the number, so it is freed and the value
        // returns to the compact form. dropViews() clears tag and bits, so it has to come before
        // they are set.
        dropViews();
        m_Tagged = isSigned ? KindSigned : KindUnsigned;
        m_Bits = bits;
    } else {
        // The block stays because of its codec, date-time or pointer; only the numeric, text, byte
        // and list views are replaced.
        FillInteger(*views(), bits, isSigned);
    }
    stamp();
}

// The step through signed char makes the result the same where plain char is unsigned: the byte
// 0xFF becomes -1 everywhere.
void CVariantParameter::SetChar(char value) { setInteger(static_cast<quint64>(static_cast<qint64>(static_cast<signed char>(value))), true); }
void CVariantParameter::SetUChar(unsigned char value) { setInteger(value, false); }
void CVariantParameter::SetShort(short value) { setInteger(static_cast<quint64>(static_cast<qint64>(value)), true); }
void CVariantParameter::SetUShort(unsigned short value) { setInteger(value, false); }
void CVariantParameter::SetLong(qint32 value) { setInteger(static_cast<quint64>(static_cast<qint64>(value)), true); }
void CVariantParameter::SetULong(quint32 value) { setInteger(value, false); }
void CVariantParameter::SetInt(int value) { setInteger(static_cast<quint64>(static_cast<qint64>(value)), true); }
void CVariantParameter::SetUInt(unsigned int value) { setInteger(value, false); }
void CVariantParameter::SetLongLong(qint64 value) { setInteger(static_cast<quint64>(value), true); }
void CVariantParameter::SetULongLong(quint64 value) { setInteger(value, false); }
// Stored as an unsigned 1 or 0, so the text view reads 1 or 0, not true or false.
void CVariantParameter::SetBool(bool value) { setInteger(value ? 1 : 0, false); }

// Takes the same choice between compact form and kept block as setInteger(), with the exact bits
// of the double stored in the compact case.
void CVariantParameter::SetDouble(double value)
{
    if (canHoldInline()) {
        dropViews();
        m_Tagged = KindDouble;
        m_Bits = DoubleToBits(value);
    } else {
        FillDouble(*views(), value);
    }
    stamp();
}

namespace {

// What the three parses below would give, for the texts whose result is
// plain without them: a text that starts with a letter or a control
// character no number can start with (names, serial numbers, raw bytes)
// fails all three; up to 15 ASCII digits are an exact integer in each.
// The parses (the double's above all) cost a few thousand instructions,
// and a read-out sets several texts per projector. false: parse.
bool ParseTextQuickly(const QString& str, quint64* ull, qint64* ll, double* d)
{
    if (str.isEmpty())
        return false;
    const ushort first = str.at(0).unicode();
    const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    // The letters that could begin inf or nan are left to the real parse, as is a leading e.
    const bool mayStartNumber = first == 'e' || first == 'E' || first == 'i' || first == 'I' ||
                                first == 'n' || first == 'N';
    // Tab to carriage return (0x09 to 0x0D) are left out of the range because the parses skip
    // leading white space.
    const bool control = first <= 0x08 || (first >= 0x0E && first <= 0x1B);
    if ((letter && !mayStartNumber) || control) {
        *ull = 0;
        *ll = 0;
        *d = 0.0;
        return true;
    }
    const int length = str.size();
    // Fifteen digits stay below 2^53, so the conversion to double is exact, and the sum cannot
    // overflow 64 bits.
    if (length > 15)
        return false;
    quint64 value = 0;
    for (int i = 0; i < length; ++i) {
        const ushort c = str.at(i).unicode();
        // Signs, decimal points, exponents and spaces all end up here and leave the work to the
        // full parse. The outputs have not been written yet.
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *ull = value;
    *ll = value <= quint64(std::numeric_limits<int>::max()) ? qint64(value) : 0;
    *d = static_cast<double>(value);
    return true;
}

} // namespace

// Derives the numbers from v.str, which must already be set. The signed view goes through toInt
// and so covers only the int range: 3000000000 gives that number unsigned and as a double, but 0
// signed. For -5 the unsigned view is 0 and the other two are -5; for 2.7 both integers are 0. The
// quick path keeps the same rules.
void CVariantParameter::setParsedText(Views& v)
{
    if (ParseTextQuickly(v.str, &v.ull, &v.ll, &v.d)) {
        SingleLists(v);
        return;
    }
    bool ok = false;
    v.ull = v.str.toULongLong(&ok);
    if (!ok)
        v.ull = 0;
    const int asInt = v.str.toInt(&ok);
    v.ll = ok ? asInt : 0;
    v.d = v.str.toDouble(&ok);
    if (!ok)
        v.d = 0.0;
    SingleLists(v);
}

// Keeps the codec, date-time and pointer of the block. Even an empty text yields lists of one
// element, unlike a cleared value, whose lists are empty.
void CVariantParameter::SetString(const QString& value)
{
    Views& v = materialize();
    v.str = value;
    Encode(v, v.codec);
    setParsedText(v);
    stamp();
}

void CVariantParameter::SetByteArray(const QByteArray& value)
{
    Views& v = materialize();
    // The bytes are kept exactly as given and never encoded again from the text, so input the
    // codec cannot decode still reads back unchanged through GetByteArray().
    v.ary = value;
    Decode(v, v.codec);
    setParsedText(v);
    stamp();
}

// Empties the value without stamping it; callers decide about the update time. A codec other than
// UTF-8 survives, and with it the block, so later texts are still encoded with it.
void CVariantParameter::clearValues()
{
    if (Views* v = views()) {
        v->dt = Epoch();
        v->ptr = nullptr;
        v->ull = 0;
        v->ll = 0;
        v->d = 0.0;
        v->str = QString();
        v->ary = QByteArray();
        v->listULL.clear();
        v->listLL.clear();
        v->listD.clear();
        v->listS.clear();
        if (v->codec == Utf8Codec())
            dropViews();
    } else {
        m_Tagged = KindEmpty;
        m_Bits = 0;
    }
}

// The scalar views come from the first text, and the numeric lists hold just that one number: for
// 12 and abc the integer is 12, the integer lists have one element and the text list has both.
void CVariantParameter::SetStringList(const QStringList& list)
{
    if (list.isEmpty()) {
        clearValues();
        stamp();
        return;
    }
    Views& v = materialize();
    v.str = list.first();
    Encode(v, v.codec);
    setParsedText(v);
    // Has to follow setParsedText(), which puts a one-element list here.
    v.listS = list;
    stamp();
}

// Unlike a list of texts, this fills each list view to full length, item by item. The scalars
// follow the first item, and a negative item wraps in the unsigned list, so -1 becomes
// 18446744073709551615 there.
void CVariantParameter::SetLongLongList(const QList<qint64>& list)
{
    if (list.isEmpty()) {
        clearValues();
        stamp();
        return;
    }
    Views& v = materialize();
    const qint64 first = list.first();
    v.ll = first;
    v.ull = static_cast<quint64>(first);
    v.d = static_cast<double>(first);
    v.str = QString::number(first);
    Encode(v, v.codec);
    v.listLL = list;
    v.listULL.clear();
    v.listD.clear();
    v.listS.clear();
    v.listULL.reserve(list.size());
    v.listD.reserve(list.size());
    v.listS.reserve(list.size());
    for (qint64 item : list) {
        v.listULL.append(static_cast<quint64>(item));
        v.listD.append(static_cast<double>(item));
        v.listS.append(QString::number(item));
    }
    stamp();
}

// The counterpart for unsigned items: those of 2^63 and above appear negative in the signed list,
// while their texts and doubles stay positive.
void CVariantParameter::SetULongLongList(const QList<quint64>& list)
{
    if (list.isEmpty()) {
        clearValues();
        stamp();
        return;
    }
    Views& v = materialize();
    const quint64 first = list.first();
    v.ull = first;
    v.ll = static_cast<qint64>(first);
    v.d = static_cast<double>(first);
    v.str = QString::number(first);
    Encode(v, v.codec);
    v.listULL = list;
    v.listLL.clear();
    v.listD.clear();
    v.listS.clear();
    v.listLL.reserve(list.size());
    v.listD.reserve(list.size());
    v.listS.reserve(list.size());
    for (quint64 item : list) {
        v.listLL.append(static_cast<qint64>(item));
        v.listD.append(static_cast<double>(item));
        v.listS.append(QString::number(item));
    }
    stamp();
}

// Integers are truncated and clamped per item and the texts are rounded to six digits; only the
// list of doubles keeps the exact input.
void CVariantParameter::SetDoubleList(const QList<double>& list)
{
    if (list.isEmpty()) {
        clearValues();
        stamp();
        return;
    }
    Views& v = materialize();
    const double first = list.first();
    v.ull = DoubleToUnsigned(first);
    v.ll = DoubleToSigned(first);
    v.d = first;
    v.str = DoubleText(first);
    Encode(v, v.codec);
    v.listD = list;
    v.listULL.clear();
    v.listLL.clear();
    v.listS.clear();
    v.listULL.reserve(list.size());
    v.listLL.reserve(list.size());
    v.listS.reserve(list.size());
    for (double item : list) {
        v.listULL.append(DoubleToUnsigned(item));
        v.listLL.append(DoubleToSigned(item));
        v.listS.append(DoubleText(item));
    }
    stamp();
}

void CVariantParameter::SetDateTime(const QDateTime& value)
{
    // Clearing comes first because it may free the block; materialize() then builds a new one or
    // returns the one kept for its codec. The numbers read 0 and the lists are empty afterwards.
    clearValues();
    materialize().dt = value;
    stamp();
}

// Stores the bare pointer without taking ownership: neither dropViews() nor the destructor deletes
// its target, and copies of the value share it.
void CVariantParameter::SetPointer(void* value)
{
    clearValues();
    materialize().ptr = value;
    stamp();
}

qint64 CVariantParameter::GetLongLong() const
{
    if (const Views* v = views())
        return v->ll;
    switch (inlineKind()) {
    case KindSigned:
    case KindUnsigned:
        return static_cast<qint64>(m_Bits);
    case KindDouble:
        return DoubleToSigned(BitsToDouble(m_Bits));
    case KindEmpty:
        break;
    }
    return 0;
}

quint64 CVariantParameter::GetULongLong() const
{
    if (const Views* v = views())
        return v->ull;
    switch (inlineKind()) {
    case KindSigned:
    case KindUnsigned:
        return m_Bits;
    case KindDouble:
        return DoubleToUnsigned(BitsToDouble(m_Bits));
    case KindEmpty:
        break;
    }
    return 0;
}

double CVariantParameter::GetDouble() const
{
    if (const Views* v = views())
        return v->d;
    switch (inlineKind()) {
    case KindSigned:
        return static_cast<double>(static_cast<qint64>(m_Bits));
    case KindUnsigned:
        return static_cast<double>(m_Bits);
    case KindDouble:
        return BitsToDouble(m_Bits);
    case KindEmpty:
        break;
    }
    return 0.0;
}

QString CVariantParameter::GetString() const
{
    if (const Views* v = views())
        return v->str;
    switch (inlineKind()) {
    case KindSigned:
        return QString::number(static_cast<qint64>(m_Bits));
    case KindUnsigned:
        return QString::number(m_Bits);
    case KindDouble:
        return DoubleText(BitsToDouble(m_Bits));
    case KindEmpty:
        break;
    }
    return QString();
}

QByteArray CVariantParameter::GetByteArray() const
{
    if (const Views* v = views())
        return v->ary;
    if (inlineKind() == KindEmpty)
        return QByteArray();
    // Plain UTF-8 is right here because a compact value always has the default codec.
    return GetString().toUtf8();
}

// The narrow getters keep the low bits and do not clamp: a stored 300 reads as 44 through
// GetUChar().
char CVariantParameter::GetChar() const { return static_cast<char>(GetLongLong()); }
short CVariantParameter::GetShort() const { return static_cast<short>(GetLongLong()); }
qint32 CVariantParameter::GetLong() const { return static_cast<qint32>(GetLongLong()); }
int CVariantParameter::GetInt() const { return static_cast<int>(GetLongLong()); }
unsigned char CVariantParameter::GetUChar() const { return static_cast<unsigned char>(GetULongLong()); }
unsigned short CVariantParameter::GetUShort() const { return static_cast<unsigned short>(GetULongLong()); }
quint32 CVariantParameter::GetULong() const { return static_cast<quint32>(GetULongLong()); }
unsigned int CVariantParameter::GetUInt() const { return static_cast<unsigned int>(GetULongLong()); }
// Tests the signed integer view, so a double of 0.5 truncates to 0 and reads as false.
bool CVariantParameter::GetBool() const { return GetLongLong() != 0; }

QDateTime CVariantParameter::GetDateTime() const
{
    if (const Views* v = views())
        return v->dt;
    return Epoch();
}

void* CVariantParameter::GetPointer() const
{
    const Views* v = views();
    return v ? v->ptr : nullptr;
}

QStringList CVariantParameter::GetStringList() const
{
    if (const Views* v = views())
        return v->listS;
    // An empty value gives an empty list, while a stored 0 gives a list holding one 0. The other
    // list getters make the same distinction.
    if (inlineKind() == KindEmpty)
        return QStringList();
    return QStringList{GetString()};
}

QList<qint64> CVariantParameter::GetLongLongList() const
{
    if (const Views* v = views())
        return v->listLL;
    if (inlineKind() == KindEmpty)
        return QList<qint64>();
    return QList<qint64>{GetLongLong()};
}

QList<quint64> CVariantParameter::GetULongLongList() const
{
    if (const Views* v = views())
        return v->listULL;
    if (inlineKind() == KindEmpty)
        return QList<quint64>();
    return QList<quint64>{GetULongLong()};
}

QList<double> CVariantParameter::GetDoubleList() const
{
    if (const Views* v = views())
        return v->listD;
    if (inlineKind() == KindEmpty)
        return QList<double>();
    return QList<double>{GetDouble()};
}

QTextCodec* CVariantParameter::GetCodec() const
{
    const Views* v = views();
    return v ? v->codec : Utf8Codec();
}

// A value that was never set reports the epoch; IsUpdated() tells the two cases apart.
QDateTime CVariantParameter::GetUpdateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_UpdateMsecs);
}

qint64 CVariantParameter::GetUpdateTick() const { return m_llUpdateTick; }
bool CVariantParameter::IsUpdated() const { return m_llUpdateTick != 0; }

// Ticks are compared as unsigned numbers. Equal ticks are not newer, so values set under one
// SharedStamp are not newer than each other, and a value with tick 0 is newer than none.
bool CVariantParameter::IsNewerThan(const CVariantParameter& other) const
{
    return static_cast<quint64>(m_llUpdateTick) > static_cast<quint64>(other.m_llUpdateTick);
}

bool CVariantParameter::IsUpdatedAfter(qint64 tick) const
{
    return static_cast<quint64>(m_llUpdateTick) > static_cast<quint64>(tick);
}

void CVariantParameter::Clear(bool all)
{
    m_llUpdateTick = 0;
    if (all) {
        m_UpdateMsecs = 0;
        clearValues();
    }
}

// Changes only the codec used from now on: existing bytes and text stay as they are until the next
// setter or Convert(). A null codec is ignored. Any codec but the default forces the heap block.
void CVariantParameter::SetCodec(QTextCodec* codec)
{
    if (!codec || codec == GetCodec())
        return;
    materialize().codec = codec;
}

void CVariantParameter::Convert(bool toText)
{
    Convert(toText, nullptr);
}

// Rebuilds the text from the bytes, or the bytes from the text. A codec passed here serves this
// one call and is not stored. Numbers, lists and the update time do not change.
void CVariantParameter::Convert(bool toText, QTextCodec* codec)
{
    Views& v = materialize();
    QTextCodec* use = codec ? codec : v.codec;
    if (toText)
        Decode(v, use);
    else
        Encode(v, use);
}

// Rewrites only the texts and bytes, working from the unsigned view: 255 becomes ff in base 16,
// and a signed -1 becomes sixteen f digits. The block is needed because the compact form can only
// derive decimal text. The next number setter replaces the formatted text.
void CVariantParameter::formatRadix(int radix)
{
    Views& v = materialize();
    v.str = QString::number(v.ull, radix);
    Encode(v, v.codec);
    QStringList texts;
    texts.reserve(v.listULL.size());
    for (quint64 item : qAsConst(v.listULL))
        texts.append(QString::number(item, radix));
    v.listS = texts;
}

void CVariantParameter::FormatDec() { formatRadix(10); }
void CVariantParameter::FormatHex() { formatRadix(16); }
void CVariantParameter::FormatOct() { formatRadix(8); }
void CVariantParameter::FormatBin() { formatRadix(2); }

// Changes the text, its bytes and the text list. The numbers are not parsed again and the update
// time stays.
void CVariantParameter::ToLower()
{
    Views& v = materialize();
    v.str = v.str.toLower();
    Encode(v, v.codec);
    for (QString& item : v.listS)
        item = item.toLower();
}

void CVariantParameter::ToUpper()
{
    Views& v = materialize();
    v.str = v.str.toUpper();
    Encode(v, v.codec);
    for (QString& item : v.listS)
        item = item.toUpper();
}
