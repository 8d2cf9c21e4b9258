// Renders one camera frame of the scene's mistuned start as a 24-bit BMP
// and, with --truth, prints the ground-truth figures as "name: value unit"
// lines.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImageWriter>

#include <cstdio>

#include "pjsim/State.h"
#include "scenesim/Scenario.h"
#include "scenesim/Scene.h"
#include "scenesim/Truth.h"

namespace {

// Returns the exit code, so that main can report and leave in one statement. The message goes to
// stderr, which keeps stdout for the figures.
int Fail(const QString& message)
{
    std::fprintf(stderr, "scenesim: %s\n", qPrintable(message));
    return 2;
}

// Both bounds are allowed values. On failure *value is left as it was, so a caller's default
// survives.
bool ToDouble(const QString& text, double lo, double hi, double* value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    *value = v;
    return true;
}

} // namespace

// Checks the options, prepares both states, and then builds the scene that the image and the
// figures share. The order matters: Apply sets every value the light model reads, so the blend and
// raster options must be written after it. --out and --truth can be given together, and then both
// come from the same states.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scenesim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a camera frame of two blended projectors on a screen."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The BMP file to write."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("side, stacked or swapped (default side)."),
                                    QStringLiteral("LAYOUT"), QStringLiteral("side"));
    const QCommandLineOption raster(
        QStringLiteral("raster"),
        QStringLiteral("Both projectors show a raster of P percent (default: the input)."),
        QStringLiteral("P"));
    const QCommandLineOption exposure(
        QStringLiteral("exposure"),
        QStringLiteral("Exposure 2^E seconds, clamped to -13..-1 (default -9)."),
        QStringLiteral("E"), QStringLiteral("-9"));
    const QCommandLineOption gain(QStringLiteral("gain"),
                                  QStringLiteral("Camera gain 0..1 of 0..24 dB (default 0)."),
                                  QStringLiteral("G"), QStringLiteral("0"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Noise seed (default 1)."),
                                  QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption frame(QStringLiteral("frame"),
                                   QStringLiteral("Frame index (default 0)."), QStringLiteral("K"),
                                   QStringLiteral("0"));
    const QCommandLineOption blend(QStringLiteral("blend"),
                                   QStringLiteral("Edge blending on or off (default on)."),
                                   QStringLiteral("on|off"), QStringLiteral("on"));
    const QCommandLineOption truth(QStringLiteral("truth"),
                                   QStringLiteral("Print the ground-truth figures."));
    parser.addOptions({out, layout, raster, exposure, gain, seed, frame, blend, truth});
    // Ends the program itself on --help, on an unknown option or on a missing value; the checks
    // below run for a command line that could be parsed.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return Fail(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    // Without either option the program would do its work and show nothing.
    if (!parser.isSet(out) && !parser.isSet(truth))
        return Fail(QStringLiteral("--out FILE or --truth is needed"));

    scenesim::Layout chosen = scenesim::Layout::Side;
    if (!scenesim::ParseLayout(parser.value(layout), &chosen))
        return Fail(QStringLiteral("--layout takes side, stacked or swapped"));
    scenesim::CameraSettings settings;
    // The camera clamps the exposure to its range, as a real one would.
    if (!ToDouble(parser.value(exposure), -1e6, 1e6, &settings.exposure))
        return Fail(QStringLiteral("--exposure takes a number (-13 to -1)"));
    if (!ToDouble(parser.value(gain), 0, 1, &settings.gain))
        return Fail(QStringLiteral("--gain takes a number from 0 to 1"));
    bool ok = false;
    // One flag serves both conversions, as each call sets it anew; it must therefore be tested
    // before the next call.
    settings.seed = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return Fail(QStringLiteral("--seed takes a whole number"));
    settings.frameIndex = parser.value(frame).toULongLong(&ok);
    if (!ok)
        return Fail(QStringLiteral("--frame takes a whole number"));
    const QString blending = parser.value(blend);
    if (blending != QLatin1String("on") && blending != QLatin1String("off"))
        return Fail(QStringLiteral("--blend takes on or off"));

    const scenesim::Scenario scenario(chosen);
    pjsim::ProjectorState pj1, pj2;
    scenario.Apply(pj1, pj2);
    for (pjsim::ProjectorState* state : {&pj1, &pj2}) {
        // Overwrites the mode 1 that Apply has just set; the ramps' sides and ranges stay as they
        // are.
        state->edgeBlending.mode = blending == QLatin1String("on") ? 1 : 0;
        if (parser.isSet(raster)) {
            double percent = 0;
            if (!ToDouble(parser.value(raster), 0, 100, &percent))
                return Fail(QStringLiteral("--raster takes a percentage from 0 to 100"));
            // The cast cuts off the fraction, so adding 0.5 rounds to the nearest level: a drive
            // of 0.5 gives 127.5 + 0.5 = 128.
            const quint8 level = quint8(scenesim::RasterDrive(percent)[0] * 255 + 0.5);
            // A pattern type other than 0 makes the light model take the three test levels instead
            // of its fixed input level.
            state->installation.testPattern = 48;
            state->installation.testLevels = {{level, level, level}};
        }
    }
    // The scene keeps the addresses of pj1 and pj2, so they must stay alive as long as it does.
    // The optics are copied.
    const scenesim::Scene scene(scenario.MakeGeometry(), pj1, pj2, scenario.OpticsOf(0),
                                scenario.OpticsOf(1));
    if (parser.isSet(out)) {
        // The format is named here, so the suffix of the file name does not decide it.
        QImageWriter writer(parser.value(out), "bmp");
        if (!writer.write(scene.Render(settings)))
            return Fail(
                QStringLiteral("cannot write %1: %2").arg(parser.value(out), writer.errorString()));
    }
    if (parser.isSet(truth)) {
        // Truth asks for full white and black by its own drives, so --raster and the camera
        // options do not change these figures, while --layout and --blend can.
        for (const QString& line : scenesim::Truth(scene).Lines())
            std::printf("%s\n", qPrintable(line));
    }
    return 0;
}
