#pragma once

#include <QString>

#include "model/ModelFunctions.h"

// The vocabulary of Profile.ini and of the INI class: file, section, table
// and key names, the defaults of every model key, and the family
// identifier that marks Profile.ini and layout lists of this program family.
namespace ProfileKeys {

// The family identifier: the value of [Header Info] MagicCode in every
// Profile.ini and layout list of this family, compared exactly (letter case
// included). A file with another value, or without one, is foreign.
inline constexpr char MagicCodeValue[] = "HALVANE-LUMORA-01";
static_assert(sizeof(MagicCodeValue) - 1 == 17, "the family identifier has 17 characters");

// File and file-level sections.
inline constexpr char FileName[] = "Profile.ini";
inline constexpr char SectionHeaderInfo[] = "Header Info";
inline constexpr char SectionModels[] = "Models";
inline constexpr char SectionMultipleSelectedInputTerminal[] = "MultipleSelected InputTerminal";

// Keys of "Header Info", with the defaults of those that have one.
inline constexpr char KeyMagicCode[] = "MagicCode";
inline constexpr char KeyRevCode[] = "RevCode";
inline constexpr char KeySetupVersion[] = "SetupVersion";
inline constexpr char KeyProfileVersion[] = "ProfileVersion";
inline constexpr char KeyExtraVersion[] = "ExtraVersion";
inline constexpr char KeyCopyrightYear[] = "CopyrightYear";
inline constexpr char DefaultProfileVersion[] = "---";

// Per-model sections are named by the model's prefix, one blank and one of
// these table names; the loader reads them in this order.
inline constexpr char TableFunctions[] = "Functions";
inline constexpr char TableInputTerminal[] = "InputTerminal";
inline constexpr char TableGainPicturePreset[] = "GainPicturePreset";
inline constexpr char TableGainVideoModeGamma[] = "GainVideoModeGamma";
inline constexpr char TableGainPictureColorTemprature[] = "GainPictureColorTemprature";
inline constexpr char TableGainImageOverscan[] = "GainImageOverscan";
inline constexpr char TableGainImageAspect[] = "GainImageAspect";
inline constexpr char TableGainVideoRandomNR[] = "GainVideoRandomNR";
inline constexpr char TableGainVideoMosquitoNR[] = "GainVideoMosquitoNR";
inline constexpr char TableGainVideoBlockNR[] = "GainVideoBlockNR";
inline constexpr char TableGainVideoDeinterlace[] = "GainVideoDeinterlace";
inline constexpr char TableGainVideo3DYCSeparation[] = "GainVideo3DYCSeparation";
inline constexpr char TableGainVolume3DSurround[] = "GainVolume3DSurround";
inline constexpr char TableEcologicalMark[] = "EcologicalMark";
inline constexpr char TableTestPatternType[] = "TestPatternType";
inline constexpr char TableAutoAdjustSettings[] = "AutoAdjustSettings";

// Keys of a code-to-name table, for entry number i from 1: "Count",
// "Code" i, "Code" i "Sub", "Name" i, "Name" i "_1" ... "_4", and in the
// multiple-selection table "ShowTerminal" i.
inline constexpr char KeyCount[] = "Count";
inline constexpr char KeyCode[] = "Code";
inline constexpr char KeyCodeSubSuffix[] = "Sub";
inline constexpr char KeyName[] = "Name";
inline constexpr char KeyShowTerminal[] = "ShowTerminal";

// Keys of "<prefix> AutoAdjustSettings" and their defaults.
inline constexpr char KeyAutoAdjustSupported[] = "AutoAdjustSupported";
inline constexpr char DefaultAutoAdjustSupported[] = "FALSE";
inline constexpr char KeyGammaToneLevel[] = "GammaToneLevel";
inline constexpr char DefaultGammaToneLevel[] = "0x0F";
inline constexpr char KeyShutterOnAfterWait[] = "ShutterOnAfterWait";
inline constexpr char DefaultShutterOnAfterWait[] = "";

// A flag is set when its value, upper-cased, equals this text.
inline constexpr char TrueText[] = "TRUE";

// The picture preset that the automatic adjustment looks for among the
// first-language names of a model's preset table (letter case included).
inline constexpr char PresetHighBright[] = "HIGH-BRIGHT";

// Codec names of the INI class: the write codec of a new object, the codec
// of files without a byte-order mark, and the two write codecs that start
// with a byte-order mark.
inline constexpr char CodecUtf16[] = "UTF-16";
inline constexpr char CodecShiftJis[] = "Shift_JIS";
inline constexpr char CodecUtf8[] = "UTF-8";

// How a Functions key is read.
enum class FunctionKind {
    Flag,       // bool: the value upper-cased is "TRUE"
    FlagNumber, // the same rule, kept as the int 1 or 0
    Number,     // decimal int, 0 when missing or not a number
    Text        // the value as it stands
};

struct FunctionKey
{
    int id;                      // function id, -1 when the key has none
    const char* key;             // the key, which is also the member's name
    FunctionKind kind;
    const char* defaultText;     // used when the key is missing or empty
    const char* builtInText;     // the built-in profile's value
};

#define LUMORA_PROFILE_KEY_FLAG(id, key, def, builtIn) {id, #key, FunctionKind::Flag, def, builtIn},
#define LUMORA_PROFILE_KEY_FREEZE(id, key, def, builtIn) {id, #key, FunctionKind::FlagNumber, def, builtIn},
#define LUMORA_PROFILE_KEY_NUMBER(id, key, def, builtIn) {id, #key, FunctionKind::Number, def, builtIn},
#define LUMORA_PROFILE_KEY_TEXT(id, key, def, builtIn) {id, #key, FunctionKind::Text, def, builtIn},

// The 175 keys of a model's Functions section in reading order.
inline constexpr FunctionKey FunctionKeyTable[] = {
    LUMORA_MODEL_FUNCTIONS(LUMORA_PROFILE_KEY_FLAG, LUMORA_PROFILE_KEY_FREEZE,
                           LUMORA_PROFILE_KEY_NUMBER, LUMORA_PROFILE_KEY_TEXT)
};

#undef LUMORA_PROFILE_KEY_FLAG
#undef LUMORA_PROFILE_KEY_FREEZE
#undef LUMORA_PROFILE_KEY_NUMBER
#undef LUMORA_PROFILE_KEY_TEXT

inline constexpr int FunctionKeyCount = int(sizeof(FunctionKeyTable) / sizeof(FunctionKeyTable[0]));
static_assert(FunctionKeyCount == 175, "a Functions section has 175 keys");

// The highest function id that GetFunction answers.
inline constexpr int LastFunctionId = 169;

// "<prefix> <table>": the section of one of a model's tables.
inline QString ModelSection(const QString& prefix, const char* table)
{
    return prefix + QLatin1Char(' ') + QLatin1String(table);
}

} // namespace ProfileKeys
