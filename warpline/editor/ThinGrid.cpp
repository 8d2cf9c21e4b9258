// The thinned grid of the correction view and of the custom grid panel:
// which columns and rows each density marks, the thin-grid steps of the
// preset densities and the density switch of the main view.
#include <QWidget>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"

namespace {

// The fixed marks of the entries 9 to 11 (coarse, normal, fine) for the
// models that edit with patterns; character k marks index k - 1.
struct Pattern
{
    const char* columns;
    const char* rows;
};
constexpr Pattern kPatterns[3][3] = {
    {{"001000000010000000100", "001000010000100"},
     {"001000100010001000100", "001000010000100"},
     {"001111111111111111100", "001111111111100"}},
    {{"001000010000100", "0010000001000000100"},
     {"001010101010100", "0010101010101010100"},
     {"001111111111100", "0011111111111111100"}},
    {{"001000000010000000100", "00100000100000100"},
     {"001000100010001000100", "00100100100100100"},
     {"001111111111111111100", "00111111111111100"}},
};
constexpr int kFineDensity = 2;
constexpr int kUserDensity = 3;

// Shown columns x rows of the preset densities on the entries 3 to 8, and
// their column and row counts less one.
struct Shown
{
    int columns, rows;
};
constexpr Shown kShown[6][3] = {
    {{5, 3}, {17, 13}, {33, 25}}, {{5, 3}, {17, 11}, {41, 26}}, {{5, 4}, {25, 16}, {41, 26}},
    {{5, 3}, {25, 18}, {41, 35}}, {{5, 3}, {17, 18}, {65, 35}}, {{5, 3}, {16, 18}, {61, 35}},
};
constexpr Shown kListedShown[3] = {{5, 4}, {7, 4}, {9, 6}};
constexpr Shown kSpans[6] = {{64, 48}, {80, 50}, {120, 75}, {120, 68}, {64, 34}, {60, 34}};

// The steps of the user density's default on the entries 3 to 8 (1 on 9
// to 11).
constexpr Shown kUserSteps[6] = {{4, 4}, {5, 5}, {5, 5}, {5, 4}, {4, 2}, {4, 2}};

bool HasPattern(qint32 id)
{
    return id >= 9 && id <= 11;
}

// A pattern's marks for an axis of n points; indices past the pattern stay
// unmarked.
void ApplyPattern(std::vector<bool>& flags, qint32 n, const char* text)
{
    for (qint32 i = 0; i < n && text[i] != '\0'; ++i)
        flags[size_t(i)] = text[i] == '1';
}

// Every markable index that the step divides. On entries with an image
// inside the grid on both axes the two outer indices on each side are
// never marked by a step.
void ApplySteps(std::vector<bool>& flags, qint32 n, qint32 step, const clsResolution& entry)
{
    const bool framed = entry.XImageOffset != 0 && entry.YImageOffset != 0;
    for (qint32 i = 0; i < n; ++i) {
        const bool markable = !framed || (i >= 2 && i <= n - 3);
        flags[size_t(i)] = markable && i % step == 0;
    }
}

qint32 RoundedStep(double value)
{
    return qint32(NumberRules::RoundHalfEven(value));
}

// The user density's default of one axis.
void UserDefault(std::vector<bool>& flags, qint32 n, bool columns, qint32 id, bool patterned)
{
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(id);
    if (patterned) {
        const Pattern& fine = kPatterns[id - 9][kFineDensity];
        ApplyPattern(flags, n, columns ? fine.columns : fine.rows);
        return;
    }
    qint32 step = 1;
    if (id >= 3 && id <= 8)
        step = columns ? kUserSteps[id - 3].columns : kUserSteps[id - 3].rows;
    if (id == 5 && Qmsglobal::ListedModel) {
        const qint32 span = (columns ? Qmsglobal::CorrectionData->GridHorizontal()
                                     : Qmsglobal::CorrectionData->GridVertical()) -
                            1;
        step = RoundedStep(span / (columns ? 6.0 : 3.0));
    }
    if (step == 0)
        step = 4;
    ApplySteps(flags, n, step, entry);
}

} // namespace

void frmImage::BuildThinGrid(qint32 density, bool panel, std::vector<bool>& columns,
                             std::vector<bool>& rows)
{
    const qint32 nx = qMax(Qmsglobal::CorrectionData->GridHorizontal(), 0);
    const qint32 ny = qMax(Qmsglobal::CorrectionData->GridVertical(), 0);
    // One element beyond the grid, never marked, as the readers expect.
    columns.assign(size_t(nx) + 1, false);
    rows.assign(size_t(ny) + 1, false);
    const qint32 id = Qmsglobal::ResolutionList.CurrentID();
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(id);
    qint32 sx = entry.ThinGridPointX;
    qint32 sy = entry.ThinGridPointY;
    if (Qmsglobal::CorrectionData->CurrentCorrection() == 8) {
        sx = 4;
        sy = 4;
    }
    if (sx == 0)
        sx = 4;
    if (sy == 0)
        sy = 4;
    // Patterns exist only for the entries 9 to 11; elsewhere a model that
    // edits with patterns thins by the steps.
    const bool patterned =
        Profile::GetGridEditMode(Qmsglobal::Settings.ModelCode) == 1 && HasPattern(id);

    if (density >= 0 && density < kUserDensity) {
        if (patterned) {
            const Pattern& pattern = kPatterns[id - 9][density];
            ApplyPattern(columns, nx, pattern.columns);
            ApplyPattern(rows, ny, pattern.rows);
        } else {
            ApplySteps(columns, nx, sx, entry);
            ApplySteps(rows, ny, sy, entry);
        }
        return;
    }
    if (density != kUserDensity)
        return;

    if (panel) {
        // The panel's copy of the user grid, an undefined axis given its
        // default there only.
        m_PanelUserColumn.resize(size_t(nx) + 1, false);
        m_PanelUserRow.resize(size_t(ny) + 1, false);
        if (id >= 3) {
            if (Qmsglobal::GridMaskX[size_t(id - 3)][0] == -1)
                UserDefault(m_PanelUserColumn, nx, true, id, patterned);
            if (Qmsglobal::GridMaskY[size_t(id - 3)][0] == -1)
                UserDefault(m_PanelUserRow, ny, false, id, patterned);
        }
        for (qint32 i = 0; i < nx; ++i)
            columns[size_t(i)] = m_PanelUserColumn[size_t(i)];
        for (qint32 i = 0; i < ny; ++i)
            rows[size_t(i)] = m_PanelUserRow[size_t(i)];
        return;
    }

    if (id < 3) {
        // Parameter data have no user grid: their steps are 1, so the user
        // density shows every point.
        ApplySteps(columns, nx, 1, entry);
        ApplySteps(rows, ny, 1, entry);
        return;
    }
    // Each axis by itself: a stored user grid is shown as it is (inside the
    // grid only); an undefined one gets the default, which becomes the
    // entry's stored user grid unless it is a pattern.
    const auto axis = [&](bool isColumns, std::vector<bool>& visible, qint32 n) {
        std::vector<bool>& user = isColumns ? Qmsglobal::UserGridColumn : Qmsglobal::UserGridRow;
        auto* store = isColumns ? Qmsglobal::GridMaskX[size_t(id - 3)].data()
                                : Qmsglobal::GridMaskY[size_t(id - 3)].data();
        const qint32 storeSize = isColumns ? Qmsglobal::GridMaskColumns : Qmsglobal::GridMaskRows;
        if (user.size() < size_t(n) + 1)
            user.resize(size_t(n) + 1, false);
        if (store[0] != -1) {
            for (qint32 i = 0; i < n; ++i)
                visible[size_t(i)] = user[size_t(i)];
            return;
        }
        UserDefault(visible, n, isColumns, id, patterned);
        if (patterned)
            return;
        for (qint32 i = 0; i < n; ++i) {
            user[size_t(i)] = visible[size_t(i)];
            if (i < storeSize)
                store[i] = visible[size_t(i)] ? 1 : 0;
        }
    };
    axis(true, columns, nx);
    axis(false, rows, ny);
}

void frmImage::InitThinGrid()
{
    Qmsglobal::ResetThinGridMarkerState();
    BuildThinGrid(Qmsglobal::GridDensity, false, Qmsglobal::VisibleColumn, Qmsglobal::VisibleRow);
}

void frmImage::Grid_InitThinGrid()
{
    BuildThinGrid(m_PanelDensity, true, m_PanelColumn, m_PanelRow);
}

void frmImage::SetGridDensity(qint32 density)
{
    // 1.
    if (density < 0 || density > kUserDensity)
        return;
    if (density == kUserDensity && Qmsglobal::GridDensity == kUserDensity)
        return;
    Qmsglobal::GridDensity = density;
    // 2.
    Qmsglobal::ClearPointSelection();
    Qmsglobal::ClearAreaSelection();
    // 3.
    BuildCorrectionStartList();
    UpdateButtonState();
    UpdateButtonImage();
    UpdateGridChange(Qmsglobal::GridDensity);
    // 4.
    InitThinGrid();
    // 5.
    if (Qmsglobal::Settings.GridLineDisplay == 1 &&
        Profile::GetMarkerType(Qmsglobal::Settings.ModelCode) == 2) {
        Qmsglobal::BeginBusy(m_Window.get());
        if (Qmsglobal::OpenProjector()) {
            ShowGridLines();
            Qmsglobal::CloseProjector();
        }
        Qmsglobal::EndBusy(m_Window.get());
    }
    // 6.
    Redraw();
}

void frmImage::UpdateGridChange(qint32 density)
{
    if (density < 0 || density >= kUserDensity)
        return;
    const qint32 id = Qmsglobal::ResolutionList.CurrentID();
    qint32 sx = 1;
    qint32 sy = 1;
    if (id >= 3 && id <= 8) {
        Shown shown = kShown[id - 3][density];
        if (id == 5 && Qmsglobal::ListedModel)
            shown = kListedShown[density];
        sx = RoundedStep(double(kSpans[id - 3].columns) / (shown.columns - 1));
        sy = RoundedStep(double(kSpans[id - 3].rows) / (shown.rows - 1));
    }
    clsResolution& entry = Qmsglobal::ResolutionList.Resolution(id);
    entry.ThinGridPointX = sx;
    entry.ThinGridPointY = sy;
}

void frmImage::Grid_UpdateButtonImage()
{
    for (int i = 49; i <= 53; ++i)
        ShowButtonState(i);
    UpdateGridChange(m_PanelDensity);
}
