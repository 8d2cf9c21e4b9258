#pragma once

#include <QLocalServer>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"

class QAction;
class QMenu;
class Qmsview;

// One instance per session: the first start claims a local socket in the
// session's private folder (platform::SessionSocketPath); a later start
// finds it taken and asks the first to come forward. Without a private
// place for the socket every start runs.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The session's socket path (tests pass their own).
    static QString DefaultName();
    explicit SingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;
    // True when this is the first instance (it then listens).
    bool Claim();
    bool IsFirst() const { return m_First; }
    // Asks the running instance to come forward; true when it was reached.
    bool RequestFront(int timeoutMs = 1000);

signals:
    void FrontRequested();

private:
    QString m_Name;
    QLocalServer m_Server;
    bool m_First = false;
};

// The tool's main window until the correction editor exists: caption,
// placement, the three timers, a blank correction view and the menus, the
// shell's load and unload steps, and the editor interface the model calls.
class frmImage : public QMainWindow,
                 public Qmsglobal::EditorServices,
                 public Qmsglobal::CorrectionSender
{
    Q_OBJECT
public:
    explicit frmImage(SingleInstance* instance, QWidget* parent = nullptr);
    ~frmImage() override;

    // The shell's load steps; false when the process must end (a second
    // instance).
    bool Load();
    // The shell's unload steps in order.
    void Unload();

    // The running instance's answer to a second start: comes forward only
    // while it still bears the built-in caption "Warpline 4".
    bool FrontWindow();

    QTimer tmrReceive;
    QTimer tmrMarkerWait;
    QTimer tmrMarkerDraw;
    QWidget* picSub = nullptr;

    QAction* MenuAction(const QString& name) const { return m_Actions.value(name); }
    QMenu* PopupMenu(const QString& name) const { return m_Menus.value(name); }

    // The marker members (shared with any main window, see Markers.h).
    qint32 MarkerModeON_Func();
    qint32 MarkerModeOFF_Func();
    qint32 MarkerColor_Func();
    qint32 MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y);
    qint32 MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount);
    qint32 MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount);
    qint32 MarkerType2Delete_Func(bool forced);
    qint32 GridDrawX_Func();
    qint32 GridDrawY_Func();
    qint32 GridDrawXRetry();
    qint32 GridDrawYRetry();
    qint32 GridDelete_Func();

    // Qmsglobal::EditorServices
    void ChangePJConnect(qint16 confirm) override;
    void SetWindowEnabled(bool enabled) override { setEnabled(enabled); }
    void SetCorrectionViewEnabled(bool enabled) override { picSub->setEnabled(enabled); }
    void SetReceiveTimer(bool on) override { on ? tmrReceive.start() : tmrReceive.stop(); }
    void SetMarkerWaitTimer(bool on) override { on ? tmrMarkerWait.start() : tmrMarkerWait.stop(); }
    void SetMarkerDrawTimer(bool on) override { on ? tmrMarkerDraw.start() : tmrMarkerDraw.stop(); }
    void InitThinGrid() override;
    void Redraw() override;

    // Qmsglobal::CorrectionSender.
    bool SendCorrectionData(qint16& toMemory) override;
    void BeginBusy() override;
    void EndBusy() override;

    // The link with Lumora (LumoraLink.h): the projector switch of the
    // receive timer, the correction reset of a new projector and the
    // report of the communication state at the end of a user action.
    void tmrReceiveExecute();
    // Registers the messages, empties the projector table and starts
    // receiving (a step of Load).
    void StartLink();
    void ReadAllReset() override;
    void ReportCommunicationState() override;
    // Option > Communication Settings: reconnects when a setting changed.
    void ShowQmssetFrm(qint16 confirm) override;
    // Lumora's host window destroyed ours: the shut-down, then exit code 0.
    void HostDestroyedWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPopupMenus();
    void SetMainWindowTexts();
    void SetPopupTexts();
    QAction* AddAction(QMenu* menu, const QString& name, quint32 text, bool enabled);
    QMenu* AddMenu(QMenu* parent, const QString& name, quint32 text);

    SingleInstance* m_pInstance;
    QMap<QString, QAction*> m_Actions;
    QMap<QString, QMenu*> m_Menus;
    QMap<QString, quint32> m_TextNumbers;
    // The popup entries (their texts are set apart from the menus').
    QStringList m_PopupEntries;
    bool m_Unloaded = false;
    // The native event filter that hands Lumora's messages to the link.
    std::unique_ptr<QObject> m_LinkFilter;
    // The settings, mode and test pattern entries of the Option menu.
    void ConnectDialogs();
    QPointer<Qmsview> m_TestPattern;
};
