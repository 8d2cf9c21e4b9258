// The camera values of Profile.ini as the auto-adjust page reads them. For
// any file, each section a header could name gives values inside their
// ranges (a threshold 0..255, a blend range limit 0..65535, a multiplier
// of 0.01..100 in hundredths, or 0 for a text that is not a number, with
// the default text when it fell back, a seam distance under a picture's
// width or height); the measuring points and the black level grid that
// the engine computes from them, for a frame anywhere in the picture and
// any blend range the wire can carry, take no overflow; and a second read
// gives the same values.

#include <QFile>
#include <QSet>
#include <QStringList>

#include <memory>

#include "AutoAdjustFuzzSupport.h"
#include "FuzzSupport.h"

#include "model/IniFile.h"

namespace {

QStringList CandidateNames(const QByteArray& input)
{
    QSet<QString> names;
    for (const QByteArray& line : input.split('\n')) {
        if (!line.startsWith('['))
            continue;
        const int close = line.indexOf(']');
        names.insert(
            QString::fromLatin1(close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed());
        if (names.size() >= 16)
            break;
    }
    return names.values();
}

bool Same(const CAutoAdjustCameraValues& a, const CAutoAdjustCameraValues& b)
{
    return a.histogramThreshExposeGreen == b.histogramThreshExposeGreen &&
           a.histogramThreshGainBlue == b.histogramThreshGainBlue &&
           a.blendAreaRangeLimit == b.blendAreaRangeLimit &&
           a.autoAdjustMultiplier == b.autoAdjustMultiplier &&
           a.autoAdjustMultiplierText == b.autoAdjustMultiplierText && a.xDiff == b.xDiff &&
           a.yDiff == b.yDiff;
}

// The points from the values, for a pair laid out by the hash: PJ1's frame
// anywhere in the picture, the whole frame wider or taller than it.
void PlacePoints(fuzz::AutoAdjustEngine& engine, quint64 hash)
{
    using Frame = fuzz::AutoAdjustEngine::FrameRecord;
    auto pick = [&hash](int span) {
        const int v = int(hash % quint64(span));
        hash = hash / quint64(span) + 0x9E3779B97F4A7C15ULL * (hash & 0xFF);
        return v;
    };
    Frame pj1;
    pj1.StartX = 1 + pick(kAutoAdjustPictureWidth);
    pj1.StartY = 1 + pick(kAutoAdjustPictureHeight);
    pj1.Width = pick(kAutoAdjustPictureWidth - pj1.StartX + 1);
    pj1.Height = pick(kAutoAdjustPictureHeight - pj1.StartY + 1);
    Frame all = pj1;
    all.Width = pj1.Width + pick(kAutoAdjustPictureWidth - pj1.StartX - pj1.Width + 2);
    all.Height = pj1.Height + pick(kAutoAdjustPictureHeight - pj1.StartY - pj1.Height + 2);
    Frame pj2 = pj1;
    pj2.StartX = pj1.StartX + pick(pj1.Width + 1);
    engine.frameAll = all;
    engine.framePJ1 = pj1;
    engine.framePJ2 = pj2;
    engine.decideLayout();
    engine.blendRange = pick(65536);
    engine.placeMeasuringPoints();
    engine.placeBlackGrid();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const QString path = fuzz::TempPath(QStringLiteral("Profile.ini"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");
    CIniFile ini;
    ini.Read(path);
    fuzz::Rig& rig = fuzz::TheRig();
    const quint64 hash = fuzz::Hash(input);
    for (const QString& section : CandidateNames(input)) {
        const CAutoAdjustCameraValues values = ReadAutoAdjustCameraValues(ini, section);
        FUZZ_CHECK(values.histogramThreshExposeGreen >= 0 &&
                       values.histogramThreshExposeGreen <= kAutoAdjustThresholdMax,
                   "green threshold in range");
        FUZZ_CHECK(values.histogramThreshGainBlue >= 0 &&
                       values.histogramThreshGainBlue <= kAutoAdjustThresholdMax,
                   "blue threshold in range");
        FUZZ_CHECK(values.blendAreaRangeLimit >= 0 &&
                       values.blendAreaRangeLimit <= kAutoAdjustBlendLimitMax,
                   "blend range limit in range");
        FUZZ_CHECK(values.autoAdjustMultiplier == 0 ||
                       (values.autoAdjustMultiplier >= 1 && values.autoAdjustMultiplier <= 10000),
                   "multiplier in range");
        FUZZ_CHECK(values.xDiff > -kAutoAdjustPictureWidth &&
                       values.xDiff < kAutoAdjustPictureWidth,
                   "X-Diff in range");
        FUZZ_CHECK(values.yDiff > -kAutoAdjustPictureHeight &&
                       values.yDiff < kAutoAdjustPictureHeight,
                   "Y-Diff in range");
        FUZZ_CHECK(Same(values, ReadAutoAdjustCameraValues(ini, section)), "a second read");
        rig.host.values = values;
        PlacePoints(*rig.engine, hash ^ fuzz::Hash(section.toUtf8()));
    }
    return 0;
}
