/*
 * Reads an INI file into memory and answers lookups by section and key. Load decodes the bytes,
 * cuts them into lines and files the lines under their section, while m_Index maps each
 * upper-cased section name to its place in m_Sections. Value and SectionEntries search those raw
 * lines at each call, so trimming, quotes and comments are dealt with at lookup and not at load.
 * Until Load has succeeded, lookups find no section and give their defaults.
 */
#include "warpline/model/ProfileIni.h"

#include <QFile>
#include <QTextCodec>

#include <cstring>

namespace {

QString Decode(const QByteArray& bytes)
{
    struct Mark
    {
        const char* bytes;
        int size;
        const char* codec;
    };
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, "UTF-8"},
        {"\xFE\xFF", 2, "UTF-16BE"},
        {"\xFF\xFE", 2, "UTF-16LE"},
    };
    const char* codecName = "Shift_JIS";
    int skip = 0;
    for (const Mark& mark : marks) {
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            codecName = mark.codec;
            skip = mark.size;
            break;
        }
    }
    QString text;
    if (std::strcmp(codecName, "UTF-16LE") == 0) {
        // UTF-16 little-endian as it stands, unpaired surrogates and all; an
        // odd last byte is dropped.
        const int units = (bytes.size() - 2) / 2;
        // The mark's two bytes don't count: a 7-byte file gives (7 - 2) / 2 = 2 units and its last
        // byte is dropped.
        text.resize(units);
        for (int i = 0; i < units; ++i)
            text[i] = QChar(ushort(uchar(bytes.at(2 + 2 * i)) | (uchar(bytes.at(3 + 2 * i)) << 8)));
    } else if (QTextCodec* codec = QTextCodec::codecForName(codecName)) {
        // The mark is already skipped, so the converter must not look for another one.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
    } else {
        // Reached when Qt offers no codec of that name; each byte then becomes one character.
        text = QString::fromLatin1(bytes.mid(skip));
    }
    text.replace(QChar(0x00A5), QLatin1Char('\\'));
    return text;
}

// The section name of a header line, else a null text.
QString HeaderName(const QString& line)
{
    // A null result means "no header", and the caller tests isNull. An unclosed "[Models" still
    // names Models, and text after the "]" is ignored.
    if (!line.startsWith(QLatin1Char('[')))
        return QString();
    const int close = line.indexOf(QLatin1Char(']'), 1);
    const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
    return name.isEmpty() ? QString() : name;
}

} // namespace

// A section is entered in the index when its first line arrives, not at its header. The section
// being filled is always the last in the vector; the returned pointer holds until the next append.
ProfileIni::Section* ProfileIni::Current(const QString& upperName, bool* started)
{
    if (!*started) {
        m_Index.insert(upperName, m_Sections.size());
        m_Sections.append(Section());
        *started = true;
    }
    return &m_Sections.last();
}

bool ProfileIni::Load(const QString& path)
{
    // Clearing comes first, so a failed Load doesn't leave the sections of an earlier file behind.
    m_Sections.clear();
    m_Index.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    const QString text = Decode(bytes);
    // Lines before the first header form a nameless section without keys.
    QString current = QString::fromLatin1("");
    bool started = false;
    bool keyed = false; // lines of the current section are read
    int start = 0;
    while (start < text.size()) {
        const int lineFeed = text.indexOf(QLatin1Char('\n'), start);
        const int end = lineFeed < 0 ? text.size() : lineFeed;
        int length = end - start;
        // A carriage return is dropped only in front of a line feed; on an unterminated last line
        // it stays.
        if (lineFeed >= 0 && length > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --length;
        const QString line = text.mid(start, length);
        start = lineFeed < 0 ? text.size() : lineFeed + 1;

        const QString name = HeaderName(line);
        if (!name.isNull()) {
            const QString upper = name.toUpper();
            if (m_Index.contains(upper)) {
                // A section seen before: the header and all up to the next
                // new header are lines of the current section that no
                // lookup sees.
                Current(current, &started);
                // After "[A]", "x=1", "[a]", "y=2" the key y is dropped and A keeps just x. The
                // call above also registers a current section that had no lines yet, so a later
                // header of its name counts as a repeat.
                keyed = false;
            } else {
                current = upper;
                started = false;
                keyed = true;
            }
            continue;
        }
        // Called even when the line isn't stored, because any line, blank ones included, marks the
        // section as begun.
        Section* section = Current(current, &started);
        if (keyed)
            section->lines.append(line);
    }
    return true;
}

QString ProfileIni::Value(const QString& section, const QString& key,
                          const QString& defaultValue) const
{
    const auto found = m_Index.constFind(section.trimmed().toUpper());
    if (found == m_Index.constEnd())
        return defaultValue;
    const QString wanted = key.trimmed().toUpper();
    for (const QString& line : m_Sections.at(*found).lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        // A ";" before the "=" makes the line a comment; one after it belongs to the value.
        if (equals < 0 || line.leftRef(equals).contains(QLatin1Char(';')))
            continue;
        const QStringRef name = line.leftRef(equals).trimmed();
        if (name.isEmpty() || name.toString().toUpper() != wanted)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
        // survive, since trimming came before.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // The first matching line decides, so "Key=" returns an empty text and not defaultValue.
        return value.left(255);
    }
    return defaultValue;
}

bool ProfileIni::HasSection(const QString& section) const
{
    // A header with no line after it was never entered in the index, so this is false for it.
    return m_Index.contains(section.trimmed().toUpper());
}

QStringList ProfileIni::SectionEntries(const QString& section) const
{
    const auto found = m_Index.constFind(section.trimmed().toUpper());
    if (found == m_Index.constEnd())
        return QStringList();
    // The list buffer holds each entry with its terminating zero and one
    // more zero at the end.
    constexpr int kBufferSize = 32767;
    QStringList entries;
    // Starts at 1 for the closing zero. A first entry of 32765 characters just fits, as 1 + 32765
    // + 1 = 32767.
    int used = 1;
    for (const QString& raw : m_Sections.at(*found).lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The first entry that doesn't fit ends the list, even if a shorter one follows.
        if (used + line.size() + 1 > kBufferSize)
            break;
        used += line.size() + 1;
        entries.append(line);
    }
    return entries;
}
