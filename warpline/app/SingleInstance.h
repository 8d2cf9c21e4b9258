#pragma once

#include <QLocalServer>
#include <QObject>

#include "warpline/editor/frmImage.h"

// One instance per session: the first start claims a local socket in the
// session's private folder (platform::SessionSocketPath); a later start
// finds it taken and asks the first to come forward. Without a private
// place for the socket every start runs.
class SingleInstance : public QObject, public InstanceClaim
{
    Q_OBJECT
public:
    // The session's socket path (tests pass their own).
    static QString DefaultName();
    explicit SingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;
    // True when this is the first instance (it then listens).
    bool Claim() override;
    bool IsFirst() const override { return m_First; }
    // Asks the running instance to come forward; true when it was reached.
    bool RequestFront(int timeoutMs = 1000) override;

signals:
    void FrontRequested();

private:
    QString m_Name;
    QLocalServer m_Server;
    bool m_First = false;
};
