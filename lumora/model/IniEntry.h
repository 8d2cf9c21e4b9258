#pragma once

#include <QString>

// One line of an INI text file. A keyed entry (non-empty key) is written as
// key=value; a verbatim entry (empty key: comments, blank lines, stray
// lines) is written back as its value alone, which is then the whole line as
// it was read.
//
// A shadow entry is a verbatim line of a repeated section: the repeated
// header and every line after it up to the next new header. Lookups never
// see it; m_Section then names the repeated section, and the lines go with
// that section when it is removed, so that they can never turn into a live
// section of their own.
class CIniEntry
{
public:
    CIniEntry() = default;
    CIniEntry(const QString& section, const QString& key, const QString& value, bool quoted)
        : m_Section(section), m_Key(key), m_Value(value), m_Quoted(quoted)
    {
    }

    bool IsKeyed() const { return !m_Key.isEmpty(); }

    // The section the line belongs to, spelled as in the file or as the
    // caller that created the entry spelled it.
    QString m_Section;
    QString m_Key;
    // Without surrounding white space and quotes; for a verbatim entry the
    // whole line.
    QString m_Value;
    // The value is written between double quotes.
    bool m_Quoted = false;
    // A line of a repeated section (see above).
    bool m_Shadow = false;
};
