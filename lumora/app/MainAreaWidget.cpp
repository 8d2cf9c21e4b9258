#include "app/MainAreaWidget.h"

#include "app/ToolProcess.h"

#include "autoadjust/AutoAdjustTabWidget.h"
#include "base/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "pages/EdgeBlendingTabWidget.h"
#include "pages/GammaTabWidget.h"
#include "pages/InputTabWidget.h"
#include "pages/LensTabWidget.h"
#include "pages/PictureTabWidget.h"
#include "pages/UniformityTabWidget.h"
#include "platform/winmsg/WinMsg.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaMethod>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <QtDebug>

namespace winmsg = platform::winmsg;

namespace {

constexpr int kToolPage = 6;

CCorrectionToolSetup& SharedSetup()
{
    static CCorrectionToolSetup setup;
    return setup;
}

// The request signals each page emits, by name; a name with a signature
// forwards only that form of an overloaded signal.
const char* const kInputSignals[] = {"PJSetInputRequest"};
const char* const kPictureSignals[] = {"PJSetPictureBlankRequest",
                                       "PJSetOSDMuteRequest",
                                       "PJSetLightModeRequest",
                                       "PJSetFreezeRequest",
                                       "PJSetGainRequest",
                                       "PJSetGainLightAdjustRequest",
                                       "PJSetGainGammaSettingsRequest",
                                       "PJSetGainPresetRequest",
                                       "PJSetGainGammaCorrectionRequest",
                                       "PJSetGainContrastRequest",
                                       "PJSetGainBrightnessRequest",
                                       "PJSetGainRefWhiteBalAdjustRequest",
                                       "PJGetGainParameter"};
const char* const kLensSignals[] = {
    "PJSetLensControlStopRequest", "PJSetLensShiftRequest",        "PJSetLensShiftHomeRequest",
    "PJSetFocusRequest",           "PJSetPeripheryFocusRequest",   "PJSetZoomRequest",
    "PJSetShutterRequest",         "PJExecLensCaribrationRequest", "PJLensMemoryStoreRequest",
    "PJLensMemoryMoveRequest",     "PJLensMemoryResetRequest",     "PJRefLensMemoryStoreRequest",
    "PJRefLensMemoryMoveRequest",  "PJRefLensMemoryResetRequest",  "PJSetLoadBySignalRequest",
    "PJSetForcedMuteRequest",      "PJSetMenuAngleRequest",        "PJSetOrientationRequest"};
const char* const kEdgeBlendingSignals[] = {
    "PJSetEdgeBlendingModeRequest",       "PJSetEdgeBlendingMarkerRequest",
    "PJSetEdgeBlendingControlRequest",    "PJSetEdgeBlendingRangeRequest",
    "PJSetEdgeBlendingPositionRequest",   "PJSetEdgeBlendingBlackLevelRequest",
    "PJSetEdgeBlendingBlendCurveRequest", "PJSetTestPatternModeRequest",
    "PJSetTestPatternTypeRequest",        "PJSetTestPatternWhiteRequest"};
const char* const kUniformitySignals[] = {
    "PJSetUniformityModeRequest",   "PJSetUniformityParamRequest", "PJSaveUniformityRequest",
    "PJLoadUniformityRequest",      "PJSetTestPatternModeRequest", "PJSetTestPatternTypeRequest",
    "PJSetTestPatternWhiteRequest", "PJSetUniformityGridRequest"};
const char* const kGammaSignals[] = {"PJSetGammaToneModeRequest",   "PJSetGammaToneValueRequest",
                                     "PJSaveGammaToneRequest",      "PJLoadGammaToneRequest",
                                     "PJSetTestPatternModeRequest", "PJSetTestPatternTypeRequest",
                                     "PJSetTestPatternWhiteRequest"};
const char* const kAutoAdjustSignals[] = {
    "PJGetGainParameter",
    "PJGetLampMode",
    "PJGetOrientation",
    "PJGetInstallationPosition",
    "PJSetGainRefWhiteBalAdjustRequest",
    "PJGetEdgeBlendingRange",
    "PJGetEdgeBlendingBlackLevel",
    "PJSetEdgeBlendingModeRequest",
    "PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int,int*)",
    "PJSetEdgeBlendingMarkerRequest",
    "PJSetGammaToneModeRequest",
    "PJGetGammaToneValue",
    "PJSetGammaToneValueRequest(QList<int>*,int,int,int,int*)",
    "PJSaveGammaToneRequest",
    "PJSetTestPatternModeRequest",
    "PJSetTestPatternTypeRequest",
    "PJSetTestPatternWhiteRequest",
    "PJSetGainLightAdjustRequest",
    "PJSetGainGammaSettingsRequest",
    "PJSetUniformityModeRequest",
    "PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,QList<int>*,int*)",
    "PJSetLightModeRequest",
    "PJGetShutterMode",
    "PJSetShutterRequest",
    "PJSaveUniformityRequest",
    "PJSetGainPresetRequest",
    "PJSetGainGammaCorrectionRequest",
    "PJGetInputRequest",
    "PJSetInputRequest",
    "PJGetUniformityParamRequest",
    "PJSetMarkerModeRequest",
    "PJSetGainRequest",
    "PJSetUniformityGridRequest"};

template <size_t N> int Forward(QObject* page, QObject* area, const char* const (&names)[N])
{
    int count = 0;
    const QMetaObject& meta = LumoraSubWidget::staticMetaObject;
    for (const char* entry : names) {
        const QByteArray wanted(entry);
        const bool bySignature = wanted.contains('(');
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod signal = meta.method(i);
            // The full form only (the one with the key pointer).
            if (signal.methodType() != QMetaMethod::Signal ||
                (signal.attributes() & QMetaMethod::Cloned))
                continue;
            if (bySignature ? signal.methodSignature() != wanted : signal.name() != wanted)
                continue;
            if (QObject::connect(page, signal, area, signal))
                ++count;
        }
    }
    return count;
}

} // namespace

void MainAreaWidget::SetToolSetup(const CCorrectionToolSetup& setup)
{
    SharedSetup() = setup;
}

CCorrectionToolSetup MainAreaWidget::ToolSetup()
{
    return SharedSetup();
}

MainAreaWidget::MainAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent),
      m_Setup(SharedSetup())
{
    try {
        SetupForm();
        ConnectPageSignals();
    } LUMORA_CATCH_LOG_RETHROW
}

void MainAreaWidget::SetupForm()
{
    setObjectName(QStringLiteral("MainAreaWidget"));
    setAttribute(Qt::WA_StyledBackground, true);
    resize(982, 1000);
    m_CentralWidget = new QWidget(this);
    m_CentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_CentralWidget->setGeometry(0, 0, 982, 632);
    m_TabWidget = new QTabWidget(m_CentralWidget);
    m_TabWidget->setObjectName(QStringLiteral("tabWidgetControlArea"));
    m_TabWidget->setGeometry(0, 0, 982, 652);
    m_TabWidget->setFocusPolicy(Qt::NoFocus);
    m_TabWidget->setTabPosition(QTabWidget::South);
    m_TabWidget->setDocumentMode(true);

    m_Input = new InputTabWidget;
    m_Picture = new PictureTabWidget;
    m_Lens = new LensTabWidget;
    m_EdgeBlending = new EdgeBlendingTabWidget;
    m_Uniformity = new UniformityTabWidget;
    m_Gamma = new GammaTabWidget;
    auto* placeholder = new QWidget;
    m_AutoAdjust = new AutoAdjustTabWidget;
    struct Row
    {
        const char* tab;
        const char* scroll;
        const char* content;
        QWidget* widget;
        QSize minimum;
        const char* text;
    };
    const Row rows[8] = {
        {"tabInput", "scrollAreaInputTab", "scrollAreaWidgetContentsInputTab", m_Input,
         QSize(960, 630), QT_TR_NOOP("Input")},
        {"tabPicture", "scrollAreaPictureTab", "scrollAreaWidgetContentsPictureTab", m_Picture,
         QSize(960, 740), QT_TR_NOOP("Picture")},
        {"tabLens", "scrollAreaLensTab", "scrollAreaWidgetContentsLensTab", m_Lens, QSize(960, 630),
         QT_TR_NOOP("Lens")},
        {"tabEdgeBlending", "scrollAreaEdgeBlendingTab", "scrollAreaWidgetContentsEdgeBlendingTab",
         m_EdgeBlending, QSize(960, 1000), QT_TR_NOOP("Edge Blending")},
        {"tabUniformity", "scrollAreaUniformityTab", "scrollAreaWidgetContentsUniformityTab",
         m_Uniformity, QSize(960, 630), QT_TR_NOOP("Uniformity")},
        {"tabGamma", "scrollAreaGammaTab", "scrollAreaWidgetContentsGammaTab", m_Gamma,
         QSize(960, 630), QT_TR_NOOP("Gamma")},
        {"tabWrp", "scrollAreaGeometricCorrectionTab",
         "scrollAreaWidgetContentsGeometricCorrectionTab", placeholder, QSize(960, 630),
         QT_TR_NOOP("Geometric Correction")},
        {"tabAutoAdjust", "scrollAreaAutoAdjustTab", "scrollAreaWidgetContentsAutoAdjustTab",
         m_AutoAdjust, QSize(980, 630), QT_TR_NOOP("Multi Screen")},
    };
    for (int i = 0; i < 8; ++i) {
        const Row& row = rows[i];
        m_Tabs[i] = new QWidget;
        m_Tabs[i]->setObjectName(QLatin1String(row.tab));
        m_ScrollAreas[i] = new QScrollArea(m_Tabs[i]);
        m_ScrollAreas[i]->setObjectName(QLatin1String(row.scroll));
        m_ScrollAreas[i]->setFocusPolicy(Qt::NoFocus);
        m_ScrollAreas[i]->setWidgetResizable(true);
        m_ScrollAreas[i]->setGeometry(0, 0, 982, 632);
        m_Contents[i] = row.widget;
        m_Contents[i]->setObjectName(QLatin1String(row.content));
        m_Contents[i]->setMinimumSize(row.minimum);
        // Built without a parent, a page is a window, which Qt polishes at
        // the next turn of the event loop: it is polished in its scroll
        // area instead, when it is first shown (AttachPages).
        QCoreApplication::removePostedEvents(m_Contents[i], QEvent::PolishRequest);
        // Not yet the scroll area's widget (AttachPages): setting that shows
        // the page, which polishes all of it, and every sheet set above a
        // polished widget polishes it again. Nor its viewport's child: the
        // tab widget shows its current tab, and that polishes what is in it.
        m_TabWidget->addTab(m_Tabs[i], QCoreApplication::translate("MainAreaWidget", row.text));
    }
    // What page 6 says while it holds no tool: nothing while the tool
    // starts, this line once it could not be started.
    auto* placeholderLayout = new QVBoxLayout(placeholder);
    auto* missing = new QLabel(
        QCoreApplication::translate("MainAreaWidget", "The correction tool could not be started."),
        placeholder);
    missing->setObjectName(QStringLiteral("labelToolMissing"));
    missing->setAlignment(Qt::AlignCenter);
    missing->setWordWrap(true);
    m_ToolMissing = missing;
    m_ToolMissing->hide();
    placeholderLayout->addWidget(m_ToolMissing);
    m_ToolWait = new platform::ClockTimer(this);
    m_ToolWait->setSingleShot(true);
    connect(m_ToolWait, &platform::ClockTimer::timeout, this, [this]() {
        qDebug() << "Failed to start \"Warpline 4 for Lumora\".";
        CorrectionToolFailed();
    });
    m_TabWidget->setCurrentIndex(0);
    // Before the slots by name: the page is in its scroll area before
    // anything hears of the change.
    connect(m_TabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_bPagesAttached)
            AttachPage(index);
    });
    QMetaObject::connectSlotsByName(this);
}

MainAreaWidget::~MainAreaWidget()
{
    try {
        m_bClosing = true;
        // The main window deletes the shared data before its children, so
        // nothing the close of the tool triggers (its process's end above
        // all) may reach the data from here on.
        m_pData = nullptr;
        if (m_ToolProcess)
            disconnect(m_ToolProcess, nullptr, this, nullptr);
        CloseToolDialog();
        CloseCorrectionTool();
        // A page never shown has not entered the tree, so no parent of it
        // deletes it.
        for (QWidget*& page : m_Contents) {
            if (page && !page->parent())
                delete page;
            page = nullptr;
        }
    } LUMORA_CATCH_AND_LOG
}

void MainAreaWidget::ConnectPageSignals()
{
    m_ForwardedSignals =
        Forward(m_Input, this, kInputSignals) + Forward(m_Picture, this, kPictureSignals) +
        Forward(m_Lens, this, kLensSignals) + Forward(m_EdgeBlending, this, kEdgeBlendingSignals) +
        Forward(m_Uniformity, this, kUniformitySignals) + Forward(m_Gamma, this, kGammaSignals) +
        Forward(m_AutoAdjust, this, kAutoAdjustSignals);
}

void MainAreaWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
    for (LumoraSubWidget* page :
         {static_cast<LumoraSubWidget*>(m_Input), static_cast<LumoraSubWidget*>(m_Picture),
          static_cast<LumoraSubWidget*>(m_Lens), static_cast<LumoraSubWidget*>(m_EdgeBlending),
          static_cast<LumoraSubWidget*>(m_Uniformity)})
        page->SetData(data);
    m_Gamma->SetData(data);
    m_AutoAdjust->SetData(data);
}

void MainAreaWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
    for (LumoraSubWidget* page :
         {static_cast<LumoraSubWidget*>(m_Input), static_cast<LumoraSubWidget*>(m_Picture),
          static_cast<LumoraSubWidget*>(m_Lens), static_cast<LumoraSubWidget*>(m_EdgeBlending),
          static_cast<LumoraSubWidget*>(m_Uniformity)})
        page->SetDesignStyle(style);
    m_Gamma->SetDesignStyle(style);
    m_AutoAdjust->SetDesignStyle(style);
    // Before the first show nothing below the area is polished yet, so the
    // sheets cost one polish at the show; set in the show event they
    // polished every page again for each of them.
    if (m_pDesignStyle)
        ApplyStyles();
}

int MainAreaWidget::CurrentPageIndex() const
{
    try {
        return m_TabWidget->currentIndex();
    } LUMORA_CATCH_AND_LOG
    return 0;
}

LumoraSubWidget* MainAreaWidget::Page(int index) const
{
    if (index < 0 || index >= 8 || index == kToolPage)
        return nullptr;
    return static_cast<LumoraSubWidget*>(m_Contents[index]);
}

QScrollArea* MainAreaWidget::ScrollArea(int index) const
{
    return index >= 0 && index < 8 ? m_ScrollAreas[index] : nullptr;
}

void MainAreaWidget::ParentPage(int index)
{
    QWidget* viewport = m_ScrollAreas[index]->viewport();
    if (m_Contents[index]->parentWidget() != viewport)
        m_Contents[index]->setParent(viewport);
}

void MainAreaWidget::AttachPage(int index)
{
    if (index < 0 || index >= 8 || m_ScrollAreas[index]->widget() == m_Contents[index])
        return;
    ParentPage(index);
    m_ScrollAreas[index]->setWidget(m_Contents[index]);
}

void MainAreaWidget::AttachPages()
{
    if (m_bPagesAttached)
        return;
    m_bPagesAttached = true;
    // A page in the tree is polished with the window, shown or not; the
    // hidden ones wait for their first show.
    AttachPage(m_TabWidget->currentIndex());
    AttachPage(kToolPage);
}

bool MainAreaWidget::event(QEvent* event)
{
    // The first polish comes before the first show: the pages are in
    // their scroll areas by then, with or without a style, and are polished
    // once, under all the sheets above them.
    if (event->type() == QEvent::Polish)
        AttachPages();
    return LumoraSubWidget::event(event);
}

void MainAreaWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}

void MainAreaWidget::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    try {
        if (m_bShown)
            return;
        if (m_pDesignStyle) {
            // The tab bar's height comes from the sheets, known once polished.
            m_TabWidget->resize(width(), height() + m_TabWidget->tabBar()->height());
            StartCorrectionTool();
        }
        m_bShown = true;
        setAttribute(Qt::WA_MouseTracking, true);
        emit OnTabChanged(CurrentPageIndex());
    } LUMORA_CATCH_AND_LOG
}

void MainAreaWidget::ApplyStyles()
{
    ApplyLanguageFont();
    m_CentralWidget->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::MainAreaCentralWidgetStyle));
    m_TabWidget->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::TabWidgetStyle));
    for (int i = 0; i < kToolPage; ++i)
        m_ScrollAreas[i]->setStyleSheet(
            m_pDesignStyle->Sheet(CDesignStyle::MainAreaScrollEdgeBlendingStyle));
    for (QWidget* tab : m_Tabs)
        tab->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::CmnBorderNoneStyle));
    // Under the sheets above before a page has sheets of its own: a widget
    // with a sheet of its own polishes all of itself again when its parent
    // changes style, polished or not.
    if (!m_bPagesAttached) {
        ParentPage(m_TabWidget->currentIndex());
        ParentPage(kToolPage);
    }
    // The page shown first (its terminals' sheets are a large part of the
    // window's first show) gets its sheets before it is polished too. The
    // pages become the scroll areas' widgets at the area's first polish, so
    // that what the views set until then (enabled states change sheets)
    // polishes nothing either.
    m_Input->ApplyStyles();
}

void MainAreaWidget::StartCorrectionTool()
{
    const QString program = m_Setup.program.isEmpty() ? QCoreApplication::applicationDirPath() +
                                                            QStringLiteral("/Tools/Warpline4")
                                                      : m_Setup.program;
    const int language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
    const QString argument = language == 1   ? QStringLiteral("/L=JPN")
                             : language == 7 ? QStringLiteral("/L=CHI")
                                             : QStringLiteral("/L=ENG");
    if (m_ToolProcess) {
        // An ended tool's process object goes with its window.
        m_ToolProcess->disconnect(this);
        m_ToolProcess->deleteLater();
    }
    m_ToolMissing->hide();
    m_ToolProcess = new ::ToolProcess(this);
    ::ToolProcess* process = m_ToolProcess;
    // Nothing here waits: the window line, the tool's end and the start's
    // failure each arrive as a signal, and the wait's end as a timer, so
    // the window stays live whatever the tool does. The tool's messages go
    // to stderr; its standard output carries only the line that names its
    // window.
    connect(process, &::ToolProcess::finished, this, [this]() { ForgetCorrectionTool(); });
    connect(process, &::ToolProcess::failedToStart, this, [this, process]() {
        if (process == m_ToolProcess) {
            qDebug() << "Failed to start \"Warpline 4 for Lumora\".";
            CorrectionToolFailed();
        }
    });
    connect(process, &::ToolProcess::readyReadStandardOutput, this, [this, process]() {
        if (process == m_ToolProcess)
            ReadCorrectionToolWindow();
    });
    m_ToolSecret = winmsg::NewLinkSecret();
    m_ToolWindow = 0;
    m_ToolWait->start(qMax(0, m_Setup.windowWaitMs));
    // The secret goes on the tool's standard input, never on its command
    // line or into a file; nobody else reads that channel.
    process->Start(program, {argument}, winmsg::LinkSecretLine(m_ToolSecret));
}

void MainAreaWidget::ReadCorrectionToolWindow()
{
    // The tool names its window on its standard output, a pipe only this
    // process reads: no window is searched for by title, so no other
    // client's window can stand in for it.
    if (!m_ToolWait->isActive())
        return;
    while (m_ToolProcess->canReadLine()) {
        winmsg::WindowHandle window = 0;
        if (winmsg::ParseWindowAnnouncementLine(m_ToolProcess->readLine(256), &window)) {
            m_ToolWait->stop();
            m_ToolWindow = window;
            EmbedCorrectionTool();
            return;
        }
    }
}

void MainAreaWidget::EmbedCorrectionTool()
{
    if (m_pData) {
        m_pData->m_CorrectionToolWindow = m_ToolWindow;
        m_pData->m_CorrectionToolSecret = m_ToolSecret;
    }
    QWindow* foreign = QWindow::fromWinId(WId(m_ToolWindow));
    m_ToolContainer = QWidget::createWindowContainer(foreign, this);
    m_ToolContainer->setObjectName(QStringLiteral("toolContainer"));
    const bool current = m_TabWidget->currentIndex() == kToolPage;
    m_TabWidget->blockSignals(true);
    m_TabWidget->insertTab(kToolPage, m_ToolContainer, QStringLiteral("Geometric Correction"));
    m_TabWidget->removeTab(kToolPage + 1);
    if (current)
        m_TabWidget->setCurrentIndex(kToolPage);
    m_TabWidget->blockSignals(false);
    // The tool places its menus and boxes by where it thinks it lies on the
    // screen; a window inside another learns that from nobody else.
    m_ToolContainer->installEventFilter(this);
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
    ScheduleToolPosition();
    SendVisibleState();
    // The selection made while the tool started (or before it ended and
    // was started again) reaches it now.
    SendSelectedProjector(m_LastAddress);
}

void MainAreaWidget::CorrectionToolFailed()
{
    m_ToolWait->stop();
    m_ToolMissing->show();
}

void MainAreaWidget::ForgetCorrectionTool()
{
    // Only while the process runs is its window the tool's: an id of a
    // window that has gone may come back as another client's.
    m_ToolWindow = 0;
    if (m_pData)
        m_pData->m_CorrectionToolWindow = 0;
    if (m_ToolWait->isActive()) {
        // Ended before it named a window: no wait for a line that cannot
        // come.
        qDebug() << "Failed to start \"Warpline 4 for Lumora\".";
        CorrectionToolFailed();
    }
    if (m_ToolContainer && !m_bClosing) {
        // The page shows the placeholder again until the tool is started
        // anew.
        const bool current = m_TabWidget->currentIndex() == kToolPage;
        m_TabWidget->blockSignals(true);
        m_TabWidget->insertTab(
            kToolPage, m_Tabs[kToolPage],
            QCoreApplication::translate("MainAreaWidget", "Geometric Correction"));
        m_TabWidget->removeTab(kToolPage + 1);
        if (current)
            m_TabWidget->setCurrentIndex(kToolPage);
        m_TabWidget->blockSignals(false);
        m_ToolContainer->removeEventFilter(this);
        m_ToolContainer->hide();
        m_ToolContainer->deleteLater();
        m_ToolContainer = nullptr;
    }
}

bool MainAreaWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_ToolContainer && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
        ScheduleToolPosition();
    return LumoraSubWidget::eventFilter(watched, event);
}

void MainAreaWidget::ScheduleToolPosition()
{
    if (m_ToolPositionPending)
        return;
    m_ToolPositionPending = true;
    // Queued: the container moves its window in its own handling of the
    // event, and that request must reach the display first.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_ToolPositionPending = false;
            if (m_ToolContainer && m_ToolWindow)
                winmsg::TellScreenPosition(m_ToolWindow);
        },
        Qt::QueuedConnection);
}

quintptr MainAreaWidget::LumoraWindow() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->windowTitle() == QLatin1String("Lumora") &&
            widget->internalWinId())
            return quintptr(widget->internalWinId());
    }
    return 0;
}

void MainAreaWidget::SendSelectedProjector(const QHostAddress& address)
{
    bool ipv4 = false;
    const quint32 number = address.toIPv4Address(&ipv4);
    const quintptr lumora = LumoraWindow();
    winmsg::PostNamed(m_ToolWindow, "WRP4", ipv4 ? number : 0, quint32(lumora), lumora,
                      m_ToolSecret);
}

void MainAreaWidget::SendVisibleState()
{
    winmsg::PostNamed(m_ToolWindow, "WRP4_VisibleState", CurrentPageIndex() == kToolPage ? 1 : 0, 0,
                      LumoraWindow(), m_ToolSecret);
}

void MainAreaWidget::CloseToolDialog()
{
    // The tool's message box titled "Lumora" cannot be reached by class on
    // X11; the tool closes it on this message.
    if (m_ToolWindow)
        winmsg::PostNamed(m_ToolWindow, "WRP4_CloseDialog", 0, 0, LumoraWindow(), m_ToolSecret);
}

void MainAreaWidget::CloseCorrectionTool()
{
    if (m_ToolWindow)
        winmsg::RequestClose(m_ToolWindow);
    if (!m_ToolProcess || !m_ToolProcess->isRunning())
        return;
    // The tool gets the time to handle the close request (and save its
    // settings) before it is ended.
    if (m_ToolProcess->waitForFinished(m_Setup.closeWaitMs))
        return;
    m_ToolProcess->terminate();
    if (m_ToolProcess->waitForFinished(m_Setup.closeWaitMs))
        return;
    m_ToolProcess->kill();
    m_ToolProcess->waitForFinished(m_Setup.closeWaitMs);
}

void MainAreaWidget::on_tabWidgetControlArea_currentChanged(int index)
{
    try {
        // Each time its page is shown, a tool that has ended (File > Exit,
        // a crash, a failed start) is started once more.
        if (index == kToolPage && m_bShown && !m_ToolWait->isActive() &&
            (!m_ToolProcess || !m_ToolProcess->isRunning()))
            StartCorrectionTool();
        CloseToolDialog();
        SendVisibleState();
        emit OnTabChanged(index);
    } LUMORA_CATCH_AND_LOG
}

void MainAreaWidget::UpdateView()
{
    try {
        if (!m_pData)
            return;
        if (m_pData->m_CurrentMainTab != m_TabWidget->currentIndex())
            m_TabWidget->setCurrentIndex(m_pData->m_CurrentMainTab);
        m_Input->UpdateView();
        m_Picture->UpdateView();
        m_Lens->UpdateView();
        m_EdgeBlending->UpdateView();
        m_Uniformity->UpdateView();
        m_Gamma->UpdateView();
        UpdateSelectedProjector();
        m_AutoAdjust->UpdateView();

        const int minimumHeight = m_EdgeBlending->IsCompactLayout() ? 855 : 1020;
        m_EdgeBlending->setMinimumHeight(minimumHeight);
        // The page's scroll area, also while the page is not yet in it.
        if (QWidget* viewport = m_ScrollAreas[3]->viewport())
            m_EdgeBlending->resize(qMax(viewport->width(), 960),
                                   qMax(viewport->height(), minimumHeight));
    } LUMORA_CATCH_AND_LOG
}

void MainAreaWidget::UpdateSelectedProjector()
{
    QHostAddress address;
    const QList<PJ_LIST_SELECTION_INFO>& selection = m_pData->m_ProjectorListSelection;
    if (selection.size() == 1 && selection.first().kind == ProjectorTree::KindProjector) {
        if (CProjectorData* projector = m_pData->GetProjector(selection.first().id))
            address = QHostAddress(projector->GetIPAddressText());
    }
    if (address != m_LastAddress) {
        CloseToolDialog();
        m_LastAddress = address;
        SendSelectedProjector(address);
    }
}

void MainAreaWidget::resizeEvent(QResizeEvent* event)
{
    try {
        const QSize size = event->size();
        m_CentralWidget->resize(size);
        m_TabWidget->resize(size.width(), size.height() + m_TabWidget->tabBar()->height());
        for (QScrollArea* area : m_ScrollAreas)
            area->resize(size);
        for (QWidget* content : m_Contents)
            content->resize(size - QSize(2, 2));
    } LUMORA_CATCH_AND_LOG
}
