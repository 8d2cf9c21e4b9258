#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

// What the table needs of one network interface. The table is normally
// built from the system's interfaces; tests hand it made-up ones.
struct CNicSource
{
    bool valid = true;
    QString displayName;
    QString adapterName;
    QNetworkInterface::InterfaceFlags flags;
    QString hardwareAddress;
    QList<QNetworkAddressEntry> entries;
};

// The system's interfaces, in the order the platform gives them.
QList<CNicSource> f_SystemNicSources();

// A snapshot of the PC's usable IPv4 addresses, one entry per address with
// its interface's names, the netmask and the broadcast address. IPv6
// addresses, 0.0.0.0, 127.0.0.1 and addresses without a netmask are left
// out; at most MaxEntries addresses are kept, the first ones found.
class CNicTable
{
public:
    static constexpr int MaxEntries = 16;

    CNicTable();
    explicit CNicTable(const QList<CNicSource>& interfaces);

    int GetCount() const;
    // Each gives false and leaves out unchanged unless index names a filled
    // entry (0 up to, not including, the count).
    bool GetDisplayName(int index, QString& out) const;
    bool GetAdapterName(int index, QString& out) const;
    bool GetIPAddress(int index, QHostAddress& out) const;
    bool GetNetmask(int index, QHostAddress& out) const;
    bool GetBroadcastAddress(int index, QHostAddress& out) const;

private:
    void f_Build(const QList<CNicSource>& interfaces);
    bool f_IsValidIndex(int index) const;

    int m_nCount = 0;
    QString m_DisplayName[MaxEntries];
    QString m_AdapterName[MaxEntries];
    QHostAddress m_IPAddress[MaxEntries];
    QHostAddress m_Netmask[MaxEntries];
    QHostAddress m_Broadcast[MaxEntries];
};
