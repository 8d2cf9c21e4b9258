#pragma once

#include <QtGlobal>

#include <array>

// The correction kinds (index ct) and quadrants (index sg) of the tool.
namespace CorrectionKind {
enum : qint32 {
    SkewTilt = 0,
    KeyStone = 1,
    WidthHeight = 2,
    Bow = 3,
    PinCushion = 4,
    Linear = 5,
    Position = 6,
    CorrectionPointCoarse = 7,
    CorrectionPointFine = 8,
    AreaMove = 9, // an editing mode only, never a stored value
};
// Kinds 0..8 hold values.
constexpr int ValueKinds = 9;
// Kinds 0..6 are parameters per quadrant.
constexpr int ParameterKinds = 7;
} // namespace CorrectionKind

// Quadrants: 0 right upper, 1 left upper, 2 left lower, 3 right lower.
constexpr int QuadrantCount = 4;

// One grid point: its initial position on the uncorrected panel, its values
// of every kind (a committed and a preview set) and the positions computed
// from them. Setters never recompute: the writer of values recomputes the
// points it touched.
class clsCorrectionPoint
{
public:
    // Stores the initial position and the panel centre and derives the
    // normalised coordinates (xn -1 left .. +1 right, yn +1 top .. -1
    // bottom). The current position is not computed.
    void SetInitial(double x, double y, double hCenter, double vCenter);

    // The current position from the initial one, the parameter terms (with
    // Qmsglobal::Coefficient) and the committed point corrections, then the
    // inverse position.
    void CalcCurrentPosition();
    // The same with the preview point corrections.
    void CalcCurrentPositionPreview();
    // The inverse position by Qmsglobal::InverseMode: mode 0 mirrors the
    // correction about the initial position, any other mode takes the
    // current position.
    void CalcInversePosition();

    // Writes (hParam, vParam) of kind ct into the preview set, and into the
    // committed set too unless isPreview is set and ct is a point kind (7,
    // 8). A kind above 8 (or below 0) changes nothing.
    void SetCorrectionParam(qint32 ct, double hParam, double vParam, bool isPreview);

    double InitialPositionHorizontal() const { return m_InitialH; }
    double InitialPositionVertical() const { return m_InitialV; }
    double CenterPositionHorizontal() const { return m_CenterH; }
    double CenterPositionVertical() const { return m_CenterV; }
    double CurrentPositionHorizontal() const { return m_CurrentH; }
    double CurrentPositionVertical() const { return m_CurrentV; }
    double InversePositionHorizontal() const { return m_InverseH; }
    double InversePositionVertical() const { return m_InverseV; }
    double CorrectionPointCoarseHorizontal() const { return m_Committed[7][0]; }
    double CorrectionPointCoarseVertical() const { return m_Committed[7][1]; }
    double CorrectionPointFineHorizontal() const { return m_Committed[8][0]; }
    double CorrectionPointFineVertical() const { return m_Committed[8][1]; }

    // Any value of either set (axis 0 H, 1 V); 0 outside 0..8.
    double CommittedValue(qint32 ct, int axis) const;
    double PreviewValue(qint32 ct, int axis) const;

private:
    using ValueSet = std::array<std::array<double, 2>, CorrectionKind::ValueKinds>;
    void Calc(const ValueSet& pointValues);

    double m_InitialH = 0, m_InitialV = 0;
    double m_CenterH = 0, m_CenterV = 0;
    double m_Xn = 0, m_Yn = 0;
    double m_CurrentH = 0, m_CurrentV = 0;
    double m_InverseH = 0, m_InverseV = 0;
    ValueSet m_Committed{};
    ValueSet m_Preview{};
};
