#pragma once

#include <QList>
#include <QMap>
#include <QString>

class CCodeNameMap;
class CModelProfile;

// The profile set built from Profile.ini: one model profile per key of
// "Models" plus the built-in profile (key -1) for models the file does not
// list, the file's header values and the input terminals offered when
// several projectors are selected. Loading never throws; a missing or
// foreign file sets m_LoadFailed and leaves the built-in profile alone.
class CProfileList
{
public:
    // The key of the built-in profile in m_Profiles.
    static constexpr int BuiltInKey = -1;

    CProfileList();
    explicit CProfileList(const QString& fileName);
    explicit CProfileList(int languageIndex);
    CProfileList(const QString& fileName, int languageIndex);
    ~CProfileList();
    CProfileList(const CProfileList&) = delete;
    CProfileList& operator=(const CProfileList&) = delete;

    // (Re)loads the set from the file; every profile of an earlier load is
    // deleted. False for a missing or foreign file, or at the first
    // "Models" key that does not load.
    bool Load();

    // True and the profile of that model code (bytes 1 to 3 always, byte 4
    // unless the profile's key had 6 digits); false and the built-in
    // profile when no profile matches. An empty set gives null.
    bool FindModel(uchar b1, uchar b2, uchar b3, uchar b4, CModelProfile** profile) const;
    bool FindModel(uchar b1, uchar b2, uchar b3, uchar b4, CModelProfile*& profile) const;

    // The profiles: the built-in profile first, then the models in
    // ascending key order.
    QList<CModelProfile*> GetProfileList() const;
    // The built-in profile, or null before the first load.
    CModelProfile* GetBuiltInProfile() const;

    // A file name relative to the program's folder (the program's folder,
    // then the installed data folder); an absolute path stays as it is.
    static QString MakePath(const QString& name);
    static QString DefaultPath();

    // Key: the model code as a signed 32-bit number, byte 1 in bits 31-24;
    // the built-in profile under -1. Owned with its profiles.
    QMap<int, CModelProfile*>* m_Profiles = nullptr;
    QString m_FileName;
    bool m_FileNameGiven = false;
    // The load that the constructor ran failed.
    bool m_LoadFailed = false;
    // The header values of the last load that passed the MagicCode check.
    QString m_MagicCode;
    QString m_RevCode;
    QString m_SetupVersion;
    QString m_ProfileVersion;
    QString m_ExtraVersion;
    QString m_CopyrightYear;
    bool m_LanguageGiven = false;
    int m_LanguageIndex = 0;
    int m_MultiInputCount = 0;
    // The input terminals offered when several projectors are selected.
    CCodeNameMap* m_MultiInputTerminals = nullptr;

private:
    void Construct();
    void DeleteProfiles();
};
