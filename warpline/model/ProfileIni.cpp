#include "warpline/model/ProfileIni.h"

#include <QFile>
#include <QTextCodec>

namespace {

QString Decode(const QByteArray& bytes)
{
    struct Mark { const char* bytes; int size; const char* codec; };
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", 3, "UTF-8"},
        {"\xFF\xFE", 2, "UTF-16LE"},
        {"\xFE\xFF", 2, "UTF-16BE"},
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
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    QString text = codec ? codec->toUnicode(bytes.mid(skip)) : QString::fromLatin1(bytes.mid(skip));
    text.replace(QChar(0x00A5), QLatin1Char('\\'));
    return text;
}

} // namespace

bool ProfileIni::Load(const QString& path)
{
    m_Sections.clear();
    m_Index.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    const QStringList lines = Decode(bytes).split(QLatin1Char('\n'));
    Section* current = nullptr;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toUpper();
            if (m_Index.contains(name)) {
                current = nullptr; // a repeated section: the first one holds
            } else {
                m_Index.insert(name, m_Sections.size());
                m_Sections.append(Section());
                current = &m_Sections.last();
            }
            continue;
        }
        if (current)
            current->lines.append(line);
    }
    return true;
}

QString ProfileIni::Value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto found = m_Index.constFind(section.trimmed().toUpper());
    if (found == m_Index.constEnd())
        return defaultValue;
    const QString wanted = key.trimmed();
    for (const QString& line : m_Sections.at(*found).lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.leftRef(equals).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value.left(255);
    }
    return defaultValue;
}

bool ProfileIni::HasSection(const QString& section) const
{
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
    int used = 1;
    for (const QString& line : m_Sections.at(*found).lines) {
        if (used + line.size() + 1 > kBufferSize)
            break;
        used += line.size() + 1;
        entries.append(line);
    }
    return entries;
}
