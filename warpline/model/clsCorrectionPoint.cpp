/*
 * Computes where one grid point lands. SetInitial fixes its undisturbed position and its
 * normalised coordinates, SetCorrectionParam stores parameters, and Calc adds fourteen polynomial
 * terms and the point's own offsets, then derives the inverse position. Coefficients and the
 * inverse mode are shared through Qmsglobal, so a change there shows only after a new calculation.
 */
#include "warpline/model/clsCorrectionPoint.h"

#include "warpline/model/CorrectionState.h"
#include "warpline/model/Qmsglobal.h"

namespace {

// The fourteen terms in the order they are summed (the order of the
// coefficient table): kind, axis and the exponents of xn and yn.
struct Term
{
    int kind;
    int axis;
    int xPower;
    int yPower;
};
// Row i is paired with Qmsglobal::Coefficient[i], so rows cannot be reordered alone.
constexpr Term kTerms[Qmsglobal::CoefficientCount] = {
    {CorrectionKind::SkewTilt, 0, 0, 1},    {CorrectionKind::SkewTilt, 1, 1, 0},
    {CorrectionKind::Bow, 0, 0, 2},         {CorrectionKind::Bow, 1, 2, 0},
    {CorrectionKind::WidthHeight, 0, 1, 0}, {CorrectionKind::WidthHeight, 1, 0, 1},
    {CorrectionKind::Linear, 0, 2, 0},      {CorrectionKind::Linear, 1, 0, 2},
    {CorrectionKind::KeyStone, 0, 1, 1},    {CorrectionKind::KeyStone, 1, 1, 1},
    {CorrectionKind::PinCushion, 0, 1, 2},  {CorrectionKind::PinCushion, 1, 2, 1},
    {CorrectionKind::Position, 0, 0, 0},    {CorrectionKind::Position, 1, 0, 0},
};

// A whole power: exponent 0 gives 1 also for a base of 0; the squares are
// one rounded product, as the platform's power function gives them.
inline double Power(double base, int exponent)
{
    switch (exponent) {
    case 0: return 1.0;
    case 1: return base;
    default: return base * base;
    }
}

bool ValidKind(qint32 ct)
{
    return ct >= 0 && ct < CorrectionKind::ValueKinds;
}

} // namespace

void clsCorrectionPoint::SetInitial(double x, double y, double hCenter, double vCenter)
{
    m_InitialH = x;
    m_InitialV = y;
    m_CenterH = hCenter;
    m_CenterV = vCenter;
    m_Xn = (x - hCenter) / hCenter;
    // Negated so that yn grows upwards while y grows downwards: with centre 384, y = 0 gives 1 and
    // y = 768 gives -1.
    m_Yn = -(y - vCenter) / vCenter;
}

void clsCorrectionPoint::Calc(const ValueSet& pointValues)
{
    double h = m_InitialH;
    double v = m_InitialV;
    for (int i = 0; i < Qmsglobal::CoefficientCount; ++i) {
        const Term& term = kTerms[i];
        const double value =
            Qmsglobal::Coefficient[size_t(i)] * m_Committed[size_t(term.kind)][size_t(term.axis)];
        double t = Power(m_Xn, term.xPower) * value;
        t = Power(m_Yn, term.yPower) * t;
        if (term.axis == 0)
            h = h + t * m_CenterH;
        else
            v = v + t * m_CenterV * (-1.0);
    }
    // Kinds 7 and 8 are plain offsets, without coefficient, scaling or flip: a positive V moves
    // the point down.
    h += pointValues[7][0];
    v += pointValues[7][1];
    h += pointValues[8][0];
    v += pointValues[8][1];
    m_CurrentH = h;
    m_CurrentV = v;
    CalcInversePosition();
}

void clsCorrectionPoint::CalcCurrentPosition()
{
    Calc(m_Committed);
}

void clsCorrectionPoint::CalcCurrentPositionPreview()
{
    Calc(m_Preview);
}

void clsCorrectionPoint::CalcInversePosition()
{
    if (Qmsglobal::InverseMode == 0) {
        // Mirrors the shift about the initial position: initial 100 and current 110 give 90.
        m_InverseH = 2 * m_InitialH - m_CurrentH;
        m_InverseV = 2 * m_InitialV - m_CurrentV;
    } else {
        m_InverseH = m_CurrentH;
        m_InverseV = m_CurrentV;
    }
}

void clsCorrectionPoint::SetCorrectionParam(qint32 ct, double hParam, double vParam, bool isPreview)
{
    if (!ValidKind(ct))
        return;
    m_Preview[size_t(ct)] = {hParam, vParam};
    const bool pointKind =
        ct == CorrectionKind::CorrectionPointCoarse || ct == CorrectionKind::CorrectionPointFine;
    // Calc reads kinds 0 to 6 from the committed table even for a preview, so their previews must
    // be written there as well. Point kinds stay apart until committed.
    if (!(isPreview && pointKind))
        m_Committed[size_t(ct)] = {hParam, vParam};
}

double clsCorrectionPoint::CommittedValue(qint32 ct, int axis) const
{
    return ValidKind(ct) ? m_Committed[size_t(ct)][axis == 0 ? 0 : 1] : 0.0;
}

double clsCorrectionPoint::PreviewValue(qint32 ct, int axis) const
{
    return ValidKind(ct) ? m_Preview[size_t(ct)][axis == 0 ? 0 : 1] : 0.0;
}
