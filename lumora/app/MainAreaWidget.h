#pragma once

#include "pages/LumoraSubWidget.h"
#include "platform/Clock.h"

#include <QHostAddress>
#include <QString>

class AutoAdjustTabWidget;
class EdgeBlendingTabWidget;
class GammaTabWidget;
class InputTabWidget;
class LensTabWidget;
class PictureTabWidget;
class QPaintEvent;
class QResizeEvent;
class QScrollArea;
class QShowEvent;
class QTabWidget;
class ToolProcess;
class UniformityTabWidget;

// How the main area starts, finds and closes the correction tool. The
// defaults are the program's; tests shorten the waits and name the program.
struct CCorrectionToolSetup
{
    // Empty: <program folder>/Tools/Warpline4.
    QString program;
    // The wait for the tool's window line; it ends at once when the line
    // comes or the tool ends. The event loop runs meanwhile.
    int windowWaitMs = 10000;
    // After the close request, before the process is terminated, and again
    // before it is killed.
    int closeWaitMs = 3000;
};

// The main area of Lumora's window: the eight pages in one tab widget (its
// tab bar lies below the visible edge; the button area chooses the page),
// the forwarding of the pages' request signals as its own, and the link to
// the correction tool: at the first show it starts the tool with a fresh
// secret on its standard input, takes the top-level window the tool names
// on its standard output (never one found by title), embeds it as page 6
// while the tool runs (a tool that has ended is started again when its
// page is shown again) and from then on posts it, with the secret,
// the selected projector ("WRP4") and whether its page is visible
// ("WRP4_VisibleState"). Before each changed selection and each page change
// it asks the tool to close its open message box ("WRP4_CloseDialog").
class MainAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit MainAreaWidget(QWidget* parent = nullptr);
    ~MainAreaWidget() override;

    // The setup every main area built afterwards uses.
    static void SetToolSetup(const CCorrectionToolSetup& setup);
    static CCorrectionToolSetup ToolSetup();

    // Set on the area and on every page; a style also sets the area's
    // sheets and font (before the first show, so that they are polished
    // once); the first show starts the correction tool.
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);

    int CurrentPageIndex() const;
    QTabWidget* TabWidget() const { return m_TabWidget; }
    LumoraSubWidget* Page(int index) const;
    EdgeBlendingTabWidget* EdgeBlendingPage() const { return m_EdgeBlending; }
    AutoAdjustTabWidget* AutoAdjustPage() const { return m_AutoAdjust; }
    QScrollArea* ScrollArea(int index) const;
    // Null until the tool's window is embedded.
    QWidget* ToolContainer() const { return m_ToolContainer; }
    ::ToolProcess* ToolProcess() const { return m_ToolProcess; }
    // Shown on page 6 when the tool could not be started.
    QWidget* ToolMissingLine() const { return m_ToolMissing; }
    quintptr ToolWindow() const { return m_ToolWindow; }
    quint64 ToolSecret() const { return m_ToolSecret; }
    // How many request signals of the pages are forwarded.
    int ForwardedSignalCount() const { return m_ForwardedSignals; }

public slots:
    void UpdateView() override;
    void on_tabWidgetControlArea_currentChanged(int index);

signals:
    void OnTabChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupForm();
    void ConnectPageSignals();
    void ApplyStyles();
    // At the area's first polish: makes the current page and the tool's
    // page their scroll areas' widgets; every other page stays out of the
    // tree (unpolished) until its tab first becomes current.
    void AttachPages();
    // Makes page index its scroll area's widget, once.
    void AttachPage(int index);
    // Puts page index into its scroll area's viewport, not yet shown.
    void ParentPage(int index);
    void StartCorrectionTool();
    // The tool's standard output: the line that names its window.
    void ReadCorrectionToolWindow();
    void EmbedCorrectionTool();
    // No window came: the page says that the tool could not be started.
    void CorrectionToolFailed();
    // The tool has ended: its window is no longer its own.
    void ForgetCorrectionTool();
    // Tells the embedded window where it lies on the screen, once the
    // events of this turn have moved it.
    void ScheduleToolPosition();
    void SendSelectedProjector(const QHostAddress& address);
    void SendVisibleState();
    void CloseToolDialog();
    void UpdateSelectedProjector();
    void CloseCorrectionTool();
    // Lumora's main window: the top-level window titled exactly "Lumora",
    // 0 when there is none (its title differs in demo mode).
    quintptr LumoraWindow() const;

    bool m_bShown = false;
    bool m_bPagesAttached = false;
    bool m_bClosing = false;
    QWidget* m_CentralWidget = nullptr;
    QTabWidget* m_TabWidget = nullptr;
    QWidget* m_Tabs[8] = {};
    QScrollArea* m_ScrollAreas[8] = {};
    QWidget* m_Contents[8] = {};
    InputTabWidget* m_Input = nullptr;
    PictureTabWidget* m_Picture = nullptr;
    LensTabWidget* m_Lens = nullptr;
    EdgeBlendingTabWidget* m_EdgeBlending = nullptr;
    UniformityTabWidget* m_Uniformity = nullptr;
    GammaTabWidget* m_Gamma = nullptr;
    AutoAdjustTabWidget* m_AutoAdjust = nullptr;
    QWidget* m_ToolContainer = nullptr;
    QWidget* m_ToolMissing = nullptr;
    ::ToolProcess* m_ToolProcess = nullptr;
    // Ends the wait for the tool's window line.
    platform::ClockTimer* m_ToolWait = nullptr;
    bool m_ToolPositionPending = false;
    quintptr m_ToolWindow = 0;
    // The link's secret for this tool process (0 before the start).
    quint64 m_ToolSecret = 0;
    QHostAddress m_LastAddress;
    int m_ForwardedSignals = 0;
    CCorrectionToolSetup m_Setup;
};
