#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

#include "scenesim/Light.h"

namespace scenesim {

// The camera's settings for one frame. Only exposure and gain act; the
// noise is drawn from the seed and the frame index, so a frame repeats
// exactly.
struct CameraSettings
{
    // Exposure time 2^exposure seconds, clamped to -13..-1.
    double exposure = -9;
    // Automatic exposure settles at -9.
    bool autoExposure = false;
    // Gain as a fraction 0..1 of 0..24 dB.
    double gain = 0;
    quint64 seed = 1;
    quint64 frameIndex = 0;
    // Off: the noiseless picture (for comparisons in tests).
    bool noise = true;
};

// The room around the screen and the camera's response.
namespace camera {
// Stray light that reaches every pixel, in units of PJ1's centre white.
constexpr double kAmbient = 0.0003;
// The sensor's channels see a little of their neighbours (rows: camera R,
// G, B; columns: light R, G, B).
constexpr double kMix[3][3] = {{0.92, 0.06, 0.02}, {0.04, 1.00, 0.05}, {0.01, 0.08, 0.85}};
// Light 1.0 at 2^-9 s and no gain gives a linear signal of 0.5.
constexpr double kScale = 0.5 * 512;

double ExposureSeconds(const CameraSettings& settings);
double GainFactor(const CameraSettings& settings);
// The factor from light to the linear signal (1.0 is the clip).
double SignalFactor(const CameraSettings& settings);
// The 8-bit value of a linear signal, before noise.
double ToneValue(double signal);
// The linear signal of an 8-bit value (the tone curve undone).
double LinearOf(double value);
// The noise's standard deviation at a value.
double NoiseSigma(double value);
} // namespace camera

// Turns radiance per pixel into an 8-bit RGB frame: vignetting, channel
// crosstalk, exposure and gain, the tone curve and seeded noise.
class Sensor
{
public:
    Sensor();
    // radiance: 3 values per pixel, row by row, with the ambient light;
    // vignetting: one factor per pixel. out: 3 bytes per pixel, lines of
    // stride bytes.
    void Expose(const std::vector<float>& radiance, const std::vector<float>& vignetting, int width,
                int height, const CameraSettings& settings, uchar* out, int stride) const;

private:
    std::vector<float> m_Tone; // value over sqrt(signal)
    std::vector<float> m_Gauss; // standard normal quantiles
};

} // namespace scenesim
