#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include "model/IniEntry.h"

class CIniModelData;

// The in-memory form of one INI text: its entries in file order, grouped in
// section blocks, with an index from the upper-cased section name to its
// block; a key is then found among the block's own entries (through a
// per-block key index once a block is large), so no lookup scans the file.
// Copies share the data until one of them changes it, so a copy costs
// nothing and still behaves as a deep copy.
class CIniModel
{
public:
    CIniModel();
    CIniModel(const CIniModel& other);
    CIniModel& operator=(const CIniModel& other);
    ~CIniModel();

    QSharedDataPointer<CIniModelData> d;
};

// Reads and writes the INI-style text files of Lumora (Profile.ini, the
// layout list, exported layout lists, adjustment data files).
//
// The object keeps two models: the file model, which Read fills and the
// edit operations change, and the write model, which a write builds from
// the file on disk (merge write) or from the previous write (replace write)
// and then fills with every keyed entry of the file model. Other lines of a
// file survive a merge write in place.
//
// Lookups ignore the case of section and key names and take the first match
// in file order. Files are read as Shift-JIS unless they begin with a
// byte-order mark, accept LF or CR LF line ends, and always turn U+00A5 into
// a backslash (the yen sign stands for the path separator in Shift-JIS).
// They are written as UTF-16 little-endian with a byte-order mark and CR LF
// unless another codec is named. A null section, key or value passed to
// SetValue asks for a removal; an empty text is an ordinary value.
class CIniFile
{
public:
    // Results of the write operations.
    enum WriteResult {
        WriteOk = 0,
        // The codec could not encode every character; the file was written.
        WriteUnencodable = 1,
        // An exception was caught; nothing is known about the file.
        WriteException = 2,
        // The file could not be written (folder, open, write, rename, an
        // unknown codec, or an existing file that could not be read back
        // for a merge); the file on disk is as it was.
        WriteFailed = 3
    };

    // Write modes of WriteFile.
    enum WriteMode { ModeMerge = 0, ModeReplace = 1 };

    CIniFile();
    explicit CIniFile(const QString& path);
    CIniFile(const QString& path, const QString& codecName);
    CIniFile(const CIniFile& other);
    CIniFile& operator=(const CIniFile& other);
    ~CIniFile();

    // Replaces the file model with the file at the path (an empty model
    // when there is none or it cannot be opened). 0, or -1 after an error.
    int Read(const QString& path);

    // value = the first matching entry's value, else the default.
    void GetValue(const QString& section, const QString& key, const QString& defaultValue,
                  QString* value) const;
    QString GetValue(const QString& section, const QString& key,
                     const QString& defaultValue = QString()) const;
    // The value as a decimal integer (optional sign and digits), else the
    // default.
    int GetIntValue(const QString& section, const QString& key, int defaultValue) const;
    // The keys of the section in file order. The section must be spelled
    // with the same capitals as in the file.
    void GetKeys(const QString& section, QStringList* keys) const;
    // The names of the sections in file order, as spelled in the model.
    QStringList GetSectionNames() const;
    // The model holds the section (compared without regard to case).
    bool HasSection(const QString& section) const;

    // Sets the first entry of that section and key (compared without regard
    // to case); a missing key is added after the section's last key, a
    // missing section at the end. A null value removes the key, a null key
    // the section, a null section everything; removals are recorded so that
    // the next merge write removes them from the file on disk as well.
    void SetValue(const QString& section, const QString& key, const QString& value, bool quoted);
    void SetValue(const QString& section, const QString& key, const QString& value);
    void SetIntValue(const QString& section, const QString& key, int value);

    // Builds and writes the file; mode ModeMerge merges with the file on
    // disk, any other mode starts from the previous write (from the file
    // model itself on the first write). The file is replaced atomically:
    // after a failure the old file is whole. Returns a WriteResult.
    int WriteFile(const QString& path, int mode, const QString& codecName);
    // Merge write in the object's codec.
    int Write(const QString& path);
    // Replace write in the object's codec.
    int WriteReplace(const QString& path);
    // Shorthands: merge write to the path last read; write to the path last
    // read in a given mode; merge write to a path in a given codec.
    int Write();
    int Write(int mode);
    int Write(const QString& path, const QString& codecName);

    QString FilePath() const { return m_FilePath; }
    // The text last read, every line followed by CR LF.
    QString FileText() const { return m_FileText; }
    QString CodecName() const { return m_CodecName; }
    // The text last built for writing.
    QString WriteText() const { return m_WriteText; }

private:
    enum ReadStatus { ReadDone, ReadMissing, ReadUnreadable };

    ReadStatus ReadFile(const QString& path, QString& text, CIniModel& model);
    void ApplyValue(const QString& section, const QString& key, const QString& value, bool quoted,
                    CIniModel& model);
    void ApplyValue(const QString& section, const QString& upperSection, const QString& key,
                    const QString& value, bool quoted, CIniModel& model);
    void RecordRemoval(const QString& section, const QString& key, bool repeated = false);
    void RecordCascade(const QStringList& sections);
    void ReplayRemovals();
    bool WriteBytes(const QString& path, const QString& codecName, bool* unencodable);

    QString m_FilePath;
    QString m_FileText;
    CIniModel m_Model;
    QString m_CodecName;
    QString m_WriteText;
    CIniModel m_WriteModel;
    // Pairs (section, key); a null key stands for the whole section, a null
    // section and key for everything.
    QList<QStringList> m_Removals;
    bool m_Replaying = false;
};
