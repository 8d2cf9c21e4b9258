#pragma once

#include <climits>

// The step tables of the comparators, as data: the steps and the trace read
// the same rows. A row covers d from low to high (both included); a
// converged row ends the comparator without a step.
struct CAutoAdjustStepRow
{
    int low;
    int high;
    int step;
    bool converged;
};

struct CAutoAdjustStepTable
{
    const char* name;
    const CAutoAdjustStepRow* rows;
    int count;

    // The row for d; every table covers all ints.
    const CAutoAdjustStepRow& RowOf(int d) const
    {
        for (int i = 0; i < count; ++i) {
            if (d >= rows[i].low && d <= rows[i].high)
                return rows[i];
        }
        return rows[count - 1];
    }
};

namespace autoadjuststeps {

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

// White balance contrast steps as sent (a positive step raises).
// Automatic reference: a positive d lowers the brighter projector.
constexpr CAutoAdjustStepRow kWbAuto1Rows[] = {
    {16, kMax, -22, false}, {11, 15, -15, false}, {7, 10, -10, false},  {4, 6, -5, false},
    {2, 3, -2, false},      {-3, 1, 0, true},     {kMin, -4, 2, false},
};
// At d = -3 a step of +1: without it the comparator would measure the
// same -3 for ever.
constexpr CAutoAdjustStepRow kWbAuto2Rows[] = {
    {16, kMax, -20, false}, {11, 15, -15, false}, {7, 10, -10, false},  {4, 6, -5, false},
    {2, 3, -2, false},      {-2, 1, 0, true},     {kMin, -3, 1, false},
};
// Fixed reference: a positive d raises the adjusted projector. Green takes
// the wider window kWbStd1GreenWindow.
constexpr CAutoAdjustStepRow kWbStd1Rows[] = {
    {16, kMax, 22, false}, {10, 15, 15, false},    {7, 9, 10, false},       {4, 6, 4, false},
    {2, 3, 2, false},      {-1, 1, 0, true},       {-3, -2, -2, false},     {-6, -4, -4, false},
    {-9, -7, -10, false},  {-15, -10, -15, false}, {kMin, -16, -22, false},
};
constexpr CAutoAdjustStepRow kWbStd1GreenWindow = {-3, 3, 0, true};
constexpr CAutoAdjustStepRow kWbCompare3Rows[] = {
    {6, kMax, 4, false}, {4, 5, 3, false},    {2, 3, 1, false},      {-1, 1, 0, true},
    {-3, -2, -1, false}, {-5, -4, -3, false}, {kMin, -6, -4, false},
};

// Gamma tone steps for the sense "raise" (the sense "lower" negates them).
constexpr CAutoAdjustStepRow kGammaAdj1LowRows[] = {
    {15, kMax, 10, false}, {10, 14, 7, false},    {7, 9, 3, false},
    {4, 6, 1, false},      {-3, 3, 0, true},      {-6, -4, -1, false},
    {-9, -7, -3, false},   {-14, -10, -7, false}, {kMin, -15, -10, false},
};
constexpr CAutoAdjustStepRow kGammaAdj1HighRows[] = {
    {15, kMax, 20, false}, {10, 14, 15, false},    {7, 9, 10, false},
    {4, 6, 5, false},      {-3, 3, 0, true},       {-6, -4, -5, false},
    {-9, -7, -10, false},  {-14, -10, -15, false}, {kMin, -15, -20, false},
};
constexpr CAutoAdjustStepRow kGammaAdj3Rows[] = {
    {10, kMax, 7, false}, {6, 9, 4, false},    {4, 5, 2, false},    {2, 3, 1, false},
    {-1, 1, 0, true},     {-3, -2, -1, false}, {-6, -4, -2, false}, {kMin, -7, -4, false},
};

// Light adjust steps of the light adjustment (relative, on the brighter
// side); d = 7 takes the step of 8 to 14.
constexpr CAutoAdjustStepRow kLightRows[] = {
    {15, kMax, -10, false},
    {7, 14, -4, false},
    {kMin, 6, -2, false},
};

template <int N>
constexpr CAutoAdjustStepTable Table(const char* name, const CAutoAdjustStepRow (&rows)[N])
{
    return CAutoAdjustStepTable{name, rows, N};
}

constexpr CAutoAdjustStepTable kWbAuto1 = Table("color_Compare_Auto1", kWbAuto1Rows);
constexpr CAutoAdjustStepTable kWbAuto2 = Table("color_Compare_Auto2", kWbAuto2Rows);
constexpr CAutoAdjustStepTable kWbStd1 = Table("color_Compare_Std1", kWbStd1Rows);
constexpr CAutoAdjustStepTable kWbCompare3 = Table("color_Compare3", kWbCompare3Rows);
constexpr CAutoAdjustStepTable kGammaAdj1Low = Table("gamma_ADJ1 20/40", kGammaAdj1LowRows);
constexpr CAutoAdjustStepTable kGammaAdj1High = Table("gamma_ADJ1 60/80", kGammaAdj1HighRows);
constexpr CAutoAdjustStepTable kGammaAdj3 = Table("gamma_ADJ3", kGammaAdj3Rows);
constexpr CAutoAdjustStepTable kLight = Table("light", kLightRows);

// A comparator run that has not converged after this many iterations ends
// as could-not-adjust.
constexpr int kMaxIterations = 50;

} // namespace autoadjuststeps
