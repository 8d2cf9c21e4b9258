// The multi-screen page's camera half against a scripted camera: the list,
// the per-camera values of the profile file, the controls as the camera
// offers them, frames into the engine's BMP bytes, demo mode; and the frame
// path through real GStreamer into the page's video surface.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMediaPlayer>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

#include "FakeCamera.h"

#include "autoadjust/AutoAdjustTabWidget.h"
#include "autoadjust/camera/AutoAdjustQtCamera.h"
#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/DesignStyle.h"

namespace {

// The 54 header bytes plus 640 x 480 pixels of three bytes each: 54 + 921600. A row takes 1920
// bytes, already a multiple of four, so no padding enters the sum.
constexpr int kBmpSize = 921654;

// The shipped model profile with the camera sections of the tests after it.
const char kCameraSections[] =
    "\n[Cam Plus]\nHistogramThreshExposeGreen=150\nHistogramThreshGainBlue=170\n"
    "BlendAreaRangeLimit=190\nAutoAdjustMultiplier=0.805\nX-Diff=7\nY-Diff=8\n"
    "[Cam Minus]\nAutoAdjustMultiplier=-0.805\n"
    "[cam text]\nAutoAdjustMultiplier=abc\nHistogramThreshExposeGreen=x1\n"
    "[Cam Half]\nX-Diff=12.5\nY-Diff= 12 \n"
    "[Cam Huge]\nAutoAdjustMultiplier=430000\nBlendAreaRangeLimit=100000\n"
    "X-Diff=-2147483648\nY-Diff=2147483647\nHistogramThreshExposeGreen=256\n"
    "HistogramThreshGainBlue=-1\n"
    "[Cam Edge]\nAutoAdjustMultiplier=100\nBlendAreaRangeLimit=0\nX-Diff=-639\n"
    "Y-Diff=479\nHistogramThreshExposeGreen=255\nHistogramThreshGainBlue=0\n"
    "[Cam Beyond]\nAutoAdjustMultiplier=0.009\nX-Diff=640\nY-Diff=-480\n";

// What one test wants from the scripted camera. Tests fill it by position, as in {{Cam("Cam",
// "c")}, QString(), {}}, so the order of the three fields matters to them.
struct CameraSetup
{
    QList<CAutoAdjustCameraInfo> cameras;
    // An id, not a description. An empty string stands for a system that names no default camera.
    QString defaultId;
    // May be empty. It runs last on a new fake, after the list, the default id and the grey frame
    // are set, and can therefore replace any of them.
    std::function<void(CFakeCamera*)> configure;
};

// Builds a complete page over a temporary home, a profile file and a fake camera, and shows it, so
// that a test can examine the result as soon as the constructor returns. The steps depend on each
// other: environment, profile, data, camera factory, and last the page, which gets its camera
// through that factory.
class CPageRig
{
public:
    // profile: "sections" (the shipped profile with the camera sections),
    // "plain" (the shipped profile), "missing" (no file).
    CPageRig(const CameraSetup& setup, const QString& profile = QStringLiteral("sections"),
             bool demo = false)
    {
        // The home and the test mode are switched before CLumoraData is made, so standard paths
        // asked for from here on do not lead into the real user's folders.
        qputenv("HOME", QFile::encodeName(m_Home.path()));
        QStandardPaths::setTestModeEnabled(true);
        const QString path = m_Home.filePath(QStringLiteral("Profile.ini"));
        // For "missing" nothing is written, but the path still goes to CLumoraData below, which
        // then finds no file there.
        if (profile != QLatin1String("missing")) {
            QFile shipped(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini"));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            QByteArray text = shipped.readAll();
            if (profile == QLatin1String("sections"))
                text.append(kCameraSections);
            // This object ends with the enclosing block, which flushes and closes the file.
            // CLumoraData is made after that and so reads the whole text.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QStringList arguments{QStringLiteral("Lumora")};
        if (demo)
            arguments << QStringLiteral("/DEMO");
        m_Data = std::make_unique<CLumoraData>(arguments, nullptr, path);
        m_Style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml"));
        // Installed before the page exists, because the page's camera comes from here. The setup
        // is captured by value since callers pass a temporary; the rig itself is captured as a
        // plain pointer, which is why the destructor removes the function again.
        CAutoAdjustCamera::SetFactory([this, setup]() {
            // The count lets a test tell a reused camera from a new one: it stays 1 over an update
            // of the list and 0 in demo mode.
            ++m_Created;
            auto* camera = new CFakeCamera();
            camera->cameras = setup.cameras;
            camera->defaultId = setup.defaultId;
            // The default picture differs from 640 x 480 in size and in shape, so a test that
            // keeps it also goes through the scaling.
            camera->frame = []() {
                QImage grey(1280, 720, QImage::Format_Grayscale8);
                grey.fill(128);
                return grey;
            };
            if (setup.configure)
                setup.configure(camera);
            m_Camera = camera;
            return camera;
        });
        m_Page = std::make_unique<AutoAdjustTabWidget>();
        m_Page->SetData(m_Data.get());
        m_Page->SetDesignStyle(&m_Style);
        m_Page->resize(1400, 900);
        m_Page->show();
    }
    // The page goes first, while the data and the style it was given pointers to still exist. Then
    // the factory is emptied, as its function holds a pointer to this rig and would otherwise
    // outlive it into the next test.
    ~CPageRig()
    {
        m_Page.reset();
        CAutoAdjustCamera::SetFactory({});
    }

    AutoAdjustTabWidget& Page() { return *m_Page; }
    CFakeCamera* Camera() { return m_Camera; }
    int Created() const { return m_Created; }
    // Finds a widget by its object name, which ties the tests to the names used in the page. The
    // result is null when no descendant has both that name and the type T.
    template <typename T> T* Child(const char* name)
    {
        return m_Page->findChild<T*>(QLatin1String(name));
    }
    AdjustmentSliderWidget* Slider(const char* name) { return Child<AdjustmentSliderWidget>(name); }

private:
    QTemporaryDir m_Home;
    std::unique_ptr<CLumoraData> m_Data;
    CDesignStyle m_Style;
    std::unique_ptr<AutoAdjustTabWidget> m_Page;
    // The rig does not delete it. It stays null when the page never calls the factory, as in demo
    // mode.
    CFakeCamera* m_Camera = nullptr;
    int m_Created = 0;
};

CAutoAdjustCameraInfo Cam(const QString& description, const QString& id)
{
    return {description, id};
}

// Reads four bytes, lowest first: 80 02 00 00 gives 640. The cast to uchar comes before the
// widening, because a signed char of 0x80 would otherwise spread its sign over the upper bytes.
// The caller keeps at + 3 inside the array.
quint32 Le32(const QByteArray& bytes, int at)
{
    return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 |
           quint32(uchar(bytes[at + 2])) << 16 | quint32(uchar(bytes[at + 3])) << 24;
}

// The pixel (x, y) of a bottom-up 24-bit BMP as RGB.
QColor BmpPixel(const QByteArray& bytes, int x, int y)
{
    // Rows are stored from the bottom up and pixels as blue, green, red. For (320, 240) the row is
    // 239 and the offset 54 + 239 x 1920 + 960 = 459894. The formula holds for pictures 640 wide,
    // whose rows need no padding.
    const int row = 479 - y;
    const int at = 54 + row * 640 * 3 + x * 3;
    return QColor(uchar(bytes[at + 2]), uchar(bytes[at + 1]), uchar(bytes[at]));
}

} // namespace

// Lets the list travel in a QVariant, which the addColumn and QFETCH calls for the camera list
// need. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<CAutoAdjustCameraInfo>)

class TestAutoAdjustCamera : public QObject
{
    Q_OBJECT

private slots:
    void cameraValues_data();
    void cameraValues();
    void cameraList_data();
    void cameraList();
    void previousDescriptionWinsOnUpdate();
    void noCamera();
    void controls_data();
    void controls();
    void focusTable_data();
    void focusTable();
    void whiteBalanceTable_data();
    void whiteBalanceTable();
    void frames_data();
    void frames();
    void errorsAndEngineRequests();
    void viewfinderSizeFromFramesWhenTheCameraReportsNone();
    void demoBranch();
    void gstreamerFrames_data();
    void gstreamerFrames();
};

// Each row names a camera, and with it the profile section, and gives the six numbers the page
// should hold. Two kinds of bad value are told apart: a number outside its range becomes the
// default, whereas a text that is no number becomes 0 and stays 0, even for the multiplier, where
// 0 lies below the smallest allowed value.
void TestAutoAdjustCamera::cameraValues_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QList<int>>("values"); // expose, gain, blend, multiplier, x, y
    QTest::addColumn<QString>("text");
    // The multiplier is held in hundredths and rounded, so 0.805 becomes 81. The text getter still
    // returns it as written in the file.
    QTest::newRow("0.805") << "Cam Plus"
                           << "sections" << QList<int>{150, 170, 190, 81, 7, 8} << "0.805";
    // Values a 640 x 480 picture cannot use (a multiplier outside 0.01 to
    // 100, a distance that leaves the picture) take their defaults.
    QTest::newRow("-0.805") << "Cam Minus"
                            << "sections" << QList<int>{160, 180, 200, 80, 10, 10} << "0.8";
    // Six values out of range in one section. The two distances are the ends of a 32-bit integer,
    // where a check that first takes the magnitude would overflow on -2147483648.
    QTest::newRow("out of range") << "Cam Huge"
                                  << "sections" << QList<int>{160, 180, 200, 80, 10, 10} << "0.8";
    // The end values themselves are accepted: 639 is the largest distance across a 640 wide
    // picture, 479 the largest down a 480 high one, and a multiplier of 100 is held as 10000.
    QTest::newRow("at the limits")
        << "Cam Edge"
        << "sections" << QList<int>{255, 0, 0, 10000, -639, 479} << "100";
    // One step past the same limits: 0.009 is under 0.01, 640 over 639 and -480 under -479. The
    // keys this section leaves out also end up at their defaults.
    QTest::newRow("just beyond") << "Cam Beyond"
                                 << "sections" << QList<int>{160, 180, 200, 80, 10, 10} << "0.8";
    // Section names match without case; a text that is not a number is 0.
    QTest::newRow("abc") << "Cam Text"
                         << "sections" << QList<int>{0, 180, 200, 0, 10, 10} << "abc";
    // A fraction is no integer, so 12.5 reads as 0 and not as 12. Blanks around a number do no
    // harm: " 12 " reads as 12.
    QTest::newRow("X-Diff 12.5") << "Cam Half"
                                 << "sections" << QList<int>{160, 180, 200, 80, 0, 12} << "0.8";
    QTest::newRow("no section") << "Cam None"
                                << "sections" << QList<int>{160, 180, 200, 80, 10, 10} << "0.8";
    // The numbers match those of a missing section, but the multiplier's text is empty here, while
    // a file without the section still yields "0.8".
    QTest::newRow("no file") << "Cam Plus"
                             << "missing" << QList<int>{160, 180, 200, 80, 10, 10} << "";
}

// Opens a page whose one camera carries the row's description and compares what the page took from
// the profile, both the values and the trace lines written while it was being built.
void TestAutoAdjustCamera::cameraValues()
{
    QFETCH(QString, camera);
    QFETCH(QString, profile);
    QFETCH(QList<int>, values);
    QFETCH(QString, text);
    QStringList traces;
    // The sink writes into a local list through a reference, so it is removed again right after
    // the page is built. That comes before the first check, because a failing QCOMPARE leaves the
    // function at once.
    AutoAdjustDebugSetSink([&traces](const CAutoAdjustTraceLine& line) { traces << line.text; });
    CPageRig rig({{Cam(camera, QStringLiteral("/dev/video0"))}, QString(), {}}, profile);
    AutoAdjustDebugSetSink({});
    AutoAdjustTabWidget& page = rig.Page();
    QCOMPARE(page.GetCameraName(), camera);
    // Each value taken as its default for its range names its key once.
    if (camera == QLatin1String("Cam Huge")) {
        // Each of the six lines has to appear exactly once; a second one would mean that the value
        // is read and reported twice.
        for (const char* key :
             {"AutoAdjustMultiplier=430000", "BlendAreaRangeLimit=100000", "X-Diff=-2147483648",
              "Y-Diff=2147483647", "HistogramThreshExposeGreen=256", "HistogramThreshGainBlue=-1"})
            QCOMPARE(traces.filter(QLatin1String(key)).size(), 1);
    } else if (camera == QLatin1String("Cam Edge")) {
        QVERIFY(traces.filter(QStringLiteral("out of range")).isEmpty());
    }
    // The outer parentheses keep the commas of the list from being taken as separators between the
    // macro's arguments.
    QCOMPARE((QList<int>{page.GetHistogramThreshExposeGreen(), page.GetHistogramThreshGainBlue(),
                         page.GetBlendAreaRangeLimit(), page.GetAutoAdjustMultiplier(),
                         page.GetXDiff(), page.GetYDiff()}),
             values);
    QCOMPARE(page.GetAutoAdjustMultiplierText(), text);
}

// Listed holds descriptions, opened holds the id passed to the camera; an empty opened means that
// no camera may be opened at all.
void TestAutoAdjustCamera::cameraList_data()
{
    QTest::addColumn<QList<CAutoAdjustCameraInfo>>("cameras");
    QTest::addColumn<QString>("defaultId");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("opened");
    // The left-out camera is also the default here, so neither the list nor the default may bring
    // it back.
    QTest::newRow("only Virtual Capture")
        << QList<CAutoAdjustCameraInfo>{Cam("Virtual Capture", "v")} << "v" << QStringList{} << "";
    QTest::newRow("other case is listed")
        << QList<CAutoAdjustCameraInfo>{Cam("virtual capture", "v")} << ""
        << QStringList{"virtual capture"} << "v";
    // B is third in the camera's list but second in the combo box. A page that used the combo
    // index on the unfiltered list would open "v" instead of "b".
    QTest::newRow("default after a left-out camera")
        << QList<CAutoAdjustCameraInfo>{Cam("A", "a"), Cam("Virtual Capture", "v"), Cam("B", "b")}
        << "b" << QStringList{"A", "B"} << "b";
    QTest::newRow("no default: the first")
        << QList<CAutoAdjustCameraInfo>{Cam("A", "a"), Cam("B", "b")} << "" << QStringList{"A", "B"}
        << "a";
    QTest::newRow("the default left out")
        << QList<CAutoAdjustCameraInfo>{Cam("A", "a"), Cam("Virtual Capture", "v")} << "v"
        << QStringList{"A"} << "a";
}

// Compares the combo box with the expected descriptions, then the recorded Open calls with the
// expected id.
void TestAutoAdjustCamera::cameraList()
{
    QFETCH(QList<CAutoAdjustCameraInfo>, cameras);
    QFETCH(QString, defaultId);
    QFETCH(QStringList, listed);
    QFETCH(QString, opened);
    CPageRig rig({cameras, defaultId, {}});
    auto* combo = rig.Child<QComboBox>("comboBoxCamera");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, listed);
    // The camera object is made even when the list turns out empty, since the list itself is asked
    // from it.
    QVERIFY(rig.Camera());
    const QStringList opens = rig.Camera()->calls.filter(QRegularExpression("^Open "));
    if (opened.isEmpty()) {
        QVERIFY(opens.isEmpty());
        QCOMPARE(rig.Child<QLabel>("lastImagePreview")->text(), QStringLiteral("No camera found."));
    } else {
        // Comparing the whole list also shows that the page opens one camera once, and does not
        // open the first before it moves on to the default.
        QCOMPARE(opens, QStringList{"Open " + opened});
        QCOMPARE(rig.Child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("viewfinderPage"));
    }
}

// Two cameras share the description B, so the test can tell a choice by position from a choice by
// description: picking entry 2 opens b2, while the update, which remembers the text alone, opens
// b1.
void TestAutoAdjustCamera::previousDescriptionWinsOnUpdate()
{
    CPageRig rig({{Cam("A", "a"), Cam("B", "b1"), Cam("B", "b2")}, QStringLiteral("a"), {}});
    auto* combo = rig.Child<QComboBox>("comboBoxCamera");
    QCOMPARE(combo->currentText(), QStringLiteral("A"));
    rig.Page().on_comboBoxCamera_activated(2);
    QCOMPARE(rig.Camera()->calls.filter(QRegularExpression("^Open ")).last(),
             QStringLiteral("Open b2"));
    // Drops the earlier Open calls, so that the comparison after the update sees those of the
    // update and no others.
    rig.Camera()->calls.clear();
    // Update: the remembered description beats the default, and of two
    // cameras with one description the first is taken.
    rig.Page().on_pushButtonCameraUpdate_clicked();
    QCOMPARE(combo->currentText(), QStringLiteral("B"));
    QCOMPARE(rig.Camera()->calls.filter(QRegularExpression("^Open ")), QStringList{"Open b1"});
    // The update asks the existing camera for its list again and does not make a second one.
    QCOMPARE(rig.Created(), 1);
}

// With nothing to open, the page shows its message, disables the buttons and controls named below,
// and keeps the sliders at their resting values of -7 and 4000.
void TestAutoAdjustCamera::noCamera()
{
    CPageRig rig(CameraSetup{});
    QCOMPARE(rig.Child<QLabel>("lastImagePreview")->text(), QStringLiteral("No camera found."));
    QCOMPARE(rig.Child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("previewPage"));
    for (const char* name :
         {"pushButtonAutoAdjustSettings", "pushButtonAutoAdjustExecution", "pushButtonFrameTest",
          "widgetAdjustmentGain", "widgetAdjustmentExposure", "widgetAdjustmentZoom",
          "widgetAdjustmentBrightness", "checkBoxWhiteBalanceMode"})
        QVERIFY2(!rig.Child<QWidget>(name)->isEnabled(), name);
    QCOMPARE(rig.Slider("widgetAdjustmentExposure")->Value(), -7);
    QCOMPARE(rig.Slider("widgetAdjustmentWhiteBalance")->Value(), 4000);
    // Both start at 1, a value not expected back, so a call that leaves them untouched fails. The
    // empty range is reported as 0 to -1, first above last.
    int first = 1;
    int last = 1;
    rig.Page().GetShutterSpeedRange(&first, &last);
    QCOMPARE(first, 0);
    QCOMPARE(last, -1);
}

// The sliders work in whole units while the camera works in fractions: zoom 1.01 is 101,
// brightness -0.5 is -50 and gain 1.0 is 255. A control the camera does not offer is disabled and
// keeps its resting value and range.
void TestAutoAdjustCamera::controls_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    // A largest zoom of 1.00 leaves nothing to choose, so the slider is off and its maximum stays
    // at 500. The next row shows that a hundredth more is enough to switch it on.
    QTest::newRow("zoom 1.00") << "zoom 1.00"
                               << "widgetAdjustmentZoom" << false << 100 << 500;
    QTest::newRow("zoom 1.01") << "zoom 1.01"
                               << "widgetAdjustmentZoom" << true << 100 << 101;
    QTest::newRow("speeds -13..-1") << "speeds"
                                    << "widgetAdjustmentExposure" << true << -9 << -1;
    // The fake still reports a shutter speed of -9, but without a list of speeds the slider stays
    // at -7 with a maximum of -3.
    QTest::newRow("no speeds") << "no speeds"
                               << "widgetAdjustmentExposure" << false << -7 << -3;
    QTest::newRow("brightness -0.5") << "brightness"
                                     << "widgetAdjustmentBrightness" << true << -50 << 100;
    QTest::newRow("gain 1.0") << "gain"
                              << "widgetAdjustmentGain" << true << 255 << 255;
    // The fake holds a gain of 0.7 in this row, which must not show on the slider because the
    // camera says it has no gain control.
    QTest::newRow("no gain") << "no gain"
                             << "widgetAdjustmentGain" << false << 0 << 255;
    QTest::newRow("no contrast") << "no contrast"
                                 << "widgetAdjustmentContrast" << false << 0 << 100;
}

// The setup name chooses one change to an otherwise equal camera, so each row shows the effect of
// that change on one slider.
void TestAutoAdjustCamera::controls()
{
    QFETCH(QString, setup);
    QFETCH(QString, slider);
    QFETCH(bool, enabled);
    QFETCH(int, value);
    QFETCH(int, maximum);
    CPageRig rig({{Cam("Cam", "c")}, QString(), [setup](CFakeCamera* camera) {
                      camera->speeds = {-13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1};
                      camera->shutterSpeed = -9;
                      if (setup == "zoom 1.00")
                          camera->maximumZoom = 1.0;
                      if (setup == "zoom 1.01")
                          camera->maximumZoom = 1.01;
                      if (setup == "no speeds")
                          camera->speeds.clear();
                      if (setup == "brightness")
                          camera->brightness = -0.5;
                      if (setup == "gain")
                          camera->gain = 1.0;
                      if (setup == "no gain") {
                          camera->hasGain = false;
                          camera->gain = 0.7;
                      }
                      if (setup == "no contrast") {
                          camera->hasContrast = false;
                          camera->contrast = 0.3;
                      }
                  }});
    AdjustmentSliderWidget* widget = rig.Slider(slider.toLatin1().constData());
    QCOMPARE(widget->isEnabled(), enabled);
    QCOMPARE(widget->Value(), value);
    QCOMPARE(widget->Maximum(), maximum);
    if (setup == "speeds") {
        QCOMPARE(widget->Minimum(), -13);
        int first = 0;
        int last = 0;
        rig.Page().GetShutterSpeedRange(&first, &last);
        QCOMPARE(first, -13);
        QCOMPARE(last, -1);
    }
    if (setup == "no speeds") {
        int first = 1;
        int last = 1;
        rig.Page().GetShutterSpeedRange(&first, &last);
        QCOMPARE(first, 0);
        QCOMPARE(last, -1);
    }
    // The controls stay as the camera offers them after a run's end.
    rig.Page().UpdateView();
    QCOMPARE(widget->isEnabled(), enabled);
}

// Bit 1 of the capability stands for automatic focus and bit 2 for manual. The expected call holds
// the position and then the mode; with both modes offered the page starts in manual.
void TestAutoAdjustCamera::focusTable_data()
{
    QTest::addColumn<int>("capability");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("call");
    // The mode box works only when both modes are offered; the manual
    // slider whenever manual focus is offered and the box is not on auto.
    QTest::newRow("0") << 0 << false << false << false << "";
    QTest::newRow("1") << 1 << false << false << true << "FocusTo 0 1";
    QTest::newRow("2") << 2 << false << true << false << "FocusTo 0 2";
    QTest::newRow("3") << 3 << true << true << false << "FocusTo 0 2";
    // An unknown capability changes nothing: both modes stay offered.
    QTest::newRow("4") << 4 << true << true << false << "";
}

// Checks the state after opening, then, where the slider is usable, that a confirmed position
// reaches the camera.
void TestAutoAdjustCamera::focusTable()
{
    QFETCH(int, capability);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, sliderEnabled);
    QFETCH(bool, checked);
    QFETCH(QString, call);
    CPageRig rig({{Cam("Cam", "c")}, QString(), [capability](CFakeCamera* camera) {
                      camera->focusCapability = capability;
                      camera->focusMaximum = 250;
                  }});
    auto* box = rig.Child<QCheckBox>("checkBoxFocusMode");
    QCOMPARE(box->isEnabled(), boxEnabled);
    QCOMPARE(box->isChecked(), checked);
    QCOMPARE(rig.Slider("widgetAdjustmentFocus")->isEnabled(), sliderEnabled);
    const QStringList calls = rig.Camera()->calls.filter(QRegularExpression("^FocusTo"));
    QCOMPARE(calls, call.isEmpty() ? QStringList() : QStringList{call});
    if (sliderEnabled) {
        // With the opening calls cleared, the whole list can be compared: one confirmed move gives
        // exactly one call, in manual mode, and nothing besides.
        rig.Camera()->calls.clear();
        rig.Page().OnFocusControlConfirmed(40);
        QCOMPARE(rig.Camera()->calls, QStringList{"FocusTo 40 2"});
        QCOMPARE(rig.Slider("widgetAdjustmentFocus")->Value(), 40);
    }
}

// The slider shows the camera's 5000 K when at least one mode is offered and its resting 4000 when
// there is none. The box is usable only if there are two modes to choose between.
void TestAutoAdjustCamera::whiteBalanceTable_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::addColumn<int>("value");
    // The camera is in automatic mode and reads 5000 K.
    QTest::newRow("both") << true << true << true << true << false << 5000;
    QTest::newRow("automatic only") << true << false << true << false << false << 5000;
    // The fake claims to be in automatic mode in each row. Where it does not offer that mode, the
    // claim is not believed and the box stays unchecked.
    QTest::newRow("manual only") << false << true << false << false << true << 5000;
    QTest::newRow("neither") << false << false << false << false << false << 4000;
}

void TestAutoAdjustCamera::whiteBalanceTable()
{
    QFETCH(bool, automatic);
    QFETCH(bool, manual);
    QFETCH(bool, checked);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, sliderEnabled);
    QFETCH(int, value);
    CPageRig rig({{Cam("Cam", "c")}, QString(), [=](CFakeCamera* camera) {
                      camera->whiteBalanceAuto = automatic;
                      camera->whiteBalanceManual = manual;
                      camera->whiteBalanceIsAuto = true;
                  }});
    auto* box = rig.Child<QCheckBox>("checkBoxWhiteBalanceMode");
    QCOMPARE(box->isChecked(), checked);
    QCOMPARE(box->isEnabled(), boxEnabled);
    // A manual-only camera keeps its box disabled, its slider usable.
    QCOMPARE(rig.Slider("widgetAdjustmentWhiteBalance")->isEnabled(), sliderEnabled);
    QCOMPARE(rig.Slider("widgetAdjustmentWhiteBalance")->Value(), value);
    if (boxEnabled) {
        // A real click changes the box before it sends its signal. Calling the slot directly does
        // not, so the box is set first to give the slot the state it would meet.
        box->setChecked(false);
        rig.Page().on_checkBoxWhiteBalanceMode_clicked(false);
        QCOMPARE(rig.Camera()->calls.last(), QStringLiteral("SetWhiteBalanceAutomatic 0"));
        QVERIFY(rig.Slider("widgetAdjustmentWhiteBalance")->isEnabled());
    }
}

// Three states other than 2, the one in which the page waits for a frame.
void TestAutoAdjustCamera::frames_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("7") << 7;
}

// Takes one frame in the regular way and examines the BMP field by field, then delivers a white
// frame in another state, which must leave both the state and the bytes alone.
void TestAutoAdjustCamera::frames()
{
    QFETCH(int, state);
    CPageRig rig({{Cam("Cam", "c")}, QString(), {}});
    AutoAdjustTabWidget& page = rig.Page();
    QCOMPARE(page.IsCaptureNotReady(), 0);
    // State 2: a 1280 x 720 grey frame becomes the 640 x 480 24-bit BMP.
    page.slotCaptureStartFromThread(2);
    QCOMPARE(page.GetUIState(), 4);
    QCOMPARE(page.IsCaptureNotReady(), 0);
    const QByteArray bytes = page.GetCaptureData();
    QCOMPARE(bytes.size(), kBmpSize);
    // The letters BM, then the file size with its lowest byte first: 0x000E1036 is 921654.
    QCOMPARE(bytes.left(6), QByteArray("\x42\x4D\x36\x10\x0E\x00", 6));
    // The offsets are those of the BMP header: 10 the start of the pixels, 18 the width, 22 the
    // height, 28 the bits a pixel and 30 the compression. A positive height means that the bottom
    // row comes first, which BmpPixel relies on.
    QCOMPARE(Le32(bytes, 10), 54u);
    QCOMPARE(Le32(bytes, 18), 640u);
    QCOMPARE(Le32(bytes, 22), 480u);
    QCOMPARE(int(uchar(bytes[28])), 24);
    QCOMPARE(Le32(bytes, 30), 0u);
    QCOMPARE(BmpPixel(bytes, 320, 240), QColor(128, 128, 128));

    // Any other state: the frame is ignored and the bytes stay.
    page.SetUIState(state);
    // White differs from the stored grey in each byte of the pixels, so a frame wrongly taken over
    // would show in the comparison.
    QImage white(640, 480, QImage::Format_RGB32);
    white.fill(Qt::white);
    page.processCapturedImage(0, white);
    QCOMPARE(page.GetUIState(), state);
    QCOMPARE(page.GetCaptureData(), bytes);
}

// A camera that reports no viewfinder resolution (the toolkit's camera
// before it is active): the histogram's size is that of the frames it
// delivers, before their scaling to 640 x 480; a reported size wins.
void TestAutoAdjustCamera::viewfinderSizeFromFramesWhenTheCameraReportsNone()
{
    CPageRig rig({{Cam("Cam", "c")}, QString(), [](CFakeCamera* camera) {
                      camera->resolution = QSize();
                      camera->frame = []() {
                          QImage image(800, 600, QImage::Format_RGB32);
                          image.fill(Qt::gray);
                          return image;
                      };
                  }});
    AutoAdjustTabWidget& page = rig.Page();
    // The -1 makes sure that the 0 x 0 expected before the first frame is really written by the
    // call.
    int width = -1;
    int height = -1;
    page.GetViewfinderResolution(&width, &height);
    QCOMPARE(QSize(width, height), QSize(0, 0));
    page.slotCaptureStartFromThread(2);
    QCOMPARE(page.GetUIState(), 4);
    page.GetViewfinderResolution(&width, &height);
    QCOMPARE(QSize(width, height), QSize(800, 600));

    // Once the camera reports a size, it replaces the 800 x 600 remembered from the frames,
    // although the frames delivered are still 800 x 600.
    rig.Camera()->resolution = QSize(1280, 720);
    page.slotCaptureStartFromThread(2);
    page.GetViewfinderResolution(&width, &height);
    QCOMPARE(QSize(width, height), QSize(1280, 720));
}

// Follows the page's states through failures and through requests of the engine: 5 after a failed
// capture, 6 after a camera error, 13 once a requested setting has been made.
void TestAutoAdjustCamera::errorsAndEngineRequests()
{
    CPageRig rig({{Cam("Cam", "c")}, QString(), [](CFakeCamera* camera) {
                      camera->speeds = {-11, -10, -9, -8, -7, -6, -5, -4, -3};
                      camera->shutterSpeed = -8;
                  }});
    AutoAdjustTabWidget& page = rig.Page();
    rig.Camera()->failNextCapture = true;
    page.slotCaptureStartFromThread(2);
    QCOMPARE(page.GetUIState(), 5);
    rig.Camera()->FailCamera();
    QCOMPARE(page.GetUIState(), 6);

    rig.Camera()->calls.clear();
    // State 12 is set anew before each request, because the page has moved on to 13 after the one
    // before and the next check would prove nothing.
    page.SetUIState(12);
    page.slotSetExposureValue(-5);
    QCOMPARE(page.GetUIState(), 13);
    page.SetUIState(12);
    page.slotSetExposureMode(0);
    QCOMPARE(page.GetUIState(), 13);
    page.SetUIState(12);
    // Gain travels as 0 to 255 and reaches the camera as a fraction: 51 / 255 = 0.2.
    page.slotSetGainValue(51);
    QCOMPARE(page.GetUIState(), 13);
    QCOMPARE(rig.Camera()->calls,
             (QStringList{"SetManualShutterSpeed -5", "SetExposureMode 0", "SetGain 0.2"}));
    // No slider moves with the engine's requests.
    QCOMPARE(rig.Slider("widgetAdjustmentExposure")->Value(), -8);
    QCOMPARE(rig.Slider("widgetAdjustmentGain")->Value(), 0);

    // The user's controls reach the camera.
    rig.Camera()->calls.clear();
    // The user's values take the same conversions as the engine's: 255 becomes 1 and a brightness
    // of -20 becomes -0.2.
    page.OnExposureControlConfirmed(-6);
    page.OnGainControlConfirmed(255);
    page.OnBrightnessControlConfirmed(-20);
    QCOMPARE(rig.Camera()->calls,
             (QStringList{"SetManualShutterSpeed -6", "SetGain 1", "SetBrightness -0.2"}));
    QCOMPARE(rig.Slider("widgetAdjustmentBrightness")->Value(), -20);
}

// In demo mode the controls are enabled at their resting values although there is no camera behind
// them.
void TestAutoAdjustCamera::demoBranch()
{
    CPageRig rig({{Cam("Cam", "c")}, QString(), {}}, QStringLiteral("sections"), true);
    QCOMPARE(rig.Slider("widgetAdjustmentExposure")->Value(), -7);
    QCOMPARE(rig.Slider("widgetAdjustmentGain")->Value(), 0);
    QCOMPARE(rig.Slider("widgetAdjustmentBrightness")->Value(), 0);
    QCOMPARE(rig.Slider("widgetAdjustmentContrast")->Value(), 0);
    QCOMPARE(rig.Slider("widgetAdjustmentWhiteBalance")->Value(), 4000);
    QCOMPARE(rig.Slider("widgetAdjustmentZoom")->Value(), 100);
    QCOMPARE(rig.Child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("previewPage"));
    QVERIFY(rig.Child<QLabel>("lastImagePreview")->text().isEmpty());
    QVERIFY(rig.Child<QWidget>("pushButtonAutoAdjustExecution")->isEnabled());
    QVERIFY(rig.Slider("widgetAdjustmentGain")->isEnabled());
    QVERIFY(rig.Slider("widgetAdjustmentZoom")->isEnabled());
    // No camera is made, let alone opened, and slider moves reach none.
    QCOMPARE(rig.Created(), 0);
    // These slots normally end in a camera call, so they must cope with having none, and the
    // update must not make one.
    rig.Page().OnGainControlConfirmed(100);
    rig.Page().OnFocusControlConfirmed(10);
    rig.Page().on_pushButtonCameraUpdate_clicked();
    QCOMPARE(rig.Created(), 0);
    QVERIFY(!rig.Page().Camera());
}

// Three YUV layouts and plain RGB, each of which the surface has to turn into a QImage.
void TestAutoAdjustCamera::gstreamerFrames_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("YUY2") << "YUY2";
    QTest::newRow("NV12") << "NV12";
    QTest::newRow("I420") << "I420";
    QTest::newRow("RGB") << "RGB";
}

void TestAutoAdjustCamera::gstreamerFrames()
{
    QFETCH(QString, format);
    // No camera here: a test source through the same surface the camera's
    // frames take, at a camera's 1280 x 720.
    CCaptureSurface surface;
    // Declared after the surface and thus destroyed before it, so the player never holds an output
    // that is gone.
    QMediaPlayer player(nullptr, QMediaPlayer::VideoSurface);
    player.setVideoOutput(&surface);
    // The player's GStreamer backend accepts a pipeline in place of a file address; qtvideosink
    // passes its frames to the video output set above.
    player.setMedia(QUrl(QStringLiteral("gst-pipeline: videotestsrc pattern=smpte ! "
                                        "video/x-raw,format=%1,width=1280,height=720 ! "
                                        "qtvideosink")
                             .arg(format)));
    QImage frame;
    connect(&surface, &CCaptureSurface::FrameReady, this,
            [&frame](const QImage& image) { frame = image; });
    // The frame is asked for before playing starts, so the request is already waiting when the
    // first picture arrives.
    surface.RequestFrame();
    player.play();
    // An error ends the wait as well, so a missing plugin is reported at once with its own text
    // and not as a timeout after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!frame.isNull() || player.error() != QMediaPlayer::NoError, 10000);
    player.stop();
    QVERIFY2(player.error() == QMediaPlayer::NoError, qPrintable(player.errorString()));
    QCOMPARE(frame.size(), QSize(1280, 720));
    const QByteArray bytes = EncodeCaptureBmp(ToCaptureFrame(frame));
    QCOMPARE(bytes.size(), kBmpSize);
    QCOMPARE(int(uchar(bytes[28])), 24);
    // The colour bars from the left: white, yellow, cyan, green, magenta,
    // red, blue, over the top two thirds. The YUV formats come back within
    // about 35 of the full levels (the conversion's rounding and range).
    struct Bar
    {
        int red, green, blue;
    };
    const Bar bars[] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                        {255, 0, 255},   {255, 0, 0},   {0, 0, 255}};
    for (int i = 0; i < 7; ++i) {
        // The middle of bar i, each bar being 640 / 7, about 91 pixels, wide: x is 45 for the
        // first and 594 for the last. Row 120 lies well inside the top two thirds, which end at
        // row 320.
        const QColor got = BmpPixel(bytes, 640 * (2 * i + 1) / 14, 120);
        const Bar& want = bars[i];
        const bool near = qAbs(got.red() - want.red) <= 40 &&
                          qAbs(got.green() - want.green) <= 40 &&
                          qAbs(got.blue() - want.blue) <= 40;
        QVERIFY2(near, qPrintable(QStringLiteral("bar %1: %2 %3 %4")
                                      .arg(i)
                                      .arg(got.red())
                                      .arg(got.green())
                                      .arg(got.blue())));
    }
}

// The page is made of widgets, so a full application object is needed. The moc file is included
// below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestAutoAdjustCamera)
#include "tst_autoadjust_camera.moc"
