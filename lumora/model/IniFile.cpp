#include "model/IniFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QTextCodec>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/ExceptionLog.h"
#include "model/ProfileKeys.h"
#include "platform/SafeWrite.h"

namespace {

const QLatin1String kLineEnd("\r\n");

// An empty text that is not null: a key present with an empty value is an
// ordinary value, while a null one asks for a removal.
QString NonNull(const QString& text)
{
    return text.isNull() ? QString::fromLatin1("") : text;
}

bool SameText(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

// Section and key names are equal when their upper-cased forms are. Names
// are nearly always ASCII, which is compared in place; anything else falls
// back to full upper-casing.
bool SameUpper(const QString& a, const QString& b)
{
    const int size = a.size();
    if (size == b.size()) {
        const QChar* x = a.constData();
        const QChar* y = b.constData();
        int i = 0;
        for (; i < size; ++i) {
            const ushort cx = x[i].unicode();
            const ushort cy = y[i].unicode();
            if (cx == cy)
                continue;
            if (cx >= 0x80 || cy >= 0x80)
                break;
            const ushort ux = cx >= 'a' && cx <= 'z' ? ushort(cx - 32) : cx;
            const ushort uy = cy >= 'a' && cy <= 'z' ? ushort(cy - 32) : cy;
            if (ux != uy)
                return false;
        }
        if (i == size)
            return true;
    } else {
        auto ascii = [](const QString& text) {
            for (const QChar c : text) {
                if (c.unicode() >= 0x80)
                    return false;
            }
            return true;
        };
        if (ascii(a) && ascii(b))
            return false;
    }
    return a.toUpper() == b.toUpper();
}

} // namespace

// The entries of one section, contiguous in file order. A key is found by
// comparing the block's keys; a block of many entries (a table of
// Profile.ini, the group list of a layout list) also keeps m_KeyIndex, the
// upper-cased key to the offset of its first keyed entry.
struct CIniBlock
{
    static constexpr size_t IndexFrom = 24;

    QString m_Section;
    std::vector<CIniEntry> m_Entries;
    QHash<QString, int> m_KeyIndex;
    bool m_Indexed = false;

    // The offset of the first keyed entry of the key, or -1.
    int FindKey(const QString& key) const
    {
        if (m_Indexed)
            return m_KeyIndex.value(key.toUpper(), -1);
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            const CIniEntry& entry = m_Entries[i];
            if (entry.IsKeyed() && SameUpper(entry.m_Key, key))
                return int(i);
        }
        return -1;
    }

    int LastKeyed() const
    {
        for (int i = int(m_Entries.size()) - 1; i >= 0; --i) {
            if (m_Entries[size_t(i)].IsKeyed())
                return i;
        }
        return -1;
    }

    // Called after an entry was appended or inserted with only comment and
    // blank lines after it, so no indexed offset moves.
    void Added(int offset)
    {
        if (m_Indexed) {
            const CIniEntry& entry = m_Entries[size_t(offset)];
            if (entry.IsKeyed()) {
                const QString upper = entry.m_Key.toUpper();
                if (!m_KeyIndex.contains(upper))
                    m_KeyIndex.insert(upper, offset);
            }
        } else if (m_Entries.size() >= IndexFrom) {
            BuildIndex();
        }
    }

    void BuildIndex()
    {
        m_KeyIndex.clear();
        m_KeyIndex.reserve(int(m_Entries.size()));
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            const CIniEntry& entry = m_Entries[i];
            if (!entry.IsKeyed())
                continue;
            const QString upper = entry.m_Key.toUpper();
            if (!m_KeyIndex.contains(upper))
                m_KeyIndex.insert(upper, int(i));
        }
        m_Indexed = true;
    }

    // Takes out the entry at the offset, which is the first of its key.
    void RemoveAt(int offset)
    {
        m_Entries.erase(m_Entries.begin() + offset);
        if (m_Indexed)
            BuildIndex();
    }

    // Takes out every keyed entry; comment and blank lines stay.
    void RemoveKeys()
    {
        m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                       [](const CIniEntry& entry) { return entry.IsKeyed(); }),
                        m_Entries.end());
        m_KeyIndex.clear();
        m_Indexed = false;
    }

    // Takes out the shadow lines of the upper-cased section; the number
    // taken out.
    int RemoveShadows(const QString& upperSection)
    {
        const auto end =
            std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const CIniEntry& entry) {
                return entry.m_Shadow && SameUpper(entry.m_Section, upperSection);
            });
        const int removed = int(m_Entries.end() - end);
        if (removed > 0) {
            m_Entries.erase(end, m_Entries.end());
            if (m_Indexed)
                BuildIndex();
        }
        return removed;
    }
};

// Blocks in file order. A block stays in the list when its section is
// removed (its comment lines keep their place) or when it runs empty;
// m_SectionIndex (upper-cased section to block number) names only the live
// block of each section, and a section added anew gets a new block at the
// end.
//
// The shadow lines of a repeated section (CIniEntry) stay in the block where
// they were read; when the section leaves the model they go as well, so a
// section that is removed, or added anew at the end, never finds its old
// repeated header in front of it.
class CIniModelData : public QSharedData
{
public:
    std::vector<CIniBlock> m_Blocks;
    QHash<QString, int> m_SectionIndex;
    // The number of shadow lines, so that most removals need no scan.
    int m_ShadowCount = 0;

    void Clear()
    {
        m_Blocks.clear();
        m_SectionIndex.clear();
        m_ShadowCount = 0;
    }

    // The section (upper-cased) is no longer in the model: its block stays
    // for its comment lines, its repeated headers and their lines go.
    // A live section that held nothing but such lines is left empty and,
    // when cascade is set, goes as well; the names (as spelled in their
    // blocks) of the sections that went so are returned. Without cascade
    // such a section keeps its empty block and its place.
    QStringList SectionGone(const QString& upperSection, bool cascade = true)
    {
        QStringList cascaded;
        QStringList gone{upperSection};
        while (!gone.isEmpty()) {
            const QString upper = gone.takeLast();
            m_SectionIndex.remove(upper);
            if (m_ShadowCount == 0)
                continue;
            for (size_t i = 0; i < m_Blocks.size(); ++i) {
                CIniBlock& block = m_Blocks[i];
                const int removed = block.RemoveShadows(upper);
                m_ShadowCount -= removed;
                if (cascade && removed > 0 && block.m_Entries.empty()) {
                    const QString emptied = block.m_Section.toUpper();
                    if (m_SectionIndex.value(emptied, -1) == int(i)) {
                        gone.append(emptied);
                        cascaded.append(block.m_Section);
                    }
                }
            }
        }
        return cascaded;
    }

    bool IsEmpty() const
    {
        return std::all_of(m_Blocks.begin(), m_Blocks.end(),
                           [](const CIniBlock& block) { return block.m_Entries.empty(); });
    }

    const CIniEntry* Find(const QString& section, const QString& key) const
    {
        const auto block = m_SectionIndex.constFind(section.toUpper());
        if (block == m_SectionIndex.constEnd())
            return nullptr;
        const CIniBlock& found = m_Blocks[size_t(*block)];
        const int offset = found.FindKey(key);
        return offset < 0 ? nullptr : &found.m_Entries[size_t(offset)];
    }
};

CIniModel::CIniModel()
    : d(new CIniModelData)
{
}
CIniModel::CIniModel(const CIniModel& other) = default;
CIniModel& CIniModel::operator=(const CIniModel& other) = default;
CIniModel::~CIniModel() = default;

namespace {

// The yen sign becomes a backslash whatever the encoding: Shift-JIS files
// use byte 5Ch for the backslash, which Japanese fonts show as the yen sign.
void TurnYenIntoBackslash(QString& text)
{
    text.replace(QChar(0x00A5), QLatin1Char('\\'));
    static const QChar shiftJisBackslash = [] {
        QTextCodec* sjis = QTextCodec::codecForName(ProfileKeys::CodecShiftJis);
        const QString decoded = sjis ? sjis->toUnicode("\x5C") : QString();
        return decoded.size() == 1 ? decoded.at(0) : QChar(QLatin1Char('\\'));
    }();
    if (shiftJisBackslash != QLatin1Char('\\'))
        text.replace(shiftJisBackslash, QLatin1Char('\\'));
}

// Decodes a file's bytes: a byte-order mark chooses its encoding (UTF-16
// in either order, UTF-8), without one the file is Shift-JIS.
QString DecodeFileBytes(const QByteArray& bytes)
{
    struct Mark
    {
        const char* bytes;
        int size;
        const char* codec;
    };
    // Only the encodings the files use: "FF FE 00 00" is UTF-16 text that
    // begins with U+0000, never UTF-32.
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, "UTF-8"},
        {"\xFE\xFF", 2, "UTF-16BE"},
        {"\xFF\xFE", 2, "UTF-16LE"},
    };
    const char* codecName = ProfileKeys::CodecShiftJis;
    int skip = 0;
    for (const Mark& mark : marks) {
        if (bytes.size() >= mark.size &&
            std::memcmp(bytes.constData(), mark.bytes, size_t(mark.size)) == 0) {
            codecName = mark.codec;
            skip = mark.size;
            break;
        }
    }
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    if (!codec)
        throw std::runtime_error("text codec not available");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
    TurnYenIntoBackslash(text);
    return text;
}

// Reads the open file and decodes it. A UTF-16 little-endian file (the
// form written here) is read straight into the text on a little-endian
// machine. False on a read error.
bool ReadFileText(QFile& file, QString* text)
{
    char head[4] = {0, 0, 0, 0};
    const qint64 headSize = file.peek(head, 4);
    const bool utf16Le = headSize >= 2 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE;
    const qint64 size = file.size();
    if (utf16Le && QSysInfo::ByteOrder == QSysInfo::LittleEndian && !file.isSequential() &&
        size / 2 < qint64(std::numeric_limits<int>::max())) {
        const int units = int((size - 2) / 2);
        QString decoded(units, Qt::Uninitialized);
        if (!file.seek(2) || file.read(reinterpret_cast<char*>(decoded.data()),
                                       qint64(units) * 2) != qint64(units) * 2)
            return false;
        TurnYenIntoBackslash(decoded);
        *text = decoded;
        return true;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    *text = DecodeFileBytes(bytes);
    return true;
}

// The section name of a header line ("[name]", or "[name" without the
// bracket; the name trimmed), else a null text.
QString HeaderName(const QStringRef& line)
{
    if (!line.startsWith(QLatin1Char('[')))
        return QString();
    const int close = line.indexOf(QLatin1Char(']'), 1);
    const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toString();
    return name.isEmpty() ? QString() : name;
}

// Keys repeat from section to section; one copy of each serves them all.
class CKeyCache
{
public:
    QString Get(const QStringRef& key)
    {
        QString& slot = m_Slots[qHash(key) % Size];
        if (slot.size() != key.size() || key != slot)
            slot = key.toString();
        return slot;
    }

private:
    static constexpr uint Size = 509;
    QString m_Slots[Size];
};

// Splits the text into lines and parses them into the model; fileText
// becomes the text with every line followed by CR LF. Lines end at LF; a
// CR before the LF is dropped, and a final line break yields no further
// line.
void ParseText(const QString& text, QString& fileText, CIniModelData& model)
{
    model.Clear();
    CKeyCache keys;
    // The text already ends every line with CR LF (as the files written
    // here do) and can serve as fileText unchanged.
    bool crLfText = true;
    // Lines before the first header belong to a nameless section.
    QString current = QString::fromLatin1("");
    QString currentUpper = current;
    bool verbatimMode = true;
    // The repeated section whose lines are being read, else null.
    QString shadowOf;
    bool pending = true;
    int block = -1;

    auto append = [&](const QString& key, const QString& value, bool quoted) {
        if (block < 0) {
            // Sections of one file tend to be alike in size.
            const size_t expected =
                model.m_Blocks.empty() ? 0 : model.m_Blocks.back().m_Entries.size();
            model.m_Blocks.emplace_back();
            model.m_Blocks.back().m_Section = current;
            model.m_Blocks.back().m_Entries.reserve(expected);
            block = int(model.m_Blocks.size()) - 1;
        }
        if (pending) {
            if (!model.m_SectionIndex.contains(currentUpper))
                model.m_SectionIndex.insert(currentUpper, block);
            pending = false;
        }
        CIniBlock& target = model.m_Blocks[size_t(block)];
        if (shadowOf.isNull()) {
            target.m_Entries.emplace_back(current, key, value, quoted);
        } else {
            target.m_Entries.emplace_back(shadowOf, key, value, quoted);
            target.m_Entries.back().m_Shadow = true;
            ++model.m_ShadowCount;
        }
        target.Added(int(target.m_Entries.size()) - 1);
    };

    const int size = text.size();
    int start = 0;
    while (start < size) {
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        const int end = lineFeed < 0 ? size : lineFeed;
        int length = end - start;
        if (lineFeed >= 0 && length > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --length;
        if (lineFeed < 0 || length == end - start)
            crLfText = false;
        const QStringRef line = text.midRef(start, length);
        start = lineFeed < 0 ? size : lineFeed + 1;

        const QString name = HeaderName(line);
        if (!name.isNull()) {
            const QString upper = name.toUpper();
            if (model.m_SectionIndex.contains(upper)) {
                // A section seen before: the header is a verbatim line of
                // the current block, and so is all that follows up to the
                // next new header; lookups see none of it.
                shadowOf = name;
                append(QString(), line.toString(), false);
                verbatimMode = true;
            } else {
                current = name;
                currentUpper = upper;
                verbatimMode = false;
                shadowOf = QString();
                pending = true;
                block = -1;
            }
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && !verbatimMode && !line.left(equals).contains(QLatin1Char(';'))) {
            const QStringRef keyText = line.left(equals).trimmed();
            if (!keyText.isEmpty()) {
                const QString key = keys.Get(keyText);
                QStringRef value = line.mid(equals + 1).trimmed();
                bool quoted = false;
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
                    value.endsWith(QLatin1Char('"'))) {
                    value = value.mid(1, value.size() - 2);
                    quoted = true;
                }
                append(key, NonNull(value.toString()), quoted);
                continue;
            }
        }
        append(QString(), line.toString(), false);
    }

    if (crLfText) {
        fileText = text;
        return;
    }
    fileText.clear();
    fileText.reserve(text.size() + text.size() / 8 + 2);
    start = 0;
    while (start < size) {
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        const int end = lineFeed < 0 ? size : lineFeed;
        int length = end - start;
        if (lineFeed >= 0 && length > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --length;
        fileText += text.midRef(start, length);
        fileText += kLineEnd;
        start = lineFeed < 0 ? size : lineFeed + 1;
    }
}

// Walks the model in writing order, handing each piece of text to the
// sink, every line ended by CR LF: each live section's header before its
// block (also when the block holds only comment lines, so that they stay in
// their section), then the block's verbatim entries as their lines and
// key=value (quoted where marked) for each keyed entry. The nameless block
// before the first header and the blocks of removed sections get no header.
//
// Two lines are written so that they read back as they were: a key that
// begins with "[" gets a leading space (which the reader trims), else the
// line would read as a header; and a block that would begin with a repeated
// header of its own section first gets an empty line, because a header
// takes effect only once its section has a line.
template <class Sink> void EmitText(const CIniModelData& model, Sink& sink)
{
    for (size_t number = 0; number < model.m_Blocks.size(); ++number) {
        const CIniBlock& block = model.m_Blocks[number];
        if (block.m_Entries.empty())
            continue;
        if (!block.m_Section.isEmpty() &&
            model.m_SectionIndex.value(block.m_Section.toUpper(), -1) == int(number)) {
            sink(QLatin1String("["));
            sink(block.m_Section);
            sink(QLatin1String("]"));
            sink(kLineEnd);
            const CIniEntry& first = block.m_Entries.front();
            if (!first.IsKeyed()) {
                const QString name = HeaderName(QStringRef(&first.m_Value));
                if (!name.isNull() && SameUpper(name, block.m_Section))
                    sink(kLineEnd);
            }
        }
        for (const CIniEntry& entry : block.m_Entries) {
            if (!entry.IsKeyed()) {
                sink(entry.m_Value);
                sink(kLineEnd);
                continue;
            }
            if (entry.m_Key.startsWith(QLatin1Char('[')))
                sink(QLatin1String(" "));
            sink(entry.m_Key);
            sink(QLatin1String("="));
            if (entry.m_Quoted) {
                sink(QLatin1String("\""));
                sink(entry.m_Value);
                sink(QLatin1String("\""));
            } else {
                sink(entry.m_Value);
            }
            sink(kLineEnd);
        }
    }
}

QString BuildText(const CIniModelData& model)
{
    qsizetype size = 0;
    auto count = [&size](const auto& piece) { size += piece.size(); };
    EmitText(model, count);
    QString text;
    text.reserve(int(size));
    auto append = [&text](const auto& piece) { text += piece; };
    EmitText(model, append);
    return text;
}

void LogWriteError()
{
    qDebug("!! write ini file error !!");
}

} // namespace

CIniFile::CIniFile()
    : m_CodecName(QLatin1String(ProfileKeys::CodecUtf16))
{
}

CIniFile::CIniFile(const QString& path)
    : m_CodecName(QLatin1String(ProfileKeys::CodecUtf16))
{
    try {
        Read(path);
    } LUMORA_CATCH_AND_LOG
}

CIniFile::CIniFile(const QString& path, const QString& codecName)
    : m_CodecName(codecName)
{
    try {
        Read(path);
    } LUMORA_CATCH_AND_LOG
}

CIniFile::CIniFile(const CIniFile& other) = default;
CIniFile& CIniFile::operator=(const CIniFile& other) = default;
CIniFile::~CIniFile() = default;

int CIniFile::Read(const QString& path)
{
    try {
        m_FilePath = path;
        ReadFile(path, m_FileText, m_Model);
        return 0;
    } LUMORA_CATCH_AND_LOG
    return -1;
}

CIniFile::ReadStatus CIniFile::ReadFile(const QString& path, QString& text, CIniModel& model)
{
    text.clear();
    qDebug("-- Read File \n[%s]", qUtf8Printable(path));
    ReadStatus status = ReadDone;
    QString decoded;
    if (!QFileInfo::exists(path)) {
        qDebug("Not Exists[%s]", qUtf8Printable(path));
        status = ReadMissing;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            status = ReadUnreadable;
        } else {
            if (!ReadFileText(file, &decoded))
                status = ReadUnreadable;
        }
    }
    model.d = QSharedDataPointer<CIniModelData>(new CIniModelData);
    ParseText(decoded, text, *model.d);
    qDebug("----------------------------------------------------------");
    return status;
}

void CIniFile::GetValue(const QString& section, const QString& key, const QString& defaultValue,
                        QString* value) const
{
    try {
        if (!value)
            return;
        const CIniEntry* entry = m_Model.d->Find(section, key);
        *value = entry ? entry->m_Value : defaultValue;
    } LUMORA_CATCH_AND_LOG
}

QString CIniFile::GetValue(const QString& section, const QString& key,
                           const QString& defaultValue) const
{
    QString value = defaultValue;
    GetValue(section, key, defaultValue, &value);
    return value;
}

int CIniFile::GetIntValue(const QString& section, const QString& key, int defaultValue) const
{
    try {
        const QString text = GetValue(section, key, QString());
        if (text.isNull())
            return defaultValue;
        bool ok = false;
        const int number = text.toInt(&ok, 10);
        return ok ? number : defaultValue;
    } LUMORA_CATCH_AND_LOG
    return defaultValue;
}

void CIniFile::GetKeys(const QString& section, QStringList* keys) const
{
    try {
        if (!keys)
            return;
        keys->clear();
        const CIniModelData& model = *m_Model.d;
        const auto block = model.m_SectionIndex.constFind(section.toUpper());
        if (block == model.m_SectionIndex.constEnd())
            return;
        const CIniBlock& found = model.m_Blocks[size_t(*block)];
        if (found.m_Section != section)
            return;
        for (const CIniEntry& entry : found.m_Entries) {
            if (!entry.m_Key.trimmed().isEmpty())
                keys->append(entry.m_Key);
        }
    } LUMORA_CATCH_AND_LOG
}

QStringList CIniFile::GetSectionNames() const
{
    QStringList names;
    try {
        const CIniModelData& model = *m_Model.d;
        for (size_t i = 0; i < model.m_Blocks.size(); ++i) {
            const QString& name = model.m_Blocks[i].m_Section;
            if (!name.isEmpty() && model.m_SectionIndex.value(name.toUpper(), -1) == int(i))
                names.append(name);
        }
    } LUMORA_CATCH_AND_LOG
    return names;
}

bool CIniFile::HasSection(const QString& section) const
{
    try {
        return m_Model.d->m_SectionIndex.contains(section.toUpper());
    } LUMORA_CATCH_AND_LOG
    return false;
}

void CIniFile::SetValue(const QString& section, const QString& key, const QString& value,
                        bool quoted)
{
    try {
        ApplyValue(section, key, value, quoted, m_Model);
    } LUMORA_CATCH_AND_LOG
}

void CIniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    SetValue(section, key, value, false);
}

void CIniFile::SetIntValue(const QString& section, const QString& key, int value)
{
    SetValue(section, key, QString::number(value), false);
}

// The model's section is found without regard to case, and so is the key
// inside it; a key added to an existing section takes the section's own
// spelling, so that the section stays one block under one header.
void CIniFile::ApplyValue(const QString& section, const QString& key, const QString& value,
                          bool quoted, CIniModel& model)
{
    if (section.isNull()) {
        model.d = QSharedDataPointer<CIniModelData>(new CIniModelData);
        RecordRemoval(QString(), QString());
        return;
    }
    ApplyValue(section, section.toUpper(), key, value, quoted, model);
}

void CIniFile::ApplyValue(const QString& section, const QString& upperSection, const QString& key,
                          const QString& value, bool quoted, CIniModel& model)
{
    const CIniModelData& current = *model.d.constData();
    const auto found = current.m_SectionIndex.constFind(upperSection);

    if (found == current.m_SectionIndex.constEnd()) {
        if (key.isNull() || value.isNull()) {
            RecordRemoval(section, key);
            return;
        }
        CIniModelData& data = *model.d;
        data.m_Blocks.emplace_back();
        CIniBlock& block = data.m_Blocks.back();
        block.m_Section = section;
        block.m_Entries.emplace_back(section, key, value, quoted);
        data.m_SectionIndex.insert(upperSection, int(data.m_Blocks.size()) - 1);
        return;
    }

    const int blockNumber = *found;
    if (key.isNull()) {
        CIniModelData& data = *model.d;
        CIniBlock& block = data.m_Blocks[size_t(blockNumber)];
        // Keys go; comment and blank lines keep their place, no longer
        // part of a live section.
        block.RemoveKeys();
        const QStringList cascaded = data.SectionGone(upperSection, !m_Replaying);
        RecordRemoval(section, QString());
        RecordCascade(cascaded);
        return;
    }

    const CIniBlock& currentBlock = current.m_Blocks[size_t(blockNumber)];
    const int offset = currentBlock.FindKey(key);
    if (offset >= 0) {
        CIniModelData& data = *model.d;
        CIniBlock& block = data.m_Blocks[size_t(blockNumber)];
        if (value.isNull()) {
            block.RemoveAt(offset);
            RecordRemoval(section, key, true);
            // A section left without lines is gone as a whole, and so it is
            // on disk at the next merge write. While a merge write replays
            // the removals, a section left empty stays in its place until
            // the model's own entries are set over it (a key added before
            // the removal goes into the same block again).
            if (block.m_Entries.empty() && !m_Replaying) {
                const QStringList cascaded = data.SectionGone(upperSection);
                RecordRemoval(section, QString());
                RecordCascade(cascaded);
            }
        } else {
            block.m_Entries[size_t(offset)].m_Value = value;
            block.m_Entries[size_t(offset)].m_Quoted = quoted;
        }
        return;
    }

    if (value.isNull()) {
        RecordRemoval(section, key);
        return;
    }
    CIniModelData& data = *model.d;
    CIniBlock& block = data.m_Blocks[size_t(blockNumber)];
    // After the last key, ahead of the comment and blank lines that end the
    // block.
    const int position = block.LastKeyed() + 1;
    block.m_Entries.insert(block.m_Entries.begin() + position,
                           CIniEntry(block.m_Section, key, value, quoted));
    block.Added(position);
}

void CIniFile::RecordRemoval(const QString& section, const QString& key, bool repeated)
{
    if (m_Replaying)
        return;
    // Each removal of one of duplicate keys takes out one entry, so each is
    // replayed; other removals are recorded once.
    for (const QStringList& removal : m_Removals) {
        if (repeated)
            break;
        if (SameText(removal.at(0), section) && SameText(removal.at(1), key))
            return;
    }
    m_Removals.append(QStringList{section, key});
}

// A section that went with the repeated lines it held is recorded as
// removed in its own right. A merge write replays a removal without that
// cascade, so that a section which still has lines of its own in the model
// (a key added to it before the removal) keeps its place on disk; a section
// the model lost is taken out by its own record, and one set anew
// afterwards is then added at the end, as in the model.
void CIniFile::RecordCascade(const QStringList& sections)
{
    for (const QString& section : sections)
        RecordRemoval(section, QString());
}

void CIniFile::ReplayRemovals()
{
    struct ReplayFlag
    {
        bool& flag;
        explicit ReplayFlag(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~ReplayFlag() { flag = false; }
    } replaying(m_Replaying);
    for (const QStringList& removal : m_Removals)
        ApplyValue(removal.at(0), removal.at(1), QString(), false, m_WriteModel);
}

int CIniFile::WriteFile(const QString& path, int mode, const QString& codecName)
{
    try {
        const bool merge = mode == ModeMerge;
        bool applyEntries = true;
        if (merge) {
            // A file that is there but cannot be read back would lose every
            // line the object never held; leave it alone.
            if (ReadFile(path, m_WriteText, m_WriteModel) == ReadUnreadable) {
                LogWriteError();
                return WriteFailed;
            }
            ReplayRemovals();
        } else if (m_WriteModel.d.constData()->IsEmpty()) {
            // The first replace write of an object writes its model as it
            // stands, comment lines and repeated keys included.
            m_WriteModel = m_Model;
            applyEntries = false;
        }

        if (applyEntries) {
            // Only the first entry of a key is visible to lookups; a later
            // duplicate read from a file is not set over it, so a save does
            // not change what the next read returns.
            const CIniModelData& model = *m_Model.d.constData();
            for (const CIniBlock& block : model.m_Blocks) {
                QString upperSection;
                for (int i = 0; i < int(block.m_Entries.size()); ++i) {
                    const CIniEntry& entry = block.m_Entries[size_t(i)];
                    if (!entry.IsKeyed() || block.FindKey(entry.m_Key) != i)
                        continue;
                    if (upperSection.isNull())
                        upperSection = block.m_Section.toUpper();
                    ApplyValue(entry.m_Section, upperSection, entry.m_Key, entry.m_Value,
                               entry.m_Quoted, m_WriteModel);
                }
            }
        }

        // Sections that the replayed removals left empty and no entry
        // filled again are gone, with their repeated headers.
        {
            const CIniModelData& current = *m_WriteModel.d.constData();
            QStringList emptied;
            for (size_t i = 0; i < current.m_Blocks.size(); ++i) {
                const CIniBlock& block = current.m_Blocks[i];
                const QString upper = block.m_Section.toUpper();
                if (block.m_Entries.empty() && current.m_SectionIndex.value(upper, -1) == int(i))
                    emptied.append(upper);
            }
            for (const QString& upper : qAsConst(emptied))
                m_WriteModel.d->SectionGone(upper);
        }

        m_WriteText = BuildText(*m_WriteModel.d.constData());
        bool unencodable = false;
        if (!WriteBytes(path, codecName, &unencodable))
            return WriteFailed;
        // Removals stay recorded until a merge write has reached the disk,
        // so that a failed save does not bring removed sections back.
        if (merge)
            m_Removals.clear();
        return unencodable ? WriteUnencodable : WriteOk;
    } LUMORA_CATCH_AND_LOG
    return WriteException;
}

bool CIniFile::WriteBytes(const QString& path, const QString& codecName, bool* unencodable)
{
    QByteArray mark;
    QByteArray encoded;
    const char* data = nullptr;
    qint64 size = 0;
    if (codecName == QLatin1String(ProfileKeys::CodecUtf16)) {
        // UTF-16 little-endian with a byte-order mark, whatever the machine.
        mark = QByteArray("\xFF\xFE", 2);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            data = reinterpret_cast<const char*>(m_WriteText.utf16());
            size = qint64(m_WriteText.size()) * 2;
        } else {
            encoded.resize(m_WriteText.size() * 2);
            qToLittleEndian<quint16>(m_WriteText.utf16(), m_WriteText.size(), encoded.data());
        }
        *unencodable = false;
    } else {
        QTextCodec* codec = QTextCodec::codecForName(codecName.toLatin1());
        if (!codec) {
            qDebug("unknown text codec [%s]", qUtf8Printable(codecName));
            LogWriteError();
            return false;
        }
        if (codecName == QLatin1String(ProfileKeys::CodecUtf8))
            mark = QByteArray("\xEF\xBB\xBF", 3);
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        encoded = codec->fromUnicode(m_WriteText.constData(), m_WriteText.size(), &state);
        *unencodable = state.invalidChars > 0;
    }
    if (!data) {
        data = encoded.constData();
        size = encoded.size();
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);

    // Whole or not at all: a failed write leaves the old file as it was.
    const bool written = platform::WriteFileWhole(path, [&](QIODevice& device) {
        return device.write(mark) == mark.size() && device.write(data, size) == size;
    });
    if (!written)
        LogWriteError();
    return written;
}

int CIniFile::Write(const QString& path)
{
    return WriteFile(path, ModeMerge, m_CodecName);
}

int CIniFile::WriteReplace(const QString& path)
{
    return WriteFile(path, ModeReplace, m_CodecName);
}

int CIniFile::Write()
{
    return WriteFile(m_FilePath, ModeMerge, m_CodecName);
}

int CIniFile::Write(int mode)
{
    return WriteFile(m_FilePath, mode, m_CodecName);
}

int CIniFile::Write(const QString& path, const QString& codecName)
{
    return WriteFile(path, ModeMerge, codecName);
}
