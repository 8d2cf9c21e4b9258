#pragma once

// The working images of capture and frame search: several megabytes that
// only one engine at a time uses. One block on the heap, made when the
// first engine is created and kept for the process, so that no capture
// allocates image memory and nothing large lies on a thread's stack.
struct CAutoAdjustBuffers
{
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr int ContourLimit = Width * Height;

    // Running sum of the frames of one capture and the frame just decoded,
    // planes red, green, blue, indexed [x][y].
    double frameAccum[3][Width][Height];
    double frameSingle[3][Width][Height];
    // Grey level per pixel and its 1 2 1 smoothing; entry Height of each
    // column stays 0.
    int grayImage[Width][Height + 1];
    int smoothImage[Width][Height + 1];
    // Mask and visited marks with a border of 0 on every side, [x + 1][y + 1].
    int binImage[Width + 2][Height + 2];
    int contourMark[Width + 2][Height + 2];
    // The traced contour in order, (x, y) in the bordered coordinates.
    int contourPoints[ContourLimit][2];
    // Direction and turn at each contour point, in degrees.
    int contourAngle[ContourLimit];
    int contourTurn[ContourLimit];
    // Leftmost and rightmost marked x of each bordered row (markMin above
    // markMax: no mark in the row).
    int markMin[Height + 2];
    int markMax[Height + 2];

    // The samples of one uniformity grid: 10 per cell of at most 33 x 25
    // cells, planes red, green, blue, [column][row].
    static constexpr int SampleColumns = 331;
    static constexpr int SampleRows = 251;
    double uniSamples[3][SampleColumns][SampleRows];

    // The process's block (created on first use).
    static CAutoAdjustBuffers& Shared();
};
