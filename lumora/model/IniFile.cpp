#include "model/IniFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/ExceptionLog.h"
#include "model/ProfileKeys.h"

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

} // namespace

// The entries of one section, contiguous in file order. Key lookups go
// through m_KeyIndex: upper-cased key to the offset of its first keyed
// entry in the block.
struct CIniBlock
{
    QString m_Section;
    std::vector<CIniEntry> m_Entries;
    QHash<QString, int> m_KeyIndex;

    int LastKeyed() const
    {
        for (int i = int(m_Entries.size()) - 1; i >= 0; --i) {
            if (m_Entries[size_t(i)].IsKeyed())
                return i;
        }
        return -1;
    }

    // Indexes the keyed entry at the offset unless an earlier one of the
    // same key is indexed already (the first wins).
    void IndexKey(int offset)
    {
        const QString upper = m_Entries[size_t(offset)].m_Key.toUpper();
        if (!m_KeyIndex.contains(upper))
            m_KeyIndex.insert(upper, offset);
    }

    // Takes out the entry at the offset, which is the first of its key.
    void RemoveAt(int offset)
    {
        const bool keyed = m_Entries[size_t(offset)].IsKeyed();
        const QString upper = m_Entries[size_t(offset)].m_Key.toUpper();
        m_Entries.erase(m_Entries.begin() + offset);
        if (keyed)
            m_KeyIndex.remove(upper);
        for (auto it = m_KeyIndex.begin(); it != m_KeyIndex.end(); ++it) {
            if (it.value() > offset)
                --it.value();
        }
        if (!keyed)
            return;
        // A later duplicate of the key becomes its first entry.
        for (int i = offset; i < int(m_Entries.size()); ++i) {
            const CIniEntry& entry = m_Entries[size_t(i)];
            if (entry.IsKeyed() && entry.m_Key.toUpper() == upper) {
                m_KeyIndex.insert(upper, i);
                break;
            }
        }
    }
};

// Blocks in file order. A block stays in the list when its section is
// removed (its comment lines keep their place) or when it runs empty;
// m_SectionIndex (upper-cased section to block number) names only the live
// block of each section, and a section added anew gets a new block at the
// end.
class CIniModelData : public QSharedData
{
public:
    std::vector<CIniBlock> m_Blocks;
    QHash<QString, int> m_SectionIndex;

    void Clear()
    {
        m_Blocks.clear();
        m_SectionIndex.clear();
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
        const auto entry = found.m_KeyIndex.constFind(key.toUpper());
        if (entry == found.m_KeyIndex.constEnd())
            return nullptr;
        return &found.m_Entries[size_t(*entry)];
    }
};

CIniModel::CIniModel() : d(new CIniModelData) {}
CIniModel::CIniModel(const CIniModel& other) = default;
CIniModel& CIniModel::operator=(const CIniModel& other) = default;
CIniModel::~CIniModel() = default;

namespace {

// Decodes a file's bytes: a byte-order mark chooses its encoding, without
// one the file is Shift-JIS. The yen sign becomes a backslash whatever the
// encoding, as Shift-JIS files use byte 5Ch for both.
QString DecodeFileBytes(const QByteArray& bytes)
{
    struct Mark { const char* bytes; int size; const char* codec; };
    static const Mark marks[] = {
        {"\x00\x00\xFE\xFF", 4, "UTF-32BE"},
        {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
        {"\xEF\xBB\xBF", 3, "UTF-8"},
        {"\xFE\xFF", 2, "UTF-16BE"},
        {"\xFF\xFE", 2, "UTF-16LE"},
    };
    const char* codecName = ProfileKeys::CodecShiftJis;
    int skip = 0;
    for (const Mark& mark : marks) {
        if (bytes.size() >= mark.size && std::memcmp(bytes.constData(), mark.bytes, size_t(mark.size)) == 0) {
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

    text.replace(QChar(0x00A5), QLatin1Char('\\'));
    static const QChar shiftJisBackslash = [] {
        QTextCodec* sjis = QTextCodec::codecForName(ProfileKeys::CodecShiftJis);
        const QString decoded = sjis ? sjis->toUnicode("\x5C") : QString();
        return decoded.size() == 1 ? decoded.at(0) : QChar(QLatin1Char('\\'));
    }();
    if (shiftJisBackslash != QLatin1Char('\\'))
        text.replace(shiftJisBackslash, QLatin1Char('\\'));
    return text;
}

// Lines end at LF; a CR before the LF is dropped. A final line break
// yields no further line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const int size = text.size();
    int start = 0;
    while (start < size) {
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        const int end = lineFeed < 0 ? size : lineFeed;
        int length = end - start;
        if (lineFeed >= 0 && length > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --length;
        lines.append(text.mid(start, length));
        if (lineFeed < 0)
            break;
        start = lineFeed + 1;
    }
    return lines;
}

void ParseLines(const QStringList& lines, CIniModelData& model)
{
    model.Clear();
    // Lines before the first header belong to a nameless section.
    QString current = QString::fromLatin1("");
    bool verbatimMode = true;
    bool pending = true;
    int block = -1;

    auto append = [&](const QString& key, const QString& value, bool quoted) {
        if (block < 0) {
            model.m_Blocks.emplace_back();
            model.m_Blocks.back().m_Section = current;
            block = int(model.m_Blocks.size()) - 1;
        }
        if (pending) {
            const QString upper = current.toUpper();
            if (!model.m_SectionIndex.contains(upper))
                model.m_SectionIndex.insert(upper, block);
            pending = false;
        }
        CIniBlock& target = model.m_Blocks[size_t(block)];
        target.m_Entries.emplace_back(current, key, value, quoted);
        if (!key.isEmpty())
            target.IndexKey(int(target.m_Entries.size()) - 1);
    };

    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'), 1);
            const QString name = (close < 0 ? line.midRef(1) : line.midRef(1, close - 1)).trimmed().toString();
            if (!name.isEmpty()) {
                if (model.m_SectionIndex.contains(name.toUpper())) {
                    // A section seen before: the header is an ordinary line
                    // of the current section, and so is all that follows up
                    // to the next new header.
                    append(QString(), line, false);
                    verbatimMode = true;
                } else {
                    current = name;
                    verbatimMode = false;
                    pending = true;
                    block = -1;
                }
                continue;
            }
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && !line.leftRef(equals).contains(QLatin1Char(';'))) {
            const QString key = line.leftRef(equals).trimmed().toString();
            if (!key.isEmpty() && !verbatimMode) {
                QStringRef value = line.midRef(equals + 1).trimmed();
                bool quoted = false;
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
                    value = value.mid(1, value.size() - 2);
                    quoted = true;
                }
                append(key, NonNull(value.toString()), quoted);
                continue;
            }
        }
        append(QString(), line, false);
    }
}

QString BuildText(const CIniModelData& model)
{
    QString text;
    size_t estimate = 0;
    for (const CIniBlock& block : model.m_Blocks)
        estimate += block.m_Entries.size();
    text.reserve(int(std::min<size_t>(estimate * 32 + 64, size_t(1) << 28)));

    QString lastHeader;
    bool headerWritten = false;
    for (const CIniBlock& block : model.m_Blocks) {
        for (const CIniEntry& entry : block.m_Entries) {
            if (!entry.IsKeyed()) {
                text += entry.m_Value;
                text += kLineEnd;
                continue;
            }
            const bool needHeader = headerWritten ? entry.m_Section != lastHeader
                                                  : !entry.m_Section.isEmpty();
            if (needHeader) {
                text += QLatin1Char('[');
                text += entry.m_Section;
                text += QLatin1Char(']');
                text += kLineEnd;
                lastHeader = entry.m_Section;
                headerWritten = true;
            }
            text += entry.m_Key;
            text += QLatin1Char('=');
            if (entry.m_Quoted) {
                text += QLatin1Char('"');
                text += entry.m_Value;
                text += QLatin1Char('"');
            } else {
                text += entry.m_Value;
            }
            text += kLineEnd;
        }
    }
    return text;
}

void LogWriteError()
{
    qDebug("!! write ini file error !!");
}

} // namespace

CIniFile::CIniFile() : m_CodecName(QLatin1String(ProfileKeys::CodecUtf16)) {}

CIniFile::CIniFile(const QString& path) : m_CodecName(QLatin1String(ProfileKeys::CodecUtf16))
{
    try {
        Read(path);
    } LUMORA_CATCH_AND_LOG
}

CIniFile::CIniFile(const QString& path, const QString& codecName) : m_CodecName(codecName)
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
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                status = ReadUnreadable;
            else
                decoded = DecodeFileBytes(bytes);
        }
    }
    const QStringList lines = SplitLines(decoded);
    text.reserve(decoded.size() + lines.size());
    for (const QString& line : lines) {
        text += line;
        text += kLineEnd;
    }
    model.d = QSharedDataPointer<CIniModelData>(new CIniModelData);
    ParseLines(lines, *model.d);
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

void CIniFile::SetValue(const QString& section, const QString& key, const QString& value, bool quoted)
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
    const QString upperSection = section.toUpper();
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
        block.IndexKey(0);
        data.m_SectionIndex.insert(upperSection, int(data.m_Blocks.size()) - 1);
        return;
    }

    const int blockNumber = *found;
    if (key.isNull()) {
        CIniModelData& data = *model.d;
        CIniBlock& block = data.m_Blocks[size_t(blockNumber)];
        // Keys go; comment and blank lines keep their place, no longer
        // part of a live section.
        block.m_Entries.erase(std::remove_if(block.m_Entries.begin(), block.m_Entries.end(),
                                             [](const CIniEntry& entry) { return entry.IsKeyed(); }),
                              block.m_Entries.end());
        block.m_KeyIndex.clear();
        data.m_SectionIndex.remove(upperSection);
        RecordRemoval(section, QString());
        return;
    }

    const CIniBlock& currentBlock = current.m_Blocks[size_t(blockNumber)];
    const auto match = currentBlock.m_KeyIndex.constFind(key.toUpper());
    if (match != currentBlock.m_KeyIndex.constEnd()) {
        const int offset = *match;
        CIniModelData& data = *model.d;
        CIniBlock& block = data.m_Blocks[size_t(blockNumber)];
        if (value.isNull()) {
            block.RemoveAt(offset);
            if (block.m_Entries.empty())
                data.m_SectionIndex.remove(upperSection);
            RecordRemoval(section, key);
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
    // block; only such lines follow the insertion point, so the offsets in
    // the key index stay valid.
    const int position = block.LastKeyed() + 1;
    block.m_Entries.insert(block.m_Entries.begin() + position,
                           CIniEntry(block.m_Section, key, value, quoted));
    block.m_KeyIndex.insert(key.toUpper(), position);
}

void CIniFile::RecordRemoval(const QString& section, const QString& key)
{
    if (m_Replaying)
        return;
    for (const QStringList& removal : m_Removals) {
        if (SameText(removal.at(0), section) && SameText(removal.at(1), key))
            return;
    }
    m_Removals.append(QStringList{section, key});
}

void CIniFile::ReplayRemovals()
{
    struct ReplayFlag {
        bool& flag;
        explicit ReplayFlag(bool& f) : flag(f) { flag = true; }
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
        } else if (m_WriteModel.d->IsEmpty()) {
            // The first replace write of an object writes its model as it
            // stands, comment lines and repeated keys included.
            m_WriteModel = m_Model;
            applyEntries = false;
        }

        if (applyEntries) {
            // Only the first entry of a key is visible to lookups; a later
            // duplicate read from a file is not set over it, so a save does
            // not change what the next read returns.
            const CIniModelData& model = *m_Model.d;
            for (const CIniBlock& block : model.m_Blocks) {
                for (int i = 0; i < int(block.m_Entries.size()); ++i) {
                    const CIniEntry& entry = block.m_Entries[size_t(i)];
                    if (!entry.IsKeyed())
                        continue;
                    if (block.m_KeyIndex.value(entry.m_Key.toUpper(), -1) != i)
                        continue;
                    ApplyValue(entry.m_Section, entry.m_Key, entry.m_Value, entry.m_Quoted, m_WriteModel);
                }
            }
        }

        m_WriteText = BuildText(*m_WriteModel.d);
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
    QByteArray bytes;
    QTextCodec* codec = nullptr;
    if (codecName == QLatin1String(ProfileKeys::CodecUtf16)) {
        codec = QTextCodec::codecForName("UTF-16LE");
        bytes = QByteArray("\xFF\xFE", 2);
    } else {
        codec = QTextCodec::codecForName(codecName.toLatin1());
        if (codecName == QLatin1String(ProfileKeys::CodecUtf8))
            bytes = QByteArray("\xEF\xBB\xBF", 3);
    }
    if (!codec) {
        qDebug("unknown text codec [%s]", qUtf8Printable(codecName));
        LogWriteError();
        return false;
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    bytes += codec->fromUnicode(m_WriteText.constData(), m_WriteText.size(), &state);
    *unencodable = state.invalidChars > 0;

    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LogWriteError();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        LogWriteError();
        return false;
    }
    if (!file.commit()) {
        LogWriteError();
        return false;
    }
    return true;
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
