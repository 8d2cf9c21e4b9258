/*
 * Turns linear light into noisy 8-bit camera frames. The Sensor constructor fills two tables, the
 * tone curve and the normal quantiles; Expose then works row by row, applying vignetting, channel
 * mixing, exposure and gain, then the tone curve, then noise and rounding. The free functions
 * state the same model as formulas in double. The tone table is built from ToneValue, but the
 * noise formula stands both in NoiseSigma and in Expose, and the two must agree.
 */
#include "scenesim/Camera.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace scenesim {

namespace camera {

double ExposureSeconds(const CameraSettings& settings)
{
    const double e = settings.autoExposure ? -9.0 : std::clamp(settings.exposure, -13.0, -1.0);
    return std::exp2(e);
}

double GainFactor(const CameraSettings& settings)
{
    // The gain acts on amplitude, hence the division by 20: gain 1 is 24 dB, a factor of about
    // 15.8.
    return std::pow(10.0, 24 * std::clamp(settings.gain, 0.0, 1.0) / 20);
}

double SignalFactor(const CameraSettings& settings)
{
    // At exposure -9 and gain 0 this is 256 / 512 * 1 = 0.5, so light of 1.0 lands at half the
    // clip.
    return kScale * ExposureSeconds(settings) * GainFactor(settings);
}

double ToneValue(double signal)
{
    return 255 * std::pow(std::clamp(signal, 0.0, 1.0), 1 / 2.2);
}

double LinearOf(double value)
{
    // Clipping can't be undone: a value of 255 gives 1.0 however strong the light was.
    return std::pow(std::clamp(value, 0.0, 255.0) / 255, 2.2);
}

double NoiseSigma(double value)
{
    return 0.6 + 0.03 * std::sqrt(std::max(0.0, value));
}

} // namespace camera

namespace {

constexpr int kToneSteps = 4096;
// Must divide 64 evenly, because Expose cuts each 64-bit draw into whole table indices.
constexpr int kGaussBits = 16;

// The standard normal quantile (rational approximation, relative error
// below 1.2e-9).
double NormalQuantile(double p)
{
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                               -2.759285104469687e+02, 1.383577518672690e+02,
                               -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                               -1.556989798598866e+02, 6.680131188771972e+01,
                               -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                               -2.400758277161838e+00, -2.549732539343734e+00,
                               4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    const double low = 0.02425;
    // The tails need their own fit in sqrt(-2 ln p). p must lie strictly between 0 and 1, since
    // the logarithm has no finite value at 0.
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // The upper tail mirrors the lower one; 1 - p is then below low, so the call goes one level
    // deep.
    if (p > 1 - low)
        return -NormalQuantile(1 - p);
    const double q = p - 0.5, r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

} // namespace

Sensor::Sensor()
{
    m_Tone.resize(kToneSteps + 2);
    for (int i = 0; i <= kToneSteps + 1; ++i) {
        // The table runs over the square root of the signal, which gives the steep dark end of the
        // curve more entries. The entry past kToneSteps repeats 255, so interpolation at a signal
        // of exactly 1.0 can still read k + 1.
        const double root = std::min(1.0, double(i) / kToneSteps);
        m_Tone[size_t(i)] = float(camera::ToneValue(root * root));
    }
    const int n = 1 << kGaussBits;
    m_Gauss.resize(size_t(n));
    // Midpoints keep p off 0 and 1, so the entries stay finite, reaching about 4.3 standard
    // deviations either way.
    for (int i = 0; i < n; ++i)
        m_Gauss[size_t(i)] = float(NormalQuantile((i + 0.5) / n));
}

void Sensor::Expose(const std::vector<float>& radiance, const std::vector<float>& vignetting,
                    int width, int height, const CameraSettings& settings, uchar* out,
                    int stride) const
{
    const float factor = float(camera::SignalFactor(settings));
    float mix[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            mix[r][c] = float(camera::kMix[r][c]) * factor;
    }
    // seed_seq keeps 32 bits of each value, so both 64-bit numbers go in as halves. The generator
    // is local, so earlier calls don't affect a frame's noise.
    std::seed_seq seq{quint32(settings.seed), quint32(settings.seed >> 32),
                      quint32(settings.frameIndex), quint32(settings.frameIndex >> 32)};
    std::mt19937_64 random(seq);
    const float* tone = m_Tone.data();
    const float* gauss = m_Gauss.data();
    const int n = width * 3;
    // One row at a time in passes the compiler can keep simple: the
    // signal, the tone curve, the noise draws, then noise and rounding.
    std::vector<float> signal(size_t(n) + 3), value(size_t(n) + 3), noise(size_t(n) + 3, 0.0f);
    // Four values per draw. The last group can run up to 3 past n, which the buffers' spare
    // elements take: n = 9 writes indices 8 to 11.
    constexpr int perDraw = 64 / kGaussBits;
    constexpr quint64 mask = (quint64(1) << kGaussBits) - 1;
    for (int y = 0; y < height; ++y) {
        const float* in = radiance.data() + size_t(y) * size_t(n);
        const float* vig = vignetting.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            const float r = in[3 * x] * vig[x], g = in[3 * x + 1] * vig[x],
                        b = in[3 * x + 2] * vig[x];
            for (int c = 0; c < 3; ++c)
                signal[size_t(3 * x + c)] = mix[c][0] * r + mix[c][1] * g + mix[c][2] * b;
        }
        for (int i = 0; i < n; ++i) {
            // A signal of 0.25 has root 0.5 and lands on entry 2048.
            const float at = std::sqrt(std::clamp(signal[size_t(i)], 0.0f, 1.0f)) * kToneSteps;
            const int k = int(at);
            const float t = at - float(k);
            value[size_t(i)] = tone[k] + t * (tone[k + 1] - tone[k]);
        }
        if (settings.noise) {
            for (int i = 0; i < n; i += perDraw) {
                quint64 bits = random();
                for (int j = 0; j < perDraw; ++j, bits >>= kGaussBits)
                    noise[size_t(i + j)] = gauss[bits & mask];
            }
        }
        uchar* line = out + size_t(y) * size_t(stride);
        for (int i = 0; i < n; ++i) {
            const float v = value[size_t(i)];
            // With noise off the buffer keeps its zeros and v passes through unchanged.
            const float noisy = v + (0.6f + 0.03f * std::sqrt(v)) * noise[size_t(i)];
            // Adding 0.5 before truncation rounds to nearest; the clamp comes first, so the top is
            // 255.5, which still becomes 255.
            line[i] = uchar(int(std::clamp(noisy, 0.0f, 255.0f) + 0.5f));
        }
    }
}

} // namespace scenesim
