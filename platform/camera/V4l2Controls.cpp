/*
 * Drives a V4L2 camera's controls by ioctl on one open device node, translating between the
 * driver's integer ranges and the fractions, levels, zoom factors and log2 seconds that callers
 * use. Open comes first; the named getters and setters then go through Query, which remembers
 * control ranges until Close, and through Get or Set, which move the value. The system calls sit
 * behind three function pointers shared by all objects. While no device is open, every control
 * counts as unsupported, so setters send nothing and getters give their fallbacks.
 */
#include "platform/camera/V4l2Controls.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {
namespace camera {

namespace {

int SystemIoctl(int fd, unsigned long request, void* argument)
{
    int result;
    // A signal can interrupt the call, so EINTR is retried; other errors reach the caller with
    // errno as the call left it.
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

int SystemOpen(const char* path)
{
    // O_CLOEXEC keeps the descriptor from leaking into programs started while the camera is open.
    return ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

int SystemClose(int fd)
{
    return ::close(fd);
}

V4l2Controls::IoctlFunction g_Ioctl = SystemIoctl;
V4l2Controls::OpenFunction g_Open = SystemOpen;
V4l2Controls::CloseFunction g_Close = SystemClose;

constexpr double kUnitsPerSecond = 10000.0;

} // namespace

int ExposureToUnits(int log2Seconds)
{
    // -3 is 0.125 s, so 1250 units. Very short times round to 0 (-15 gives 0.31 units), which Set
    // then raises to the control's minimum.
    return static_cast<int>(std::lround(kUnitsPerSecond * std::ldexp(1.0, log2Seconds)));
}

int UnitsToExposure(int units)
{
    // Zero and below have no logarithm. The 0 returned here also means one second, so callers that
    // must tell them apart test the units first, as Exposure does.
    if (units <= 0)
        return 0;
    return static_cast<int>(std::lround(std::log2(units / kUnitsPerSecond)));
}

bool ShutterSpeedRange(int minimumUnits, int maximumUnits, int* first, int* last)
{
    // A minimum of 0 would make the logarithm below infinite.
    if (minimumUnits <= 0)
        minimumUnits = 1;
    if (maximumUnits < minimumUnits)
        return false;
    // A small tolerance keeps exact powers of two (5000 = 2^-1 s) inside.
    const int low = static_cast<int>(std::ceil(std::log2(minimumUnits / kUnitsPerSecond) - 1e-9));
    const int high = static_cast<int>(std::floor(std::log2(maximumUnits / kUnitsPerSecond) + 1e-9));
    // Rounding inwards can cross over: 3..4 units is -11.70..-11.29, giving low -11 and high -12,
    // so no whole speed fits. A range of 3..2047 gives -11 to -3.
    if (low > high)
        return false;
    if (first)
        *first = low;
    if (last)
        *last = high;
    return true;
}

int FractionToValue(double fraction, int minimum, int maximum)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Halves round away from zero: 0.5 of 0..255 is 127.5 and becomes 128, which reads back as
    // about 0.502.
    return minimum + static_cast<int>(std::lround(fraction * (maximum - minimum)));
}

double ValueToFraction(int value, int minimum, int maximum)
{
    // A range with a single value would divide by zero.
    if (maximum <= minimum)
        return 0.0;
    return std::clamp(double(value - minimum) / (maximum - minimum), 0.0, 1.0);
}

int LevelToValue(double level, int minimum, int maximum)
{
    // Level 0 is the middle of the range, not its default: 0 in -64..64, 128 in 0..255.
    return FractionToValue((std::clamp(level, -1.0, 1.0) + 1.0) / 2.0, minimum, maximum);
}

double ValueToLevel(int value, int minimum, int maximum)
{
    return ValueToFraction(value, minimum, maximum) * 2.0 - 1.0;
}

int ZoomToValue(double factor, int minimum)
{
    // The control's minimum stands for factor 1, so with a minimum of 100 a factor of 2.5 gives
    // 250. The upper limit is left to Set.
    return static_cast<int>(std::lround(minimum * factor));
}

double MaximumZoom(int minimum, int maximum)
{
    if (minimum <= 0 || maximum <= minimum)
        return 1.0;
    return double(maximum) / minimum;
}

int FocusCapability(bool hasAutoFocus, bool hasAbsoluteFocus)
{
    return (hasAutoFocus ? 1 : 0) + (hasAbsoluteFocus ? 2 : 0);
}

bool IsCameraDeviceName(const std::string& device)
{
    static const char prefix[] = "/dev/video";
    const size_t length = sizeof(prefix) - 1;
    // A bare prefix must be refused here, since all_of is true for an empty rest.
    if (device.size() <= length || device.compare(0, length, prefix) != 0)
        return false;
    return std::all_of(device.begin() + length, device.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// ---------------------------------------------------------------------------

V4l2Controls::~V4l2Controls()
{
    Close();
}

void V4l2Controls::SetSystemCalls(IoctlFunction ioctlFunction, OpenFunction openFunction,
                                  CloseFunction closeFunction)
{
    // The pointers serve all objects, so a swap while a device is open means its descriptor is
    // closed by a different function than the one matching its open.
    g_Ioctl = ioctlFunction ? ioctlFunction : SystemIoctl;
    g_Open = openFunction ? openFunction : SystemOpen;
    g_Close = closeFunction ? closeFunction : SystemClose;
}

bool V4l2Controls::Open(const std::string& device)
{
    // The old device is closed before the new name is checked, so a failed Open leaves the object
    // closed, not on the previous camera.
    Close();
    m_Error.clear();
    if (!IsCameraDeviceName(device)) {
        m_Error = "Not a camera device node: " + device;
        return false;
    }
    const int fd = g_Open(device.c_str());
    if (fd < 0) {
        m_Error = "Cannot open " + device + ": " + std::strerror(errno);
        return false;
    }
    m_Fd = fd;
    return true;
}

void V4l2Controls::Close()
{
    if (m_Fd >= 0)
        g_Close(m_Fd);
    m_Fd = -1;
    // The cached ranges belong to the device just closed; kept, they would be applied to the next
    // one.
    m_CacheCount = 0;
}

// Unsupported results are cached as well, so a missing control costs one ioctl, not one for each
// access.
V4l2Controls::Range V4l2Controls::Query(unsigned int id)
{
    for (int i = 0; i < m_CacheCount; ++i)
        if (m_Cache[i].id == id)
            return m_Cache[i].range;
    Range range;
    if (m_Fd >= 0) {
        v4l2_queryctrl query;
        std::memset(&query, 0, sizeof(query));
        query.id = id;
        if (g_Ioctl(m_Fd, VIDIOC_QUERYCTRL, &query) == 0 &&
            !(query.flags & V4L2_CTRL_FLAG_DISABLED)) {
            range.supported = true;
            range.minimum = query.minimum;
            range.maximum = query.maximum;
            range.defaultValue = query.default_value;
        }
    }
    // Once the cache is full, further controls still work but are queried again each time.
    if (m_CacheCount < int(sizeof(m_Cache) / sizeof(m_Cache[0])))
        m_Cache[m_CacheCount++] = {id, range};
    return range;
}

bool V4l2Controls::Get(unsigned int id, int* value)
{
    if (!Query(id).supported)
        return false;
    v4l2_control control;
    std::memset(&control, 0, sizeof(control));
    control.id = id;
    if (g_Ioctl(m_Fd, VIDIOC_G_CTRL, &control) != 0)
        return false;
    if (value)
        *value = control.value;
    return true;
}

bool V4l2Controls::Set(unsigned int id, int value)
{
    const Range range = Query(id);
    if (!range.supported)
        return false;
    v4l2_control control;
    std::memset(&control, 0, sizeof(control));
    control.id = id;
    // std::clamp is undefined when the upper bound lies below the lower, so a driver reporting
    // such a range gets its minimum.
    control.value = std::clamp(value, range.minimum, std::max(range.minimum, range.maximum));
    return g_Ioctl(m_Fd, VIDIOC_S_CTRL, &control) == 0;
}

bool V4l2Controls::HasExposure()
{
    return Query(V4L2_CID_EXPOSURE_ABSOLUTE).supported;
}

void V4l2Controls::SetExposureMode(int mode)
{
    if (mode != 0) {
        Set(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL);
        return;
    }
    // Aperture priority keeps the automatic exposure of webcams; a menu
    // without it (0..1: automatic, manual) would clamp it to manual, so it
    // gets the plain automatic mode, as does a camera that refuses it.
    const Range range = Query(V4L2_CID_EXPOSURE_AUTO);
    const bool offered = range.supported && range.minimum <= V4L2_EXPOSURE_APERTURE_PRIORITY &&
                         range.maximum >= V4L2_EXPOSURE_APERTURE_PRIORITY;
    if (!offered || !Set(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY))
        Set(V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_AUTO);
}

bool V4l2Controls::GetShutterSpeedRange(int* first, int* last)
{
    const Range range = Query(V4L2_CID_EXPOSURE_ABSOLUTE);
    return range.supported && ShutterSpeedRange(range.minimum, range.maximum, first, last);
}

int V4l2Controls::Exposure(int fallback)
{
    int value = 0;
    // A value of 0 must give the fallback, because UnitsToExposure would turn it into 0, one
    // second.
    if (!Get(V4L2_CID_EXPOSURE_ABSOLUTE, &value) || value <= 0)
        return fallback;
    return UnitsToExposure(value);
}

void V4l2Controls::SetExposure(int log2Seconds)
{
    Set(V4L2_CID_EXPOSURE_ABSOLUTE, ExposureToUnits(log2Seconds));
}

bool V4l2Controls::HasGain()
{
    return Query(V4L2_CID_GAIN).supported;
}

double V4l2Controls::Gain()
{
    const Range range = Query(V4L2_CID_GAIN);
    int value = 0;
    // The range check is inside Get: an unsupported control fails there, and its empty range is
    // not used.
    return Get(V4L2_CID_GAIN, &value) ? ValueToFraction(value, range.minimum, range.maximum) : 0.0;
}

void V4l2Controls::SetGain(double fraction)
{
    const Range range = Query(V4L2_CID_GAIN);
    if (range.supported)
        Set(V4L2_CID_GAIN, FractionToValue(fraction, range.minimum, range.maximum));
}

bool V4l2Controls::HasBrightness()
{
    return Query(V4L2_CID_BRIGHTNESS).supported;
}

double V4l2Controls::Brightness()
{
    return Level(V4L2_CID_BRIGHTNESS);
}

void V4l2Controls::SetBrightness(double level)
{
    SetLevel(V4L2_CID_BRIGHTNESS, level);
}

bool V4l2Controls::HasContrast()
{
    return Query(V4L2_CID_CONTRAST).supported;
}

double V4l2Controls::Contrast()
{
    return Level(V4L2_CID_CONTRAST);
}

void V4l2Controls::SetContrast(double level)
{
    SetLevel(V4L2_CID_CONTRAST, level);
}

// A control read and written as a level over its range; 0 where it cannot
// be read, nothing sent where it is not offered.
double V4l2Controls::Level(unsigned int id)
{
    const Range range = Query(id);
    int value = 0;
    return Get(id, &value) ? ValueToLevel(value, range.minimum, range.maximum) : 0.0;
}

void V4l2Controls::SetLevel(unsigned int id, double level)
{
    const Range range = Query(id);
    if (range.supported)
        Set(id, LevelToValue(level, range.minimum, range.maximum));
}

bool V4l2Controls::HasAutoWhiteBalance()
{
    return Query(V4L2_CID_AUTO_WHITE_BALANCE).supported;
}

bool V4l2Controls::HasManualWhiteBalance()
{
    return Query(V4L2_CID_WHITE_BALANCE_TEMPERATURE).supported;
}

bool V4l2Controls::IsAutoWhiteBalance()
{
    int value = 0;
    // A control that is missing or can't be read counts as not automatic.
    return Get(V4L2_CID_AUTO_WHITE_BALANCE, &value) && value != 0;
}

void V4l2Controls::SetAutoWhiteBalance(bool automatic)
{
    Set(V4L2_CID_AUTO_WHITE_BALANCE, automatic ? 1 : 0);
}

int V4l2Controls::WhiteBalance(int fallback)
{
    int value = 0;
    return Get(V4L2_CID_WHITE_BALANCE_TEMPERATURE, &value) ? value : fallback;
}

void V4l2Controls::SetWhiteBalance(int kelvin)
{
    Set(V4L2_CID_WHITE_BALANCE_TEMPERATURE, kelvin);
}

double V4l2Controls::MaximumOpticalZoom()
{
    const Range range = Query(V4L2_CID_ZOOM_ABSOLUTE);
    return range.supported ? MaximumZoom(range.minimum, range.maximum) : 1.0;
}

double V4l2Controls::OpticalZoom()
{
    const Range range = Query(V4L2_CID_ZOOM_ABSOLUTE);
    int value = 0;
    // An unsupported control has minimum 0 and stops here too; the test also guards the division
    // below.
    if (range.minimum <= 0 || !Get(V4L2_CID_ZOOM_ABSOLUTE, &value))
        return 1.0;
    return double(value) / range.minimum;
}

void V4l2Controls::ZoomTo(double factor)
{
    const Range range = Query(V4L2_CID_ZOOM_ABSOLUTE);
    if (range.supported && range.minimum > 0)
        Set(V4L2_CID_ZOOM_ABSOLUTE, ZoomToValue(factor, range.minimum));
}

int V4l2Controls::GetFocus(long* maximum, long* minimum, long* defaultPosition)
{
    const Range absolute = Query(V4L2_CID_FOCUS_ABSOLUTE);
    if (maximum)
        *maximum = absolute.supported ? absolute.maximum : 0;
    if (minimum)
        *minimum = absolute.supported ? absolute.minimum : 0;
    if (defaultPosition)
        *defaultPosition = absolute.supported ? absolute.defaultValue : 0;
    return FocusCapability(Query(V4L2_CID_FOCUS_AUTO).supported, absolute.supported);
}

void V4l2Controls::FocusTo(int position, int mode)
{
    // Modes 1 and 2 match the bits of FocusCapability; other modes change nothing.
    if (mode == 1) {
        Set(V4L2_CID_FOCUS_AUTO, 1);
    } else if (mode == 2) {
        // Automatic focus goes off first, as it could otherwise move the lens away from the
        // position set next. The result is ignored so that a camera without automatic focus still
        // gets the position.
        Set(V4L2_CID_FOCUS_AUTO, 0);
        Set(V4L2_CID_FOCUS_ABSOLUTE, position);
    }
}

} // namespace camera
} // namespace platform
