#include "widgets/DesignStyle.h"

#include "base/ExceptionLog.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

namespace {

const char* const g_KeyNames[CDesignStyle::SlotCount] = {
#define LUMORA_DESIGN_STYLE_NAME(name) #name,
    LUMORA_DESIGN_STYLE_KEYS(LUMORA_DESIGN_STYLE_NAME)
#undef LUMORA_DESIGN_STYLE_NAME
};

// Elements nest at most this deep, the root counting as 1; the shipped file
// needs 3. A deeper file is refused like a foreign one.
constexpr int kMaxDepth = 64;

const QHash<QString, int>& KeySlots()
{
    static const QHash<QString, int> keySlots = [] {
        QHash<QString, int> table;
        for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
            table.insert(QString::fromLatin1(g_KeyNames[slot]), slot);
        return table;
    }();
    return keySlots;
}

// Reads the whole document with a streaming reader (no tree, no recursion)
// and collects the text of the first element of each key below the root:
// every text and CDATA piece inside it, nested elements included, with
// entities resolved; pieces of white space only are left out, as a document
// tree leaves them out. False for a document that does not parse, nests
// deeper than kMaxDepth or whose root is not LumoraStyle.
bool f_ReadStyle(QIODevice& device, QString* found, bool* seen)
{
    const QHash<QString, int>& keySlots = KeySlots();
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    // The key elements being read: (depth, slot).
    std::vector<std::pair<int, int>> open;
    int depth = 0;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth)
                return false;
            const QStringRef name = reader.qualifiedName();
            if (depth == 1) {
                if (name != QLatin1String("LumoraStyle"))
                    return false;
                rootSeen = true;
                break;
            }
            const auto it = keySlots.constFind(name.toString());
            if (it != keySlots.constEnd() && !seen[it.value()]) {
                seen[it.value()] = true;
                open.emplace_back(depth, it.value());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            while (!open.empty() && open.back().first == depth)
                open.pop_back();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isWhitespace() && !reader.isCDATA())
                break;
            for (const auto& element : open)
                found[element.second] += reader.text();
            break;
        default: break;
        }
    }
    return !reader.hasError() && rootSeen;
}

} // namespace

bool CDesignStyle::Load(const QString& filePath)
{
    try {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;

        // A document that does not parse counts as one without a root
        // element: refused, without a report.
        QString found[SlotCount];
        bool seen[SlotCount] = {};
        if (!f_ReadStyle(file, found, seen))
            return false;
        // No key is required: a key the file lacks leaves its slot as it is.
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (seen[slot])
                m_strSheets[slot] = found[slot];
        }
        return true;
    }
    LUMORA_CATCH_LOG_RETHROW
}

const QString& CDesignStyle::Sheet(int slot) const
{
    static const QString empty;
    if (slot < 0 || slot >= SlotCount)
        return empty;
    return m_strSheets[slot];
}

QString CDesignStyle::KeyName(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return QString();
    return QString::fromLatin1(g_KeyNames[slot]);
}
