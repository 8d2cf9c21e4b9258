// The camera's V4L2 controls: the value mappings, and the device part over a
// scripted ioctl that plays a camera's control table.
#include <QtTest>

#include <linux/videodev2.h>

#include <map>
#include <vector>

#include "platform/camera/V4l2Controls.h"

using platform::camera::V4l2Controls;
namespace cam = platform::camera;

namespace {

// One row of the scripted camera's table. The tests fill it by position: minimum, maximum,
// default, current value, disabled.
struct ScriptedControl
{
    int minimum;
    int maximum;
    int defaultValue;
    int value;
    bool disabled;
};

// Shared between the tests and the scripted calls, which are plain functions and have no other way
// to reach a test's data. init empties them before each test.
std::map<unsigned int, ScriptedControl> g_Controls;
std::vector<std::pair<unsigned int, int>> g_Sets;
std::vector<std::string> g_Opened;
// Menu values the scripted camera refuses (exposure modes it lacks).
std::vector<int> g_RefusedValues;

// Answers the three requests below from g_Controls and returns -1 for an unknown control or
// request, without setting errno. The descriptor is ignored, so any value from ScriptedOpen will
// do.
int ScriptedIoctl(int, unsigned long request, void* argument)
{
    if (request == VIDIOC_QUERYCTRL) {
        auto* query = static_cast<v4l2_queryctrl*>(argument);
        auto it = g_Controls.find(query->id);
        if (it == g_Controls.end())
            return -1;
        query->minimum = it->second.minimum;
        query->maximum = it->second.maximum;
        query->default_value = it->second.defaultValue;
        query->flags = it->second.disabled ? V4L2_CTRL_FLAG_DISABLED : 0;
        return 0;
    }
    auto* control = static_cast<v4l2_control*>(argument);
    auto it = g_Controls.find(control->id);
    if (it == g_Controls.end())
        return -1;
    if (request == VIDIOC_G_CTRL) {
        control->value = it->second.value;
        return 0;
    }
    if (request == VIDIOC_S_CTRL) {
        // Recorded before the refusal check, so g_Sets lists attempts, including refused ones;
        // only the table keeps its old value then.
        g_Sets.emplace_back(control->id, control->value);
        for (int refused : g_RefusedValues)
            if (control->id == V4L2_CID_EXPOSURE_AUTO && control->value == refused)
                return -1;
        it->second.value = control->value;
        return 0;
    }
    return -1;
}

int ScriptedOpen(const char* path)
{
    // Noting each path lets deviceNames tell a name rejected beforehand from one that reached the
    // open call.
    g_Opened.emplace_back(path);
    return 7;
}

int ScriptedClose(int)
{
    return 0;
}

} // namespace

class TestV4l2Controls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so no controls, recorded
    // sets or refusals carry over.
    void init()
    {
        g_Controls.clear();
        g_Sets.clear();
        g_Opened.clear();
        g_RefusedValues.clear();
        V4l2Controls::SetSystemCalls(ScriptedIoctl, ScriptedOpen, ScriptedClose);
    }
    // Null pointers bring the real system calls back.
    void cleanup() { V4l2Controls::SetSystemCalls(nullptr, nullptr, nullptr); }

    // The exposure is a power of two in seconds, and a unit is 100 microseconds, so units are
    // 10000 times 2 to that power. -7 gives 78.125, stored as 78, and -13 gives 1.22, stored as 1.
    // The way back has to round to the nearest power, as 78 lies slightly below -7.
    void exposureUnits_data()
    {
        QTest::addColumn<int>("exposure");
        QTest::addColumn<int>("units");
        QTest::newRow("-13") << -13 << 1;
        QTest::newRow("-7") << -7 << 78;
        QTest::newRow("-1") << -1 << 5000;
        QTest::newRow("0") << 0 << 10000;
    }
    void exposureUnits()
    {
        QFETCH(int, exposure);
        QFETCH(int, units);
        QCOMPARE(cam::ExposureToUnits(exposure), units);
        QCOMPARE(cam::UnitsToExposure(units), exposure);
    }

    void shutterSpeedRange_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("1..5000") << 1 << 5000 << true << -13 << -1;
        // -12 would be 2.44 units, below 3, and -2 would be 2500, above 2047. That leaves -11
        // (4.88) to -3 (1250).
        QTest::newRow("3..2047") << 3 << 2047 << true << -11 << -3;
        QTest::newRow("0 counts as 1") << 0 << 10000 << true << -13 << 0;
        // 40..60 units hold no whole power of two seconds.
        QTest::newRow("none inside") << 40 << 60 << false << 0 << 0;
        QTest::newRow("reversed") << 100 << 10 << false << 0 << 0;
    }
    void shutterSpeedRange()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(bool, settled);
        QFETCH(int, first);
        QFETCH(int, last);
        // Rows without a range expect 0 in both, the starting value, so a failed call must not
        // leave anything else there.
        int gotFirst = 0;
        int gotLast = 0;
        QCOMPARE(cam::ShutterSpeedRange(minimum, maximum, &gotFirst, &gotLast), settled);
        QCOMPARE(gotFirst, first);
        QCOMPARE(gotLast, last);
    }

    void fractionsAndLevels()
    {
        QCOMPARE(cam::FractionToValue(1.0, 0, 255), 255);
        // Half of the span 100 is 50, and added to the minimum 16 it gives 66.
        QCOMPARE(cam::FractionToValue(0.5, 16, 116), 66);
        // Fractions above 1 are held at the maximum.
        QCOMPARE(cam::FractionToValue(2.0, 0, 100), 100);
        QCOMPARE(cam::ValueToFraction(66, 16, 116), 0.5);
        // A range of a single value has no span to divide by, and the answer is 0.
        QCOMPARE(cam::ValueToFraction(5, 5, 5), 0.0);
        QCOMPARE(cam::LevelToValue(-1.0, -64, 64), -64);
        // Levels run from -1 to 1, so 0 is the middle: 127.5 of 0..255, rounded up to 128.
        QCOMPARE(cam::LevelToValue(0.0, 0, 255), 128);
        QCOMPARE(cam::ValueToLevel(-64, -64, 64), -1.0);
        QCOMPARE(cam::ZoomToValue(1.5, 100), 150);
        QCOMPARE(cam::MaximumZoom(100, 500), 5.0);
        // The factor is maximum over minimum, 500 / 100 = 5 above. A minimum of 0 cannot be
        // divided by and counts as no zoom, 1.0.
        QCOMPARE(cam::MaximumZoom(0, 500), 1.0);
        QCOMPARE(cam::FocusCapability(true, true), 3);
        QCOMPARE(cam::FocusCapability(false, true), 2);
    }

    // Accepted is exactly /dev/video followed by digits, up to the end of the name. Anything else
    // must fail before the device is opened.
    void deviceNames_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("opened");
        QTest::newRow("video0") << "/dev/video0" << true;
        QTest::newRow("video12") << "/dev/video12" << true;
        QTest::newRow("no digits") << "/dev/video" << false;
        QTest::newRow("trailing text") << "/dev/video0x" << false;
        QTest::newRow("climbs out") << "/dev/video0/../sda" << false;
        QTest::newRow("other node") << "/dev/sda" << false;
        QTest::newRow("relative") << "dev/video0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void deviceNames()
    {
        QFETCH(QString, device);
        QFETCH(bool, opened);
        V4l2Controls controls;
        QCOMPARE(controls.Open(device.toStdString()), opened);
        // A rejected name must never reach the open call, so the count stays at 0.
        QCOMPARE(g_Opened.size(), size_t(opened ? 1 : 0));
        QCOMPARE(controls.Error().empty(), opened);
    }

    void missingDeviceNode()
    {
        // The real open: no camera exists here, so the node is missing and
        // the error names it.
        V4l2Controls::SetSystemCalls(ScriptedIoctl, nullptr, ScriptedClose);
        V4l2Controls controls;
        QVERIFY(!controls.Open("/dev/video987"));
        QVERIFY(!controls.IsOpen());
        QVERIFY2(controls.Error().find("/dev/video987") != std::string::npos,
                 controls.Error().c_str());
    }

    void missingControlSendsNothing()
    {
        g_Controls[V4L2_CID_BRIGHTNESS] = {-64, 64, 0, 0, false};
        // Contrast is in the table but flagged disabled, which has to count the same as a control
        // that is missing.
        g_Controls[V4L2_CID_CONTRAST] = {0, 100, 50, 50, true};
        V4l2Controls controls;
        QVERIFY(controls.Open("/dev/video0"));
        QVERIFY(!controls.HasGain());
        controls.SetGain(0.5);
        QVERIFY(!controls.HasContrast());
        controls.SetContrast(0.5);
        QVERIFY(!controls.HasExposure());
        controls.SetExposure(-7);
        int first = 1;
        int last = 2;
        QVERIFY(!controls.GetShutterSpeedRange(&first, &last));
        QCOMPARE(controls.MaximumOpticalZoom(), 1.0);
        controls.ZoomTo(2.0);
        // Started at 1 so that a 0 afterwards shows GetFocus wrote it.
        long maximum = 1;
        long minimum = 1;
        long position = 1;
        QCOMPARE(controls.GetFocus(&maximum, &minimum, &position), 0);
        QCOMPARE(maximum, 0L);
        QVERIFY(g_Sets.empty());
        controls.SetBrightness(-0.5);
        QCOMPARE(g_Sets.size(), size_t(1));
        // -0.5 lies a quarter of the way from -1 to 1, and a quarter of the span 128 above -64 is
        // -32. This also shows that the empty g_Sets before was no fault of the recording.
        QCOMPARE(g_Sets[0].second, -32);
    }

    void controlsMapAndClamp()
    {
        // The current 156 units read back as exposure -6, since 2 to the power of -6 seconds is
        // 156.25 units.
        g_Controls[V4L2_CID_EXPOSURE_ABSOLUTE] = {1, 5000, 156, 156, false};
        g_Controls[V4L2_CID_EXPOSURE_AUTO] = {0, 3, 3, 3, false};
        g_Controls[V4L2_CID_GAIN] = {0, 100, 0, 25, false};
        g_Controls[V4L2_CID_ZOOM_ABSOLUTE] = {100, 101, 100, 100, false};
        g_Controls[V4L2_CID_FOCUS_AUTO] = {0, 1, 1, 1, false};
        g_Controls[V4L2_CID_FOCUS_ABSOLUTE] = {0, 250, 10, 10, false};
        V4l2Controls controls;
        QVERIFY(controls.Open("/dev/video0"));
        int first = 0;
        int last = 0;
        QVERIFY(controls.GetShutterSpeedRange(&first, &last));
        QCOMPARE(first, -13);
        QCOMPARE(last, -1);
        QCOMPARE(controls.Exposure(0), -6);
        controls.SetExposure(0); // 10000 units, clamped to 5000
        QCOMPARE(g_Sets.back().second, 5000);
        QCOMPARE(controls.Gain(), 0.25);
        controls.SetGain(1.0);
        QCOMPARE(g_Sets.back().second, 100);
        // The division must be done in floating point: 101 / 100 as integers would lose the small
        // zoom range.
        QCOMPARE(controls.MaximumOpticalZoom(), 1.01);
        long maximum = 0;
        long minimum = 0;
        long position = 0;
        QCOMPARE(controls.GetFocus(&maximum, &minimum, &position), 3);
        QCOMPARE(maximum, 250L);
        QCOMPARE(position, 10L);
        // Empties the record, so that the count below covers FocusTo alone.
        g_Sets.clear();
        controls.FocusTo(42, 2);
        QCOMPARE(g_Sets.size(), size_t(2));
        // Autofocus goes off first and the position follows, because a camera may refuse or
        // override a position while autofocus is running.
        QCOMPARE(g_Sets[0], std::make_pair(unsigned(V4L2_CID_FOCUS_AUTO), 0));
        QCOMPARE(g_Sets[1], std::make_pair(unsigned(V4L2_CID_FOCUS_ABSOLUTE), 42));
    }

    void exposureModes()
    {
        g_Controls[V4L2_CID_EXPOSURE_AUTO] = {0, 3, 3, 3, false};
        V4l2Controls controls;
        QVERIFY(controls.Open("/dev/video0"));
        // Mode 5 selects manual exposure and mode 0 automatic. For automatic, aperture priority is
        // tried first.
        controls.SetExposureMode(5);
        QCOMPARE(g_Sets.back().second, int(V4L2_EXPOSURE_MANUAL));
        controls.SetExposureMode(0);
        QCOMPARE(g_Sets.back().second, int(V4L2_EXPOSURE_APERTURE_PRIORITY));
        // A camera offering only the plain automatic mode.
        g_RefusedValues = {V4L2_EXPOSURE_APERTURE_PRIORITY};
        // Aperture priority is refused now, so a second attempt with the plain automatic mode
        // follows. Both are recorded, and back() sees the last one.
        controls.SetExposureMode(0);
        QCOMPARE(g_Sets.back().second, int(V4L2_EXPOSURE_AUTO));
    }

    // A menu of automatic and manual alone (0..1): automatic is 0, never a
    // 3 that the range would clamp to manual.
    void exposureModeOnATwoItemMenu()
    {
        g_Controls[V4L2_CID_EXPOSURE_AUTO] = {0, 1, 1, 1, false};
        V4l2Controls controls;
        QVERIFY(controls.Open("/dev/video0"));
        g_Sets.clear();
        controls.SetExposureMode(0);
        // Exactly one set: the menu's maximum of 1 already rules out aperture priority, which is
        // 3, so it must not even be tried.
        QCOMPARE(g_Sets.size(), size_t(1));
        QCOMPARE(g_Sets.back(), std::make_pair(unsigned(V4L2_CID_EXPOSURE_AUTO),
                                               int(V4L2_EXPOSURE_AUTO)));
    }
};

// The tests need no event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(TestV4l2Controls)
#include "tst_v4l2controls.moc"
