#pragma once

#include "model/VariantParameter.h"

// One adjustable item as a projector reports it: status (2 once a reply
// filled the group, so the item is adjustable; 0 as constructed), upper and
// lower limit, the projector's default and the value in force. A reply fills
// the four numbers from signed 16-bit fields in the order upper, lower,
// default, current. A plain value record: copies carry every view and update
// stamp of the five values.
class CParamGroup5
{
public:
    CParamGroup5() = default;
    CParamGroup5(const CParamGroup5& other) = default;
    CParamGroup5& operator=(const CParamGroup5& other) = default;
    ~CParamGroup5() = default;

    CVariantParameter m_Status;
    CVariantParameter m_UpperLimit;
    CVariantParameter m_LowerLimit;
    CVariantParameter m_Default;
    CVariantParameter m_Current;
};
