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
    // Grey level per pixel; entry Height of each column stays 0.
    int grayImage[Width][Height + 1];
    // Mask and visited marks with a border of 0 on every side, [x + 1][y + 1].
    int binImage[Width + 2][Height + 2];
    int contourMark[Width + 2][Height + 2];
    // The traced contour in order, (x, y) in the bordered coordinates.
    int contourPoints[ContourLimit][2];
    // Direction and turn at each contour point, in degrees.
    int contourAngle[ContourLimit];
    int contourTurn[ContourLimit];

    // The process's block (created on first use).
    static CAutoAdjustBuffers& Shared();
};
