/*
 * Builds the projector pane (tree, layout preview, details of the selection, buttons) and turns
 * what the user does there into signals, changing little in the shared store itself. UpdateView
 * carries data in: it refreshes the tree, then the Edit button's mode, the labels, the button
 * states and the preview. A change of the tree's selection goes out through
 * NotifySelectionChanged, while the labels, buttons and click handlers read the selection back
 * from the store. The tree is updated in place or rebuilt, depending on whether it was built after
 * the last layout change. The store and the style must be set before the first show. Modal dialogs
 * go through CPaneDialogs, a replaceable object.
 */
#include "app/ProjectorSelectAreaWidget.h"

#include "app/About.h"
#include "app/AdjustmentDataFile.h"
#include "app/DialogPowerOnWait.h"
#include "app/DialogProjectorPowerOn.h"
#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "base/MsecTick.h"
#include "core/DeviceAccess.h"
#include "listedit/LayoutView.h"
#include "listedit/MiniLayoutWidget.h"
#include "listedit/ProjectorTreeItems.h"
#include "model/ProjectorData.h"
#include "platform/winmsg/WinMsg.h"
#include "store/GroupLayout.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/DroppableLabel.h"
#include "widgets/ProjectorStatePictures.h"
#include "widgets/ProjectorTree.h"
#include "widgets/Prompt.h"
#include "widgets/QTreeWidgetEx.h"
#include "widgets/TreeWidgetItem.h"
#include "widgets/WaitAnimation.h"

#include <QAbstractSocket>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHostAddress>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardPaths>
#include <QUrl>

using namespace ProjectorTree;

namespace {

// The folder Save and Load of adjustment data start in: the documents
// folder, or the home folder when there is none (a dialog given a folder
// that does not exist would open in the working folder instead).
QString AdjustmentDataFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The designed form: 294 x 743, one column of controls 282 wide at x 6.
constexpr int kDesignedWidth = 294;
// The kRow values below are tops at this height. resizeEvent adds the difference between the real
// height and 743, so a pane 843 high moves them down by 100.
constexpr int kDesignedHeight = 743;
constexpr int kLeft = 6;
constexpr int kWidth = 282;
constexpr int kHalfWidth = 139;
// 6 + 139 + 4 = 149: two half-width buttons with a gap of 4 end at 149 + 139 = 288, the same right
// edge as a full-width control (6 + 282).
constexpr int kRightHalf = kLeft + kHalfWidth + 4;
constexpr int kHeaderHeight = 24;
constexpr int kTop = 4;
constexpr int kTreeDesignedHeight = 230;
constexpr int kEditHeight = 28;
constexpr int kButtonHeight = 29;
// labelNoProjector's distance below the tree's top, and the Add button's
// place inside the empty tree.
constexpr int kNoProjectorOffset = 40;
constexpr int kNoProjectorHeight = 40;
constexpr int kAddButtonLeft = 18;
constexpr int kAddButtonTop = 93;
// Twice kAddButtonLeft, which centres the button in the tree: 282 - 36 = 246 wide, with 18 left
// free on both sides.
constexpr int kAddButtonNarrower = 36;
// The frame's spare around the upper block.
constexpr int kFrameSpare = 2;

// The base rows of the lower block at the designed height (before the
// layout image moves it down).
constexpr int kRowSelectionHeader = 286;
// The area reaches from here to 4 above the power buttons, 409 - 4 - 317 = 88 high, and so lies
// behind the name, input and address rows, the last of which ends at 374 + 28 = 402.
constexpr int kRowSelectionArea = 317;
constexpr int kRowName = 320;
constexpr int kRowInput = 346;
constexpr int kRowAddress = 374;
constexpr int kRowPower = 409;
constexpr int kRowIdentification = 440;
constexpr int kRowSaveLoad = 471;
constexpr int kRowAbout = 696;

// The titles "Name:", "Input:" and "IP:" right-aligned in room for their
// longest translation ("Entrée :"), the values after them.
constexpr int kTitleLeft = 8;
constexpr int kTitleWidth = 72;
constexpr int kValueLeft = 84;
constexpr int kValueWidth = 200;

QFont FormFont(int points, bool bold)
{
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QString Text(const QTreeWidgetItem* item, int column)
{
    return item->text(column);
}

// A host name of letters, digits and hyphens in dot-separated labels, or a
// dotted IPv4 address; anything else (a path, a user part, a port, spaces,
// an all-numeric text that is no IPv4 address) is refused.
bool IsOpenableHost(const QString& host)
{
    // 253 characters is the longest host name DNS allows in text form.
    if (host.isEmpty() || host.size() > 253)
        return false;
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    // A text of digits and dots is decided in this block alone and never falls through to the host
    // name rule, which would accept "1.2.3" as three valid labels.
    if (numeric.match(host).hasMatch()) {
        const QStringList parts = host.split(QLatin1Char('.'));
        if (parts.size() != 4)
            return false;
        // split keeps empty parts, so a doubled dot can still give four parts; the empty one is
        // refused here. 255 passes and 256 does not, and the limit of three characters keeps out
        // longer runs of leading zeros.
        for (const QString& part : parts) {
            bool ok = false;
            const int value = part.toInt(&ok);
            if (part.isEmpty() || part.size() > 3 || !ok || value > 255)
                return false;
        }
        return QHostAddress(host).protocol() == QAbstractSocket::IPv4Protocol;
    }
    // One label: 1 to 63 characters, with a letter or digit at both ends and hyphens only between
    // them. An empty label does not match, so "a..b" and a name ending in a dot are refused.
    static const QRegularExpression label(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    return true;
}

} // namespace

// ---- Dialogs ---------------------------------------------------------------

CPaneDialogs::~CPaneDialogs() = default;

// delaySeconds goes in as the proposed value and comes back changed only when the dialog ends with
// Ok; after any other answer the caller's value stands. A null pointer proposes 0 and returns no
// value.
int CPaneDialogs::AskPowerOnDelay(QWidget* parent, int language, CDesignStyle* style,
                                  int* delaySeconds)
{
    DialogProjectorPowerOn dialog(parent);
    dialog.SetLanguage(language);
    dialog.m_pDesignStyle = style;
    dialog.SetDelaySeconds(delaySeconds ? *delaySeconds : 0);
    const int result = dialog.exec();
    if (result == QMessageBox::Ok && delaySeconds)
        *delaySeconds = dialog.GetDelaySeconds();
    return result;
}

// Blocks in the dialog's own event loop and returns its result code. The power-on loop goes on to
// the next projector only when that code is Ok.
int CPaneDialogs::WaitPowerOn(QWidget* parent, int language, CDesignStyle* style, int seconds)
{
    DialogPowerOnWait dialog(parent);
    dialog.SetLanguage(language);
    dialog.m_pDesignStyle = style;
    dialog.SetWaitSeconds(seconds);
    dialog.SetTickMilliseconds(m_nWaitTickMs);
    return dialog.exec();
}

int CPaneDialogs::ShowAbout(QWidget* parent, CLumoraData* data, CDesignStyle* style)
{
    return About::Open(parent, data, style);
}

// Built at the first call and shared by every pane that was given no dialogs of its own; it lives
// until the program ends, so the reference can be kept across a modal loop.
CPaneDialogs& CPaneDialogs::Default()
{
    static CPaneDialogs dialogs;
    return dialogs;
}

// ---- Construction ----------------------------------------------------------

ProjectorSelectAreaWidget::ProjectorSelectAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    // The order matters: f_ArrangeControls moves widgets that f_BuildForm created, and the
    // connections need both the widgets and their object names.
    try {
        StatePictures::Init();
        f_BuildForm();
        f_ArrangeControls();
        ConnectSignals();
        // Connects the slots named on_<object name>_<signal> to the children with those names, at
        // any depth. Renaming a button's object name or its slot breaks the link with no compile
        // error, and a second call would make each slot run twice.
        QMetaObject::connectSlotsByName(this);
    } LUMORA_CATCH_LOG_RETHROW
}

ProjectorSelectAreaWidget::~ProjectorSelectAreaWidget()
{
    try {
        // Gives back the one Acquire made in ApplyDesignStyle. A pane that never got that far
        // holds nothing and must not release a clock that others share.
        if (m_bWaitClockHeld) {
            CWaitAnimation* clock = CWaitAnimation::Shared();
            clock->disconnect(this);
            clock->Release();
        }
        // The tree's selection changes while it is torn down; no signal then.
        if (m_treeWidgetProjectorList)
            m_treeWidgetProjectorList->disconnect(this);
        if (m_widgetSmallLayout)
            m_widgetSmallLayout->disconnect(this);
    } LUMORA_CATCH_AND_LOG
}

// Creates the children, all owned through their parents. Positions set here are starting values
// that f_ArrangeControls and resizeEvent change; the controls of the lower block get no geometry
// here at all, only in resizeEvent.
void ProjectorSelectAreaWidget::f_BuildForm()
{
    setObjectName(QStringLiteral("ProjectorSelectAreaWidget"));
    resize(kDesignedWidth, kDesignedHeight);

    const QFont bold = FormFont(11, true);
    const QFont plain = FormFont(11, false);

    // Created first, so it is lowest in the stacking order and the siblings created later lie
    // above it.
    m_centralWidget = new QWidget(this);
    m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_centralWidget->setGeometry(0, 0, kDesignedWidth, kDesignedHeight);

    // The frame lies under the controls it frames.
    m_widgetPJFrameBorder = new QWidget(this);
    // The style sheet below selects the frame by this object name, so the two strings must change
    // together.
    m_widgetPJFrameBorder->setObjectName(QStringLiteral("widgetPJFrameBorder"));
    m_widgetPJFrameBorder->setAttribute(Qt::WA_StyledBackground, true);
    m_widgetPJFrameBorder->setStyleSheet(
        QStringLiteral("#widgetPJFrameBorder {border:1px solid #828282;}"));

    auto header = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(bold);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    m_labelGroupedProjectorsHeader = header("labelGroupedProjectorsHeader", tr("Projector List"));
    m_labelGroupedProjectorsHeader->setGeometry(kLeft, kTop, kWidth, kHeaderHeight);

    m_treeWidgetProjectorList = new QTreeWidgetEx(this);
    m_treeWidgetProjectorList->setObjectName(QStringLiteral("treeWidgetProjectorList"));
    m_treeWidgetProjectorList->setGeometry(kLeft, kTop + kHeaderHeight, kWidth,
                                           kTreeDesignedHeight);
    m_treeWidgetProjectorList->setColumnCount(ColumnCount);
    m_treeWidgetProjectorList->headerItem()->setText(0, QStringLiteral("1"));
    m_treeWidgetProjectorList->setHeaderHidden(true);
    // Only column 0 is visible. A row carries its kind, id, group id and path as column text, and
    // the methods below read them back from there, not from the store.
    for (int column = 1; column < ColumnCount; ++column)
        m_treeWidgetProjectorList->setColumnHidden(column, true);
    // Ctrl and Shift can select several rows, groups and projectors mixed, so the code that reads
    // the selection must handle every mixture.
    m_treeWidgetProjectorList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_treeWidgetProjectorList->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_treeWidgetProjectorList->setDragEnabled(false);
    m_treeWidgetProjectorList->setAcceptDrops(false);
    // With automatic sorting on, changing an item's text could move its row at once. The rebuild
    // and the update sort once themselves, after all texts are set.
    m_treeWidgetProjectorList->setSortingEnabled(false);
    // Every row is one line of the same font with a picture of the same
    // size: without this the tree measures rows through the delegate at
    // every change of an item.
    m_treeWidgetProjectorList->setUniformRowHeights(true);
    m_treeWidgetProjectorList->setFont(plain);
    m_treeWidgetProjectorList->setStyleSheet(QString());

    m_pushButtonEdit = new CustomStylePushButton(tr("Edit..."), this);
    m_pushButtonEdit->setObjectName(QStringLiteral("pushButtonEdit"));
    m_pushButtonEdit->setGeometry(kLeft, kTop + kHeaderHeight + kTreeDesignedHeight, kWidth,
                                  kEditHeight);

    m_labelNoProjector = new QLabel(tr("No projector is added."), this);
    m_labelNoProjector->setObjectName(QStringLiteral("labelNoProjector"));
    m_labelNoProjector->setFont(FormFont(12, false));
    m_labelNoProjector->setAlignment(Qt::AlignCenter);
    m_labelNoProjector->setGeometry(kLeft, kTop + kHeaderHeight + kNoProjectorOffset, kWidth,
                                    kNoProjectorHeight);

    m_labelLayoutImageHeader = header("labelLayoutImageHeader", tr("Layout Image"));
    m_labelLayoutImageHeader->setGeometry(kLeft, kTop, kWidth, kHeaderHeight);

    m_widgetSmallLayout = new MiniLayoutWidget(this);
    m_widgetSmallLayout->setObjectName(QStringLiteral("widgetSmallLayout"));
    m_widgetSmallLayout->setFocusPolicy(Qt::NoFocus);
    // Centred in the column of 282; f_ArrangeControls later changes only the y position.
    m_widgetSmallLayout->move(kLeft + (kWidth - MiniLayoutWidget::PreviewWidth) / 2,
                              kTop + kHeaderHeight);

    m_labelSelectionTitle = header("labelSelectionTitle", tr("Selection"));
    m_labelSelectionArea = new DroppableLabel(this);
    m_labelSelectionArea->setObjectName(QStringLiteral("labelSelectionArea"));
    m_labelSelectionArea->setText(QString());

    auto title = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    m_labelNameTitle = title("labelNameTitle", tr("Name:"));
    m_labelInputTitle = title("labelInputTitle", tr("Input:"));
    m_labelIPTitle = title("labelIPTitle", tr("IP:"));

    auto value = [&](QLabel* label, const char* name) {
        label->setObjectName(QLatin1String(name));
        label->setText(QStringLiteral("-"));
        label->setFont(plain);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    m_labelName = value(new QLabel(this), "labelName");
    m_labelInput = value(new QLabel(this), "labelInput");
    // value returns the pointer it was given, so the cast back to ClickableLabel is valid for the
    // object created in this same line.
    m_labelIP = static_cast<ClickableLabel*>(value(new ClickableLabel(this), "labelIP"));

    auto button = [&](const char* name, const QString& text) {
        auto* pushButton = new CustomStylePushButton(text, this);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setFont(bold);
        return pushButton;
    };
    m_pushButtonEdit->setFont(bold);
    m_pushButtonPowerOn = button("pushButtonPowerOn", tr("Power On"));
    m_pushButtonPowerOff = button("pushButtonPowerOff", tr("Power Off"));
    m_pushButtonIdentification = button("pushButtonIdentification", tr("Identification"));
    m_pushButtonRefresh = button("pushButtonRefresh", tr("Refresh"));
    // Save and Load are children of the central widget in the designed form.
    m_pushButtonSave = new CustomStylePushButton(tr("Save..."), m_centralWidget);
    m_pushButtonSave->setObjectName(QStringLiteral("pushButtonSave"));
    m_pushButtonSave->setFont(bold);
    m_pushButtonLoad = new CustomStylePushButton(tr("Load..."), m_centralWidget);
    m_pushButtonLoad->setObjectName(QStringLiteral("pushButtonLoad"));
    m_pushButtonLoad->setFont(bold);
    m_pushButtonAbout = button("pushButtonAbout", tr("About..."));

    CustomStylePushButton* buttons[] = {
        m_pushButtonEdit,    m_pushButtonPowerOn, m_pushButtonPowerOff, m_pushButtonIdentification,
        m_pushButtonRefresh, m_pushButtonSave,    m_pushButtonLoad,     m_pushButtonAbout};
    for (CustomStylePushButton* pushButton : buttons)
        pushButton->setDefault(true);

    // Each call puts its second widget right behind its first, so the chain is built from front to
    // back. A control inserted between two others needs its own call on both sides.
    setTabOrder(m_treeWidgetProjectorList, m_pushButtonEdit);
    setTabOrder(m_pushButtonEdit, m_pushButtonPowerOn);
    setTabOrder(m_pushButtonPowerOn, m_pushButtonPowerOff);
    setTabOrder(m_pushButtonPowerOff, m_pushButtonIdentification);
    setTabOrder(m_pushButtonIdentification, m_pushButtonRefresh);
    setTabOrder(m_pushButtonRefresh, m_pushButtonSave);
    setTabOrder(m_pushButtonSave, m_pushButtonLoad);
    setTabOrder(m_pushButtonLoad, m_pushButtonAbout);

    // The label and the button inside the empty tree lie above it.
    m_labelNoProjector->raise();
    m_pushButtonEdit->raise();
}

void ProjectorSelectAreaWidget::f_ArrangeControls()
{
    // The layout image header takes the list header's place, the image goes
    // below it, the list header below the image, then the tree and the Edit
    // button; each keeps its x position and size.
    const QPoint top = m_labelGroupedProjectorsHeader->pos();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 in these moves. With a
    // preview of height H the image header stays at 4, the preview goes to 28, the list header to
    // 28 + H and the tree to 52 + H. That is 24 + H lower than before, the same distance
    // resizeEvent adds to the lower block.
    m_labelLayoutImageHeader->move(m_labelLayoutImageHeader->x(), top.y());
    m_widgetSmallLayout->move(m_widgetSmallLayout->x(),
                              m_labelLayoutImageHeader->geometry().bottom() + 1);
    m_labelGroupedProjectorsHeader->move(top.x(), m_widgetSmallLayout->geometry().bottom() + 1);
    // Taken before the tree moves, so that the label keeps its distance of 40 below the tree's
    // top.
    const int noProjectorDistance = m_labelNoProjector->y() - m_treeWidgetProjectorList->y();
    m_treeWidgetProjectorList->move(m_treeWidgetProjectorList->x(),
                                    m_labelGroupedProjectorsHeader->geometry().bottom() + 1);
    m_labelNoProjector->move(m_labelNoProjector->x(),
                             m_treeWidgetProjectorList->y() + noProjectorDistance);
    m_pushButtonEdit->move(m_pushButtonEdit->x(),
                           m_treeWidgetProjectorList->geometry().bottom() + 1);

    // The lower block, below the Edit button, at the designed height.
    QResizeEvent event(size(), size());
    // Called directly, because Qt holds back the resize event of a hidden widget until it is
    // shown. There is no store yet, so the tree refresh inside returns at once and only the
    // placing takes effect, with a shift of 0.
    resizeEvent(&event);
}

void ProjectorSelectAreaWidget::ConnectSignals()
{
    // These four signals have slots whose names do not follow the on_<object name>_<signal>
    // pattern, so connectSlotsByName would not find them.
    connect(m_labelIP, &ClickableLabel::clicked, this,
            &ProjectorSelectAreaWidget::OnClickedIPLabel);
    connect(m_treeWidgetProjectorList, &QTreeWidgetEx::focusIn, this,
            &ProjectorSelectAreaWidget::OnTreeWidgetProjectorListFocusIn);
    connect(m_treeWidgetProjectorList, &QTreeWidgetEx::focusOut, this,
            &ProjectorSelectAreaWidget::OnTreeWidgetProjectorListFocusOut);
    connect(m_widgetSmallLayout, &MiniLayoutWidget::ProjectorClicked, this,
            &ProjectorSelectAreaWidget::OnSmallLayoutProjectorClicked);
}

void ProjectorSelectAreaWidget::SetData(CLumoraData* data)
{
    // The preview must work on the same store as the pane. Nothing is redrawn here; the new data
    // shows at the next UpdateView.
    LumoraSubWidget::SetData(data);
    m_widgetSmallLayout->SetData(data);
}

void ProjectorSelectAreaWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
    m_widgetSmallLayout->SetDesignStyle(style);
}

void ProjectorSelectAreaWidget::SetDialogs(CPaneDialogs* dialogs)
{
    // Only the pointer is kept and it is never deleted here, so the object must live as long as
    // the pane may open a dialog. Null means the shared CPaneDialogs::Default().
    m_pDialogs = dialogs;
}

int ProjectorSelectAreaWidget::f_Language() const
{
    return m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
}

// ---- First show, focus, paint ---------------------------------------------

void ProjectorSelectAreaWidget::showEvent(QShowEvent* event)
{
    try {
        // Styling waits for the first show, so the style must be set before it; later shows skip
        // this block. The flag is set after ApplyDesignStyle returns, so an exception there leaves
        // it false and the next show tries again.
        if (!m_bShown) {
            ApplyDesignStyle();
            m_bShown = true;
            setAttribute(Qt::WA_MouseTracking, true);
        }
    } LUMORA_CATCH_AND_LOG
    LumoraSubWidget::showEvent(event);
}

void ProjectorSelectAreaWidget::ApplyDesignStyle()
{
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& style = *m_pDesignStyle;
    ApplyLanguageFont();

    // The wait animation's clock, shared with the list editor.
    if (!m_bWaitClockHeld) {
        // Connected and acquired once, however often the style is applied: a second connection
        // would run OnWaitFrameChanged twice for a frame, and a second Acquire would have no
        // matching Release in the destructor.
        CWaitAnimation* clock = CWaitAnimation::Shared();
        connect(clock, &CWaitAnimation::frameChanged, this,
                &ProjectorSelectAreaWidget::OnWaitFrameChanged);
        clock->Acquire();
        m_bWaitClockHeld = true;
    }

    m_centralWidget->setStyleSheet(style[CDesignStyle::PjSelectCentralWidgetStyle]);
    m_treeWidgetProjectorList->setStyleSheet(style[CDesignStyle::PjSelectGroupTreeStyle]);
    m_labelNoProjector->setStyleSheet(style[CDesignStyle::PjSelectLabelNoProjectorStyle]);
    for (QLabel* label :
         {m_labelGroupedProjectorsHeader, m_labelLayoutImageHeader, m_labelSelectionTitle})
        label->setStyleSheet(style[CDesignStyle::PjSelectListTitleStyle]);
    m_labelSelectionArea->setStyleSheet(style[CDesignStyle::PjSelectLabelSelectAreaStyle]);
    for (QLabel* label : {m_labelNameTitle, m_labelInputTitle, m_labelIPTitle, m_labelName,
                          m_labelInput, static_cast<QLabel*>(m_labelIP)})
        label->setStyleSheet(style[CDesignStyle::SubWindowTextStyle]);
    for (CustomStylePushButton* pushButton :
         {m_pushButtonEdit, m_pushButtonPowerOn, m_pushButtonIdentification, m_pushButtonRefresh,
          m_pushButtonSave, m_pushButtonLoad, m_pushButtonAbout})
        pushButton->SetStyleSheets(style[CDesignStyle::SubWindowButtonStyle],
                                   style[CDesignStyle::SubWindowButtonPressedStyle],
                                   style[CDesignStyle::SubWindowButtonFocusedStyle],
                                   style[CDesignStyle::SubWindowButtonFloatingStyle],
                                   style[CDesignStyle::SubWindowButtonDisabledStyle]);
    const QString off = style[CDesignStyle::PjSelectSwitchOffStyle];
    // One sheet for all five states, so this button looks the same whether pressed, focused or
    // disabled.
    m_pushButtonPowerOff->SetStyleSheets(off, off, off, off, off);
    m_labelIP->setCursor(Qt::ArrowCursor);
    // The Edit button's look follows its mode.
    m_nEditMode = -1;
    f_UpdateEditMode();
}

void ProjectorSelectAreaWidget::OnTreeWidgetProjectorListFocusIn(QFocusEvent*)
{
    if (m_pDesignStyle)
        m_treeWidgetProjectorList->setStyleSheet(
            (*m_pDesignStyle)[CDesignStyle::PjSelectGroupTreeStyleFocusIn]);
}

void ProjectorSelectAreaWidget::OnTreeWidgetProjectorListFocusOut(QFocusEvent*)
{
    if (m_pDesignStyle)
        m_treeWidgetProjectorList->setStyleSheet(
            (*m_pDesignStyle)[CDesignStyle::PjSelectGroupTreeStyleFocusOut]);
}

void ProjectorSelectAreaWidget::paintEvent(QPaintEvent*)
{
    // The central widget and the controls draw the pane.
}

// ---- Layout ----------------------------------------------------------------

int ProjectorSelectAreaWidget::f_SelectionHeaderTop() const
{
    // Read from the label itself, so the label must have been moved before the tree is placed;
    // resizeEvent keeps that order.
    return m_labelSelectionTitle->y();
}

void ProjectorSelectAreaWidget::resizeEvent(QResizeEvent* event)
{
    try {
        // The height comes from the event and not from the widget, so the event made by hand in
        // f_ArrangeControls works the same way.
        const int h = event->size().height();
        m_centralWidget->setGeometry(0, 0, event->size().width(), h);

        // The lower block moves with the bottom edge; all but About sit
        // below the layout image as well.
        const int shift = h - kDesignedHeight;
        const int image = m_labelLayoutImageHeader->height() + m_widgetSmallLayout->height();
        // For a pane 843 high and a preview of 150, shift is 100 and image is 24 + 150 = 174, so
        // the selection header goes to 286 + 100 + 174 = 560. A pane lower than 743 gives a
        // negative shift and the rows move up.
        auto row = [&](int base) { return base + shift + image; };
        m_labelSelectionTitle->setGeometry(kLeft, row(kRowSelectionHeader), kWidth,
                                           kRowSelectionArea - kRowSelectionHeader);
        m_labelSelectionArea->setGeometry(kLeft, row(kRowSelectionArea), kWidth,
                                          kRowPower - 4 - kRowSelectionArea);
        m_labelNameTitle->setGeometry(kTitleLeft, row(kRowName), kTitleWidth, kRowInput - kRowName);
        m_labelName->setGeometry(kValueLeft, row(kRowName), kValueWidth, kRowInput - kRowName);
        m_labelInputTitle->setGeometry(kTitleLeft, row(kRowInput), kTitleWidth,
                                       kRowAddress - kRowInput);
        m_labelInput->setGeometry(kValueLeft, row(kRowInput), kValueWidth, kRowAddress - kRowInput);
        m_labelIPTitle->setGeometry(kTitleLeft, row(kRowAddress), kTitleWidth, 28);
        m_labelIP->setGeometry(kValueLeft, row(kRowAddress), kValueWidth, 28);
        m_pushButtonPowerOn->setGeometry(kLeft, row(kRowPower), kHalfWidth, kButtonHeight);
        m_pushButtonPowerOff->setGeometry(kRightHalf, row(kRowPower), kHalfWidth, kButtonHeight);
        m_pushButtonIdentification->setGeometry(kLeft, row(kRowIdentification), kHalfWidth,
                                                kButtonHeight);
        m_pushButtonRefresh->setGeometry(kRightHalf, row(kRowIdentification), kHalfWidth,
                                         kButtonHeight);
        // Save and Load are children of the central widget, which covers
        // the pane from (0, 0).
        m_pushButtonSave->setGeometry(kLeft, row(kRowSaveLoad), kHalfWidth, kButtonHeight);
        m_pushButtonLoad->setGeometry(kRightHalf, row(kRowSaveLoad), kHalfWidth, kButtonHeight);
        // Without the image height, because About keeps its distance to the bottom edge: 743 - 696
        // = 47 at every height.
        m_pushButtonAbout->setGeometry(kLeft, kRowAbout + shift, kWidth, kButtonHeight);

        // A resize can rebuild an outdated tree, and a rebuild emits
        // ProjectorListSelectionChanged, so receivers must expect that signal here too. The
        // placing comes last because it measures the tree against the selection header moved
        // above.
        f_RefreshTree();
        f_PlaceTreeAndEditButton();
    } LUMORA_CATCH_AND_LOG
    LumoraSubWidget::resizeEvent(event);
}

bool ProjectorSelectAreaWidget::f_IsEditMode() const
{
    if (!m_pData || !m_pData->m_Groups)
        return false;
    // One top-level group is enough: its path is not empty and has no backslash. Null entries,
    // empty paths and nested paths such as "Hall\Left" do not count.
    for (const CProjectorGroup* group : *m_pData->m_Groups) {
        if (group && !group->m_Path.isEmpty() && !group->m_Path.contains(QLatin1Char('\\')))
            return true;
    }
    return false;
}

void ProjectorSelectAreaWidget::f_PlaceTreeAndEditButton()
{
    // Edit mode (or not decided yet): the tree ends above the button's row
    // and the button sits below it, as wide as the tree. Add mode: the tree
    // reaches over that row and the button lies inside the empty tree.
    const bool edit = m_nEditMode != 0;
    const int selectionTop = f_SelectionHeaderTop();
    QRect tree = m_treeWidgetProjectorList->geometry();
    // With the selection header at 500 and the tree at 200, edit mode gives the tree 500 - 28 -
    // 200 = 272 rows, so it ends at 471 and the button fills 472 to 499. Add mode gives it 300.
    // The lower limit 0 keeps a very low pane from producing a negative height.
    tree.setHeight(qMax(0, selectionTop - (edit ? kEditHeight : 0) - tree.y()));
    m_treeWidgetProjectorList->setGeometry(tree);
    if (edit)
        m_pushButtonEdit->setGeometry(tree.x(), tree.bottom() + 1, tree.width(), kEditHeight);
    else
        m_pushButtonEdit->setGeometry(tree.x() + kAddButtonLeft, tree.y() + kAddButtonTop,
                                      tree.width() - kAddButtonNarrower, kEditHeight);
    m_labelNoProjector->setGeometry(tree.x(), tree.y() + kNoProjectorOffset, tree.width(),
                                    kNoProjectorHeight);

    const int top = m_labelLayoutImageHeader->y();
    // In add mode the button normally lies inside the tree and the tree's bottom counts; in edit
    // mode, or with a very short tree, the button reaches lower. The + 1 below turns the inclusive
    // bottom into a height, and the spare of 2 is added on both sides.
    const int bottom = qMax(tree.bottom(), m_pushButtonEdit->geometry().bottom());
    m_widgetPJFrameBorder->setGeometry(tree.x() - kFrameSpare, top - kFrameSpare,
                                       tree.width() + 2 * kFrameSpare,
                                       bottom - top + 1 + 2 * kFrameSpare);
}

void ProjectorSelectAreaWidget::f_UpdateEditMode()
{
    const int mode = f_IsEditMode() ? 1 : 0;
    // UpdateView comes through here each time; without this return it would set the same sheets
    // and text again. A caller that needs them set again first puts m_nEditMode to -1.
    if (mode == m_nEditMode)
        return;
    // Stored before the placing at the end, which reads m_nEditMode to choose between the two
    // arrangements.
    m_nEditMode = mode;
    if (mode == 1) {
        m_labelNoProjector->hide();
        if (m_pDesignStyle) {
            const CDesignStyle& style = *m_pDesignStyle;
            m_pushButtonEdit->SetStyleSheets(style[CDesignStyle::SubWindowButtonStyle],
                                             style[CDesignStyle::SubWindowButtonPressedStyle],
                                             style[CDesignStyle::SubWindowButtonFocusedStyle],
                                             style[CDesignStyle::SubWindowButtonFloatingStyle],
                                             style[CDesignStyle::SubWindowButtonDisabledStyle]);
        }
        m_pushButtonEdit->setText(tr("Edit..."));
    } else {
        m_labelNoProjector->show();
        // Without a style only the look stays as it was; the label, the text and the placing still
        // follow the mode.
        if (m_pDesignStyle) {
            const QString sheet = (*m_pDesignStyle)[CDesignStyle::PjSelectPushButtonStyle];
            m_pushButtonEdit->SetStyleSheets(sheet, sheet, sheet, sheet, sheet);
        }
        m_pushButtonEdit->setText(tr("Add Projector..."));
    }
    f_PlaceTreeAndEditButton();
}

// ---- View refresh ----------------------------------------------------------

void ProjectorSelectAreaWidget::UpdateView()
{
    try {
        if (!m_pData)
            return;
        // The tree comes first because a rebuild emits ProjectorListSelectionChanged. The steps
        // after it read the selection from the store, so they show the new one if a receiver has
        // put it there by then.
        f_RefreshTree();
        f_UpdateEditMode();
        f_UpdateLabels();
        f_UpdateButtonStates();
        UpdateSmallLayout();
    } LUMORA_CATCH_AND_LOG
}

bool ProjectorSelectAreaWidget::IsTreeCurrent() const
{
    // A change stamped in the same millisecond as the last build may have
    // come after it, so only a build later than the change counts.
    return m_pData && m_nTreeBuildTime > m_pData->m_LayoutChangeTime;
}

void ProjectorSelectAreaWidget::f_RefreshTree()
{
    if (!m_pData || !m_pData->m_Groups || !m_pData->m_ProjectorMap)
        return;
    // True updates the items in place, false rebuilds the tree. While m_bRebuilding is set the
    // tree is not cleared again, even if its build time is not yet later than the change: the
    // running rebuild is still working with its items.
    UpdateProjectorTree(m_bRebuilding || IsTreeCurrent());
}

void ProjectorSelectAreaWidget::f_SetLinkLook(bool link)
{
    // OnClickedIPLabel tests this flag, so the dashes shown for no address cannot be opened. The
    // flag and the cursor change even when there is no style.
    m_bIpLinkEnabled = link;
    if (m_pDesignStyle)
        m_labelIP->setStyleSheet((*m_pDesignStyle)[link ? CDesignStyle::StaticUrlStyle
                                                        : CDesignStyle::SubWindowTextStyle]);
    m_labelIP->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ProjectorSelectAreaWidget::f_UpdateLabels()
{
    // Has no check for a missing store; UpdateView makes it. One selected entry shows its own
    // values. None or several show a dash as name and address, and an input only if the laid-out
    // projectors share one.
    const QList<PJ_LIST_SELECTION_INFO>& selection = m_pData->m_ProjectorListSelection;
    const QString none = QStringLiteral("-");
    if (selection.size() == 1) {
        const PJ_LIST_SELECTION_INFO& entry = selection.first();
        m_labelName->setText(entry.name);
        CProjectorData* record =
            entry.kind == KindProjector ? m_pData->GetProjector(entry.id) : nullptr;
        // A selected group, or a projector whose record is gone, keeps its name but gets dashes
        // and no link.
        if (entry.kind == KindProjector && record) {
            // The input is shown only while the projector is connected; the address and its link
            // do not depend on the connection.
            m_labelInput->setText(record->m_ConnectionState == ConnectionConnected
                                      ? record->GetInputTerminalText()
                                      : none);
            m_labelIP->setText(record->GetIPAddressText());
            f_SetLinkLook(true);
        } else {
            m_labelInput->setText(none);
            m_labelIP->setText(none);
            f_SetLinkLook(false);
        }
        return;
    }
    m_labelName->setText(none);
    m_labelIP->setText(none);
    f_SetLinkLook(false);
    const QList<int>& layouted = m_pData->m_LayoutedProjectors;
    QString input = none;
    if (!layouted.isEmpty()) {
        bool same = true;
        int firstKey = 0;
        for (int i = 0; i < layouted.size() && same; ++i) {
            const CProjectorData* record = m_pData->GetProjector(layouted.at(i));
            // Packs group and number into one value to compare: group 2, number 3 gives 2 * 5 - 5
            // + 3 = 8. Different inputs give different keys as long as the number lies between 1
            // and 5. A missing record counts as 0 and so differs from any real input in that
            // range.
            const int key = record ? record->m_InputTerminalGroup.GetInt() * 5 - 5 +
                                         record->m_InputTerminalNumber.GetInt()
                                   : 0;
            if (i == 0)
                firstKey = key;
            else if (key != firstKey)
                same = false;
        }
        const CProjectorData* first = m_pData->GetProjector(layouted.first());
        // When every record is missing, all keys are 0 and count as the same, so the first record
        // must be tested as well; the dash then stays.
        if (same && first)
            input = first->GetInputTerminalText();
    }
    m_labelInput->setText(input);
}

void ProjectorSelectAreaWidget::f_UpdateButtonStates()
{
    // Like f_UpdateLabels, relies on UpdateView for the check of the store. Save and Load start
    // disabled and are allowed in one case below; the other three flags start enabled and are
    // taken away.
    const QList<PJ_LIST_SELECTION_INFO>& selection = m_pData->m_ProjectorListSelection;
    int projectors = 0;
    int groups = 0;
    for (const PJ_LIST_SELECTION_INFO& entry : selection) {
        if (entry.kind == KindProjector)
            ++projectors;
        else if (entry.kind == KindLayout)
            ++groups;
    }
    bool identify = true;
    bool powerOn = true;
    bool powerOff = true;
    bool saveLoad = false;
    if ((projectors == 0 && groups == 0) || m_pData->m_LayoutedProjectors.isEmpty()) {
        identify = powerOn = powerOff = false;
    } else if (projectors == 0) {
        // Groups only: their power can be switched, since f_PowerTargets puts a single group's
        // layout in their place, but Identification and Refresh use projector entries alone and
        // would have nothing to send.
        identify = false;
    } else if (projectors == 1 && selection.first().kind == KindProjector) {
        // One projector decides by its own state. With several projectors no branch applies: both
        // power buttons and Identification stay enabled, Save and Load disabled.
        const CProjectorData* record = m_pData->GetProjector(selection.first().id);
        const int power = record ? record->m_PowerStatus.GetInt() : 0;
        const int connection = record ? record->m_ConnectionState : ConnectionNone;
        // A status from 1 to 4 offers Power Off, any other value Power On. A missing record counts
        // as 0 and so lands in the other branch, which is why record can be used below without a
        // null test.
        if (power >= 1 && power <= 4) {
            powerOn = false;
            saveLoad = connection == ConnectionConnected && !record->m_PowerSaveStandby.GetBool();
        } else {
            powerOff = false;
        }
    }
    m_pushButtonIdentification->setEnabled(identify);
    // Refresh follows Identification, as both act on the selected projector entries only.
    m_pushButtonRefresh->setEnabled(identify);
    m_pushButtonPowerOn->setEnabled(powerOn);
    m_pushButtonPowerOff->setEnabled(powerOff);
    m_pushButtonSave->setEnabled(saveLoad);
    m_pushButtonLoad->setEnabled(saveLoad);
    // The editor stays closed while a multi-screen run is active.
    m_pushButtonEdit->setEnabled(!m_pData->m_AutoAdjustRunActive);
    m_pushButtonAbout->setEnabled(true);
}

void ProjectorSelectAreaWidget::UpdateSmallLayout()
{
    try {
        if (!m_pData)
            return;
        // The preview gets the addresses of the store's own lists and not copies, and gets them
        // before it is told to update.
        m_widgetSmallLayout->SetLists(&m_pData->m_ProjectorListSelection,
                                      &m_pData->m_LayoutedProjectors);
        m_widgetSmallLayout->UpdateView();
    } LUMORA_CATCH_AND_LOG
}

// ---- States ----------------------------------------------------------------

QString ProjectorSelectAreaWidget::GetProjectorDisplayName(CProjectorData* record)
{
    return ProjectorDisplayName(record);
}

bool ProjectorSelectAreaWidget::f_IsDisplayName(const CProjectorData* record, const QString& shown)
{
    // GetProjectorDisplayName without building the bracketed address.
    const QString name = record->m_ProjectorName.GetString();
    if (!name.isEmpty())
        return name == shown;
    const QString address = record->GetIPAddressText();
    // The size is compared first, since it settles most mismatches cheaply: an address of 8
    // characters needs a shown text of 10. midRef compares the inner part without copying it.
    return shown.size() == address.size() + 2 && shown.startsWith(QLatin1Char('(')) &&
           shown.endsWith(QLatin1Char(')')) && shown.midRef(1, address.size()) == address;
}

int ProjectorSelectAreaWidget::GetProjectorState(CProjectorData* record)
{
    // The return after the block is reached only when an exception was caught, so one record that
    // fails shows as having no values and does not stop the whole tree from being built.
    try {
        return ProjectorTreeState(m_pData, record);
    } LUMORA_CATCH_AND_LOG
    return StatePictures::StateNoValues;
}

void ProjectorSelectAreaWidget::OnWaitFrameChanged(int frameNumber)
{
    try {
        m_ItemStates.ShowWaitFrame(frameNumber);
    } LUMORA_CATCH_AND_LOG
}

// ---- The tree --------------------------------------------------------------

void ProjectorSelectAreaWidget::UpdateProjectorTree(bool update)
{
    try {
        if (!m_pData || !m_pData->m_Groups || !m_pData->m_ProjectorMap)
            return;
        if (update) {
            f_UpdateTreeItems();
        } else {
            // Set around the rebuild so that a refresh coming back in the meantime, for instance
            // from a receiver of its selection signal, updates in place. The second reset after
            // the catch keeps an exception from leaving the flag on, which would stop
            // f_RefreshTree from rebuilding again.
            m_bRebuilding = true;
            f_RebuildTree();
            m_bRebuilding = false;
        }
    } LUMORA_CATCH_AND_LOG
    m_bRebuilding = false;
}

QList<int> ProjectorSelectAreaWidget::f_SlotList(const CLumoraData* data, int groupId)
{
    QList<int> ids;
    // An unknown group or one without a layout gives an empty list, just like a layout with no
    // projectors.
    if (!data || groupId < 0)
        return ids;
    const CProjectorGroup* group = data->GetGroup(groupId);
    if (!group || !group->m_Layout)
        return ids;
    // Keeps the slot order but drops empty places: slots 4, empty, 7 give 4, 7. An index into the
    // result is therefore not a slot number.
    for (int id : group->m_Layout->m_ProjectorIds) {
        if (id != CGroupLayout::EmptyPlace)
            ids << id;
    }
    return ids;
}

void ProjectorSelectAreaWidget::f_RebuildTree()
{
    QTreeWidgetEx* tree = m_treeWidgetProjectorList;
    // Taken at the start, so a layout change that arrives while the tree is being built is not
    // older than the build and leads to another rebuild.
    m_nTreeBuildTime = f_GetMsecTick();

    // The selection by path, with the id that tells two items of one path
    // apart.
    QMap<QString, QString> remembered;
    for (QTreeWidgetItem* item : tree->selectedItems())
        remembered.insert(Text(item, ColumnPath), Text(item, ColumnId));

    // Clearing the tree and selecting items again both change the selection. Blocked, they cause
    // no signals, and receivers never see the empty selection in between; they get one
    // notification at the end.
    m_bSelectionSignalBlocked = true;
    // These lists hold bare pointers to items that tree->clear() deletes, so they are emptied
    // before it.
    m_ItemStates.Clear();
    m_ProjectorItems.clear();
    m_ProjectorIds.clear();
    m_ProjectorStates.clear();
    m_ProjectorNames.clear();
    m_GroupItems.clear();
    tree->clear();

    // Group and projector items, attached under their groups.
    const CProjectorTreeItems built = BuildProjectorTreeItems(
        m_pData, [](CProjectorData* record) { return GetProjectorDisplayName(record); },
        [this](CProjectorData* record) { return GetProjectorState(record); },
        [this](QTreeWidgetItem* item, int state) { m_ItemStates.SetItemState(item, state); });
    // The builder hands out base class pointers and static_cast does not check, so it must create
    // every item as a TreeWidgetItem.
    QVector<TreeWidgetItem*> work;
    work.reserve(built.work.size());
    for (QTreeWidgetItem* item : built.work)
        work << static_cast<TreeWidgetItem*>(item);
    QHash<TreeWidgetItem*, int> stateOf;
    for (auto it = built.stateOf.cbegin(); it != built.stateOf.cend(); ++it)
        stateOf.insert(static_cast<TreeWidgetItem*>(it.key()), it.value());
    const QList<QTreeWidgetItem*>& topLevel = built.topLevel;
    // From here the tree owns these items and everything below them; items under none of them
    // still belong to this method.
    tree->addTopLevelItems(topLevel);

    // Items that did not reach the tree are never shown: free them.
    QList<TreeWidgetItem*> detachedRoots;
    for (TreeWidgetItem* item : qAsConst(work)) {
        if (item->treeWidget() == tree) {
            if (stateOf.contains(item)) {
                // The four projector lists grow together: index i means the same projector in all
                // of them, and f_UpdateTreeItems depends on that. The entry in stateOf is what
                // marks an item as a projector; the rest are groups.
                m_ProjectorItems << item;
                m_ProjectorIds << item->text(ColumnId).toInt();
                m_ProjectorStates << stateOf.value(item);
                m_ProjectorNames << item->text(ColumnName);
            } else
                m_GroupItems << item;
        } else if (!item->parent()) {
            // Only items without a parent are collected. Deleting an item deletes its children
            // too, so listing a child as well would free it twice.
            detachedRoots << item;
        }
    }
    // The waiting set may hold items that were left out.
    m_ItemStates.Clear();
    for (TreeWidgetItem* item : qAsConst(m_ProjectorItems)) {
        if (StatePictures::IsWaitingState(stateOf.value(item)))
            m_ItemStates.Insert(item);
    }
    // Must stay behind the refill of the waiting set, which may have pointed at these items until
    // it was cleared above.
    qDeleteAll(detachedRoots);

    tree->expandAll();
    tree->sortItems(ColumnName, Qt::AscendingOrder);

    // Restore the selection: a group by its path, a projector by path and
    // id (a projector moved to another group loses its selection).
    if (!remembered.isEmpty()) {
        // A list for each path, because two projectors of the same name in one group share their
        // path. The hash also saves a walk over all items for each remembered entry.
        QHash<QString, QVector<TreeWidgetItem*>> byPath;
        for (TreeWidgetItem* item : qAsConst(m_GroupItems))
            byPath[item->text(ColumnPath)] << item;
        for (TreeWidgetItem* item : qAsConst(m_ProjectorItems))
            byPath[item->text(ColumnPath)] << item;
        for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
            const auto found = byPath.constFind(it.key());
            if (found == byPath.cend())
                continue;
            for (TreeWidgetItem* item : found.value()) {
                // A group needs only its path, so it is found again even under a new id. A
                // projector must also have the remembered id.
                if (!item->IsProjectorItem() || item->text(ColumnId) == it.value())
                    item->setSelected(true);
            }
        }
    }

    // Lifted before the call, since NotifySelectionChanged does nothing while the block is on. It
    // reports even when the selection is the same as before the rebuild.
    m_bSelectionSignalBlocked = false;
    NotifySelectionChanged();
}

void ProjectorSelectAreaWidget::f_UpdateTreeItems()
{
    // An in-place update counts as a build too, so IsTreeCurrent measures from the last time the
    // items were matched with the store.
    m_nTreeBuildTime = f_GetMsecTick();
    bool renamed = false;
    bool selectedRenamed = false;

    auto rename = [&](TreeWidgetItem* item, const QString& name) {
        // An empty name never replaces a shown one.
        if (name.isEmpty() || name == item->text(ColumnName))
            return;
        item->setText(ColumnName, name);
        const QString path = item->text(ColumnPath);
        // Only the last part of the path is the item's own name: "Hall\Left" renamed to "Right"
        // becomes "Hall\Right", and a path without a backslash becomes the new name.
        const int cut = path.lastIndexOf(QLatin1Char('\\'));
        item->setText(ColumnPath, cut < 0 ? name : path.left(cut + 1) + name);
        renamed = true;
        // Receivers hold copies of the selected entries' names and paths, so a renamed selected
        // item has to be reported although the selection itself did not change.
        if (item->isSelected())
            selectedRenamed = true;
    };

    if (!m_GroupItems.isEmpty()) {
        QHash<int, const CProjectorGroup*> groups;
        for (const CProjectorGroup* group : qAsConst(*m_pData->m_Groups)) {
            // When two groups have the same id the first one counts; null entries are skipped.
            if (group && !groups.contains(group->m_Id))
                groups.insert(group->m_Id, group);
        }
        for (TreeWidgetItem* item : qAsConst(m_GroupItems)) {
            // value() gives a null pointer for an id that is not in the hash, so the item of a
            // vanished group keeps its text until the next rebuild.
            const CProjectorGroup* group = groups.value(item->text(ColumnId).toInt());
            if (group)
                rename(item, group->GetGroupName());
        }
    }

    // The ids, states and names of the projector items are kept beside
    // them, so that an update with nothing changed reads no item.
    for (int i = 0; i < m_ProjectorItems.size(); ++i) {
        TreeWidgetItem* item = m_ProjectorItems.at(i);
        CProjectorData* record = m_pData->GetProjector(m_ProjectorIds.at(i));
        if (!record)
            continue; // keeps name, icon and tool tip until the next rebuild
        if (!f_IsDisplayName(record, m_ProjectorNames.at(i))) {
            const QString name = GetProjectorDisplayName(record);
            rename(item, name);
            // Kept in step with rename, which ignores an empty name: the cached name stays equal
            // to the text the item shows.
            if (!name.isEmpty())
                m_ProjectorNames[i] = name;
        }
        const int state = GetProjectorState(record);
        // Only a changed state reaches the item, so its picture is not set again at every update.
        if (state != m_ProjectorStates.at(i)) {
            m_ProjectorStates[i] = state;
            m_ItemStates.SetItemState(item, state);
        }
    }

    // Sorted once after all renames. The item lists hold pointers and not row numbers, so moving
    // rows leaves them valid.
    if (renamed)
        m_treeWidgetProjectorList->sortItems(ColumnName, Qt::AscendingOrder);
    if (selectedRenamed)
        NotifySelectionChanged();
}

void ProjectorSelectAreaWidget::on_treeWidgetProjectorList_itemSelectionChanged()
{
    NotifySelectionChanged();
}

void ProjectorSelectAreaWidget::NotifySelectionChanged()
{
    try {
        // The tree's signal arrives here as well, so this one test silences both the tree and
        // direct calls while a method changes several items.
        if (m_bSelectionSignalBlocked)
            return;
        QList<PJ_LIST_SELECTION_INFO> selection;
        bool notOneLayout = false;
        bool haveCandidate = false;
        int candidate = -1;
        for (QTreeWidgetItem* item : m_treeWidgetProjectorList->selectedItems()) {
            PJ_LIST_SELECTION_INFO entry;
            entry.listIndex = item->text(ColumnNumber).toInt();
            entry.name = item->text(ColumnName);
            entry.path = item->text(ColumnPath);
            entry.kind = item->text(ColumnKind).toInt();
            entry.id = item->text(ColumnId).toInt();
            entry.groupId = item->text(ColumnGroupId).toInt();
            selection << entry;
            // Once it is clear that there is no common layout the search stops, but the loop goes
            // on, because the list of entries must be complete.
            if (notOneLayout)
                continue;
            if (entry.kind != KindProjector) {
                notOneLayout = true;
                continue;
            }
            const QTreeWidgetItem* parent = item->parent();
            // A projector that is not directly under a layout group is passed over and does not
            // spoil the layout found for the others. If all are like that, the laid-out list stays
            // empty.
            if (!parent || parent->text(ColumnKind) != KindText(KindLayout))
                continue;
            const int groupId = parent->text(ColumnId).toInt();
            if (!haveCandidate) {
                haveCandidate = true;
                candidate = groupId;
            } else if (groupId != candidate) {
                notOneLayout = true;
            }
        }
        QList<int> layouted;
        // Two projectors of group 3 give all projectors in the slots of group 3, not just the two.
        // Projectors of groups 3 and 4, or a group together with one of its projectors, give an
        // empty list. One layout group alone gives its own slots.
        if (notOneLayout) {
            if (selection.size() == 1 && selection.first().kind == KindLayout)
                layouted = f_SlotList(m_pData, selection.first().id);
        } else if (haveCandidate && candidate >= 0) {
            layouted = f_SlotList(m_pData, candidate);
        }
        // The pane does not write the selection into the store here; the labels and buttons change
        // only after a receiver has stored it and the view is updated.
        emit ProjectorListSelectionChanged(selection, layouted);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::OnSmallLayoutProjectorClicked(int layoutNum, bool isCtrlPressed)
{
    try {
        // Tiles count from 1, while the slot list below counts from 0.
        if (!m_pData || layoutNum < 1 || layoutNum > MiniLayoutWidget::TileCount)
            return;
        // A copy, because the notifications further down may lead a receiver to replace the
        // store's list while this method still uses it.
        const QList<PJ_LIST_SELECTION_INFO> selection = m_pData->m_ProjectorListSelection;
        if (selection.isEmpty() || m_pData->m_LayoutedProjectors.size() < layoutNum)
            return;
        // The tile shows position layoutNum - 1 of the shown layout's slot
        // list; the stored laid-out list may be in another order (the list
        // editor keeps it in id order).
        const CGroupLayout* layout =
            FindGroupLayout(m_pData, CurrentLayoutGroupId(&m_pData->m_ProjectorListSelection));
        if (!layout || layout->m_ProjectorIds.size() < layoutNum)
            return;
        const int projectorId = layout->m_ProjectorIds.at(layoutNum - 1);
        // A click on an empty place, or on a slot whose projector no longer exists, changes
        // nothing.
        if (projectorId == CGroupLayout::EmptyPlace || !m_pData->GetProjector(projectorId))
            return;
        const PJ_LIST_SELECTION_INFO& first = selection.first();
        // The path of the group whose layout is shown: for a selected projector "Hall\Left" it is
        // "Hall", for a selected group its own path.
        const QString groupPath = first.kind == KindProjector
                                      ? first.path.left(first.path.lastIndexOf(QLatin1Char('\\')))
                                      : first.path;

        QTreeWidgetItem* groupItem = nullptr;
        QTreeWidgetItem* target = nullptr;
        const QString groupIdText = QString::number(first.groupId);
        const QString projectorIdText = QString::number(projectorId);
        // The iterator visits a parent before its children, so the projector's group has already
        // been passed when the target is found and the loop can stop there. The ids are compared
        // as text because the columns hold text.
        for (QTreeWidgetItemIterator it(m_treeWidgetProjectorList); *it; ++it) {
            QTreeWidgetItem* item = *it;
            if (item->text(ColumnPath) == groupPath) {
                if (!groupItem)
                    groupItem = item;
                continue;
            }
            if (item->text(ColumnKind) == KindText(KindProjector) &&
                item->text(ColumnGroupId) == groupIdText &&
                item->text(ColumnId) == projectorIdText) {
                target = item;
                break;
            }
        }
        if (!target)
            return;

        // Two selection changes reported as one. Without the block receivers would first see group
        // and projector selected together, which gives an empty laid-out list. The focus inside
        // the preview is read before the notification and handed back after it. Either item may be
        // null.
        auto swap = [&](QTreeWidgetItem* select, QTreeWidgetItem* deselect) {
            QWidget* focus = m_widgetSmallLayout->GetFocusWidget();
            m_bSelectionSignalBlocked = true;
            if (select)
                select->setSelected(true);
            if (deselect)
                deselect->setSelected(false);
            m_bSelectionSignalBlocked = false;
            NotifySelectionChanged();
            m_widgetSmallLayout->RestoreFocus(focus);
        };

        if (!isCtrlPressed) {
            // A plain click leaves just the clicked projector selected; if that is already so, no
            // signal is sent.
            if (selection.size() == 1 && target->isSelected())
                return;
            m_treeWidgetProjectorList->setCurrentItem(target, 0,
                                                      QItemSelectionModel::ClearAndSelect);
            return;
        }
        if (target->isSelected()) {
            // With Ctrl the last selected projector gives way to its group, so the selection does
            // not become empty and the same layout stays in view. With others still selected it is
            // simply taken out.
            if (selection.size() == 1)
                swap(groupItem, target);
            else
                target->setSelected(false);
            return;
        }
        QTreeWidgetItem* parent = target->parent();
        // A selected group and a projector do not go together, as NotifySelectionChanged finds no
        // common layout for them, so the projector takes the group's place. Otherwise it joins the
        // projectors already selected.
        if (parent && parent->isSelected())
            swap(target, parent);
        else
            target->setSelected(true);
    } LUMORA_CATCH_AND_LOG
}

// ---- Address link ----------------------------------------------------------

void ProjectorSelectAreaWidget::OnClickedIPLabel(ClickableLabel*, QMouseEvent*)
{
    try {
        if (!m_bIpLinkEnabled)
            return;
        // The text may come from an imported list: only a plain IPv4
        // address or host name becomes the host of an http URL.
        const QString host = m_labelIP->text().trimmed();
        if (!IsOpenableHost(host))
            return;
        // Put together from its parts and not parsed from one string, so the text can only ever
        // become the host.
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(host, QUrl::TolerantMode);
        url.setPath(QStringLiteral("/"));
        if (url.isValid() && !url.host().isEmpty())
            QDesktopServices::openUrl(url);
    } LUMORA_CATCH_AND_LOG
}

// ---- Buttons ---------------------------------------------------------------

QList<int> ProjectorSelectAreaWidget::f_PowerTargets(bool* groupStandsIn) const
{
    QList<int> ids;
    if (groupStandsIn)
        *groupStandsIn = false;
    if (!m_pData)
        return ids;
    QList<int> groupIds;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind == KindProjector)
            ids << entry.id;
        else if (entry.kind == KindLayout)
            groupIds << entry.id;
    }
    // Selected projectors win: as soon as there is one, groups in the same selection are ignored.
    if (!ids.isEmpty())
        return ids;
    // The group stands in with its layout; several groups give nothing.
    if (groupIds.size() == 1 && groupIds.first() >= 0) {
        if (groupStandsIn)
            *groupStandsIn = true;
        return f_SlotList(m_pData, groupIds.first());
    }
    return ids;
}

static CPaneDialogs& ProjectorSelectAreaWidget_Dialogs(CPaneDialogs* dialogs)
{
    return dialogs ? *dialogs : CPaneDialogs::Default();
}

void ProjectorSelectAreaWidget::on_pushButtonPowerOn_clicked()
{
    try {
        if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
            return;
        // Fixed before the dialogs run, so a selection changed during the waits does not alter
        // which projectors are switched on.
        const QList<int> targets = f_PowerTargets(nullptr);
        if (targets.isEmpty())
            return;
        CPaneDialogs& dialogs = ProjectorSelectAreaWidget_Dialogs(m_pDialogs);
        // Turns null when the pane is deleted, which can happen inside a dialog's event loop or in
        // a receiver. After each of these calls it is tested before any member is touched.
        const QPointer<ProjectorSelectAreaWidget> self(this);
        if (targets.size() > 1) {
            // The dialog works on a copy, so cancelling keeps the last accepted delay for the next
            // time.
            int delay = m_nPowerOnDelay;
            const int answer = dialogs.AskPowerOnDelay(this, f_Language(), m_pDesignStyle, &delay);
            if (!self || answer != QMessageBox::Ok)
                return;
            m_nPowerOnDelay = delay;
        }
        // One request per projector with a wait between two, none after the last: three targets
        // and a delay of 5 give on, wait 5, on, wait 5, on. A delay of 0 sends them without a
        // wait. Any answer but Ok ends the run, and projectors already requested are not taken
        // back.
        for (int i = 0; i < targets.size(); ++i) {
            // The handler takes the list over.
            emit PJSetPowerRequest(new QList<int>{targets.at(i)}, 1);
            if (!self)
                return;
            if (i + 1 < targets.size() && m_nPowerOnDelay != 0) {
                const int answer =
                    dialogs.WaitPowerOn(this, f_Language(), m_pDesignStyle, m_nPowerOnDelay);
                if (!self || answer != QMessageBox::Ok)
                    return;
            }
        }
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::on_pushButtonPowerOff_clicked()
{
    try {
        if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
            return;
        CMessageRequest request;
        request.parent = this;
        request.language = f_Language();
        request.style = m_pDesignStyle;
        QString message = tr("Turn off the power of the following projectors.\nIs it OK?");
        for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection)
            message += QLatin1Char('\n') + entry.name;
        request.message = message;
        request.title = tr("Lumora");
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel is the default, so confirming by reflex with the Enter key does not switch the
        // projectors off.
        request.defaultButton = QMessageBox::Cancel;
        request.icon = QMessageBox::Question;
        const QPointer<ProjectorSelectAreaWidget> self(this);
        const int answer = f_PromptMessage(request);
        if (!self || answer != QMessageBox::Ok)
            return;

        const QList<int> targets = f_PowerTargets(nullptr);
        if (targets.isEmpty())
            return;
        for (int id : targets) {
            // This list lies on the stack and is passed by address, so a receiver must be finished
            // with it when the emit returns. The power request below differs: its list is on the
            // heap and goes over to the handler.
            QList<int> list{id};
            emit PJSetMarkerModeRequest(&list, 0);
            if (!self)
                return;
            // The stored marker mode is set along with the request, so the store does not show a
            // marker on a projector that is about to go off.
            if (CProjectorData* record = m_pData->GetProjector(id))
                record->m_MarkerMode.SetInt(0);
        }
        // The tool hears of it before the projectors go off.
        PostPowerOffNotice();
        // One request for all targets; switching off needs no delay between projectors.
        emit PJSetPowerRequest(new QList<int>(targets), 0);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::PostPowerOffNotice()
{
    if (!m_pData)
        return;
    // internalWinId gives 0 when the window has no native handle yet, while winId would create one
    // just for this message.
    const quintptr sender = window() ? quintptr(window()->internalWinId()) : 0;
    platform::winmsg::PostNamed(m_pData->m_CorrectionToolWindow, "WRP4_PowerOff", 0, 0, sender,
                                m_pData->m_CorrectionToolSecret);
}

void ProjectorSelectAreaWidget::on_pushButtonRefresh_clicked()
{
    try {
        if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
            return;
        // Projector entries only; a selected group adds nothing, and with no projector selected no
        // request is sent. The list is local, so receivers must not keep its address.
        QList<int> ids;
        for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
            if (entry.kind == KindProjector)
                ids << entry.id;
        }
        if (!ids.isEmpty())
            emit RefreshRequest(&ids);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::on_pushButtonIdentification_clicked()
{
    try {
        if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty())
            return;
        // The same rules as for Refresh: projector entries only, and a list that is valid just for
        // the length of the emit.
        QList<int> ids;
        for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
            if (entry.kind == KindProjector)
                ids << entry.id;
        }
        if (!ids.isEmpty())
            emit IdentificationRequest(&ids);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::on_pushButtonEdit_clicked()
{
    // One signal for both looks of the button, "Edit..." and "Add Projector...".
    emit OpenProjectorListEditRequest();
}

void ProjectorSelectAreaWidget::on_pushButtonSave_clicked()
{
    try {
        CLumoraData* data = Data();
        if (!data)
            return;
        // The first selected projector gives its name to the proposed file; without one the name
        // stays empty.
        QString name;
        for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(data->m_ProjectorListSelection)) {
            if (entry.kind == KindProjector) {
                name = entry.name;
                break;
            }
        }
        CFileRequest request;
        request.parent = this;
        request.caption = tr("Save");
        request.path = ProposedAdjustmentFileName(AdjustmentDataFolder(), name);
        request.filter = tr("Data files(*.dat)");
        request.options = QFileDialog::DontUseCustomDirectoryIcons;
        const QString path = f_PromptSaveFileName(request);
        if (path.isEmpty())
            return;
        // Remembered for Load, whose dialog then starts at this file. The file itself is not
        // written here; that is left to whoever receives SaveRequest.
        m_AdjustmentFilePath = path;
        emit SaveRequest(path);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::on_pushButtonLoad_clicked()
{
    try {
        CLumoraData* data = Data();
        if (!data)
            return;
        CFileRequest request;
        request.parent = this;
        request.caption = tr("Load");
        request.path =
            m_AdjustmentFilePath.isEmpty() ? AdjustmentDataFolder() : m_AdjustmentFilePath;
        request.filter = tr("Data files(*.dat)");
        request.selectedFilter = request.filter;
        request.options = QFileDialog::DontUseCustomDirectoryIcons;
        const QString path = f_PromptOpenFileName(request);
        if (path.isEmpty())
            return;
        // Stored before the file is read, so the next dialog starts here even if this file turns
        // out to be unusable.
        m_AdjustmentFilePath = path;

        // The targets: the selection's projector entries, in order; the
        // first one's record gives the model and the grid size.
        QList<int> targets;
        for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(data->m_ProjectorListSelection)) {
            if (entry.kind == KindProjector)
                targets << entry.id;
        }
        QString model;
        int columns = -1;
        int rows = -1;
        // Without a target or its record the model stays empty and the grid size -1, and the
        // reader has to judge the file with those values.
        if (const CProjectorData* first =
                targets.isEmpty() ? nullptr : data->GetProjector(targets.first())) {
            // Three codes as hexadecimal numbers of at least two digits, in capitals and without
            // separators: 10, 1 and 255 give "0A01FF".
            for (const CVariantParameter* code :
                 {&first->m_ModelCode1, &first->m_ModelCode2, &first->m_ModelCode3})
                model += QString::number(code->GetInt(), 16)
                             .rightJustified(2, QLatin1Char('0'))
                             .toUpper();
            columns = first->m_UniformityColumns.GetInt();
            rows = first->m_UniformityRows.GetInt();
        }

        QList<CAdjustmentRequest> requests;
        const EAdjustmentLoadResult result =
            ReadAdjustmentDataFile(path, model, columns, rows, &requests);
        // The whole file is judged before anything is sent, so a refused file leaves the
        // projectors as they are instead of half adjusted. A result with no message of its own
        // gets the one about an invalid value.
        if (result != AdjustmentLoadOk) {
            CMessageRequest message;
            message.parent = this;
            message.title = tr("Lumora");
            message.language = data->m_LanguageInfo.m_nLanguage;
            message.style = DesignStyle();
            message.icon = QMessageBox::Information;
            if (result == AdjustmentLoadMissingFile)
                message.message = tr("Failed loading the file.");
            else if (result == AdjustmentLoadOtherModel)
                message.message = tr("The selected file is not data for the connected projector.");
            else
                message.message =
                    tr("An invalid value is written in the parameter inside the file.");
            f_PromptMessage(message);
            return;
        }
        EmitAdjustmentRequests(&targets, requests);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorSelectAreaWidget::EmitAdjustmentRequests(QList<int>* targets,
                                                       const QList<CAdjustmentRequest>& requests)
{
    using R = CAdjustmentRequest;
    // Sent in the order the reader returned them. All signals get the same target list, so a
    // receiver that changed it would change the targets of the requests that follow.
    for (const CAdjustmentRequest& r : requests) {
        const QList<int>& a = r.args;
        // The kind fixes how many arguments there must be, for example six for UniformityParam and
        // four for GammaToneValue; the indexing relies on the reader for that. There is no default
        // case, so a new kind sends nothing until it gets a case here.
        switch (r.kind) {
        case R::LightMode: emit PJSetLightModeRequest(targets, a[0]); break;
        case R::GainLightAdjust: emit PJSetGainLightAdjustRequest(targets, a[0], false); break;
        case R::GainPreset: emit PJSetGainPresetRequest(targets, a[0]); break;
        case R::GainGammaCorrection: emit PJSetGainGammaCorrectionRequest(targets, a[0]); break;
        case R::GainGammaSettings: emit PJSetGainGammaSettingsRequest(targets, a[0], false); break;
        case R::GainContrast: emit PJSetGainContrastRequest(targets, a[0], false); break;
        case R::GainBrightness: emit PJSetGainBrightnessRequest(targets, a[0], false); break;
        case R::GainRefWhiteBalance:
            emit PJSetGainRefWhiteBalAdjustRequest(targets, a[0], a[1], false);
            break;
        case R::UniformityMode: emit PJSetUniformityModeRequest(targets, a[0]); break;
        case R::UniformityParam: {
            // The signal takes a pointer to a list that can be changed, and r is const, so it gets
            // a copy that lives until the emit returns.
            QList<int> values = r.values;
            emit PJSetUniformityParamRequest(targets, a[0], a[1], a[2], a[3], a[4], a[5], &values);
            break;
        }
        case R::EdgeBlendingMode: emit PJSetEdgeBlendingModeRequest(targets, a[0]); break;
        case R::EdgeBlendingMarker: emit PJSetEdgeBlendingMarkerRequest(targets, a[0]); break;
        case R::EdgeBlendingControl:
            emit PJSetEdgeBlendingControlRequest(targets, a[0], a[1]);
            break;
        case R::EdgeBlendingRange: emit PJSetEdgeBlendingRangeRequest(targets, a[0], a[1]); break;
        case R::EdgeBlendingPosition:
            emit PJSetEdgeBlendingPositionRequest(targets, a[0], a[1]);
            break;
        case R::EdgeBlendingBlackLevel:
            emit PJSetEdgeBlendingBlackLevelRequest(targets, a[0], a[1], a[2]);
            break;
        case R::EdgeBlendingBlendCurve:
            emit PJSetEdgeBlendingBlendCurveRequest(targets, a[0]);
            break;
        case R::GammaToneMode: emit PJSetGammaToneModeRequest(targets, a[0]); break;
        case R::GammaToneValue:
            emit PJSetGammaToneValueRequest(targets, a[0], a[1], a[2], a[3]);
            break;
        }
    }
}

void ProjectorSelectAreaWidget::on_pushButtonAbout_clicked()
{
    ShowAboutDialog();
}

void ProjectorSelectAreaWidget::ShowAboutDialog()
{
    try {
        // The store outlives the pane, which the modal loop might see go.
        CLumoraData* data = m_pData;
        if (data)
            data->m_ModalDialogOpen = true;
        ProjectorSelectAreaWidget_Dialogs(m_pDialogs).ShowAbout(this, data, m_pDesignStyle);
        // Cleared through the local pointer: after the dialog returns no member is read, since the
        // pane may be gone by then.
        if (data)
            data->m_ModalDialogOpen = false;
    } LUMORA_CATCH_AND_LOG
}
