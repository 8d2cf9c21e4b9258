#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

#include "warpline/model/clsCorrectionPoint.h"

// The whole geometric correction of one projector: the panel and grid it
// applies to, the grid of points, the parameters of kinds 0..8 per quadrant
// (a committed and a preview table), the limits of every parameter and the
// editing settings. Parameters are clamped to their limits and spread to
// the points of their quadrant; positions are recomputed by the caller.
//
// Errors the caller must avoid: a point outside the grid throws
// std::out_of_range from CorrectionPoint; a quadrant outside 0..3 makes
// SetCorrectionParam return false without a change, a point outside the
// grid makes SetPointParam return false.
class clsCorrectionData
{
public:
    // 1024 x 768, 65 x 49 points, steps 4 and 4, GeometricType 1; every
    // parameter and limit 0.
    clsCorrectionData();

    clsCorrectionPoint& CorrectionPoint(qint32 hID, qint32 vID);
    const clsCorrectionPoint& CorrectionPoint(qint32 hID, qint32 vID) const;
    // The points in grid order (index h + v * GridHorizontal).
    std::vector<clsCorrectionPoint>& Points() { return m_Points; }
    const std::vector<clsCorrectionPoint>& Points() const { return m_Points; }

    // The committed parameter of kind ct in quadrant sg on axis dt (0 H,
    // anything else V); 0 for a kind outside 0..8 or a quadrant outside 0..3.
    double CorrectionData(qint32 dt, qint32 ct, qint32 sg) const;
    // The same from the preview table.
    double PreviewData(qint32 dt, qint32 ct, qint32 sg) const;

    // 0 all quadrants together, 1 left and right, 2 top and bottom, 3 each.
    qint32 SplitType() const { return m_SplitType; }
    void SetSplitType(qint32 value) { m_SplitType = value; }
    // The split of the data sent and saved: bit value 1 left and right, 2
    // top and bottom.
    qint32 DataSplitType() const { return m_DataSplitType; }
    void SetDataSplitType(qint32 value) { m_DataSplitType = value; }
    bool CommunicationPaused() const { return m_CommunicationPaused; }
    void SetCommunicationPaused(bool value) { m_CommunicationPaused = value; }
    // The kind being edited, 0..9.
    qint32 CurrentCorrection() const { return m_CurrentCorrection; }
    void SetCurrentCorrection(qint32 value) { m_CurrentCorrection = value; }

    qint32 GridHorizontal() const { return m_GridHorizontal; }
    qint32 GridVertical() const { return m_GridVertical; }
    qint32 ResolutionHorizontal() const { return m_ResolutionHorizontal; }
    qint32 ResolutionVertical() const { return m_ResolutionVertical; }
    qint32 ThinGridPointX() const { return m_ThinGridPointX; }
    qint32 ThinGridPointY() const { return m_ThinGridPointY; }
    qint16 GeometricType() const { return m_GeometricType; }
    // Half the panel, rounded half to even.
    qint16 SplitHorizontal() const;
    qint16 SplitVertical() const;

    // Stores the geometry and rebuilds every point at its initial position;
    // the parameter tables are kept.
    void SetResolution(qint32 widthResolution, qint32 heightResolution, qint32 horizontalCount,
                       qint32 verticalCount, qint32 ThinGridPointX, qint32 ThinGridPointY,
                       qint16 GeometricType);

    // Kinds 7 and 8 only: the values go to that point unclamped and without
    // a recomputation. Other kinds change nothing (true); a point outside
    // the grid gives false.
    bool SetPointParam(qint32 ct, qint32 hID, qint32 vID, double hParam, double vParam,
                       bool isPreview);

    // Clamps (upper limit first), stores into the preview table and, unless
    // isPreview, into the committed table, then gives the clamped pair to
    // every point of quadrant sg. A kind above 8 changes nothing (true); a
    // quadrant outside 0..3 gives false.
    bool SetCorrectionParam(qint32 sg, qint32 ct, double hParam, double vParam, bool isPreview);

    // Every parameter and point correction 0, every point recomputed.
    void AllReset();
    // One kind 0 everywhere and the points recomputed; 9 and above nothing.
    void ResetParameter(qint32 ct);

    void SetMaxParameter(qint32 ct, qint32 dt, double param);
    double GetMaxParameter(qint32 ct, qint32 dt) const;
    void SetMinParameter(qint32 ct, qint32 dt, double param);
    double GetMinParameter(qint32 ct, qint32 dt) const;

    // The columns and rows of quadrant sg (inclusive); false for a quadrant
    // outside 0..3. The centre column belongs to the left quadrants and the
    // centre row to the upper ones.
    bool QuadrantRange(qint32 sg, qint32& firstColumn, qint32& lastColumn, qint32& firstRow,
                       qint32& lastRow) const;

    // Recomputes every point (committed or preview point corrections).
    void CalcAllPoints(bool preview);

private:
    using Table =
        std::array<std::array<std::array<double, 2>, CorrectionKind::ValueKinds>, QuadrantCount>;
    using Limits = std::array<std::array<double, 2>, CorrectionKind::ValueKinds>;
    void RebuildPoints();

    qint32 m_ResolutionHorizontal = 1024;
    qint32 m_ResolutionVertical = 768;
    qint32 m_GridHorizontal = 65;
    qint32 m_GridVertical = 49;
    qint32 m_ThinGridPointX = 4;
    qint32 m_ThinGridPointY = 4;
    qint16 m_GeometricType = 1;
    qint32 m_SplitType = 0;
    qint32 m_DataSplitType = 0;
    bool m_CommunicationPaused = false;
    qint32 m_CurrentCorrection = 0;
    std::vector<clsCorrectionPoint> m_Points;
    Table m_Committed{};
    Table m_Preview{};
    Limits m_Max{};
    Limits m_Min{};
};
