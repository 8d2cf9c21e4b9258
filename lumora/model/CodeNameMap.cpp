/*
 * Builds and keeps the owned code-to-name entries behind the map's lookups. The Add forms differ
 * only in the arguments they hand to one macro, which makes an entry and passes it to Store;
 * Insert passes a ready entry to the same Store. Both check the size limit before Store, which has
 * no check of its own.
 */
#include "model/CodeNameMap.h"

#include <memory>

#include "base/ExceptionLog.h"

namespace {

// A sub-code given without the flag is dropped and stored as 0.
std::unique_ptr<CCodeNameEntry> MakeEntry(int code, const QString& name, const QString& baseName,
                                          bool builtIn, bool hasSubCode, int subCode, bool show)
{
    auto entry = std::make_unique<CCodeNameEntry>();
    entry->m_nCode = code;
    entry->m_strName = name;
    entry->m_strBaseName = baseName;
    entry->m_bBuiltIn = builtIn;
    entry->m_bHasSubCode = hasSubCode;
    entry->m_nSubCode = hasSubCode ? subCode : 0;
    entry->m_bShow = show;
    return entry;
}

} // namespace

CCodeNameMap::CCodeNameMap()
{
    try {
        m_Map.clear();
    } LUMORA_CATCH_LOG_RETHROW
}

CCodeNameMap::~CCodeNameMap()
{
    qDeleteAll(m_Map);
}

void CCodeNameMap::Clear()
{
    try {
        // The deletes leave dangling pointers in the map, so it must be emptied right after.
        qDeleteAll(m_Map);
        m_Map.clear();
    } LUMORA_CATCH_AND_LOG
}

void CCodeNameMap::Store(int key, CCodeNameEntry* entry)
{
    auto it = m_Map.find(key);
    if (it == m_Map.end()) {
        m_Map.insert(key, entry);
        return;
    }
    // Storing the pointer already held under this key does nothing; without this test the entry
    // would be deleted while still in use.
    if (it.value() != entry) {
        delete it.value();
        it.value() = entry;
    }
}

CCodeNameEntry* CCodeNameMap::Insert(CCodeNameEntry* entry)
{
    try {
        if (!entry || m_Map.size() >= MaxEntries)
            return nullptr;
        Store(entry->m_nCode, entry);
        return entry;
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}

// The unique_ptr keeps ownership until Store has returned, so an entry is freed if the insertion
// throws; releasing it earlier would leak it. The return on a full map leaves the calling Add.
#define LUMORA_CODE_NAME_ADD(key, ...)                                                 \
    try {                                                                              \
        if (m_Map.size() >= MaxEntries)                                                \
            return;                                                                    \
        auto entry = MakeEntry(__VA_ARGS__);                                           \
        Store(key, entry.get());                                                       \
        entry.release();                                                               \
    } LUMORA_CATCH_AND_LOG

void CCodeNameMap::Add(int key, int code, const QString& name, bool builtIn)
{
    LUMORA_CODE_NAME_ADD(key, code, name, QString(), builtIn, false, 0, true)
}

// The fourth argument's type picks the overload: an int here is a sub-code, a bool is the built-in
// flag.
void CCodeNameMap::Add(int key, int code, const QString& name, int subCode, bool builtIn)
{
    LUMORA_CODE_NAME_ADD(key, code, name, QString(), builtIn, true, subCode, true)
}

void CCodeNameMap::Add(int key, int code, const QString& name, bool builtIn, bool show)
{
    LUMORA_CODE_NAME_ADD(key, code, name, QString(), builtIn, false, 0, show)
}

void CCodeNameMap::Add(int code, const QString& name, bool builtIn)
{
    LUMORA_CODE_NAME_ADD(code, code, name, QString(), builtIn, false, 0, true)
}

void CCodeNameMap::Add(int key, int code, const QString& name, const QString& baseName, int subCode,
                       bool builtIn)
{
    // A subCode of -1 gives an entry without one, while 0 is a real sub-code that FindCode can
    // match.
    LUMORA_CODE_NAME_ADD(key, code, name, baseName, builtIn, subCode >= 0, subCode, true)
}

void CCodeNameMap::Add(int key, int code, const QString& name, const QString& baseName, bool builtIn)
{
    LUMORA_CODE_NAME_ADD(key, code, name, baseName, builtIn, false, 0, true)
}

#undef LUMORA_CODE_NAME_ADD

// Key order decides, not the kind of match: with code 3 and sub-code 5 under key 1, and code 5
// under key 2, FindCode(5) returns the entry under key 1.
const CCodeNameEntry* CCodeNameMap::FindCode(int code) const
{
    try {
        for (const CCodeNameEntry* entry : m_Map) {
            if (entry->Matches(code))
                return entry;
        }
    } LUMORA_CATCH_AND_LOG
    return nullptr;
}
