#include "model/GainInfo.h"

#include "base/ExceptionLog.h"

const int CGainInfo::GainIds[CGainInfo::GainIdCount] = {
    0x0000, 0x00FF, 0x0100, 0x01FF, 0x0200, 0x02FF, 0x0300, 0x03FF, 0x0400, 0x04FF,
    0x0500, 0x05FF, 0x9600, 0x96FF, 0x9000, 0x90FF, 0x5300, 0x53FF, 0x9F00, 0x9FFF,
    0x1600, 0x16FF, 0xA900, 0xA9FF, 0x3A00, 0x3A01, 0x3A02, 0x3A03, 0x3A04, 0x3A05,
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
