#pragma once

#include <string>

namespace platform {
namespace camera {

// The value mappings between the page's camera controls and V4L2 controls.
// Pure functions: exposure values are log2 seconds, V4L2's absolute
// exposure counts 100 us units.
int ExposureToUnits(int log2Seconds);
// The nearest log2-seconds value of a unit count (units above 0).
int UnitsToExposure(int units);
// The supported shutter speeds of an absolute exposure range: the first and
// the last whole log2-seconds value inside it; false (and nothing written)
// when no whole value fits.
bool ShutterSpeedRange(int minimumUnits, int maximumUnits, int* first, int* last);
// A fraction 0..1 of a control's range as its value, and back.
int FractionToValue(double fraction, int minimum, int maximum);
double ValueToFraction(int value, int minimum, int maximum);
// A signed level -1..1 (brightness, contrast) as a control's value, and back.
int LevelToValue(double level, int minimum, int maximum);
double ValueToLevel(int value, int minimum, int maximum);
// Optical zoom: the control's value of a factor, and the largest factor.
int ZoomToValue(double factor, int minimum);
double MaximumZoom(int minimum, int maximum);
// The focus capability: 1 with automatic focus, plus 2 with absolute focus.
int FocusCapability(bool hasAutoFocus, bool hasAbsoluteFocus);
// Only device nodes /dev/video followed by digits are opened.
bool IsCameraDeviceName(const std::string& device);

// The controls of one camera device, reached by ioctl. A control the device
// lacks (its query fails or it is disabled) is unsupported: its setter does
// nothing and its getter gives the fallback. Values are clamped to the
// control's range before they are sent.
class V4l2Controls
{
public:
    using IoctlFunction = int (*)(int fd, unsigned long request, void* argument);
    using OpenFunction = int (*)(const char* path);
    using CloseFunction = int (*)(int fd);

    struct Range
    {
        bool supported = false;
        int minimum = 0;
        int maximum = 0;
        int defaultValue = 0;
    };

    V4l2Controls() = default;
    ~V4l2Controls();
    V4l2Controls(const V4l2Controls&) = delete;
    V4l2Controls& operator=(const V4l2Controls&) = delete;

    // Tests replace the system calls; null restores them.
    static void SetSystemCalls(IoctlFunction ioctlFunction, OpenFunction openFunction,
                               CloseFunction closeFunction);

    // Opens the device node; false with the reason in Error() when the name
    // is not a camera node or it cannot be opened.
    bool Open(const std::string& device);
    void Close();
    bool IsOpen() const { return m_Fd >= 0; }
    const std::string& Error() const { return m_Error; }

    // A control's range, queried once per Open.
    Range Query(unsigned int id);
    bool Get(unsigned int id, int* value);
    // Sends the clamped value; false for an unsupported control.
    bool Set(unsigned int id, int value);

    // ---- The page's controls.
    bool HasExposure();
    // mode 0 automatic (aperture priority where offered), else manual.
    void SetExposureMode(int mode);
    bool GetShutterSpeedRange(int* first, int* last);
    int Exposure(int fallback);
    void SetExposure(int log2Seconds);
    bool HasGain();
    double Gain();
    void SetGain(double fraction);
    bool HasBrightness();
    double Brightness();
    void SetBrightness(double level);
    bool HasContrast();
    double Contrast();
    void SetContrast(double level);
    bool HasAutoWhiteBalance();
    bool HasManualWhiteBalance();
    bool IsAutoWhiteBalance();
    void SetAutoWhiteBalance(bool automatic);
    int WhiteBalance(int fallback);
    void SetWhiteBalance(int kelvin);
    double MaximumOpticalZoom();
    double OpticalZoom();
    void ZoomTo(double factor);
    // Capability and the absolute focus range (0 when absent).
    int GetFocus(long* maximum, long* minimum, long* defaultPosition);
    void FocusTo(int position, int mode);

private:
    double Level(unsigned int id);
    void SetLevel(unsigned int id, double level);

    int m_Fd = -1;
    std::string m_Error;
    struct Cached
    {
        unsigned int id;
        Range range;
    };
    Cached m_Cache[24] = {};
    int m_CacheCount = 0;
};

} // namespace camera
} // namespace platform
