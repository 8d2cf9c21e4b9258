#pragma once

#include <QString>
#include <QStringList>

#include "model/ModelFunctions.h"

class CCodeNameMap;
class CIniFile;

// What Profile.ini says about one projector model: its function flags and
// integer items (members named by their Functions keys, so that callers
// read profile->ReqPowerSts), its code-to-name tables, its auto-adjust
// settings and its model code. The profile set creates one per key of
// "Models" and one built-in profile for models the file does not list. A
// profile does not change after its load, so it is read without a lock.
class CModelProfile
{
public:
    // File forms: the profile keeps its own copy of the set's file.
    explicit CModelProfile(const CIniFile* ini);
    CModelProfile(const CIniFile* ini, int languageIndex);
    // Built-in forms: the defaults for models that Profile.ini does not
    // list.
    CModelProfile();
    explicit CModelProfile(int languageIndex);
    ~CModelProfile();
    CModelProfile(const CModelProfile&) = delete;
    CModelProfile& operator=(const CModelProfile&) = delete;

    // Loads the model of that "Models" key. False for a key that is not 6
    // or 8 characters long, whose code is the error value, or that has no
    // prefix under its canonical form.
    bool f_LoadProfile(const QString& modelKey);
    // The model code of a "Models" key (bytes 1 to 4 from the high byte
    // down; FFh as byte 4 for a 6-digit key), or -1. Stores the number of
    // digits in m_ModelCodeDigits.
    int ParseModelCode(const QString& text);
    // Reads one code-to-name table into the map and its count; false when
    // the table gives no entry (see the table rules in the .cpp).
    bool ReadCodeNameTable(const QString& section, int* count, CCodeNameMap* table, bool secondName);
    // The 21 name slots of one entry's "Name" key and its "_1" ... "_4"
    // continuations.
    QStringList ReadNames(const QString& section, const QString& nameKey);
    // Reads "MultipleSelected InputTerminal" into the set's table.
    bool ReadMultipleSelectedInputTerminal(int* count, CCodeNameMap* table);
    void ReadAutoAdjustSettings(const QString& section);
    // Reads every Functions key from the section; false only after an
    // error.
    bool ReadFunctions(const QString& section);
    // ModelImage := the value of "File" in that section.
    bool ReadModelImageFile(const QString& section);

    // Every flag false, the integer items 0 (ModelImage kept), the tables
    // empty, the auto-adjust values at their neutral values.
    void Reset();
    // The built-in profile's flags and integer items, then the 12 default
    // tables.
    void SetBuiltInDefaults();

    // Function id 28, 159 or 160: that integer item; any other id 0.
    int GetIntValue(int functionId) const;
    // The flag of that function id as 0 or 1; 0 for the integer items and
    // for ids above 169.
    int GetFunction(unsigned functionId) const;
    // The name slot that a language index reads.
    static int NameSlot(int languageIndex);

    // The default tables, each emptied and filled with translated built-in
    // names keyed by their codes.
    void SetDefaultInputTerminal();
    void SetDefaultGainPicturePreset();
    void SetDefaultGainVideoModeGamma();
    void SetDefaultGainPictureColorTemprature();
    void SetDefaultGainImageOverscan();
    void SetDefaultGainImageAspect();
    void SetDefaultGainVideoRandomNR();
    void SetDefaultGainVideoMosquitoNR();
    void SetDefaultGainVideoBlockNR();
    void SetDefaultGainVideoDeinterlace();
    void SetDefaultGainVideo3DYCSeparation();
    void SetDefaultGainVolume3DSurround();

    // The model matches a projector whatever its fourth code byte.
    bool IsSixDigitCode() const { return m_ModelCodeDigits == 6; }

    // The profile's own copy of the file; null in the built-in profile.
    CIniFile* m_Ini = nullptr;
    bool m_IsBuiltIn = false;

    // The Functions keys, one member each, in reading order.
#define LUMORA_PROFILE_MEMBER_FLAG(id, key, def, builtIn) bool key = false;
#define LUMORA_PROFILE_MEMBER_INT(id, key, def, builtIn) int key = 0;
#define LUMORA_PROFILE_MEMBER_TEXT(id, key, def, builtIn) QString key;
    LUMORA_MODEL_FUNCTIONS(LUMORA_PROFILE_MEMBER_FLAG, LUMORA_PROFILE_MEMBER_INT,
                           LUMORA_PROFILE_MEMBER_INT, LUMORA_PROFILE_MEMBER_TEXT)
#undef LUMORA_PROFILE_MEMBER_FLAG
#undef LUMORA_PROFILE_MEMBER_INT
#undef LUMORA_PROFILE_MEMBER_TEXT

    // The EcologicalMark table was read from the file; otherwise lamp-mode
    // texts come from built-in texts.
    bool m_EcologicalMarkLoaded = false;

    int m_InputTerminalCount = 0;
    CCodeNameMap* m_InputTerminal = nullptr;

    // Automatic adjustment: offered for the model; the gamma-tone levels
    // to adjust (bits 0 to 3: 20, 40, 60 and 80 percent); the wait after
    // the shutter opens.
    bool AutoAdjustSupported = false;
    int GammaToneLevel = 15;
    int ShutterOnAfterWait = 0;

    int m_GainPicturePresetCount = 0;
    CCodeNameMap* m_GainPicturePreset = nullptr;
    int m_GainVideoModeGammaCount = 0;
    CCodeNameMap* m_GainVideoModeGamma = nullptr;
    int m_GainPictureColorTempratureCount = 0;
    CCodeNameMap* m_GainPictureColorTemprature = nullptr;
    int m_GainImageOverscanCount = 0;
    CCodeNameMap* m_GainImageOverscan = nullptr;
    int m_GainImageAspectCount = 0;
    CCodeNameMap* m_GainImageAspect = nullptr;
    int m_GainVideoRandomNRCount = 0;
    CCodeNameMap* m_GainVideoRandomNR = nullptr;
    int m_GainVideoMosquitoNRCount = 0;
    CCodeNameMap* m_GainVideoMosquitoNR = nullptr;
    int m_GainVideoBlockNRCount = 0;
    CCodeNameMap* m_GainVideoBlockNR = nullptr;
    int m_GainVideoDeinterlaceCount = 0;
    CCodeNameMap* m_GainVideoDeinterlace = nullptr;
    int m_GainVideo3DYCSeparationCount = 0;
    CCodeNameMap* m_GainVideo3DYCSeparation = nullptr;
    int m_GainVolume3DSurroundCount = 0;
    CCodeNameMap* m_GainVolume3DSurround = nullptr;
    int m_TestPatternTypeCount = 0;
    CCodeNameMap* m_TestPatternType = nullptr;
    int m_EcologicalMarkCount = 0;
    CCodeNameMap* m_EcologicalMark = nullptr;

    // 6 or 8: the digits of the "Models" key; 0 in the built-in profile.
    int m_ModelCodeDigits = 0;
    // Byte 1 in bits 31-24 down to byte 4 in bits 7-0; 0 in the built-in
    // profile.
    int m_ModelCode = 0;
    bool m_LanguageGiven = false;
    int m_LanguageIndex = 0;

private:
    void CreateTables();
    void DeleteTables();
    QString Value(const QString& section, const QString& key) const;
};
