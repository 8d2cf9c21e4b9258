#pragma once

#include <QList>
#include <QString>

// The name under which one kind of log entry appears in a line.
class CTransportLogKind
{
public:
    CTransportLogKind() = default;
    CTransportLogKind(int kind, const QString& name) : m_Kind(kind), m_Name(name) {}

    int GetKind() const { return m_Kind; }
    QString GetName() const { return m_Name; }

private:
    int m_Kind = 0;
    QString m_Name;
};

// What the communication log writes and where. The settings live only as
// long as the log; nothing stores them.
class CTransportLogSetting
{
public:
    // Kinds (0 "Ex", 1 "Tx", 2 "Rx"), the per-user folder, logging off,
    // missing folders created.
    CTransportLogSetting();

    // Adds the record only when its kind has no name yet.
    void AddKind(const CTransportLogKind& kind);
    // The name of the first record of that kind; empty for an unknown kind.
    QString GetKindName(int kind) const;
    QList<CTransportLogKind> GetKinds() const { return m_Kinds; }

    QString GetFolder() const { return m_Folder; }
    void SetFolder(const QString& folder) { m_Folder = folder; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsCreateFolder() const { return m_bCreateFolder; }

private:
    QList<CTransportLogKind> m_Kinds;
    QString m_Folder;
    bool m_bEnabled = false;
    bool m_bCreateFolder = true;
};
