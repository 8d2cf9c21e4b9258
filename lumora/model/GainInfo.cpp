/*
 * Lists the gain ids and sets, copies and resets the eight values of one gain. A new object has
 * class and sub-code 0, so its id is 0 until ResetToId or an assignment gives it another.
 */
#include "model/GainInfo.h"

#include "base/ExceptionLog.h"
#include "base/GainId.h"

// Twelve classes appear twice, with the default sub-code and with kSubThis, and RefWhiteBalance
// has sub-codes 0 to 5: 24 + 6 = 30. Removing a row without lowering GainIdCount still compiles
// and leaves a 0 at the end.
const int CGainInfo::GainIds[CGainInfo::GainIdCount] = {
    Gain::Id(Gain::Brightness),
    Gain::Id(Gain::Brightness, Gain::kSubThis),
    Gain::Id(Gain::Contrast),
    Gain::Id(Gain::Contrast, Gain::kSubThis),
    Gain::Id(Gain::Color),
    Gain::Id(Gain::Color, Gain::kSubThis),
    Gain::Id(Gain::Hue),
    Gain::Id(Gain::Hue, Gain::kSubThis),
    Gain::Id(Gain::Sharpness),
    Gain::Id(Gain::Sharpness, Gain::kSubThis),
    Gain::Id(Gain::Volume),
    Gain::Id(Gain::Volume, Gain::kSubThis),
    Gain::Id(Gain::LightAdjust),
    Gain::Id(Gain::LightAdjust, Gain::kSubThis),
    Gain::Id(Gain::PicturePreset),
    Gain::Id(Gain::PicturePreset, Gain::kSubThis),
    Gain::Id(Gain::PictureManagement),
    Gain::Id(Gain::PictureManagement, Gain::kSubThis),
    Gain::Id(Gain::PresetOther),
    Gain::Id(Gain::PresetOther, Gain::kSubThis),
    Gain::Id(Gain::GammaCorrection),
    Gain::Id(Gain::GammaCorrection, Gain::kSubThis),
    Gain::Id(Gain::GammaSettings),
    Gain::Id(Gain::GammaSettings, Gain::kSubThis),
    Gain::Id(Gain::RefWhiteBalance, 0),
    Gain::Id(Gain::RefWhiteBalance, 1),
    Gain::Id(Gain::RefWhiteBalance, 2),
    Gain::Id(Gain::RefWhiteBalance, 3),
    Gain::Id(Gain::RefWhiteBalance, 4),
    Gain::Id(Gain::RefWhiteBalance, 5),
};

CGainInfo::CGainInfo()
{
    try {
        m_Class.SetInt(0);
        m_SubCode.SetInt(0);
        m_UpperLimit.SetInt(0);
        m_LowerLimit.SetInt(0);
        m_Current.SetInt(0);
        m_DefaultValid.SetInt(0);
        m_Default.SetInt(0);
        m_Status.SetInt(0);
    } LUMORA_CATCH_LOG_RETHROW
}

CGainInfo::~CGainInfo() = default;

// A member added to the class must be added here too; the defaulted copy constructor picks it up
// by itself. If a copy throws midway, the members before it already hold the new values.
CGainInfo& CGainInfo::operator=(const CGainInfo& other)
{
    try {
        if (this == &other)
            return *this;
        m_Class = other.m_Class;
        m_SubCode = other.m_SubCode;
        m_UpperLimit = other.m_UpperLimit;
        m_LowerLimit = other.m_LowerLimit;
        m_Current = other.m_Current;
        m_DefaultValid = other.m_DefaultValid;
        m_Default = other.m_Default;
        m_Status = other.m_Status;
    } LUMORA_CATCH_AND_LOG
    return *this;
}

// Splits the id the way GetGainId joins it: 0x5300 gives class 0x53 and sub-code 0. Bits above the
// low sixteen are masked off, so only ids from 0 to 0xFFFF come back unchanged.
void CGainInfo::ResetToId(int gainId)
{
    try {
        m_Class.SetInt((gainId >> 8) & 0xFF);
        m_SubCode.SetInt(gainId & 0xFF);
        m_UpperLimit.SetInt(0);
        m_LowerLimit.SetInt(0);
        m_Current.SetInt(0);
        m_DefaultValid.SetInt(0);
        m_Default.SetInt(0);
        m_Status.SetInt(0);
    } LUMORA_CATCH_AND_LOG
}
