// The grid-line bitmaps a projector with a marker list draws over its
// picture: one bit per pixel column and per pixel row of the panel, from
// the columns and rows the main view shows or the custom grid panel marks,
// and the custom grid panel's own grid-line sequence.
#include <vector>

#include "warpline/editor/frmImage.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/NumberRules.h"
#include "warpline/model/Qmsglobal.h"

namespace {

// The panel height whose bottom grid row lies 16 rows past the panel: its
// line is drawn two rows high just above the last 16 rows.
constexpr qint32 kTallPanelHeight = 2176;

// One flag per pixel along an axis of `pixels` pixels (0 .. pixels): set
// where a grid line of a selected index falls.
template <typename Selected>
std::vector<qint16> PixelFlags(qint32 pixels, qint32 space, Selected selected)
{
    std::vector<qint16> flags(size_t(qMax(0, pixels) + 1), 0);
    if (space <= 0)
        return flags;
    for (qint32 p = 0; p <= pixels; p += space)
        flags[size_t(p)] = selected(p / space) ? 1 : 0;
    return flags;
}

// Packs the flags eight to a byte, the first pixel in the most significant
// bit; bytes 0 .. pixels / 8, the last one always 0.
QByteArray PackFlags(const std::vector<qint16>& flags, qint32 pixels)
{
    const qint32 bytes = qint32(NumberRules::RoundHalfEven(pixels / 8.0));
    QByteArray packed(qMax(0, bytes) + 1, '\0');
    for (qint32 k = 0; k < bytes; ++k) {
        quint8 value = 0;
        for (qint32 bit = 0; bit < 8; ++bit) {
            const size_t at = size_t(8 * k + bit);
            if (at < flags.size() && flags[at] != 0)
                value |= quint8(0x80 >> bit);
        }
        packed[k] = char(value);
    }
    return packed;
}

bool Selected(const std::vector<bool>& selection, qint32 index)
{
    return index >= 0 && size_t(index) < selection.size() && selection[size_t(index)];
}

} // namespace

void frmImage::ArrayDelete(std::vector<qint16>& target, qint32 index)
{
    if (target.empty() || index < 0)
        return;
    const qint32 upper = qint32(target.size()) - 1;
    for (qint32 i = index; i < upper; ++i)
        target[size_t(i)] = target[size_t(i + 1)];
    target.resize(size_t(upper));
}

void frmImage::ArrayDeleteReplacement(std::vector<qint16>& target, qint32 index)
{
    if (target.empty() || index < 0)
        return;
    const qint32 upper = qint32(target.size()) - 1;
    for (qint32 j = upper - 1; j >= qMax(0, index - 1); --j)
        target[size_t(j)] = target[size_t(j + 1)];
    for (qint32 j = index + 1; j <= upper - 1; ++j)
        target[size_t(j)] = 0;
    target.resize(size_t(upper));
}

void frmImage::BuildGridLineBits(const std::function<bool(qint32)>& column,
                                 const std::function<bool(qint32)>& row)
{
    const qint32 w = Qmsglobal::CorrectionData->ResolutionHorizontal();
    const qint32 h = Qmsglobal::CorrectionData->ResolutionVertical();
    const clsResolution& entry =
        Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());

    // The last grid column lies one pixel past the panel: its line goes on
    // the panel's last pixel column.
    std::vector<qint16> col = PixelFlags(w, entry.XGridDotSpace, column);
    ArrayDelete(col, w - 1);
    Qmsglobal::GridLinesX = PackFlags(col, w);

    std::vector<qint16> rows = PixelFlags(h, entry.YGridDotSpace, row);
    if (h == kTallPanelHeight)
        ArrayDeleteReplacement(rows, h - 16);
    else
        ArrayDelete(rows, h - 1);
    Qmsglobal::GridLinesY = PackFlags(rows, h);
}

void frmImage::MakeGridLineBits()
{
    BuildGridLineBits([](qint32 c) { return Qmsglobal::IsVisibleColumn(c); },
                      [](qint32 r) { return Qmsglobal::IsVisibleRow(r); });
}

void frmImage::MakePanelGridLineBits()
{
    BuildGridLineBits([this](qint32 c) { return Selected(m_PanelColumn, c); },
                      [this](qint32 r) { return Selected(m_PanelRow, r); });
}

void frmImage::PanelMarkerModeOn(qint32& result)
{
    using namespace Qmsglobal;
    if (MarkerModeOn) {
        result = 0;
        return;
    }
    const qint32 answer = Qmscom::SetMarkerMode(1);
    if (answer == -100) {
        // The projector does not know the command: the marker functions
        // stay off until the next connection; the panel says so by its
        // buttons, without a box over it.
        Settings.MarkerDisplay = 0;
        Settings.GridLineDisplay = 0;
        MarkerAvailable = false;
        Grid_UpdateButtonImage();
        Grid_Redraw();
        result = -100;
        return;
    }
    if (answer == 1) {
        MarkerModeOn = true;
        result = 0;
        return;
    }
    Qmsmarker::ClearMarkerModeFlags();
    result = -1;
}

qint32 frmImage::SendGridLineBits(qint32 modeResult, bool panel)
{
    if (modeResult != 0)
        return modeResult;
    const qint32 colour = MarkerColor_Func();
    if (colour != 0)
        return colour;
    if (panel)
        MakePanelGridLineBits();
    else
        MakeGridLineBits();
    const qint32 columns = GridDrawX_Func();
    if (columns != 0)
        return columns;
    return GridDrawY_Func();
}

qint32 frmImage::ShowPanelGridLines()
{
    qint32 result = 0;
    PanelMarkerModeOn(result);
    return SendGridLineBits(result, true);
}

qint32 frmImage::ShowGridLines()
{
    return SendGridLineBits(MarkerModeON_Func(), false);
}

qint32 frmImage::HideGridLines()
{
    const qint32 result = MarkerModeON_Func();
    if (result != 0)
        return result;
    return GridDelete_Func();
}
