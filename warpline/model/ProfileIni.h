#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The reader of Profile.ini that the tool uses, on Lumora's matching rules
// so that both programs see the same file: one value by section and key (at
// most 255 characters, the default text for a missing section or key) and
// one whole section as its list of entries. A header is a line that begins
// with "[" and names something (the name up to "]", trimmed); a line
// "[" or "[ ]", or one with blanks before the "[", is no header. Section and
// key names match without regard to case and the first match wins: a
// section that already holds a line (any line, blank or comment) is not
// started anew by a later header of its name, and what follows that header
// up to the next new section is not read; a header followed by nothing
// before the next header is a section not yet begun. Lines before the first
// header hold no keys. A key is the text before the first "=", trimmed, when
// it holds no ";". The file is decoded as Lumora decodes it: a byte-order
// mark chooses UTF-8 or UTF-16, else Shift-JIS; the yen sign becomes a
// backslash.
class ProfileIni
{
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
    struct Section
    {
        QStringList lines;
    };
    // The section where the file's lines go, starting it when it has none.
    Section* Current(const QString& upperName, bool* started);
    QVector<Section> m_Sections;
    QHash<QString, int> m_Index; // upper-cased name -> section
};
