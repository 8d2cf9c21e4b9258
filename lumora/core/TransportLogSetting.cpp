#include "core/TransportLogSetting.h"

#include "core/TransportLogItem.h"
#include "platform/UserFolders.h"

CTransportLogSetting::CTransportLogSetting()
    // The log goes with the user's other files of Lumora; the program's own
    // folder is usually not writable for the user.
    : m_Folder(platform::LumoraUserFolder())
{
    AddKind(CTransportLogKind(CTransportLogItem::KindFreeText, QStringLiteral("Ex")));
    AddKind(CTransportLogKind(CTransportLogItem::KindSent, QStringLiteral("Tx")));
    AddKind(CTransportLogKind(CTransportLogItem::KindReceived, QStringLiteral("Rx")));
}

void CTransportLogSetting::AddKind(const CTransportLogKind& kind)
{
    for (const CTransportLogKind& known : m_Kinds) {
        if (known.GetKind() == kind.GetKind())
            return;
    }
    m_Kinds.append(kind);
}

QString CTransportLogSetting::GetKindName(int kind) const
{
    for (const CTransportLogKind& known : m_Kinds) {
        if (known.GetKind() == kind)
            return known.GetName();
    }
    return QString();
}
