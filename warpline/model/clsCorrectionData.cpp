/*
 * Keeps a projector's correction parameters per quadrant and spreads them to the grid points,
 * which compute positions from them. A value passes the limits, lands in the preview table and,
 * when committed, in the committed table, and is then copied into the points of its quadrant.
 * Storing does not move a point: CalcAllPoints must follow, though the two resets recompute by
 * themselves. Limits start at 0, so they have to be set before SetCorrectionParam can store
 * anything but 0.
 */
#include "warpline/model/clsCorrectionData.h"

#include <stdexcept>

#include "warpline/model/NumberRules.h"

namespace {

bool ValidKind(qint32 ct)
{
    return ct >= 0 && ct < CorrectionKind::ValueKinds;
}

bool ValidQuadrant(qint32 sg)
{
    return sg >= 0 && sg < QuadrantCount;
}

size_t Axis(qint32 dt)
{
    return dt == 0 ? 0 : 1;
}

} // namespace

clsCorrectionData::clsCorrectionData()
{
    RebuildPoints();
}

// Both coordinates are checked because a bad column could still give a valid index: with 65
// columns, (65, 0) would silently be point (0, 1).
clsCorrectionPoint& clsCorrectionData::CorrectionPoint(qint32 hID, qint32 vID)
{
    if (hID < 0 || hID >= m_GridHorizontal || vID < 0 || vID >= m_GridVertical)
        throw std::out_of_range("correction point outside the grid");
    return m_Points[size_t(hID + vID * m_GridHorizontal)];
}

const clsCorrectionPoint& clsCorrectionData::CorrectionPoint(qint32 hID, qint32 vID) const
{
    // The cast is harmless, as the other overload changes nothing and the result goes out as
    // const.
    return const_cast<clsCorrectionData*>(this)->CorrectionPoint(hID, vID);
}

double clsCorrectionData::CorrectionData(qint32 dt, qint32 ct, qint32 sg) const
{
    if (!ValidKind(ct) || !ValidQuadrant(sg))
        return 0.0;
    return m_Committed[size_t(sg)][size_t(ct)][Axis(dt)];
}

double clsCorrectionData::PreviewData(qint32 dt, qint32 ct, qint32 sg) const
{
    if (!ValidKind(ct) || !ValidQuadrant(sg))
        return 0.0;
    return m_Preview[size_t(sg)][size_t(ct)][Axis(dt)];
}

qint16 clsCorrectionData::SplitHorizontal() const
{
    // An odd width of 1025 gives 512.5 and so 512, while 1027 gives 513.5 and so 514.
    return qint16(NumberRules::RoundHalfEven(m_ResolutionHorizontal / 2.0));
}

qint16 clsCorrectionData::SplitVertical() const
{
    return qint16(NumberRules::RoundHalfEven(m_ResolutionVertical / 2.0));
}

void clsCorrectionData::SetResolution(qint32 widthResolution, qint32 heightResolution,
                                      qint32 horizontalCount, qint32 verticalCount,
                                      qint32 thinGridPointX, qint32 thinGridPointY,
                                      qint16 geometricType)
{
    m_ResolutionHorizontal = widthResolution;
    m_ResolutionVertical = heightResolution;
    m_GridHorizontal = horizontalCount;
    m_GridVertical = verticalCount;
    m_ThinGridPointX = thinGridPointX;
    m_ThinGridPointY = thinGridPointY;
    m_GeometricType = geometricType;
    // Has to come last, since it reads the fields stored above. The new points do not take up the
    // kept parameter tables; SetCorrectionParam must be called again for that. References to
    // earlier points become invalid.
    RebuildPoints();
}

void clsCorrectionData::RebuildPoints()
{
    const qint32 columns = qMax(m_GridHorizontal, 0);
    const qint32 rows = qMax(m_GridVertical, 0);
    m_Points.assign(size_t(columns) * size_t(rows), clsCorrectionPoint());
    // n points span n - 1 intervals: 1024 / 64 and 768 / 48 both give a spacing of 16, so the last
    // column lies at 1024, the panel's far edge.
    const double sx = double(m_ResolutionHorizontal) / double(m_GridHorizontal - 1);
    const double sy = double(m_ResolutionVertical) / double(m_GridVertical - 1);
    const double centreH = m_ResolutionHorizontal / 2.0;
    const double centreV = m_ResolutionVertical / 2.0;
    for (qint32 v = 0; v < rows; ++v) {
        for (qint32 h = 0; h < columns; ++h) {
            clsCorrectionPoint& point = m_Points[size_t(h + v * columns)];
            point.SetInitial(h * sx, v * sy, centreH, centreV);
            point.CalcCurrentPosition();
        }
    }
}

bool clsCorrectionData::SetPointParam(qint32 ct, qint32 hID, qint32 vID, double hParam,
                                      double vParam, bool isPreview)
{
    // Tested before the coordinates, so another kind returns true even for a point outside the
    // grid.
    if (ct != CorrectionKind::CorrectionPointCoarse && ct != CorrectionKind::CorrectionPointFine)
        return true;
    if (hID < 0 || hID >= m_GridHorizontal || vID < 0 || vID >= m_GridVertical)
        return false;
    m_Points[size_t(hID + vID * m_GridHorizontal)].SetCorrectionParam(ct, hParam, vParam,
                                                                      isPreview);
    return true;
}

bool clsCorrectionData::QuadrantRange(qint32 sg, qint32& firstColumn, qint32& lastColumn,
                                      qint32& firstRow, qint32& lastRow) const
{
    if (!ValidQuadrant(sg))
        return false;
    // The quadrants run 0 upper right, 1 upper left, 2 lower left, 3 lower right, and no point
    // belongs to two of them. With 65 columns halfH is 32, giving columns 0..32 left and 33..64
    // right; 64 columns also give 32, so the left side then has 33 columns and the right 31.
    const qint32 halfH = (m_GridHorizontal - m_GridHorizontal % 2) / 2;
    const qint32 halfV = (m_GridVertical - m_GridVertical % 2) / 2;
    const bool right = sg == 0 || sg == 3;
    const bool upper = sg == 0 || sg == 1;
    firstColumn = right ? halfH + 1 : 0;
    lastColumn = right ? m_GridHorizontal - 1 : halfH;
    firstRow = upper ? 0 : halfV + 1;
    lastRow = upper ? halfV : m_GridVertical - 1;
    return true;
}

bool clsCorrectionData::SetCorrectionParam(qint32 sg, qint32 ct, double hParam, double vParam,
                                           bool isPreview)
{
    if (ct > 8)
        return true;
    if (!ValidQuadrant(sg) || ct < 0)
        return false;
    const size_t k = size_t(ct);
    auto clamp = [&](double value, size_t axis) {
        if (value > m_Max[k][axis])
            return m_Max[k][axis];
        if (value < m_Min[k][axis])
            return m_Min[k][axis];
        return value;
    };
    const double h = clamp(hParam, 0);
    const double v = clamp(vParam, 1);
    // A commit writes the preview entry too, so the tables agree afterwards; a preview leaves the
    // committed entry as it was.
    m_Preview[size_t(sg)][k] = {h, v};
    if (!isPreview)
        m_Committed[size_t(sg)][k] = m_Preview[size_t(sg)][k];

    qint32 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    QuadrantRange(sg, c0, c1, r0, r1);
    // The points receive the clamped pair, not the caller's. For kinds 7 and 8 this overwrites the
    // individual corrections of the whole quadrant.
    for (qint32 row = r0; row <= r1; ++row)
        for (qint32 column = c0; column <= c1; ++column)
            m_Points[size_t(column + row * m_GridHorizontal)].SetCorrectionParam(ct, h, v,
                                                                                 isPreview);
    return true;
}

// The two forms differ just in the kind 7 and 8 values they add; the other kinds come from the
// same point table in both.
void clsCorrectionData::CalcAllPoints(bool preview)
{
    for (clsCorrectionPoint& point : m_Points) {
        if (preview)
            point.CalcCurrentPositionPreview();
        else
            point.CalcCurrentPosition();
    }
}

void clsCorrectionData::AllReset()
{
    for (qint32 sg = 0; sg < QuadrantCount; ++sg)
        for (qint32 ct = 0; ct < CorrectionKind::ValueKinds; ++ct)
            SetCorrectionParam(sg, ct, 0, 0, false);
    // Runs after the quadrant loop, so that the recomputation already finds the other kinds reset.
    for (qint32 h = 0; h < m_GridHorizontal; ++h) {
        for (qint32 v = 0; v < m_GridVertical; ++v) {
            SetPointParam(CorrectionKind::CorrectionPointCoarse, h, v, 0, 0, false);
            SetPointParam(CorrectionKind::CorrectionPointFine, h, v, 0, 0, false);
            m_Points[size_t(h + v * m_GridHorizontal)].CalcCurrentPosition();
        }
    }
}

void clsCorrectionData::ResetParameter(qint32 ct)
{
    if (ct < 0 || ct > 8)
        return;
    if (ct == CorrectionKind::CorrectionPointCoarse || ct == CorrectionKind::CorrectionPointFine) {
        for (qint32 v = 0; v < m_GridVertical; ++v)
            for (qint32 h = 0; h < m_GridHorizontal; ++h)
                SetPointParam(ct, h, v, 0, 0, false);
    } else {
        for (qint32 sg = 0; sg < QuadrantCount; ++sg)
            SetCorrectionParam(sg, ct, 0, 0, false);
    }
    // One recomputation after the loops is enough, because the setters above leave positions
    // alone.
    CalcAllPoints(false);
}

// Values already stored are not clamped again; a new limit takes effect at the next
// SetCorrectionParam.
void clsCorrectionData::SetMaxParameter(qint32 ct, qint32 dt, double param)
{
    if (ValidKind(ct))
        m_Max[size_t(ct)][Axis(dt)] = param;
}

double clsCorrectionData::GetMaxParameter(qint32 ct, qint32 dt) const
{
    return ValidKind(ct) ? m_Max[size_t(ct)][Axis(dt)] : 0.0;
}

void clsCorrectionData::SetMinParameter(qint32 ct, qint32 dt, double param)
{
    if (ValidKind(ct))
        m_Min[size_t(ct)][Axis(dt)] = param;
}

double clsCorrectionData::GetMinParameter(qint32 ct, qint32 dt) const
{
    return ValidKind(ct) ? m_Min[size_t(ct)][Axis(dt)] : 0.0;
}
