/*
 * Turns the selected projectors into a grid of terminal cells, and a pick in that grid into one
 * input request. UpdateView merges the terminal tables of the connected projectors by code, sorts
 * the codes into categories through the name table and writes each cell's code and name through
 * SetTerminal. Between refreshes the cells hold what is shown; the page keeps no terminal list of
 * its own. OnClick runs the other way, from a cell's code to the ids of the selection. Styling
 * happens once, at the first show or earlier, and it overwrites the pictures, so they are put back
 * after it.
 */
#include "pages/InputTabWidget.h"

#include "base/ConnectionState.h"
#include "base/ExceptionLog.h"
#include "model/CodeNameMap.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/InputTerminalWidget.h"
#include "platform/winmsg/WinMsg.h"
#include "store/LumoraData.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"

#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

// The connector pictures are resources of this static library; a program
// or test that links it finds them only once they are registered.
static void InitPageResources()
{
    // The macro declares an external function by name, so this wrapper has to stay at global
    // scope; inside a namespace the declaration would not match the generated function.
    Q_INIT_RESOURCE(input_pictures);
}

namespace {

struct BaseName
{
    // Used directly as an index into m_NameTable, so it must stay below kCategories.
    int category;
    const char* name;
    // Position of the picture in kPictureFiles.
    int picture;
};

// The terminal names the page knows, by category (each category starts a
// row of the grid) with their connector pictures. Every name also stands
// with the suffixes 1 to 4 (HDMI1 ... HDMI4).
const BaseName kBaseNames[] = {
    {0, QT_TRANSLATE_NOOP("InputTabWidget", "HDMI"), 0},
    {0, QT_TRANSLATE_NOOP("InputTabWidget", "DisplayPort"), 1},
    {0, QT_TRANSLATE_NOOP("InputTabWidget", "DVI"), 2},
    {0, QT_TRANSLATE_NOOP("InputTabWidget", "DVI-D"), 2},
    {1, QT_TRANSLATE_NOOP("InputTabWidget", "COMPUTER"), 3},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "VIDEO"), 4},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "S-VIDEO"), 5},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "SDI"), 6},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "BNC"), 6},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "BNC(CV)"), 6},
    {2, QT_TRANSLATE_NOOP("InputTabWidget", "BNC(Y/C)"), 6},
    {3, QT_TRANSLATE_NOOP("InputTabWidget", "USB-A"), 7},
    {3, QT_TRANSLATE_NOOP("InputTabWidget", "USB-B"), 8},
    {3, QT_TRANSLATE_NOOP("InputTabWidget", "APPS"), 9},
    {3, QT_TRANSLATE_NOOP("InputTabWidget", "LAN"), 10},
    {3, QT_TRANSLATE_NOOP("InputTabWidget", "HDBaseT"), 10},
    {4, QT_TRANSLATE_NOOP("InputTabWidget", "SLOT"), 11},
};

// The order is fixed by the picture numbers in kBaseNames: moving a file here changes the picture
// of every name that uses its position.
const char* const kPictureFiles[] = {
    "con_hdmi_off.png",  "con_displayport_off.png", "con_digital_off.png", "con_dsub15_off.png",
    "con_video_off.png", "con_s-video_off.png",     "con_bnc_off.png",     "con_usb_a_off.png",
    "con_usb_b_off.png", "con_apps_off.png",        "con_rj45_off.png",    "con_slot_off.png",
};
constexpr int kPictureCount = int(sizeof(kPictureFiles) / sizeof(kPictureFiles[0]));

const char kBlankPictureStyle[] = "background:transparent; border-style:none;";

// "(" + the code as at least two upper-case hex digits + ")".
QString CodeSuffix(int code)
{
    // The width of 2 is a minimum: code 5 gives "(05)", 27 gives "(1B)" and 300 gives "(12C)".
    return QLatin1Char('(') + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper() +
           QLatin1Char(')');
}

bool LessByTerminalCode(const CCodeNameEntry* a, const CCodeNameEntry* b)
{
    return a->m_nCode < b->m_nCode;
}

} // namespace

InputTabWidget::InputTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        // The order matters: the cells must exist before they can be connected or blanked, and the
        // pictures must be registered before a style sheet asks for one.
        InitPageResources();
        BuildNameTable();
        SetupForm();
        ConnectTerminals();
        // No terminal until the first refresh: the cells start blank.
        BlankAll();
    } LUMORA_CATCH_LOG_RETHROW
}

InputTabWidget::~InputTabWidget() = default;

// Fills one map per category. The keys are the translated names as they stand when the page is
// built, and the lookups compare whole strings with them.
void InputTabWidget::BuildNameTable()
{
    m_NameTable.clear();
    for (int i = 0; i < kCategories; ++i)
        m_NameTable.append(QMap<QString, int>());
    // One base name makes five keys with the same picture: "HDMI" adds HDMI and HDMI1 to HDMI4.
    // HDMI5 would be in no category.
    for (const BaseName& base : kBaseNames) {
        const QString name = tr(base.name);
        QMap<QString, int>& category = m_NameTable[base.category];
        category.insert(name, base.picture);
        for (int suffix = 1; suffix <= 4; ++suffix)
            category.insert(name + QString::number(suffix), base.picture);
    }
}

void InputTabWidget::SetupForm()
{
    setObjectName(QStringLiteral("InputTabWidget"));
    resize(982, 702);
    m_CentralWidget = new QWidget(this);
    m_CentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_CentralWidget->setGeometry(0, 0, 982, 702);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* cell = new InputTerminalWidget(m_CentralWidget);
            cell->setObjectName(QStringLiteral("widgetTerminal_%1_%2").arg(row).arg(column));
            // Cells step by 178 x 70 but measure 180 x 72, so neighbours overlap by 2 pixels. The
            // last cell starts at 720, 574 and ends at 900, 646, inside the 982 x 702 page.
            cell->setGeometry(8 + 178 * column, 14 + 70 * row, 180, 72);
            cell->setFocusPolicy(Qt::StrongFocus);
            m_Terminals.append(cell);
        }
    }
    // Tab walks the grid row by row, in the same order as the cell index. Blank cells drop out
    // because SetTerminal hides them and takes their focus policy away.
    for (int i = 1; i < m_Terminals.size(); ++i)
        setTabOrder(m_Terminals.at(i - 1), m_Terminals.at(i));
}

void InputTabWidget::ConnectTerminals()
{
    for (InputTerminalWidget* cell : qAsConst(m_Terminals))
        connect(cell, &InputTerminalWidget::clickedTerminal, this, &InputTabWidget::OnClick);
}

InputTerminalWidget* InputTabWidget::Terminal(int index) const
{
    // The null result is what lets UpdateView count past the last cell: SetTerminal then does
    // nothing.
    return index >= 0 && index < m_Terminals.size() ? m_Terminals.at(index) : nullptr;
}

int InputTabWidget::PictureIndexOf(const QString& name) const
{
    for (const QMap<QString, int>& category : m_NameTable) {
        const auto it = category.constFind(name);
        if (it != category.constEnd())
            return it.value();
    }
    return -1;
}

int InputTabWidget::CategoryOf(const QString& name) const
{
    for (int i = 0; i < m_NameTable.size(); ++i) {
        if (m_NameTable.at(i).contains(name))
            return i;
    }
    return -1;
}

QString InputTabWidget::PictureFile(int pictureIndex)
{
    if (pictureIndex < 0 || pictureIndex >= kPictureCount)
        return QString();
    return QStringLiteral(":/picture/") + QLatin1String(kPictureFiles[pictureIndex]);
}

QString InputTabWidget::PictureStyle(int pictureIndex)
{
    if (pictureIndex < 0 || pictureIndex >= kPictureCount)
        return QLatin1String(kBlankPictureStyle);
    return QStringLiteral("background:transparent; border-style:none; image:url(%1);")
        .arg(PictureFile(pictureIndex));
}

// Takes the entries of kind 0 without looking at their records, so projectors that are not
// connected are included. Without a store the list is empty and OnClick sends nothing.
QList<int> InputTabWidget::TargetIds() const
{
    QList<int> ids;
    if (!m_pData)
        return ids;
    for (const PJ_LIST_SELECTION_INFO& entry : qAsConst(m_pData->m_ProjectorListSelection)) {
        if (entry.kind == 0)
            ids.append(entry.id);
    }
    return ids;
}

void InputTabWidget::UpdateView()
{
    // The laid-out list only decides here whether anything is shown; the terminals come from the
    // selection.
    if (!m_pData || m_pData->m_LayoutedProjectors.isEmpty()) {
        BlankAll();
        return;
    }

    // -1 nothing seen yet, -2 the projectors disagree or one is not
    // connected: no cell is marked.
    int currentInput = -1;
    QMap<int, InputTerminalEntry> seen;
    QList<int> categories[kCategories];
    for (const PJ_LIST_SELECTION_INFO& selected : qAsConst(m_pData->m_ProjectorListSelection)) {
        if (selected.kind != 0)
            continue;
        // An id without a record is passed over and, unlike a projector that is not connected,
        // leaves the mark alone.
        const CProjectorData* record = m_pData->GetProjector(selected.id);
        if (!record)
            continue;
        // Such a projector adds no terminals and also clears the mark for the whole selection,
        // since -2 is never replaced by a later input.
        if (record->m_ConnectionState != ConnectionConnected) {
            currentInput = -2;
            continue;
        }
        // Group and number become one code, five to a group, with groups counted from 1: group 1
        // number 2 gives 2, group 2 number 1 gives 6. The result is compared with the terminal
        // codes below.
        const int input = (record->m_InputTerminalGroup.GetInt() - 1) * 5 +
                          record->m_InputTerminalNumber.GetInt();
        // Inputs 6 and 6 keep 6; 6 and then 11 give -2, and a further 6 leaves it at -2.
        if (currentInput == -1)
            currentInput = input;
        else if (currentInput != input)
            currentInput = -2;

        // The projector's input has already counted for the mark, even when its model has no table
        // to add.
        const CModelProfile* profile = record->m_ModelProfile;
        if (!profile || !profile->m_InputTerminal)
            continue;
        // The table is keyed by its place in the profile; the terminals are
        // met in code order.
        QList<const CCodeNameEntry*> table;
        for (const CCodeNameEntry* entry : profile->m_InputTerminal->Entries()) {
            if (entry)
                table.append(entry);
        }
        // Null entries were dropped above because the comparison reads both pointers. The sort is
        // stable, so if a table lists a code twice, the entry that comes first in the profile
        // names it.
        std::stable_sort(table.begin(), table.end(), LessByTerminalCode);
        for (const CCodeNameEntry* terminal : qAsConst(table)) {
            // The first projector in selection order that lists a code names
            // it.
            if (seen.contains(terminal->m_nCode))
                continue;
            InputTerminalEntry entry;
            entry.name = terminal->m_strName;
            entry.displayName = entry.name;
            entry.code = terminal->m_nCode;
            entry.category = CategoryOf(entry.name);
            // One name under two codes: both show their codes.
            for (auto it = seen.begin(); it != seen.end(); ++it) {
                // Compares the plain names, so a third terminal of that name still matches after
                // the first two got their suffix. One match is enough, as every earlier duplicate
                // already shows its code.
                if (it->name == entry.name) {
                    it->displayName = it->name + CodeSuffix(it->code);
                    entry.displayName = entry.name + CodeSuffix(entry.code);
                    break;
                }
            }
            if (entry.category != -1)
                categories[entry.category].append(entry.code);
            // Also without a category: the code is taken and its name still
            // counts for duplicates.
            seen.insert(entry.code, entry);
        }
    }

    int index = 0;
    // Each category is shown in ascending code order and filled up to a full row. Seven codes in
    // the first take cells 0 to 6, cells 7 to 9 go blank and the next category starts at 10. An
    // empty category takes no row.
    for (QList<int>& codes : categories) {
        std::sort(codes.begin(), codes.end());
        for (int code : qAsConst(codes)) {
            // The code is sure to be in the map: it was inserted in the same pass that put it into
            // its category.
            const InputTerminalEntry& entry = seen[code];
            SetTerminal(true, code, entry.displayName, index, code == currentInput);
            ++index;
        }
        while (index % kColumns != 0) {
            SetTerminal(false, 0, QString(), index, false);
            ++index;
        }
    }
    // Clears what an earlier, longer grid may have left in the remaining cells. If the rows
    // already passed the last cell, the loop does not run.
    for (; index < kCells; ++index)
        SetTerminal(false, 0, QString(), index, false);
}

void InputTabWidget::BlankAll()
{
    for (int i = 0; i < kCells; ++i)
        SetTerminal(false, 0, QString(), i, false);
}

void InputTabWidget::SetTerminal(bool visible, int code, const QString& name, int index,
                                 bool selected)
{
    InputTerminalWidget* cell = Terminal(index);
    if (!cell)
        return;
    if (visible) {
        // Shown before it is styled: on a visible page the first show of a cell runs its
        // InitStyles, which would otherwise overwrite the picture set below.
        cell->setVisible(true);
        cell->setFocusPolicy(Qt::StrongFocus);
        // A name with its code appended matches no key and shows no picture.
        cell->SetImageStyle(PictureStyle(PictureIndexOf(name)));
        cell->SetTerminalCode(code);
        cell->SetName(name);
        cell->SetSelected(selected);
    } else {
        // Resets every value the cell carries, so that a later OnClick or RestorePictures finds no
        // old code or name in it.
        cell->SetImageStyle(QLatin1String(kBlankPictureStyle));
        cell->SetTerminalCode(0);
        cell->SetName(QString());
        cell->SetSelected(false);
        cell->setVisible(false);
        cell->setFocusPolicy(Qt::NoFocus);
    }
    cell->UpdateStyle();
}

void InputTabWidget::OnClick(int terminalId)
{
    // The mark moves before any projector answers; the next refresh marks
    // what the projectors report.
    for (InputTerminalWidget* cell : qAsConst(m_Terminals)) {
        // Every cell is set, not just the picked one, so the previous mark goes away in the same
        // pass.
        cell->SetSelected(cell->TerminalCode() == terminalId);
        cell->UpdateStyle();
    }
    const QList<int> targets = TargetIds();
    if (targets.isEmpty() || terminalId <= 0)
        return;
    PostInputChange();
    // The receiver takes the list over.
    emit PJSetInputRequest(new QList<int>(targets), terminalId);
}

// internalWinId gives the window's present handle without creating a native window, so the sender
// is 0 while there is none.
void InputTabWidget::PostInputChange()
{
    if (!m_pData || !m_pData->m_CorrectionToolWindow)
        return;
    // Registered by name at each use; the sender is this page's window.
    platform::winmsg::PostNamed(m_pData->m_CorrectionToolWindow, "WRP4_InputChange", 0, 0,
                                platform::winmsg::WindowHandle(window()->internalWinId()),
                                m_pData->m_CorrectionToolSecret);
}

// Left empty so that the base class paints nothing here; the background comes from the sheet set
// on m_CentralWidget.
void InputTabWidget::paintEvent(QPaintEvent*)
{
}

void InputTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    // Only the container follows the page; the cells keep the fixed places given in SetupForm.
    m_CentralWidget->resize(event->size());
}

void InputTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    // Later shows keep the styles and pictures as they are; only the first one has built-in cell
    // looks to replace.
    if (m_ShownOnce)
        return;
    if (!m_bStylesApplied)
        ApplyStyles();
    // The first show of the cells and the page's image style replace the
    // pictures of a grid filled before it; without this they would stay
    // away until the next refresh.
    RestorePictures();
    m_ShownOnce = true;
    setMouseTracking(true);
}

void InputTabWidget::ApplyStyles()
{
    // Leaves m_bStylesApplied false, so the first show tries again in case a design style has been
    // set by then.
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& style = *m_pDesignStyle;
    m_bStylesApplied = true;
    ApplyLanguageFont();
    f_ApplyStyleSheet(m_CentralWidget, style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    const int language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
    for (InputTerminalWidget* cell : qAsConst(m_Terminals)) {
        // The language has to be set before ApplyFont, which reads it to choose the family.
        cell->SetLanguage(language);
        cell->ApplyFont();
        cell->SetBorderStyles(style[CDesignStyle::InputBorderStyle],
                              style[CDesignStyle::InputBorderStyleFocused]);
        cell->SetBackgroundStyles(style[CDesignStyle::InputBackgroundStyle],
                                  style[CDesignStyle::InputBackgroundStyleSelected],
                                  style[CDesignStyle::InputBackgroundStyleNormalHover],
                                  style[CDesignStyle::InputBackgroundStyleSelectedHover]);
        // Replaces the connector picture, which is drawn by the same label's sheet.
        // RestorePictures or the next UpdateView brings it back.
        cell->SetImageStyle(style[CDesignStyle::InputLableImageStyle]);
        cell->SetNameStyle(style[CDesignStyle::InputLableNameStyle]);
    }
}

void InputTabWidget::RestorePictures()
{
    for (InputTerminalWidget* cell : qAsConst(m_Terminals)) {
        // isHidden tells whether the cell itself was hidden, whatever the state of its parents, so
        // it separates blank cells from filled ones. The picture is found again from the name the
        // cell shows.
        if (!cell->isHidden())
            cell->SetImageStyle(PictureStyle(PictureIndexOf(cell->Name())));
    }
}
