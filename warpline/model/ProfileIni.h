#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The reader of Profile.ini that the tool uses: one value by section and key
// (at most 255 characters, the default text for a missing section or key)
// and one whole section as its list of entries. Section and key names match
// without regard to case and the first match wins: a section header that
// was seen before starts nothing new, and its lines are not read. The file
// is decoded as Lumora decodes it: a byte-order mark chooses UTF-8 or
// UTF-16, else Shift-JIS; the yen sign becomes a backslash.
class ProfileIni {
public:
    // Reads the file; false when it can't be read (the reader is empty then).
    bool Load(const QString& path);

    // The value of a key (blanks around it and one pair of enclosing double
    // quotes removed, cut to 255 characters), or defaultValue.
    QString Value(const QString& section, const QString& key, const QString& defaultValue) const;

    // Whether the section exists.
    bool HasSection(const QString& section) const;

    // The section's entries in file order (each line without its surrounding
    // blanks; empty lines and comment lines starting with ";" left out), cut
    // where they would no longer fit a 32767-character list buffer.
    QStringList SectionEntries(const QString& section) const;

private:
    struct Section {
        QStringList lines;
    };
    QVector<Section> m_Sections;
    QHash<QString, int> m_Index; // upper-cased name -> section
};
