/*
 * Copies the system's network interfaces into plain records and flattens them into a fixed-size
 * table with one entry per usable IPv4 address. Both constructors go through f_Build, which
 * filters and stores; the getters then read by index. The table is filled once and does not follow
 * later changes of the interfaces.
 */
#include "search/NicTable.h"

#include "base/ExceptionLog.h"

QList<CNicSource> f_SystemNicSources()
{
    QList<CNicSource> sources;
    try {
        const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& nic : interfaces) {
            CNicSource source;
            source.valid = nic.isValid();
            source.displayName = nic.humanReadableName();
            source.adapterName = nic.name();
            source.flags = nic.flags();
            source.hardwareAddress = nic.hardwareAddress();
            source.entries = nic.addressEntries();
            sources << source;
        }
    } LUMORA_CATCH_AND_LOG
    return sources;
}

CNicTable::CNicTable()
{
    f_Build(f_SystemNicSources());
}

CNicTable::CNicTable(const QList<CNicSource>& interfaces)
{
    f_Build(interfaces);
}

void CNicTable::f_Build(const QList<CNicSource>& interfaces)
{
    try {
        m_nCount = 0;
        const quint32 localHost = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
        for (const CNicSource& nic : interfaces) {
            if (!nic.valid)
                continue;
            qDebug("-----------------------------------");
            qDebug("%s", qPrintable(nic.displayName));
            qDebug("flags %x", unsigned(nic.flags));
            qDebug("%s", qPrintable(nic.hardwareAddress));
            qDebug("address entries %d", int(nic.entries.size()));
            qDebug("%s", qPrintable(nic.adapterName));
            for (int i = 0; i < nic.entries.size(); ++i) {
                const QNetworkAddressEntry& entry = nic.entries.at(i);
                const quint32 value = entry.ip().toIPv4Address();
                qDebug("NIC IP Address(%d)=%x", i, value);
                if (value == 0 || value == localHost || entry.netmask().toIPv4Address() == 0)
                    continue;
                // The table has room for MaxEntries; further addresses are
                // left out rather than written past its end.
                if (m_nCount >= MaxEntries) {
                    qDebug("NIC table full: %s left out", qPrintable(entry.ip().toString()));
                    continue;
                }
                // The five arrays run in parallel, so index i must mean the same address in each.
                // The count goes up last, after the whole entry has been written.
                m_DisplayName[m_nCount] = nic.displayName;
                m_AdapterName[m_nCount] = nic.adapterName;
                m_IPAddress[m_nCount] = entry.ip();
                m_Netmask[m_nCount] = entry.netmask();
                m_Broadcast[m_nCount] = entry.broadcast();
                ++m_nCount;
            }
        }
    } LUMORA_CATCH_AND_LOG
}

bool CNicTable::f_IsValidIndex(int index) const
{
    // The bounds are tested before the name is read, so an index of -1, as a combo box without a
    // selection gives, does not reach the array. An entry with an empty display name is refused by
    // the getters although GetCount includes it.
    return index >= 0 && index < MaxEntries && index < m_nCount && !m_DisplayName[index].isEmpty();
}

int CNicTable::GetCount() const
{
    return m_nCount;
}

bool CNicTable::GetDisplayName(int index, QString& out) const
{
    if (!f_IsValidIndex(index))
        return false;
    out = m_DisplayName[index];
    return true;
}

bool CNicTable::GetAdapterName(int index, QString& out) const
{
    if (!f_IsValidIndex(index))
        return false;
    out = m_AdapterName[index];
    return true;
}

bool CNicTable::GetIPAddress(int index, QHostAddress& out) const
{
    if (!f_IsValidIndex(index))
        return false;
    out = m_IPAddress[index];
    return true;
}

bool CNicTable::GetNetmask(int index, QHostAddress& out) const
{
    if (!f_IsValidIndex(index))
        return false;
    out = m_Netmask[index];
    return true;
}

bool CNicTable::GetBroadcastAddress(int index, QHostAddress& out) const
{
    if (!f_IsValidIndex(index))
        return false;
    out = m_Broadcast[index];
    return true;
}
