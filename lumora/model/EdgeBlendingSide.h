#pragma once

#include "model/ParamGroup5.h"
#include "model/VariantParameter.h"

// The edge-blending settings of one blended side: the side's control
// (blending on or off), the width of its blended band and the band's
// position. Eleven values in this order; copies carry every view and update
// stamp, so a copy taken before a change still shows the old values.
class CEdgeBlendingSide
{
public:
    CEdgeBlendingSide() = default;
    CEdgeBlendingSide(const CEdgeBlendingSide& other) = default;
    CEdgeBlendingSide& operator=(const CEdgeBlendingSide& other) = default;
    ~CEdgeBlendingSide() = default;

    CVariantParameter m_Control;
    CParamGroup5 m_Range;
    CParamGroup5 m_Position;
};
