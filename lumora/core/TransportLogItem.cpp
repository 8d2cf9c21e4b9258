/*
 * Fills a log entry either as a frame or as a notice; both setters overwrite every field, so a
 * reused entry keeps nothing of its former kind.
 */
#include "core/TransportLogItem.h"

CTransportLogItem::CTransportLogItem() = default;

CTransportLogItem CTransportLogItem::Stamped()
{
    CTransportLogItem item;
    item.m_Time = QDateTime::currentDateTime();
    return item;
}
CTransportLogItem::CTransportLogItem(const CTransportLogItem& other) = default;
CTransportLogItem& CTransportLogItem::operator=(const CTransportLogItem& other) = default;
CTransportLogItem::~CTransportLogItem() = default;

void CTransportLogItem::Set(const QDateTime& time, int kind, const QString& target,
                            const QByteArray& data, int length)
{
    m_Time = time;
    m_Kind = kind;
    m_Target = target;
    m_Data = data;
    // Stored unchecked; f_HexText limits it to 0..data.size() when the line is printed.
    m_Length = length;
    m_Text.clear();
}

void CTransportLogItem::SetFreeText(const QDateTime& time, const QString& target,
                                    const QString& text)
{
    m_Time = time;
    m_Kind = KindFreeText;
    m_Target = target;
    m_Data.clear();
    // Matches the emptied data, as a notice prints its text only.
    m_Length = 0;
    m_Text = text;
}
