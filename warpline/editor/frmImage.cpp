/*
 * Runs the editor's main window: it wires up widgets, menus and timers, starts and ends the
 * session, lays out the view and passes connection, marker and send requests on to the link
 * functions. The constructor only connects things; Load then sets the shared state in Qmsglobal to
 * its starting values, connects to the projector and opens the link last, and Unload stores the
 * settings, puts the projector back and closes the link. A resize goes through PictureboxInit,
 * which sizes the panels, and CalcViewRect, which fits the panel's rectangle into them. Changes of
 * projector or settings end in UpDatefrmImage, which recomputes and redraws everything in a fixed
 * order.
 */
#include "warpline/editor/frmImage.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <cmath>

#include <xcb/xcb.h>

#include "platform/UserFolders.h"
#include "platform/winmsg/WinMsg.h"
#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmsabout.h"
#include "warpline/link/Qmsapmode.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmscomProc.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/Qmsview.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/Moves.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/Selection.h"
#include "warpline/model/inifile.h"

// The area of the correction view in twips, set by CalcViewRect from the size of picSub. Left and
// top are 0 there; the rectangle of the panel inside it is kept in the m_View members.
qint32 gViewAreaLeft = 0;
qint32 gViewAreaTop = 0;
qint32 gViewAreaRight = 0;
qint32 gViewAreaBottom = 0;

namespace {

// The window's design values (twips).
constexpr double kLabelTargetLeft = 120;
// With the label's left edge counted on both sides, the button column is 2 * 120 + 2295 = 2535
// twips wide, which is 169 pixels at 15 twips a pixel.
constexpr double kLabelTargetWidth = 2295;
// The floor is a size of the whole frame, borders and menu bar included. It does not stop the user
// from making the window smaller; MainPanelSize only stops the panels from shrinking with it.
constexpr double kFloorWidth = 13500;
constexpr double kFloorHeight = 9000;
constexpr double kScrollThickness = 300;

double Nearest(double value)
{
    return NumberRules::RoundHalfEven(value);
}

// Hands the messages posted to the main window to the link's window
// procedure, and notices the host destroying the window.
class LinkEventFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit LinkEventFilter(frmImage* form)
        : m_Form(form)
    {
    }
    // For a decoded message the result of MainWindowProc decides whether Qt still sees the event.
    // Everything else, the destroy notice included, returns false and takes its normal way through
    // Qt.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override
    {
        Q_UNUSED(result);
        platform::winmsg::Message posted;
        if (platform::winmsg::DecodeNativeEvent(eventType, message, &posted))
            return Qmsglobal::MainWindowProc(posted);
        if (eventType == platform::winmsg::kNativeEventType && message) {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // The top bit of the type marks an event that another client sent, so it is masked off
            // and both sent and genuine notices match.
            if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
                const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
                // Destroy notices can name other windows too, so only the one for ToolWindow
                // counts. The call is queued because HostDestroyedWindow leads through Unload to
                // RemoveLinkFilter, which deletes this filter; called directly, that would happen
                // while the filter is still running.
                if (Qmsglobal::ToolWindow && destroyed->window == Qmsglobal::ToolWindow)
                    QMetaObject::invokeMethod(m_Form, &frmImage::HostDestroyedWindow,
                                              Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // Not owned: the form owns the filter through m_LinkFilter and removes it in its own
    // destructor, so the pointer outlives its use here.
    frmImage* m_Form;
};

} // namespace

// A null instance means that no single-instance rule applies: Load then claims nothing and Unload
// stores the settings as the first instance would. The pointer is not deleted here.
frmImage::frmImage(InstanceClaim* instance, QObject* parent)
    : QObject(parent),
      m_pInstance(instance),
      m_Window(std::make_unique<EditorWindow>(this))
{
    setObjectName(QStringLiteral("frmImageController"));
    // The intervals are only set here; none of the timers starts in the constructor.
    tmrReceive.setInterval(100);
    // The form's interval; the load sets 100 ms.
    tmrMarkerWait.setInterval(5000);
    tmrMarkerDraw.setInterval(5000);
    tmrTooltip.setInterval(1000);
    tmrTooltipErase.setInterval(3000);
    // Stopping itself makes the timer fire once per start. The display setting is read when it
    // fires, so markers switched off during the wait are not drawn.
    connect(&tmrMarkerDraw, &platform::ClockTimer::timeout, this, [this]() {
        tmrMarkerDraw.stop();
        if (Qmsglobal::Settings.MarkerDisplay == 1)
            Qmsglobal::UpdateMarkers(false, false);
    });
    connect(&tmrMarkerWait, &platform::ClockTimer::timeout, this,
            &frmImage::tmrMarkerWait_Timer);
    connect(&tmrReceive, &platform::ClockTimer::timeout, this,
            [this]() { Qmsglobal::ReceiveTimerTick(m_Window.get()); });
    // The view gets the address of a member of this form, which is one reason why the destructor
    // takes the window down before the members go.
    m_Window->picSub->SetImage(&m_SubImage);
    imgDirection = EditorPictures::DirectionIcons();
    imgCorrection = EditorPictures::KindIcons();
    imgNormal = EditorPictures::ButtonPictures(0);
    imgHide = EditorPictures::ButtonPictures(1);
    imgActive = EditorPictures::ButtonPictures(2);
    m_Window->picLabelTarget->SetPicture(
        EditorPictures::TargetBackground(m_Window->picLabelTarget->size()));
    m_Window->picRESOLUTION->SetPicture(
        EditorPictures::TargetBackground(m_Window->picRESOLUTION->size()));
    for (PictureBox* box : {m_Window->picLabelTarget, m_Window->picRESOLUTION}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Window, Qt::black);
        colours.setColor(QPalette::WindowText, Qt::white);
        box->setPalette(colours);
    }
    connect(&tmrTooltip, &platform::ClockTimer::timeout, this, &frmImage::tmrTooltip_timer);
    connect(&tmrTooltipErase, &platform::ClockTimer::timeout, this,
            &frmImage::tmrTooltipErase_timer);
    // Slots of the array without a button are null and are skipped.
    for (ImageButton* button : m_Window->picImage) {
        if (!button)
            continue;
        connect(button, &ImageButton::MouseMoved, this, &frmImage::picImage_MouseMove);
        connect(button, &ImageButton::Pressed, this, &frmImage::picImage_Pressed);
        connect(button, &ImageButton::GotFocus, this, &frmImage::picImage_GotFocus);
        // The signal gives whole pixels while picImage_MouseDown takes float coordinates, so this
        // one connection needs a converting step.
        connect(button, &ImageButton::MouseDown, this,
                [this](int index, qint16 pressed, qint16 shift, int x, int y) {
                    picImage_MouseDown(index, pressed, shift, float(x), float(y));
                });
        connect(button, &ImageButton::Clicked, this, &frmImage::picImage_Click);
        button->installEventFilter(this);
    }
    CorrectionView* view = m_Window->picSub;
    connect(view, &CorrectionView::MousePressed, this, &frmImage::picSub_MouseDown);
    connect(view, &CorrectionView::MouseMoved, this, &frmImage::picSub_MouseMove);
    connect(view, &CorrectionView::MouseReleased, this, &frmImage::picSub_MouseUp);
    // Moves over the background, the view and the panels put the tooltip
    // away; keys hide it.
    m_Window->installEventFilter(this);
    for (QWidget* area : {static_cast<QWidget*>(m_Window->Client()), m_Window->picMain,
                          static_cast<QWidget*>(m_Window->picSub),
                          static_cast<QWidget*>(m_Window->PicParam),
                          static_cast<QWidget*>(m_Window->PictureSub)})
        area->installEventFilter(this);
    BuildMenus();
    BuildPopupMenus();
    BuildUndoMenus();
    ConnectDialogs();
    Grid_Connect();
    InstallKeyPreview();
}

// The link filter goes first because it holds a pointer to this form, and the window goes last,
// once nothing outside can reach the form through the link, the editor pointer or the sender
// pointer.
frmImage::~frmImage()
{
    RemoveLinkFilter();
    if (m_TestPattern)
        delete m_TestPattern.data();
    // Another form may have registered itself in the meantime, so the shared pointers are cleared
    // only when they still name this one.
    if (&Qmsglobal::frmImage() == this)
        Qmsglobal::SetEditor(nullptr);
    if (Qmsglobal::CurrentCorrectionSender() == this)
        Qmsglobal::SetCorrectionSender(nullptr);
    // Resetting empties m_Window before it deletes the window. Events that come from the dying
    // widgets therefore find a null pointer in eventFilter and are left alone there.
    m_Window.reset();
}

// ---- menus ---------------------------------------------------------------

QMenu* frmImage::AddMenu(QMenu* parent, const QString& name, quint32 text)
{
    // Without a parent the menu goes on the menu bar. The title stays empty here; the text number
    // is stored under the menu's name and SetMainWindowTexts loads the text by it.
    QMenu* menu = parent ? parent->addMenu(QString()) : m_Window->menuBar()->addMenu(QString());
    menu->setObjectName(name);
    m_Menus.insert(name, menu);
    m_TextNumbers.insert(name, text);
    return menu;
}

// Names are the keys of both maps, so they must be unique: a second action of the same name would
// replace the first in MenuAction's lookup and in the text pass.
QAction* frmImage::AddAction(QMenu* menu, const QString& name, quint32 text, bool enabled)
{
    QAction* action = menu ? menu->addAction(QString()) : m_Window->menuBar()->addAction(QString());
    action->setObjectName(name);
    action->setEnabled(enabled);
    m_Actions.insert(name, action);
    m_TextNumbers.insert(name, text);
    return action;
}

void frmImage::BuildPopupMenus()
{
    // The popup menus of the buttons and the view; their commands come with
    // the button bar and the view, so the entries stay disabled here.
    const auto popup = [this](const QString& name) {
        auto* menu = new QMenu(m_Window.get());
        menu->setObjectName(name);
        m_Menus.insert(name, menu);
        return menu;
    };
    // Noting the name in m_PopupEntries hands the entry to SetPopupTexts; SetMainWindowTexts
    // leaves out the names listed there.
    const auto entry = [this](QMenu* menu, const QString& name, quint32 text) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        action->setEnabled(false);
        m_Actions.insert(name, action);
        m_PopupEntries << name;
        m_TextNumbers.insert(name, text);
    };
    for (const char* kind :
         {"SkewTilt", "Keystone", "WidthHeight", "Bow", "Pincushion", "Linear", "Position"}) {
        // The menu and its single entry share a stem: Bow gives the menu mnuPopupBow with the
        // entry mnuPopupBowReset.
        const QString name = QStringLiteral("mnuPopup") + QLatin1String(kind);
        entry(popup(name), name + QStringLiteral("Reset"), 6);
    }
    QMenu* point = popup(QStringLiteral("mnuPopupPoint"));
    entry(point, QStringLiteral("mnuPopupPointReset"), 6);
    entry(point, QStringLiteral("mnuPopupPointSelectReset"), 254);
    entry(popup(QStringLiteral("mnuPopupGridPoint")),
          QStringLiteral("mnuPopupGridPointSelectReset"), 254);
    entry(popup(QStringLiteral("mnuPopupGridChange")), QStringLiteral("mnuPopupGridEdit"), 280);
    QMenu* mode = popup(QStringLiteral("mnuPopupMode"));
    for (int i = 0; i <= 3; ++i)
        entry(mode, QStringLiteral("mnuPopupModeNum%1").arg(i), quint32(400 + i));
    QMenu* split = popup(QStringLiteral("mnuPopupSendSplit"));
    entry(split, QStringLiteral("mnuPopupSendSplitV"), 243);
    entry(split, QStringLiteral("mnuPopupSendSplitH"), 242);
    QMenu* save = popup(QStringLiteral("mnuPopupSave"));
    // The save entries use texts 401 to 403, the same ones as the mode entries 1 to 3, so save
    // entry i reads like mode entry i + 1.
    for (int i = 0; i <= 2; ++i)
        entry(save, QStringLiteral("mnuPopupSaveNum%1").arg(i), quint32(401 + i));
}

// Each listed name also has an action, because the code that fills the list adds both together;
// the lookup therefore needs no null check.
void frmImage::SetPopupTexts()
{
    for (const QString& name : qAsConst(m_PopupEntries))
        m_Actions.value(name)->setText(Qmsresource::LoadText(m_TextNumbers.value(name)));
}

void frmImage::SetMainWindowTexts()
{
    // Popup menus and the undo and redo lists are in m_Menus without a text number. They are
    // skipped, since a menu opened on its own shows no title.
    for (auto it = m_Menus.constBegin(); it != m_Menus.constEnd(); ++it)
        if (m_TextNumbers.contains(it.key()))
            it.value()->setTitle(Qmsresource::LoadText(m_TextNumbers.value(it.key())));
    for (auto it = m_Actions.constBegin(); it != m_Actions.constEnd(); ++it)
        if (!m_PopupEntries.contains(it.key()))
            it.value()->setText(Qmsresource::LoadText(m_TextNumbers.value(it.key())));
    m_Window->lblProjector->setText(Qmsresource::LoadText(288));
    // The buttons' tooltip texts (the custom grid panel's come when it
    // opens).
    for (int i = 1; i <= 48; ++i) {
        // Text number 0 stands for a button without a tooltip, and an empty text is set then
        // instead of loading one.
        const quint32 tip = ButtonBar::PlaceOf(i).tooltip;
        m_Window->picImage[size_t(i)]->SetTooltipText(tip ? Qmsresource::LoadText(tip) : QString());
    }
    // The legend of the view, sized to its texts.
    m_Window->lblSelectPoint->setText(Qmsresource::LoadText(514));
    m_Window->lblDispPoint->setText(Qmsresource::LoadText(515));
    m_Window->lblCorrectionPoint->setText(Qmsresource::LoadText(516));
    m_Window->lblSelectPoint->adjustSize();
    m_Window->lblDispPoint->adjustSize();
    m_Window->lblCorrectionPoint->adjustSize();
}

// The pattern window is created on first use and afterwards only hidden, so switching it on again
// reuses it. Unload and the destructor delete it.
void frmImage::ShowTestPattern(bool on)
{
    if (!on) {
        if (m_TestPattern)
            m_TestPattern->hide();
        return;
    }
    if (!m_TestPattern)
        m_TestPattern = new Qmsview(m_Window.get());
    connect(
        m_TestPattern, &Qmsview::MainWindowRequested, this,
        [this]() {
            m_Window->raise();
            m_Window->activateWindow();
        },
        Qt::UniqueConnection);
    m_TestPattern->showFullScreen();
    // The full-screen pattern would cover the editor, so the editor is raised above it again.
    m_Window->raise();
    m_TestPattern->Redraw();
    m_TestPattern->Inidraw();
}

// Brings the pattern window in line with the setting and does nothing when both agree. Resize
// relies on it: minimizing hides the pattern without touching the setting, and the resize on
// restoring finds the difference and shows the pattern again.
void frmImage::UpdateTestPatternWindow()
{
    if (!m_Initialized)
        return;
    const bool on = Qmsglobal::Settings.TestPattern == 1;
    if (on == (m_TestPattern && m_TestPattern->isVisible()))
        return;
    ShowTestPattern(on);
}

// ---- load and unload ---------------------------------------------------

bool frmImage::FrontWindow()
{
    // A second instance turned away by Load bears the title WRP4_Multi, so it answers false here
    // and is not brought forward in place of the running one.
    if (m_Window->windowTitle() != QLatin1String("Warpline 4"))
        return false;
    m_Window->show();
    m_Window->raise();
    m_Window->activateWindow();
    return true;
}

void frmImage::ClearButtonStates()
{
    m_ButtonState.fill(0);
}

// Returns false only when another instance holds the claim. That happens before m_Loaded is set,
// so a later Unload of this form does nothing and cannot overwrite the settings of the running
// instance.
bool frmImage::Load()
{
    // 1. One instance per user.
    if (m_pInstance && !m_pInstance->Claim()) {
        m_Window->setWindowTitle(QStringLiteral("WRP4_Multi"));
        m_pInstance->RequestFront();
        return false;
    }
    // From here on Unload has work to do and Resize lays out the window, although m_Initialized
    // stays false until step 21 and holds the test pattern back.
    m_Loaded = true;
    Qmsglobal::SetEditor(this);
    Qmsglobal::SetCorrectionSender(this);
    Qmsglobal::InstallTgfBlockBuilder();
    // 2. The messages shared with Lumora and this run's projector table;
    // the messages reach the link only from the last step.
    Qmsglobal::RegisterLinkMessages();
    Qmsglobal::ResetProjectorTable();
    // 3. Fonts and texts.
    Qmsresource::SetFormFont(m_Window.get());
    SetMainWindowTexts();
    // 4.
    m_UndoRedoBusy = false;
    m_Initialized = false;
    Qmsglobal::InverseMode = 1;
    Qmsglobal::DirectFormFlag = 1;
    Qmsmsg::PendingCommState = 0;
    // 5 and 6 (the picture library and the sockets layer) need no start
    // here. 7. Popup texts.
    SetPopupTexts();
    // 8. Caption, size, position and state.
    Qmsglobal::SetWorkAreaProvider(&Qmsglobal::ScreenWorkArea);
    Qmsglobal::InitMainWindow(m_Window.get());
    {
        // The stored corner is the frame's, so that the title bar of a
        // window at the work area's top lies on the screen.
        const QRect placed = m_Window->geometry();
        m_Window->resize(placed.size());
        // Qt's geometry() leaves out the frame while move() places the frame's corner. Moving to
        // the same numbers thus turns a client corner into a frame corner: for (0, 0) the title
        // bar starts at the top and the client area lies below it.
        m_Window->move(placed.topLeft());
    }
    // 9.
    ClearButtonStates();
    // 10. Every run starts without work files.
    Qmsglobal::DeleteWorkFolder(platform::ToolsUserFolder());
    // 11. A model the table does not know starts on the default entry.
    ToolSettings& s = Qmsglobal::Settings;
    if (s.ModelName.isEmpty() || s.ModelName == QLatin1String("---") ||
        Profile::FindModel(s.ModelCode) < 0)
        Qmsglobal::ResetToDefaultResolution();
    // 12.
    Qmsglobal::UpdateInverseMode();
    Qmsglobal::ResetCurrentQuadrant();
    Qmsglobal::UpdateGridEditState();
    // 13.
    BuildCorrectionStartList();
    SetDefaultCorrectionStartPoint();
    // 14.
    Qmsglobal::UpdateSplitArea();
    Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant,
                                  Qmsglobal::CorrectionData->SplitType());
    // 15.
    UpdateButtonState();
    UpdateButtonImage();
    // 16.
    PictureboxInit();
    // 17.
    InitThinGrid();
    // 18.
    tmrMarkerWait.setInterval(100);
    // 19. The marker and send state of a fresh window.
    Qmsglobal::MarkerBusy = false;
    // -1 is no index of the grid, so no point counts as the last selected one.
    Qmsglobal::LastSelectedX = -1;
    Qmsglobal::LastSelectedY = -1;
    Qmsglobal::MarkerModeOn = false;
    Qmsglobal::LastMarkerColor = -1;
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerPending = false;
    Qmsglobal::resendRequested = false;
    // 20.
    m_Window->lblSelectPoint->hide();
    m_Window->lblDispPoint->hide();
    m_Window->lblCorrectionPoint->hide();
    // 21.
    m_Initialized = true;
    // 22. The first connection, or a window waiting for a projector.
    if (!s.IPAddress.isEmpty()) {
        // The connect pumps events and ends in UpDatefrmImage, so it may run only now that the
        // layout, the grid marks and the marker state are set up.
        ChangePJConnect(0);
        Qmsglobal::RegisterProjectorIp(s.IPAddress);
        Redraw();
        UpdateTargetView();
    } else {
        Redraw();
        UpdateTargetView();
        // Without an address only the way to the communication settings stays open. ShowQmssetFrm
        // enables the window again once an address has been entered.
        SetWindowEnabled(false);
        UpdateButtonState();
        UpdateButtonImage();
    }
    // 23. From here on Lumora's messages reach the link.
    Qmsglobal::SetLinkWindow(m_Window.get());
    // Opening the link comes after the first connection on purpose: messages that arrive while
    // ChangePJConnect processes events would otherwise meet a window still being loaded.
    InstallLinkFilter();
    return true;
}

// Works once and only after a successful Load, so the closing window and HostDestroyedWindow may
// both call it.
void frmImage::Unload()
{
    if (m_Unloaded || !m_Loaded)
        return;
    m_Unloaded = true;
    ToolSettings& s = Qmsglobal::Settings;
    EditorWindow* window = m_Window.get();
    // 1. Placement, resolution and settings, by the first instance only.
    if (!m_pInstance || m_pInstance->IsFirst()) {
        const double tx = Units::TwipsPerPixelX();
        const double ty = Units::TwipsPerPixelY();
        const auto placement = [&]() {
            Qmsglobal::FormPlacement form;
            // The stored state codes are 0 for normal, 1 for minimized and 2 for maximized.
            form.WindowState = window->isMaximized() ? 2 : (window->isMinimized() ? 1 : 0);
            // The normal geometry is preferred so that a maximized or minimized window stores the
            // size it returns to; the current one stands in when Qt has no valid normal geometry.
            const QRect frame =
                window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
            // The corner stored is the frame's, as the start places it.
            const QPoint strut = window->geometry().topLeft() - window->frameGeometry().topLeft();
            // The strut is the distance from the frame's corner to the client area's. A client
            // corner at (100, 130) in a frame at (95, 100) has the strut (5, 30), so the frame
            // corner (95, 100) is stored, as 1425 and 1500 at 15 twips a pixel.
            form.Left = (frame.x() - strut.x()) * tx;
            form.Top = (frame.y() - strut.y()) * ty;
            form.Width = frame.width() * tx;
            form.Height = frame.height() * ty;
            return form;
        };
        Qmsglobal::StoreWindowPlacement(placement(), true);
        // The same rectangle is stored a second time with the state forced to normal, whatever
        // state the window closes in.
        Qmsglobal::FormPlacement normal = placement();
        normal.WindowState = 0;
        Qmsglobal::StoreWindowPlacement(normal, false);
        const int index = Profile::FindModel(s.ModelCode);
        if (index >= 0) {
            // The stored panel size with the grid of the correction being
            // edited: the entry a later start opens on.
            const ModelProfile& model = Profile::ModelTable.Entries.at(index);
            const qint32 id = Qmsglobal::ResolutionList.GetResolutionID(
                model.GeometricType, s.ResolutionX, s.ResolutionY,
                static_cast<qint16>(Qmsglobal::GridCountX),
                static_cast<qint16>(Qmsglobal::GridCountY));
            // A negative id means that no entry fits this grid and panel size; the stored entry is
            // kept then.
            if (id >= 0 && id != s.ResolutionID)
                s.ResolutionID = static_cast<qint16>(id);
        }
        // Comes after the placement and the resolution, so that both are in the settings when they
        // are written.
        inifile::SaveSettings();
    }
    // 2. The projector out of the states the tool put it in: the file
    // transfer switch of a second LAN port first, then the marker mode.
    if (!s.IPAddress.isEmpty()) {
        if (Profile::GetLan2(s.ModelCode) != 0) {
            Qmsglobal::BeginBusy(window);
            if (Qmsglobal::OpenProjector()) {
                QString answer;
                Qmscom::SendTextCommand(QStringLiteral("op cust.wp.send = 0"), answer, 200);
            }
            Qmsglobal::CloseProjector();
            Qmsglobal::EndBusy(window);
        }
        if (Qmsglobal::MarkerModeOn) {
            Qmsglobal::BeginBusy(window);
            if (Qmsglobal::OpenProjector()) {
                // The wait timer stops first so that no further tick comes while the marker mode
                // is being switched off.
                tmrMarkerWait.stop();
                MarkerModeOFF_Func();
            }
            Qmsglobal::CloseProjector();
            Qmsglobal::EndBusy(window);
        }
        // A picture mute that a failed send left on goes off as the tool
        // closes; a send still running switches its own off when it ends.
        if (Qmscom::PictureMuted && !Qmscom::ProjectorConnected) {
            Qmsglobal::BeginBusy(window);
            Qmscom::ReleasePictureMute();
            Qmsglobal::CloseProjector();
            Qmsglobal::EndBusy(window);
        }
    }
    // The timers stop before the texts and the link are released, so no tick runs against a
    // session already taken down.
    tmrReceive.stop();
    tmrMarkerWait.stop();
    tmrMarkerDraw.stop();
    tmrTooltip.stop();
    tmrTooltipErase.stop();
    // 3. The test pattern window.
    if (m_TestPattern)
        delete m_TestPattern.data();
    // 4 and 5 need nothing. 6.
    Qmsresource::FreeTextLibrary();
    // 7. Lumora's messages no longer reach the link.
    RemoveLinkFilter();
    // The work folder is free for the next start.
    Qmsglobal::ReleaseWorkFolder();
}

// ---- the layout of the view --------------------------------------------

void frmImage::Resize()
{
    EditorWindow* window = m_Window.get();
    // 1.
    if (window->isMinimized()) {
        if (m_TestPattern)
            m_TestPattern->hide();
        return;
    }
    // The window can be resized before Load, or after a refused one, when there is no correction
    // state to lay out yet.
    if (!m_Loaded)
        return;
    // The order matters: PictureboxInit gives picSub its new size, CalcViewRect measures picSub,
    // and only then can the view be redrawn to the right scale.
    PictureboxInit();
    if (!window->PictureSub->isHidden())
        InitPictureBox();
    CalcViewRect();
    BuildCorrectionStartList();
    Redraw();
    UpdateTestPatternWindow();
    if (!window->PictureSub->isHidden())
        Grid_Redraw();
}

void frmImage::PictureboxInit()
{
    EditorWindow* window = m_Window.get();
    // 1.
    window->VScrollPicture->resize(Units::ToPixelsX(kScrollThickness),
                                   window->VScrollPicture->height());
    window->HScrollPicture->resize(window->HScrollPicture->width(),
                                   Units::ToPixelsY(kScrollThickness));
    window->VScrollPicture->hide();
    window->HScrollPicture->hide();
    // 2. The button column is twice the target label's left edge plus its
    // width.
    const double left = 2 * kLabelTargetLeft + kLabelTargetWidth;
    // 3. The inner size is the area below the menu bar, the outer the
    // frame; the panels never get smaller than those of the floor window.
    const QSizeF room =
        MainPanelSize(window->Client()->size(), window->frameGeometry().size(), window->size());
    // The panel starts right of the button column. For a window below the floor size it reaches
    // beyond the client area and is cut off there, as the scroll bars stay hidden.
    window->picMain->setGeometry(Units::ToPixels(left, 0, room.width(), room.height()));
    // 4.
    window->picSub->move(0, window->picSub->y());
    qint16 sizeCode = 0;
    SetPictureSize(sizeCode);
    // 5. picSub has the size of picMain, so nothing is to scroll.
    window->HScrollPicture->setMaximum(
        std::max(0, window->picSub->width() - window->picMain->width()));
    window->VScrollPicture->setMaximum(
        std::max(0, window->picSub->height() - window->picMain->height()));
    window->HScrollPicture->raise();
    window->VScrollPicture->raise();
}

// Gives the panel size in twips. The frame less the inner size is what borders and menu bar take,
// and the floor less that is the smallest inner size. At 15 twips a pixel, an inner size of 600 x
// 400 in a frame of 610 x 450 gives a width of max(9000, 13500 - 150) - 2535 = 10815 and a height
// of max(6000, 9000 - 750) = 8250.
QSizeF frmImage::MainPanelSize(const QSize& inner, const QSize& frame, const QSize& window)
{
    const double tx = Units::TwipsPerPixelX();
    const double ty = Units::TwipsPerPixelY();
    const double left = 2 * kLabelTargetLeft + kLabelTargetWidth;
    // A window embedded in another program's window may report a stale
    // frame smaller than itself; no frame is smaller than its window.
    const QSize outer = frame.expandedTo(window);
    const double innerWidth = inner.width() * tx;
    const double innerHeight = inner.height() * ty;
    const double frameWidth = outer.width() * tx - innerWidth;
    const double frameHeight = outer.height() * ty - innerHeight;
    return QSizeF(std::max(innerWidth, kFloorWidth - frameWidth) - left,
                  std::max(std::trunc(innerHeight), kFloorHeight - frameHeight));
}

// Sizes picSub first, since the other two panels copy its geometry. All three cover the same
// place, so which one the user sees depends on hiding and showing alone.
void frmImage::SetPictureSize(qint16& sizeCode)
{
    Q_UNUSED(sizeCode);
    EditorWindow* window = m_Window.get();
    window->picSub->resize(window->picMain->size());
    window->PicParam->setGeometry(window->picSub->geometry());
    window->PictureSub->setGeometry(window->picSub->geometry());
}

// Fits a rectangle of the panel's shape into the view, centred, with a margin of 50 pixels on the
// sides that limit it. It needs the final size of picSub and the current panel size, so it runs
// again after either changes.
void frmImage::CalcViewRect()
{
    const double px = Units::TwipsPerPixelX();
    const double py = Units::TwipsPerPixelY();
    const CorrectionView* view = m_Window->picSub;
    // 1.
    gViewAreaTop = 0;
    gViewAreaBottom = qint32(Nearest(view->height() * py));
    gViewAreaLeft = 0;
    gViewAreaRight = qint32(Nearest(view->width() * px));
    // 2.
    const double W = gViewAreaRight - gViewAreaLeft;
    const double H = gViewAreaBottom - gViewAreaTop;
    const double r = Qmsglobal::PanelWidth / Qmsglobal::PanelHeight;
    // 3. Without room beyond the margins the rectangle keeps its values.
    if (!(H - 100 * py > 0 && W - 100 * px > 0))
        return;
    double w = 0;
    // Example at 15 twips a pixel: a view of 1000 x 700 pixels is 15000 x 10500 twips and leaves
    // 13500 x 9000, a ratio of 1.5. A panel of ratio 1.6 is limited by the width: left 750, right
    // 14250, height 13500 / 1.6 = 8437.5, spread evenly around the middle at 5250.
    if (r >= (W - 100 * px) / (H - 100 * py)) {
        // The width limits, also for a panel of the room's exact shape.
        m_ViewRight = qint32(Nearest(gViewAreaRight - 50 * px));
        m_ViewLeft = qint32(Nearest(50 * px));
        w = m_ViewRight - m_ViewLeft;
        const double h = w / r;
        const double cy = H / 2 + gViewAreaTop;
        m_ViewTop = qint32(Nearest(cy - h / 2));
        m_ViewBottom = qint32(Nearest(cy + h / 2));
    } else {
        // In the same view a 4:3 panel is limited by the height: top 750, bottom 9750, so 9000
        // high and 12000 wide, centred on 7500 from 1500 to 13500.
        m_ViewBottom = qint32(Nearest(gViewAreaBottom - 50 * py));
        m_ViewTop = qint32(Nearest(gViewAreaTop + 50 * py));
        const double h = m_ViewBottom - m_ViewTop;
        w = h * r;
        const double cx = W / 2 + gViewAreaLeft;
        m_ViewLeft = qint32(Nearest(cx - w / 2));
        m_ViewRight = qint32(Nearest(cx + w / 2));
    }
    // Panel pixels for each twip of the drawn rectangle: 1600 pixels on a width of 12000 give
    // 0.133. The early return above leaves this factor as it was too, so it keeps matching the old
    // rectangle.
    m_PixelsPerTwip = Qmsglobal::CorrectionData->ResolutionHorizontal() / w;
}

// Gives the place back to the correction view. The view is enabled as well as shown, because
// Form_MouseDown hands it the focus only when it is enabled and both panels are hidden.
void frmImage::paramClosebutton_Click()
{
    EditorWindow* window = m_Window.get();
    window->PicParam->hide();
    window->picSub->show();
    window->picSub->setEnabled(true);
    BuildCorrectionStartList();
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

// ---- drawing and refresh -----------------------------------------------

void frmImage::UpDatefrmImage()
{
    CalcViewRect();
    UpdateButtonState();
    BuildCorrectionStartList();
    UpdateButtonImage();
    // Must come before InitThinGrid: it writes the thin-grid steps for the density into the
    // resolution entry, and BuildThinGrid reads them from there. For the user density it leaves
    // the steps alone.
    UpdateGridChange(Qmsglobal::GridDensity);
    InitThinGrid();
    Redraw();
    UpdateTargetView();
}

void frmImage::PostButtonUpdate()
{
    UpdateButtonState();
    UpdateButtonImage();
}

// Unlike the resets from the menus, this adds no undo step here and starts no send; it clears the
// correction, recalculates the points and refreshes the window.
void frmImage::ReadAllReset()
{
    Qmsglobal::CorrectionData->AllReset();
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    BuildCorrectionStartList();
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

void frmImage::SetWindowEnabled(bool enabled)
{
    // A repeated call changes nothing, so the list of taken actions always belongs to the one
    // disabling that is still in force.
    if (enabled == m_WindowEnabled)
        return;
    m_WindowEnabled = enabled;
    m_Window->Client()->setEnabled(enabled);
    // The menus go with the window, except the way to the communication
    // settings: without a projector it is the user's only way to name one.
    // Enabling gives back exactly what disabling took.
    if (enabled) {
        // The list holds guarded pointers, since an action may have been deleted while the window
        // was disabled.
        for (const QPointer<QAction>& action : qAsConst(m_ActionsTaken))
            if (action)
                action->setEnabled(true);
        m_ActionsTaken.clear();
        return;
    }
    QAction* settings = m_Actions.value(QStringLiteral("mnuOptionCommunicationSettings"));
    QMenu* option = m_Menus.value(QStringLiteral("mnuOption"));
    QList<QAction*> items = m_Window->menuBar()->actions();
    // A disabled option menu could not be opened to reach the settings. It therefore stays enabled
    // itself, and its entries are disabled one by one with the settings entry left out.
    items.removeOne(option->menuAction());
    items += option->actions();
    items.removeOne(settings);
    for (QAction* item : qAsConst(items)) {
        // Items that are already disabled are not noted, so enabling the window later does not
        // switch on a command that was off for a reason of its own.
        if (item->isSeparator() || !item->isEnabled())
            continue;
        item->setEnabled(false);
        m_ActionsTaken << item;
    }
}

void frmImage::SetCorrectionViewEnabled(bool enabled)
{
    m_Window->picSub->setEnabled(enabled);
}

void frmImage::ShowCorrectionView()
{
    m_Window->picSub->show();
}

// Only hides; the correction view has to be brought back separately through ShowCorrectionView.
void frmImage::HidePanels()
{
    m_Window->PicParam->hide();
    m_Window->PictureSub->hide();
}

// ---- connection --------------------------------------------------------

void frmImage::ChangePJConnect(qint16 confirm)
{
    // 1.
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerPending = false;
    // 2.
    UpdateTargetView();
    // Lets the new target view appear before the connect, which can keep the window busy for a
    // while.
    QCoreApplication::processEvents();
    // 3. Picture mute off only when the projector connected unchanged.
    Qmsglobal::BeginBusy(m_Window.get());
    // The count of message boxes is taken before the connect, so that the mute step can tell
    // whether the connect has already shown one.
    const int shownBefore = Qmsmsg::ShownBoxCount();
    const qint16 result = QmscomProc::ConnectProjector(false, confirm != 0);
    if (result == 0)
        QmscomProc::MuteOffAfterConnect(shownBefore);
    // Closing waits until after the mute step, which still needs the open connection.
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
    // 4.
    UpDatefrmImage();
}

void frmImage::ShowQmssetFrm(qint16 confirm)
{
    // 1.
    const ToolSettings before = Qmsglobal::Settings;
    // 2.
    Qmsset dialog(m_Window.get());
    // The dialog writes into Settings itself, so the copy taken before it is the only record of
    // the old connection. A result of 2 leaves without reconnecting.
    if (dialog.ShowDaialog() == 2)
        return;
    ToolSettings& s = Qmsglobal::Settings;
    // 3.
    if (before.ConnectDevice != s.ConnectDevice || before.ComPort != s.ComPort ||
        before.ComSpeed != s.ComSpeed || before.IPAddress != s.IPAddress ||
        before.LANPort != s.LANPort) {
        if (Qmsglobal::MarkerModeOn) {
            // The markers go off at the projector of the old settings.
            const ToolSettings after = s;
            // OpenProjector goes by the values in Settings, so the old connection is put back for
            // the time of switching off.
            s.ConnectDevice = before.ConnectDevice;
            s.ComPort = before.ComPort;
            s.ComSpeed = before.ComSpeed;
            s.IPAddress = before.IPAddress;
            s.LANPort = before.LANPort;
            if (Qmsglobal::OpenProjector()) {
                tmrMarkerWait.stop();
                MarkerModeOFF_Func();
                Qmsglobal::CloseProjector();
            }
            // These two are deliberately not restored with the connection values below: the new
            // projector starts with markers and grid lines off.
            s.MarkerDisplay = 0;
            s.GridLineDisplay = 0;
            s.ConnectDevice = after.ConnectDevice;
            s.ComPort = after.ComPort;
            s.ComSpeed = after.ComSpeed;
            s.IPAddress = after.IPAddress;
            s.LANPort = after.LANPort;
            // Cleared even if the old projector could not be opened, so the editor never takes the
            // new one to be in marker mode.
            Qmsglobal::MarkerModeOn = false;
            Qmsglobal::LastMarkerColor = -1;
        }
        // Applies to each change of connection, with or without markers: both flags return to the
        // values Load starts with.
        Qmsglobal::InverseMode = 1;
        Qmsglobal::DirectFormFlag = 1;
    }
    // 4.
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerPending = false;
    UpdateTargetView();
    QCoreApplication::processEvents();
    // 5. Picture mute off whatever the result (nothing without a
    // connection), one box for one connect.
    Qmsglobal::BeginBusy(m_Window.get());
    const int shownBefore = Qmsmsg::ShownBoxCount();
    QmscomProc::ConnectProjector(false, confirm != 0);
    QmscomProc::MuteOffAfterConnect(shownBefore);
    Qmsglobal::CloseProjector();
    Qmsglobal::EndBusy(m_Window.get());
    // A projector named here lets the user work with it.
    SetWindowEnabled(!s.IPAddress.isEmpty());
    // 6.
    UpDatefrmImage();
}

void frmImage::ReportCommunicationState()
{
    Qmsglobal::ReportCommunicationState();
}

bool frmImage::SendCorrectionData(qint16& toMemory)
{
    return QmscomProc::SendCorrectionData(toMemory);
}

void frmImage::BeginBusy()
{
    Qmsglobal::BeginBusy(m_Window.get());
}

void frmImage::EndBusy()
{
    Qmsglobal::EndBusy(m_Window.get());
}

// ---- markers -------------------------------------------------------------

qint32 frmImage::MarkerModeON_Func()
{
    // The marker methods from here to GridDelete_Func keep no state of their own; each hands its
    // arguments to Qmsmarker and returns the result unchanged.
    return Qmsmarker::MarkerModeON_Func();
}
qint32 frmImage::MarkerModeOFF_Func()
{
    return Qmsmarker::MarkerModeOFF_Func();
}
qint32 frmImage::MarkerColor_Func()
{
    return Qmsmarker::MarkerColor_Func();
}
qint32 frmImage::MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y)
{
    return Qmsmarker::MarkerType1Draw_Func(id, x, y);
}
qint32 frmImage::MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    return Qmsmarker::MarkerType2Draw_Func(data, byteCount, pointCount);
}
qint32 frmImage::MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount)
{
    return Qmsmarker::MarkerRetry(data, byteCount, pointCount);
}
qint32 frmImage::MarkerType2Delete_Func(bool forced)
{
    return Qmsmarker::MarkerType2Delete_Func(forced);
}
qint32 frmImage::GridDrawX_Func()
{
    return Qmsmarker::GridDrawX_Func();
}
qint32 frmImage::GridDrawY_Func()
{
    return Qmsmarker::GridDrawY_Func();
}
qint32 frmImage::GridDrawXRetry()
{
    return Qmsmarker::GridDrawXRetry();
}
qint32 frmImage::GridDrawYRetry()
{
    return Qmsmarker::GridDrawYRetry();
}
qint32 frmImage::GridDelete_Func()
{
    return Qmsmarker::GridDelete_Func();
}

// ---- the link with Lumora ----------------------------------------------

void frmImage::StartLink()
{
    // Opens the link without the rest of Load. The link window is set before the filter goes in,
    // so the first message already finds it.
    Qmsglobal::RegisterLinkMessages();
    Qmsglobal::ResetProjectorTable();
    Qmsglobal::SetLinkWindow(m_Window.get());
    InstallLinkFilter();
}

void frmImage::InstallLinkFilter()
{
    // Both Load and StartLink come here; a second filter would deliver each message twice.
    if (m_LinkFilter)
        return;
    auto filter = std::make_unique<LinkEventFilter>(this);
    // Qt only keeps the address of a native filter. The ownership stays with m_LinkFilter, so the
    // filter must live until RemoveLinkFilter.
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    m_LinkFilter = std::move(filter);
    // On the application, eventFilter also sees the keys that go to child widgets which have no
    // filter of their own.
    qApp->installEventFilter(this);
}

void frmImage::RemoveLinkFilter()
{
    if (!m_LinkFilter)
        return;
    // The member holds the filter under a base type, because its class is known only in this
    // source; the cast restores the type from which Qt gets the address it was given.
    QCoreApplication::instance()->removeNativeEventFilter(
        static_cast<LinkEventFilter*>(m_LinkFilter.get()));
    m_LinkFilter.reset();
    qApp->removeEventFilter(this);
    Qmsglobal::SetLinkWindow(nullptr);
}

void frmImage::tmrReceiveExecute()
{
    Qmsglobal::ReceiveExecute(m_Window.get());
}

// Saves and cleans up before the event loop is told to end, as the window can no longer be closed
// in the usual way.
void frmImage::HostDestroyedWindow()
{
    Unload();
    QCoreApplication::exit(0);
}

void frmImage::Form_MouseDown(qint16 button, qint16 shift)
{
    Q_UNUSED(shift);
    // Any mouse button ends the key move preview; only button code 1 goes on to move the focus.
    CancelKeyMovePreview();
    if (button != 1)
        return;
    // No button keeps its focus mark, so Enter and Space click none.
    m_ButtonFocus.fill(false);
    UpdateButtonState();
    UpdateButtonImage();
    QCoreApplication::processEvents();
    // Processing events can run any handler, even one that takes the window down, so the pointer
    // is checked again before use.
    if (!m_Window)
        return;
    EditorWindow* window = m_Window.get();
    // A panel lying over the view keeps the keyboard; the view takes the focus only when it is
    // usable and uncovered.
    if (window->picSub->isEnabled() && window->PictureSub->isHidden() &&
        window->PicParam->isHidden())
        window->picSub->setFocus(Qt::MouseFocusReason);
}

void frmImage::Form_MouseMove()
{
    PutTooltipAway();
    if (m_Window)
        m_Window->setCursor(Qt::ArrowCursor);
}

// Watches without consuming: each event goes on to its receiver, since the base class returns
// false. The checks of m_Window cover events that arrive while the window is being destroyed.
bool frmImage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && m_Window) {
        EditorWindow* window = m_Window.get();
        // The client area also gets the arrow cursor back; over the view and the panels only the
        // tooltip goes, so a cursor set there stays.
        if (watched == window->Client())
            Form_MouseMove();
        else if (watched == window->picMain || watched == window->picSub ||
                 watched == window->PicParam || watched == window->PictureSub)
            PutTooltipAway();
    }
    // A press that reaches the client area is one on the background: on no
    // child, or on a disabled button, which passes it on.
    if (event->type() == QEvent::MouseButtonPress && m_Window && watched == m_Window->Client()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Form_MouseDown(ViewMouse::ButtonsOf(mouse->button()),
                       ViewMouse::ShiftOf(mouse->modifiers()));
    }
    if (event->type() == QEvent::KeyPress && m_Window) {
        // Through the filter on the application, keys also arrive for objects that are no widgets
        // and for other windows such as dialogs. The cast and the window check leave those out.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_Window.get())
            HideTooltip();
    }
    return QObject::eventFilter(watched, event);
}
