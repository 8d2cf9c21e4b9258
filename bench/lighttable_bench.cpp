// Set-up plus light table for grids of the correction tool's sizes.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "libs/ormalink/ormalink.h"

namespace {

// Reports the fastest round beside the mean, since the mean also carries the first round and any
// interruption.
void Run(const char* name, int spacing, int w, int v)
{
    std::vector<float> x0(w * v), y0(w * v);
    for (int gy = 0; gy < v; ++gy) {
        for (int gx = 0; gx < w; ++gx) {
            // A gentle pincushion.
            const double cx = gx * spacing - (w - 1) * spacing / 2.0;
            const double cy = gy * spacing - (v - 1) * spacing / 2.0;
            // The scale grows with the squared distance from the grid's centre: at the first
            // corner of 65x49, cx = -512 and cy = -384 give k = 1.004096, about 2 units outward in
            // x.
            const double k = 1.0 + 1e-8 * (cx * cx + cy * cy);
            x0[gy * w + gx] = static_cast<float>(cx * k + (w - 1) * spacing / 2.0);
            y0[gy * w + gx] = static_cast<float>(cy * k + (v - 1) * spacing / 2.0);
        }
    }
    const int rounds = 20;
    double best = 1e9, total = 0;
    for (int i = 0; i < rounds; ++i) {
        // Fresh copies, made before the clock starts: the table call gets writable pointers, so
        // reused arrays could carry changes into the next round.
        std::vector<float> x = x0, y = y0;
        const auto start = std::chrono::steady_clock::now();
        // Must come first: the table call takes bare pointers, and the grid's size is passed only
        // here.
        CalcWpLightTableInit(0, spacing, w, v);
        CalcWpLightTable(x.data(), y.data());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        best = std::fmin(best, ms);
        total += ms;
    }
    std::printf("lighttable_%s_best: %.3f ms\n", name, best);
    std::printf("lighttable_%s_mean: %.3f ms\n", name, total / rounds);
}

} // namespace

int main()
{
    Run("65x49_s16", 16, 65, 49);
    Run("121x76_s16", 16, 121, 76);
    Run("257x137_s16", 16, 257, 137);
    return 0;
}
