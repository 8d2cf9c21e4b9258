/*
 * Stamps each log event with the key that CTransportLog registers its handler under, beside a
 * copied payload.
 */
#include "core/TransportLogEvent.h"

CTransportLogEventAdd::CTransportLogEventAdd(const CTransportLogItem& item) : m_Item(item)
{
    ekey = KeyAdd;
}

CTransportLogEventPath::CTransportLogEventPath(const QString& path) : m_Path(path)
{
    ekey = KeyPath;
}

CTransportLogEventEnabled::CTransportLogEventEnabled(bool enabled) : m_bEnabled(enabled)
{
    ekey = KeyEnabled;
}
