#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "pjsim/State.h"
#include "scenesim/Scenario.h"
#include "scenesim/Scene.h"
#include "scenesim/Truth.h"

// The scene simulator checked against the physics it models: blend ramps
// that sum to one, black floors that add up in the overlap, a camera whose
// signal follows exposure and gain, corrections that act where the
// projector puts them, and noise that repeats from its seed.

using scenesim::Layout;
using scenesim::Rgb;

Q_DECLARE_METATYPE(scenesim::Layout)

namespace {

// Two states set to the scenario's start and a scene over them. identical:
// both projectors as PJ1 without fall-off, so that what the blending does
// stands alone.
class Rig
{
public:
    explicit Rig(Layout layout = Layout::Side, bool keystone = true, bool identical = false)
        : scenario(layout)
    {
        if (identical) {
            scenesim::Optics plain;
            scenario.OpticsOf(0) = plain;
            scenario.OpticsOf(1) = plain;
        }
        scenario.Apply(pj1, pj2);
        scene = std::make_unique<scenesim::Scene>(scenario.MakeGeometry(keystone), pj1, pj2,
                                                  scenario.OpticsOf(0), scenario.OpticsOf(1));
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    pjsim::ProjectorState& State(int p) { return p == 0 ? pj1 : pj2; }

    void Raster(double percent)
    {
        for (pjsim::ProjectorState* s : {&pj1, &pj2}) {
            const quint8 level = quint8(std::lround(percent * 255 / 100));
            s->installation.testPattern = 48;
            s->installation.testLevels = {{level, level, level}};
        }
    }

    // The middle of a projector's own area (its panel without the ramp), in
    // panel pixels.
    QPointF OwnCentre(int p) const
    {
        const double w = 1920, h = 1200, r = scenario.BlendRange();
        switch (scenario.BlendSide(p)) {
        case 2: return QPointF((w - r) / 2, h / 2);
        case 3: return QPointF(r + (w - r) / 2, h / 2);
        case 1: return QPointF(w / 2, (h - r) / 2);
        default: return QPointF(w / 2, r + (h - r) / 2);
        }
    }

    QPointF FramePoint(int p, const QPointF& panel) const
    {
        return scene->WallToFrame(scene->PanelToWall(p, panel));
    }

    scenesim::Scenario scenario;
    pjsim::ProjectorState pj1;
    pjsim::ProjectorState pj2;
    std::unique_ptr<scenesim::Scene> scene;
};

// The mean of one channel (or of all three, channel -1) over a square of
// 2 * half pixels around a frame point; linear: the tone curve undone per
// pixel first.
double RegionMean(const QImage& frame, const QPointF& at, int half, int channel,
                  bool linear = false)
{
    double sum = 0;
    int n = 0;
    const int cx = int(at.x()), cy = int(at.y());
    for (int y = cy - half; y < cy + half; ++y) {
        const uchar* line = frame.constScanLine(y);
        for (int x = cx - half; x < cx + half; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (channel >= 0 && c != channel)
                    continue;
                const double v = line[3 * x + c];
                sum += linear ? scenesim::camera::LinearOf(v) : v;
                ++n;
            }
        }
    }
    return sum / n;
}

double Green(const Rgb& rgb)
{
    return rgb[1];
}

} // namespace

class TestScenesim : public QObject
{
    Q_OBJECT

private slots:
    void blendRampsSumToOne_data();
    void blendRampsSumToOne();
    void blackFloorsAddInTheOverlap();
    void drive_data();
    void drive();
    void outputFactors_data();
    void outputFactors();
    void uniformityActsInItsCell_data();
    void uniformityActsInItsCell();
    void markerLineAtTheRampsInnerEdge();
    void closedShutterLeavesAmbient();
    void signalFollowsExposureAndGain_data();
    void signalFollowsExposureAndGain();
    void noiseRepeatsFromSeedAndAverages();
    void litQuadsWhereGeometrySays_data();
    void litQuadsWhereGeometrySays();
    void truthOfTheStart();
    void scenarioWritesEveryValue();
    void program();
};

void TestScenesim::blendRampsSumToOne_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("side, blending on") << Layout::Side << 1 << 1.0 << 0.02;
    QTest::newRow("side, blending off") << Layout::Side << 0 << 2.0 << 0.04;
    QTest::newRow("swapped, blending on") << Layout::Swapped << 1 << 1.0 << 0.02;
    QTest::newRow("stacked, blending on") << Layout::Stacked << 1 << 1.0 << 0.02;
    QTest::newRow("stacked, blending off") << Layout::Stacked << 0 << 2.0 << 0.04;
}

// Full white across the seam of two identical projectors against their own
// areas next to it: the ramps sum to one, without them the overlap is
// twice as bright.
void TestScenesim::blendRampsSumToOne()
{
    QFETCH(Layout, layout);
    QFETCH(int, mode);
    QFETCH(double, ratio);
    QFETCH(double, tolerance);

    Rig rig(layout, false, true);
    rig.pj1.edgeBlending.mode = quint8(mode);
    rig.pj2.edgeBlending.mode = quint8(mode);
    const scenesim::Scene::Lights lights = rig.scene->LightsOf(Rgb{{1, 1, 1}});
    const bool stacked = layout == Layout::Stacked;
    const double start = stacked ? 1000 : 1620, end = stacked ? 1200 : 1920;
    const double along = stacked ? 960 : 600;
    auto wall = [&](double across) {
        return stacked ? QPointF(along, across) : QPointF(across, along);
    };
    const double own = (Green(rig.scene->WallLight(lights, wall(start - 40))) +
                        Green(rig.scene->WallLight(lights, wall(end + 40)))) /
                       2;
    QVERIFY(own > 0.9);
    for (double across = start + 5; across < end; across += 10) {
        const double seam = Green(rig.scene->WallLight(lights, wall(across)));
        if (std::abs(seam / own - ratio) > tolerance * ratio)
            QFAIL(
                qPrintable(QStringLiteral("at %1: %2 against %3").arg(across).arg(seam).arg(own)));
    }
}

// At 0 % the black floors are not blended, so the overlap is twice as
// light as an own area; REF 16 in the centre area doubles the own area's
// black and leaves the overlap's alone.
void TestScenesim::blackFloorsAddInTheOverlap()
{
    Rig rig(Layout::Side, false, true);
    rig.Raster(0);
    const QPointF own(800, 600), overlap(1770, 600);
    const double ownBlack = Green(rig.scene->WallLight(own));
    const double overlapBlack = Green(rig.scene->WallLight(overlap));
    QVERIFY(ownBlack > 0);
    QVERIFY2(std::abs(overlapBlack / ownBlack - 2) < 0.02,
             qPrintable(QString::number(overlapBlack / ownBlack)));

    rig.pj1.edgeBlending.blackLevel[0][0] = 16;
    QVERIFY(std::abs(Green(rig.scene->WallLight(own)) / ownBlack - 2) < 1e-9);
    QCOMPARE(Green(rig.scene->WallLight(overlap)), overlapBlack);
    // A channel value adds to REF; below the floor nothing is taken away.
    rig.pj1.edgeBlending.blackLevel[0][2] = -8;
    QVERIFY(std::abs(Green(rig.scene->WallLight(own)) / ownBlack - 1.5) < 1e-9);
    rig.pj1.edgeBlending.blackLevel[0][0] = -20;
    QVERIFY(std::abs(Green(rig.scene->WallLight(own)) / ownBlack - 1) < 1e-9);
}

void TestScenesim::drive_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("toneMode");
    QTest::addColumn<int>("point3");
    QTest::addColumn<double>("expected");

    QTest::newRow("raster 30 %") << 48 << 77 << 0 << 0 << 0 << 0.302;
    QTest::newRow("input picture") << 0 << 0 << 0 << 0 << 0 << 0.45;
    QTest::newRow("other pattern type") << 3 << 255 << 0 << 0 << 0 << 1.0;
    QTest::newRow("contrast -64") << 48 << 255 << -64 << 0 << 0 << 0.75;
    QTest::newRow("contrast clamps at 1") << 48 << 255 << 63 << 0 << 0 << 1.0;
    QTest::newRow("gamma point 3 +26 at 60 %") << 48 << 153 << 0 << 1 << 26 << 0.6 + 26.0 / 512;
    QTest::newRow("gamma point 3 halfway at 50 %")
        << 48 << 153 * 5 / 6 << 0 << 1 << 26 << 127.0 / 255 + 13.0 / 512;
    QTest::newRow("gamma tone mode off") << 48 << 153 << 0 << 0 << 26 << 0.6;
}

// The drive of the red channel after the projector's processing.
void TestScenesim::drive()
{
    QFETCH(int, pattern);
    QFETCH(int, level);
    QFETCH(int, contrast);
    QFETCH(int, toneMode);
    QFETCH(int, point3);
    QFETCH(double, expected);

    Rig rig;
    auto& s = rig.pj1;
    s.installation.testPattern = quint8(pattern);
    s.installation.testLevels = {{quint8(level), 0, 0}};
    s.gains[0x3A03].current = qint16(contrast);
    s.gamma.mode = quint8(toneMode);
    s.gamma.points[pjsim::ProjectorState::GammaKey(0, 3)] = qint16(point3);
    const Rgb x = scenesim::ProcessedDrive(s);
    QVERIFY2(std::abs(x[0] - expected) < 0.0005, qPrintable(QString::number(x[0], 'f', 5)));
    // Green had neither the level nor the corrections.
    QCOMPARE(x[1], pattern == 0 ? 0.45 : 0.0);
}

void TestScenesim::outputFactors_data()
{
    QTest::addColumn<int>("lampMode");
    QTest::addColumn<int>("lightAdjust");
    QTest::addColumn<double>("factor");

    QTest::newRow("normal") << 0 << 100 << 1.0;
    QTest::newRow("mode 1") << 1 << 100 << 1.0;
    QTest::newRow("eco 1") << 2 << 100 << 0.8;
    QTest::newRow("eco 2") << 3 << 100 << 0.5;
    QTest::newRow("long life") << 4 << 100 << 0.5;
    QTest::newRow("boost") << 5 << 100 << 1.0;
    QTest::newRow("light adjust 60") << 0 << 60 << 0.6;
    QTest::newRow("eco 1 at 50") << 2 << 50 << 0.4;
}

// Lamp mode and light adjust scale PJ2's white and black alike.
void TestScenesim::outputFactors()
{
    QFETCH(int, lampMode);
    QFETCH(int, lightAdjust);
    QFETCH(double, factor);

    Rig rig;
    const QPointF centre(960, 600);
    const double white = Green(rig.scene->PanelLight(1, centre, Rgb{{1, 1, 1}}));
    const double black = Green(rig.scene->PanelLight(1, centre, Rgb{{0, 0, 0}}));
    rig.pj2.lamp.mode = quint8(lampMode);
    rig.pj2.gains[0x9600].current = qint16(lightAdjust);
    QVERIFY(std::abs(Green(rig.scene->PanelLight(1, centre, Rgb{{1, 1, 1}})) / white - factor) <
            1e-9);
    QVERIFY(std::abs(Green(rig.scene->PanelLight(1, centre, Rgb{{0, 0, 0}})) / black - factor) <
            1e-9);
    // PJ2's centre white is its power and cast (1.12 x 1.00).
    QVERIFY(std::abs(white - 1.12 * (1 + 1.05 / 1500)) < 1e-9);
}

void TestScenesim::uniformityActsInItsCell_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<double>("ratio");

    // The value sits in table cell (3, 2).
    QTest::newRow("mode 1") << 1 << 0 << QPoint(3, 2) << 1.25;
    QTest::newRow("mode 0") << 0 << 0 << QPoint(3, 2) << 1.0;
    QTest::newRow("mode 1, next cell") << 1 << 0 << QPoint(4, 2) << 1.0;
    QTest::newRow("desktop rear") << 1 << 2 << QPoint(3, 2) << 1.25;
    QTest::newRow("ceiling front, table cell") << 1 << 3 << QPoint(3, 2) << 1.0;
    QTest::newRow("ceiling front, rotated cell") << 1 << 3 << QPoint(12, 7) << 1.25;
    QTest::newRow("ceiling rear, rotated cell") << 1 << 1 << QPoint(12, 7) << 1.25;
}

// Uniformity +32 in one red cell raises the light of that cell centre's
// red by a quarter; halfway to the next centre by an eighth (bilinear).
// The black floor lies outside the correction and is taken off first.
void TestScenesim::uniformityActsInItsCell()
{
    QFETCH(int, mode);
    QFETCH(int, orientation);
    QFETCH(QPoint, probe);
    QFETCH(double, ratio);

    Rig rig;
    const Rgb white{{1, 1, 1}};
    const Rgb black{{0, 0, 0}};
    const QPointF at((probe.x() + 0.5) * 120, (probe.y() + 0.5) * 120);
    auto video = [&](const QPointF& point) {
        return rig.scene->PanelLight(0, point, white)[0] -
               rig.scene->PanelLight(0, point, black)[0];
    };
    const double before = video(at);
    rig.pj1.uniformity.values[pjsim::ProjectorState::UniformityKey(0, 0, 2 * 16 + 3)] = 32;
    rig.pj1.uniformity.mode = quint8(mode);
    rig.pj1.installation.orientation = quint8(orientation);
    const double after = video(at);
    QVERIFY2(std::abs(after / before - ratio) < 1e-9, qPrintable(QString::number(after / before)));
    // Green has no correction.
    rig.pj1.uniformity.mode = 0;
    const double green = rig.scene->PanelLight(0, at, white)[1];
    rig.pj1.uniformity.mode = quint8(mode);
    QCOMPARE(rig.scene->PanelLight(0, at, white)[1], green);
    if (ratio > 1) {
        const QPointF halfway(at.x() + 60, at.y());
        rig.pj1.uniformity.mode = 0;
        const double plain = video(halfway);
        rig.pj1.uniformity.mode = quint8(mode);
        QVERIFY(std::abs(video(halfway) / plain - 1.125) < 1e-9);
    }
}

// A side's marker draws a white line at the ramp's inner edge, also over a
// black raster.
void TestScenesim::markerLineAtTheRampsInnerEdge()
{
    Rig rig;
    rig.Raster(0);
    rig.pj1.edgeBlending.sides[2].marker = true;
    const double onLine = Green(rig.scene->PanelLight(0, QPointF(1620, 600)));
    const double beside = Green(rig.scene->PanelLight(0, QPointF(1610, 600)));
    QVERIFY2(onLine > 0.9, qPrintable(QString::number(onLine)));
    QVERIFY(beside < 0.01);

    // In the frame the line shows as a bright column at the ramp's edge.
    const QImage frame = rig.scene->Render(scenesim::CameraSettings());
    const QPointF line = rig.FramePoint(0, QPointF(1620, 600));
    const QPointF left = rig.FramePoint(0, QPointF(1500, 600));
    QVERIFY(RegionMean(frame, line, 1, 1) > RegionMean(frame, left, 1, 1) + 40);
}

// A closed shutter leaves the projector's own area at the room's ambient
// light; the other projector stays lit.
void TestScenesim::closedShutterLeavesAmbient()
{
    Rig rig;
    rig.Raster(0);
    scenesim::CameraSettings settings;
    settings.exposure = -1;
    rig.pj2.installation.shutter = 0;
    const QImage closed = rig.scene->Render(settings);
    rig.pj1.power.status = 0;
    rig.pj2.power.status = 0;
    const QImage dark = rig.scene->Render(settings);

    const QPointF pj2 = rig.FramePoint(1, rig.OwnCentre(1));
    const QPointF pj1 = rig.FramePoint(0, rig.OwnCentre(0));
    const double ambient = RegionMean(dark, pj2, 10, -1);
    QVERIFY(ambient > 20); // visible at this exposure
    QVERIFY(std::abs(RegionMean(closed, pj2, 10, -1) - ambient) < 0.5);
    QVERIFY(RegionMean(closed, pj1, 10, -1) > ambient + 20);
}

void TestScenesim::signalFollowsExposureAndGain_data()
{
    QTest::addColumn<double>("raster");
    QTest::addColumn<double>("exposure");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("ratio");

    QTest::newRow("exposure +1") << 30.0 << -9.0 << 0.0 << 2.0;
    QTest::newRow("exposure +3") << 30.0 << -7.0 << 0.0 << 8.0;
    QTest::newRow("full gain") << 30.0 << -10.0 << 1.0 << 15.85;
    QTest::newRow("half gain") << 30.0 << -10.0 << 0.5 << 3.98;
    QTest::newRow("exposure clamped at -13") << 100.0 << -20.0 << 0.0 << 0.125;
}

// The linear signal of PJ1's own area (tone curve undone) against the
// same at 2^-10 s without gain.
void TestScenesim::signalFollowsExposureAndGain()
{
    QFETCH(double, raster);
    QFETCH(double, exposure);
    QFETCH(double, gain);
    QFETCH(double, ratio);

    Rig rig;
    rig.Raster(raster);
    scenesim::CameraSettings base;
    base.exposure = -10;
    base.noise = false;
    scenesim::CameraSettings settings = base;
    settings.exposure = exposure;
    settings.gain = gain;
    // The own area's centre sits left of the frame's centre: both the
    // signal and its tenfold stay below the clip.
    const QPointF at = rig.FramePoint(0, rig.OwnCentre(0));
    const double before = RegionMean(rig.scene->Render(base), at, 10, 1, true);
    const double after = RegionMean(rig.scene->Render(settings), at, 10, 1, true);
    QVERIFY(before > 0.005);
    QVERIFY2(std::abs(after / before / ratio - 1) < 0.03,
             qPrintable(QString::number(after / before)));
    // The scale: light 1.0 at 2^-9 s gives 0.5, here at 2^-10 s the
    // raster's share of it with the green row's crosstalk, less a little
    // fall-off and vignetting.
    const double level = std::lround(raster * 2.55) / 255.0;
    QVERIFY(std::abs(before - 0.25 * std::pow(level, 2.2) * 1.09) < 0.1 * before);
}

// Seed and frame index fix every byte; the next index draws other noise
// around the same picture; the mean of five frames has 1/sqrt(5) of the
// noise of one.
void TestScenesim::noiseRepeatsFromSeedAndAverages()
{
    Rig rig;
    rig.Raster(60);
    scenesim::CameraSettings settings;
    settings.seed = 7;
    std::vector<QImage> frames;
    for (quint64 k = 0; k < 10; ++k) {
        settings.frameIndex = k;
        frames.push_back(rig.scene->Render(settings));
    }
    settings.frameIndex = 0;
    QCOMPARE(rig.scene->Render(settings), frames[0]);
    QVERIFY(frames[1] != frames[0]);
    settings.seed = 8;
    QVERIFY(rig.scene->Render(settings) != frames[0]);

    // Differences of single frames and of five-frame means over PJ1's own
    // area; the picture cancels in both.
    const QPointF at = rig.FramePoint(0, rig.OwnCentre(0));
    const int half = 20;
    double single = 0, averaged = 0, meanShift = 0, level = 0;
    int n = 0;
    for (int y = int(at.y()) - half; y < int(at.y()) + half; ++y) {
        for (int x = int(at.x()) - half; x < int(at.x()) + half; ++x) {
            for (int c = 0; c < 3; ++c) {
                auto v = [&](int k) {
                    return double(frames[size_t(k)].constScanLine(y)[3 * x + c]);
                };
                single += std::pow(v(0) - v(1), 2);
                double a = 0, b = 0;
                for (int k = 0; k < 5; ++k) {
                    a += v(k) / 5;
                    b += v(k + 5) / 5;
                }
                averaged += std::pow(a - b, 2);
                meanShift += v(1) - v(0);
                level += v(0);
                ++n;
            }
        }
    }
    single = std::sqrt(single / n);
    averaged = std::sqrt(averaged / n);
    QVERIFY2(std::abs(meanShift / n) < 0.1, qPrintable(QString::number(meanShift / n)));
    const double ratio = averaged / single;
    QVERIFY2(std::abs(ratio - 1 / std::sqrt(5.0)) < 0.04, qPrintable(QString::number(ratio)));
    // One frame's noise is the model's sigma at that level (with the
    // rounding's share).
    const double sigma = scenesim::camera::NoiseSigma(level / n);
    const double expected = std::sqrt(sigma * sigma + 1.0 / 12);
    QVERIFY2(
        std::abs(single / std::sqrt(2.0) / expected - 1) < 0.1,
        qPrintable(QStringLiteral("%1 against %2").arg(single / std::sqrt(2.0)).arg(expected)));
}

void TestScenesim::litQuadsWhereGeometrySays_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("projector");

    QTest::newRow("side, PJ1") << Layout::Side << 0;
    QTest::newRow("side, PJ2") << Layout::Side << 1;
    QTest::newRow("swapped, PJ2") << Layout::Swapped << 1;
    QTest::newRow("stacked, PJ1") << Layout::Stacked << 0;
    QTest::newRow("stacked, PJ2") << Layout::Stacked << 1;
}

// With the other shutter closed and blending off (a ramp would darken the
// panel's edge), the extreme lit pixels towards each corner lie within a
// pixel of the panel corner the geometry puts in the frame.
void TestScenesim::litQuadsWhereGeometrySays()
{
    QFETCH(Layout, layout);
    QFETCH(int, projector);

    Rig rig(layout);
    rig.Raster(100);
    rig.State(1 - projector).installation.shutter = 0;
    rig.State(projector).edgeBlending.mode = 0;
    const QImage frame = rig.scene->Render(scenesim::CameraSettings());
    // Corners go top left, top right, bottom right, bottom left: the
    // pixel that maximises the corner's direction.
    const int dirs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::array<QPoint, 4> found;
    std::array<int, 4> best{{INT_MIN, INT_MIN, INT_MIN, INT_MIN}};
    for (int y = 0; y < frame.height(); ++y) {
        const uchar* line = frame.constScanLine(y);
        for (int x = 0; x < frame.width(); ++x) {
            if (line[3 * x + 1] < 100)
                continue;
            for (int k = 0; k < 4; ++k) {
                const int score = dirs[k][0] * x + dirs[k][1] * y;
                if (score > best[size_t(k)]) {
                    best[size_t(k)] = score;
                    found[size_t(k)] = QPoint(x, y);
                }
            }
        }
    }
    const auto quad = rig.scene->geometry().PanelFrameQuad(projector);
    for (int k = 0; k < 4; ++k) {
        const QPointF corner = quad[size_t(k)];
        // The corner pixel is the one just inside the corner point.
        const QPointF inside(corner.x() - (dirs[k][0] > 0 ? 0.5 : -0.5),
                             corner.y() - (dirs[k][1] > 0 ? 0.5 : -0.5));
        const QPoint p = found[size_t(k)];
        QVERIFY2(std::abs(p.x() - std::floor(inside.x())) <= 1 &&
                     std::abs(p.y() - std::floor(inside.y())) <= 1,
                 qPrintable(QStringLiteral("corner %1: (%2, %3) against (%4, %5)")
                                .arg(k)
                                .arg(p.x())
                                .arg(p.y())
                                .arg(corner.x())
                                .arg(corner.y())));
    }
}

// The truth of the start: PJ2 is the brighter and the warmer, the overlap's
// black twice an own area's; for identical projectors without fall-off the
// whites agree and REF 16 closes the black step.
void TestScenesim::truthOfTheStart()
{
    {
        Rig rig;
        const scenesim::Truth truth(*rig.scene);
        QVERIFY(truth.Of(1).white[1] > truth.Of(0).white[1]);
        QVERIFY(scenesim::ToUv(truth.Of(1).white)[0] > scenesim::ToUv(truth.Of(0).white)[0]);
        QVERIFY(truth.DeltaUv() > 0.003);
        QVERIFY(truth.LuminanceMismatchPct() > 3);
        // The fall-off towards the corners.
        QVERIFY(truth.LuminanceSpreadPct() > 10);
        QVERIFY(truth.ChromaSpread() > 0.001);
        QVERIFY(truth.BlackStepPct() > 60);
        QCOMPARE(int(truth.Of(0).cells.size()), 160);
        // The truth is the same whatever the projectors show.
        rig.Raster(30);
        rig.pj2.installation.shutter = 1;
        QCOMPARE(scenesim::Truth(*rig.scene).DeltaUv(), truth.DeltaUv());
        QVERIFY(truth.Lines().contains(
            QStringLiteral("delta_uv: %1 u'v'").arg(truth.DeltaUv(), 0, 'f', 4)));
    }
    {
        Rig rig(Layout::Side, false, true);
        const scenesim::Truth truth(*rig.scene);
        QVERIFY(truth.DeltaUv() < 1e-6);
        QVERIFY(truth.LuminanceMismatchPct() < 0.1);
        QVERIFY(truth.LuminanceSpreadPct() < 0.1);
        QVERIFY(std::abs(truth.BlackStepPct() - 100) < 1);
        for (pjsim::ProjectorState* s : {&rig.pj1, &rig.pj2})
            s->edgeBlending.blackLevel[0][0] = 16;
        QVERIFY(scenesim::Truth(*rig.scene).BlackStepPct() < 1);
    }
}

// The scenario writes every value the model reads, so whatever a state
// held before, the scene starts the same.
void TestScenesim::scenarioWritesEveryValue()
{
    Rig clean;
    const QImage expected = clean.scene->Render(scenesim::CameraSettings());

    Rig rig;
    for (pjsim::ProjectorState* s : {&rig.pj1, &rig.pj2}) {
        s->power.status = 0;
        s->installation.shutter = 0;
        s->installation.orientation = 3;
        s->installation.testPattern = 48;
        s->installation.testLevels = {{10, 20, 30}};
        s->gains[0x3A03].current = 20;
        s->gains[0x9600].current = 40;
        s->lamp.mode = 3;
        s->gamma.mode = 1;
        s->gamma.points[pjsim::ProjectorState::GammaKey(1, 2)] = 40;
        s->uniformity.mode = 1;
        s->uniformity.values[pjsim::ProjectorState::UniformityKey(0, 1, 5)] = 50;
        s->edgeBlending.mode = 0;
        s->edgeBlending.sides[0].control = 1;
        s->edgeBlending.sides[0].range = 100;
        s->edgeBlending.sides[3].marker = true;
        s->edgeBlending.blackLevel[0][0] = 9;
    }
    rig.scenario.Apply(rig.pj1, rig.pj2);
    QCOMPARE(rig.scene->Render(scenesim::CameraSettings()), expected);
    QCOMPARE(rig.pj2.identity.modelCodes, (std::array<quint8, 4>{{0x19, 0x00, 0x10, 0xFF}}));
    QCOMPARE(int(rig.pj2.gains[0x9000].current), 5);
    QCOMPARE(int(rig.pj1.edgeBlending.sides[2].range), 300);
    QCOMPARE(int(rig.pj2.edgeBlending.sides[3].control), 1);
}

// The program writes a 24-bit BMP of the start and prints the truth; bad
// options are refused with a message.
void TestScenesim::program()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = QStringLiteral(LUMORA_BIN_DIR "/scenesim");
    const QString file = dir.filePath(QStringLiteral("wall.bmp"));
    QProcess run;
    run.start(program,
              {QStringLiteral("--out"), file, QStringLiteral("--layout"), QStringLiteral("stacked"),
               QStringLiteral("--raster"), QStringLiteral("30"), QStringLiteral("--truth")});
    QVERIFY(run.waitForFinished(10000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 10);
    const QRegularExpression shape(QStringLiteral("^[a-z0-9_A-Z]+: -?[0-9.]+( \\S+)?$"));
    for (const QString& line : lines)
        QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));

    QFile bmp(file);
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    const QByteArray bytes = bmp.readAll();
    QVERIFY(bytes.startsWith("BM"));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(640, 480));

    for (const QStringList& bad :
         {QStringList{QStringLiteral("--out"), file, QStringLiteral("--layout"),
                      QStringLiteral("diagonal")},
          QStringList{QStringLiteral("--out"), file, QStringLiteral("--exposure"),
                      QStringLiteral("long")},
          QStringList{QStringLiteral("--out"), file, QStringLiteral("--blend"),
                      QStringLiteral("maybe")},
          QStringList{QStringLiteral("--raster"), QStringLiteral("120"), QStringLiteral("--truth")},
          QStringList{}}) {
        run.start(program, bad);
        QVERIFY(run.waitForFinished(10000));
        QVERIFY2(run.exitCode() == 2, qPrintable(bad.join(QLatin1Char(' '))));
        QVERIFY(!run.readAllStandardError().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestScenesim)
#include "tst_scenesim.moc"
