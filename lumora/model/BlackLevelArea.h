#pragma once

#include "model/ParamGroup5.h"

// The black levels of one blending area: the reference level that moves the
// three colours together, then red, green and blue. Twenty values; copies
// carry every view and update stamp.
class CBlackLevelArea
{
public:
    // Channel numbers, the order of the groups.
    enum Channel { ChannelRef = 0, ChannelR = 1, ChannelG = 2, ChannelB = 3, ChannelCount = 4 };

    CBlackLevelArea() = default;
    CBlackLevelArea(const CBlackLevelArea& other) = default;
    CBlackLevelArea& operator=(const CBlackLevelArea& other) = default;
    ~CBlackLevelArea() = default;

    // The group of channel 0 REF, 1 R, 2 G or 3 B; null for any other
    // number.
    CParamGroup5* GetChannel(int channel)
    {
        switch (channel) {
        case ChannelRef: return &m_Ref;
        case ChannelR: return &m_R;
        case ChannelG: return &m_G;
        case ChannelB: return &m_B;
        default: return nullptr;
        }
    }
    const CParamGroup5* GetChannel(int channel) const
    {
        return const_cast<CBlackLevelArea*>(this)->GetChannel(channel);
    }

    CParamGroup5 m_Ref;
    CParamGroup5 m_R;
    CParamGroup5 m_G;
    CParamGroup5 m_B;
};
