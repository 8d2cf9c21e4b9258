#pragma once

#include <QMap>
#include <QString>

#include "model/CodeNameEntry.h"

// A table of at most 35 code-to-name entries, ordered by an int key: the
// entry's number in its Profile.ini table, or the code itself for entries
// made from built-in names. The map owns its entries. A full map refuses
// every further entry, even one under a key it already holds.
class CCodeNameMap
{
public:
    static constexpr int MaxEntries = 35;

    CCodeNameMap();
    ~CCodeNameMap();
    CCodeNameMap(const CCodeNameMap&) = delete;
    CCodeNameMap& operator=(const CCodeNameMap&) = delete;

    // Deletes every entry.
    void Clear();

    // Takes a ready entry under the key m_nCode, replacing (and deleting) an
    // entry already under that key. Null when the map is full (the entry is
    // then not taken and stays the caller's) or on an error; otherwise the
    // entry.
    CCodeNameEntry* Insert(CCodeNameEntry* entry);

    // Each form creates an entry with the name, the code and the built-in
    // flag and stores it under a key; "no sub-code" means m_bHasSubCode
    // false and m_nSubCode 0.
    // Under key: no sub-code, shown.
    void Add(int key, int code, const QString& name, bool builtIn);
    // Under key: sub-code subCode, shown.
    void Add(int key, int code, const QString& name, int subCode, bool builtIn);
    // Under key: no sub-code, shown when show is set.
    void Add(int key, int code, const QString& name, bool builtIn, bool show);
    // Under the code itself: no sub-code, shown.
    void Add(int code, const QString& name, bool builtIn);
    // Under key, with the first-language name: sub-code subCode when it is 0
    // or more, else none; shown.
    void Add(int key, int code, const QString& name, const QString& baseName, int subCode, bool builtIn);
    // Under key, with the first-language name: no sub-code, shown.
    void Add(int key, int code, const QString& name, const QString& baseName, bool builtIn);
    // A literal base name would otherwise convert to bool and pick the form
    // with a show flag.
    void Add(int key, int code, const QString& name, const char* baseName, bool builtIn) = delete;

    // The same forms under the names the table readers use.
    void AddNumbered(int number, int code, const QString& name, bool builtIn)
    {
        Add(number, code, name, builtIn);
    }
    void AddNumberedWithAlternative(int number, int code, const QString& name, int subCode, bool builtIn)
    {
        Add(number, code, name, subCode, builtIn);
    }
    void AddNumberedTerminal(int number, int code, const QString& name, bool builtIn, bool show)
    {
        Add(number, code, name, builtIn, show);
    }
    void AddNumberedWithSecondName(int number, int code, const QString& name, const QString& baseName,
                                   int subCode, bool builtIn)
    {
        Add(number, code, name, baseName, subCode, builtIn);
    }

    int Count() const { return m_Map.size(); }
    bool IsEmpty() const { return m_Map.isEmpty(); }
    // The entries in ascending key order.
    const QMap<int, CCodeNameEntry*>& Entries() const { return m_Map; }
    // The entry under the key, or null.
    const CCodeNameEntry* Get(int key) const { return m_Map.value(key, nullptr); }
    // The first entry in key order whose code, or sub-code where it has
    // one, equals the code; null when none does.
    const CCodeNameEntry* FindCode(int code) const;

private:
    void Store(int key, CCodeNameEntry* entry);

    QMap<int, CCodeNameEntry*> m_Map;
};
