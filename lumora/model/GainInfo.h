#pragma once

#include "model/VariantParameter.h"

// Gain ids: the gain's class byte times 256 plus its sub-code byte.
inline constexpr int GAINID_PICTUREPRESET = 0x9000;
inline constexpr int GAINID_PICTUREMANAGEMENT = 0x5300;

// One adjustable gain of a projector as it reported it: where it lives
// (class and sub-code), its limits, its current and default value and the
// projector's status for it (2: adjustable). Every value is set as an int.
class CGainInfo
{
public:
    // The ids of every gain a projector record keeps, in the order in which
    // the record builds its maps.
    static constexpr int GainIdCount = 30;
    static const int GainIds[GainIdCount];

    CGainInfo();
    CGainInfo(const CGainInfo& other) = default;
    virtual ~CGainInfo();

    // Copies the eight values (each with its update stamp) in member order.
    CGainInfo& operator=(const CGainInfo& other);

    // Class and sub-code set again to the id's bytes, the six other values
    // 0: the state of an entry that holds no reply.
    void ResetToId(int gainId);

    int GetGainId() const { return (m_Class.GetInt() << 8) | m_SubCode.GetInt(); }

    CVariantParameter m_Class;
    CVariantParameter m_SubCode;
    CVariantParameter m_UpperLimit;
    CVariantParameter m_LowerLimit;
    CVariantParameter m_Current;
    CVariantParameter m_DefaultValid;
    CVariantParameter m_Default;
    CVariantParameter m_Status;
};
