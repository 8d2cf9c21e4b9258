#include "widgets/DesignStyle.h"

#include "core/ExceptionLog.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QHash>

namespace {

const char* const g_KeyNames[CDesignStyle::SlotCount] = {
#define LUMORA_DESIGN_STYLE_NAME(name) #name,
    LUMORA_DESIGN_STYLE_KEYS(LUMORA_DESIGN_STYLE_NAME)
#undef LUMORA_DESIGN_STYLE_NAME
};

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

// Collects the text of the first element of each key below the root, in
// document order (a pre-order walk; iterative, so that a deeply nested file
// cannot exhaust the stack).
void f_CollectFirstElements(const QDomElement& root, QString* found, bool* seen)
{
    const QHash<QString, int>& keySlots = KeySlots();
    QDomElement element = root.firstChildElement();
    while (!element.isNull()) {
        const auto it = keySlots.constFind(element.tagName());
        if (it != keySlots.constEnd() && !seen[it.value()]) {
            seen[it.value()] = true;
            // text() joins every text and CDATA node inside the element,
            // nested elements included, with entities resolved.
            found[it.value()] = element.text();
        }
        // Next element in pre-order: first child, else the next sibling of
        // the nearest element (this one or an ancestor below the root).
        QDomElement next = element.firstChildElement();
        while (next.isNull() && element != root) {
            next = element.nextSiblingElement();
            if (next.isNull()) {
                element = element.parentNode().toElement();
                if (element == root)
                    break;
            }
        }
        element = next;
    }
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
        QDomDocument document;
        if (!document.setContent(&file, false))
            return false;
        const QDomElement root = document.documentElement();
        if (root.isNull() || root.tagName() != QLatin1String("LumoraStyle"))
            return false;

        QString found[SlotCount];
        bool seen[SlotCount] = {};
        f_CollectFirstElements(root, found, seen);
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
