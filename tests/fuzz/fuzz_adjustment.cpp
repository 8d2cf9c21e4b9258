// Lumora's reader of adjustment data files: any bytes, for a target of a
// grid size chosen from the input. A file it takes is written again from
// the requests it gave (the keys in the writer's forms, an edge-blending
// value the file left empty left empty again) and read back to the same
// requests. It is also written back by the store's own writer, from a
// projector record that holds what the file gave, and that file read
// again gives the same values (where the writer writes what the record's
// model makes of them, as said at each).

#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"

#include "app/AdjustmentDataFile.h"
#include "base/GainId.h"
#include "model/GainInfo.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"

namespace {

using AdjustmentFile::kAreaParams;
using AdjustmentFile::kAreas;
using AdjustmentFile::kColours;

// Gives each request one line of kind, args and values, so two reads can be compared as plain
// text. A request of kind 5 with args 1 and 2 and no values becomes "5 1,2 ". The lines keep the
// order of the list, so the same requests in another order do not compare equal.
QString Dump(const QList<CAdjustmentRequest>& requests)
{
    QStringList lines;
    for (const CAdjustmentRequest& r : requests) {
        QStringList args, values;
        for (int v : r.args)
            args << QString::number(v);
        for (int v : r.values)
            values << QString::number(v);
        lines << QStringLiteral("%1 %2 %3")
                     .arg(int(r.kind))
                     .arg(args.join(','))
                     .arg(values.join(','));
    }
    return lines.join('\n');
}

// Turns requests back into the text of a data file. Most kinds append their key at once, in
// request order. The edge-blending sides and black levels are first collected in tables and
// written together by flushEdge. columns must be the value the requests were read with, because it
// decides where the uniformity rows are cut.
QByteArray Rewrite(const QList<CAdjustmentRequest>& requests, const QString& model, int columns)
{
    using R = CAdjustmentRequest;
    QStringList lines{QStringLiteral("[Lumora Data File]"), QStringLiteral("Model=") + model};
    // The second index is 0 for the mode, 1 for the range and 2 for the position. A cell that no
    // request fills stays an empty string and is written as a key with nothing after the equals
    // sign, which is how a value left empty in the input stays empty.
    QString side[EdgeSide::Count][3];
    QString level[9][4];
    bool edge = false;
    auto key = [&](const QString& name, int value) {
        lines << name + '=' + QString::number(value);
    };
    auto flushEdge = [&]() {
        // The requests carry wire side numbers; the file names each side
        // by its word.
        for (const AdjustmentFile::SideKey& key : AdjustmentFile::kSides) {
            const QString name = QStringLiteral("EdgeBlending") + QLatin1String(key.name);
            lines << name + "Mode=" + side[key.side][0] << name + "Range=" + side[key.side][1]
                  << name + "Position=" + side[key.side][2];
        }
        // All 36 black-level keys are written, filled or not.
        for (int a = 0; a < 9; ++a)
            for (int p = 0; p < 4; ++p)
                lines << QStringLiteral("EdgeBlending") + kAreas[a] + kAreaParams[p] + '=' +
                             level[a][p];
        // Cleared so that a later blend curve request does not write the same tables a second
        // time.
        edge = false;
    };
    for (const R& r : requests) {
        // The collected sides and levels have to go out before the blend curve key. They are
        // written only if the last mode request was not 0; with mode 0 these keys are left out
        // altogether.
        if (edge && r.kind == R::EdgeBlendingBlendCurve)
            flushEdge();
        switch (r.kind) {
        case R::LightMode: key("LightMode", r.args[0]); break;
        case R::GainLightAdjust: key("LightAdjust", r.args[0]); break;
        case R::GainPreset: key("Preset", r.args[0]); break;
        case R::GainGammaCorrection: key("GammaCorrection", r.args[0]); break;
        case R::GainGammaSettings: key("GammaSettings", r.args[0]); break;
        case R::GainContrast: key("Contrast", r.args[0]); break;
        case R::GainBrightness: key("Brightness", r.args[0]); break;
        // The first argument holds both the group and the colour: 0 to 2 are brightness, 3 to 5
        // are contrast, and the remainder by 3 picks the colour. So 4 gives WhiteBalanceContrast
        // with colour 1. WriteThroughStore uses the same numbering for its gain ids.
        case R::GainRefWhiteBalance:
            key(QLatin1String(r.args[0] >= 3 ? "WhiteBalanceContrast" : "WhiteBalanceBrightness") +
                    QLatin1String(kColours[r.args[0] % 3]),
                r.args[1]);
            break;
        case R::UniformityMode: key("UniformityMode", r.args[0]); break;
        case R::UniformityParam:
            // The values lie row after row, and the keys count rows from 1. With 3 columns and 6
            // values, the key for row 1 takes values 0 to 2 and the key for row 2 takes 3 to 5.
            // The test for columns above 0 is needed because with 0 columns the product would stay
            // 0 and the loop would not end. The number of values has to be a multiple of columns.
            for (int row = 0; columns > 0 && row * columns < r.values.size(); ++row) {
                QStringList items;
                for (int c = 0; c < columns; ++c)
                    items << QString::number(r.values[row * columns + c]);
                lines << QStringLiteral("Uniformity%1(%2)=").arg(kColours[r.args[1]]).arg(row + 1) +
                             items.join(',');
            }
            break;
        case R::EdgeBlendingMode:
            key("EdgeBlendingMode", r.args[0]);
            // Remembers whether the tables are to be written when the blend curve request comes.
            edge = r.args[0] != 0;
            break;
        case R::EdgeBlendingMarker: key("EdgeBlendingMarker", r.args[0]); break;
        case R::EdgeBlendingControl: side[r.args[0]][0] = QString::number(r.args[1]); break;
        case R::EdgeBlendingRange: side[r.args[0]][1] = QString::number(r.args[1]); break;
        case R::EdgeBlendingPosition: side[r.args[0]][2] = QString::number(r.args[1]); break;
        case R::EdgeBlendingBlackLevel:
            level[r.args[0]][r.args[1]] = QString::number(r.args[2]);
            break;
        case R::EdgeBlendingBlendCurve: key("EdgeBlendingBlendCurve", r.args[0]); break;
        case R::GammaToneMode: key("GammaToneMode", r.args[0]); break;
        // One request carries the three colour levels of a point in args 0 to 2 and the point's
        // index in args 3. The key names the point by its index times 20, so index 3 gives the
        // three GammaTone60 keys.
        case R::GammaToneValue:
            for (int c = 0; c < 3; ++c)
                key(QStringLiteral("GammaTone%1%2").arg(r.args[3] * 20).arg(kColours[c]),
                    r.args[c]);
            break;
        }
    }
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// Every value a read gives, in one text.
QString Dump(const CAdjustmentData& d)
{
    QStringList parts;
    auto add = [&](int v) { parts << QString::number(v); };
    // A value the file did not give shows as a question mark, which keeps it apart from every
    // number, 0 included.
    auto known = [&](const CAdjustmentData::Known& k) {
        parts << (k.known ? QString::number(k.value) : QStringLiteral("?"));
    };
    for (int v : {d.lightMode, d.lightAdjust, d.preset, d.gammaCorrection, d.gammaSettings,
                  d.contrast, d.brightness, d.uniformityMode, d.edgeBlendingMode,
                  d.edgeBlendingMarker, d.blendCurve, d.gammaToneMode})
        add(v);
    for (int c = 0; c < AdjustmentFile::kColourCount; ++c) {
        add(d.whiteBalanceContrast[c]);
        add(d.whiteBalanceBrightness[c]);
        QStringList values;
        for (int v : d.uniformity[c])
            values << QString::number(v);
        // The grid of a colour is one part with commas inside, so grids of different lengths
        // cannot run into each other or into the values next to them.
        parts << values.join(',');
    }
    for (int side = 0; side < EdgeSide::Count; ++side) {
        known(d.sideMode[side]);
        known(d.sideRange[side]);
        known(d.sidePosition[side]);
    }
    for (const auto& area : d.blackLevel)
        for (const auto& value : area)
            known(value);
    for (const auto& point : d.gammaTone)
        for (int v : point)
            add(v);
    return parts.join(' ');
}

// The store is built at the first call and then kept for all inputs, so the profile is loaded only
// once. It is never deleted, so no destructor runs for it when the process ends.
CLumoraData& TheStore()
{
    static CLumoraData* store = [] {
        auto* s = new CLumoraData(QStringList{QStringLiteral("lumora")}, nullptr,
                                  QStringLiteral(LUMORA_SOURCE_DIR "/data/Profile.ini"));
        s->LoadProfile();
        PJ_LIST_SELECTION_INFO entry;
        entry.id = 1;
        // The only selected projector has id 1, the id under which WriteThroughStore looks up and
        // creates its record. The two must stay the same.
        s->m_ProjectorListSelection = {entry};
        return s;
    }();
    return *store;
}

// The target is reset first because the record is reused from input to input. Without that, an
// unknown value would keep the number an earlier input had put there.
void Set(CVariantParameter& target, const CAdjustmentData::Known& value)
{
    target = CVariantParameter();
    if (value.known)
        target.SetInt(value.value);
}

QVector<CVariantParameter> Values(const QList<int>& values)
{
    QVector<CVariantParameter> list(values.size());
    for (int i = 0; i < values.size(); ++i)
        list[i].SetInt(values[i]);
    return list;
}

// The store writes the file from a connected projector's record that holds
// what d gives; what the file then holds, read back, is returned in
// expected's form: the values the writer takes from the model rather than
// from the record are set to what it writes.
bool WriteThroughStore(const CAdjustmentData& d, int columns, int rows, const QString& path,
                       CAdjustmentData* expected)
{
    CLumoraData& store = TheStore();
    // The record is created for the first input that gets this far and found again for later ones.
    // Any field that depends on the input therefore has to be set anew below, or it would carry
    // over from an earlier input.
    CProjectorData* p = store.GetProjector(1);
    if (!p)
        p = store.CreateProjector(1);
    FUZZ_CHECK(p, "a projector record");
    p->m_ConnectionState = 3;
    // In hexadecimal the three bytes spell A1B2C3, the model name LLVMFuzzerTestOneInput hands to
    // the readers. Change them together.
    p->m_ModelCode1.SetUChar(0xA1);
    p->m_ModelCode2.SetUChar(0xB2);
    p->m_ModelCode3.SetUChar(0xC3);
    p->m_LampMode.SetInt(d.lightMode);
    auto gain = [&](int id, int value) { p->GetGainInfo(id)->m_Current.SetInt(value); };
    gain(Gain::Id(Gain::LightAdjust), d.lightAdjust);
    p->GetPicturePresetGainInfo()->m_Current.SetInt(d.preset);
    gain(Gain::Id(Gain::GammaCorrection), d.gammaCorrection);
    gain(Gain::Id(Gain::GammaSettings), d.gammaSettings);
    gain(Gain::Id(Gain::Contrast), d.contrast);
    gain(Gain::Id(Gain::Brightness), d.brightness);
    // Contrast sits at offsets 3 to 5 and brightness at 0 to 2, the split that Rewrite undoes.
    for (int c = 0; c < 3; ++c) {
        gain(Gain::Id(Gain::RefWhiteBalance, 3 + c), d.whiteBalanceContrast[c]);
        gain(Gain::Id(Gain::RefWhiteBalance, c), d.whiteBalanceBrightness[c]);
    }
    p->m_UniformityMode.SetInt(d.uniformityMode);
    p->m_UniformityColumns.SetInt(columns);
    p->m_UniformityRows.SetInt(rows);
    p->m_UniformityR = Values(d.uniformity[0]);
    p->m_UniformityG = Values(d.uniformity[1]);
    p->m_UniformityB = Values(d.uniformity[2]);
    p->m_EdgeBlendingMode.SetInt(d.edgeBlendingMode);
    p->m_EdgeBlendingMarker.SetInt(d.edgeBlendingMarker);
    // The record's own list may be shorter than the number of sides, so the loop stops at
    // whichever ends first. The black-level areas below are handled the same way.
    for (int side = 0; side < EdgeSide::Count && side < p->m_EdgeBlendingSides.size(); ++side) {
        CEdgeBlendingSide& record = p->m_EdgeBlendingSides[side];
        Set(record.m_Control, d.sideMode[side]);
        Set(record.m_Range.m_Current, d.sideRange[side]);
        Set(record.m_Position.m_Current, d.sidePosition[side]);
    }
    for (int area = 0; area < AdjustmentFile::kAreaCount && area < p->m_BlackLevelAreas.size();
         ++area) {
        CBlackLevelArea& record = p->m_BlackLevelAreas[area];
        Set(record.m_Ref.m_Current, d.blackLevel[area][0]);
        Set(record.m_R.m_Current, d.blackLevel[area][1]);
        Set(record.m_G.m_Current, d.blackLevel[area][2]);
        Set(record.m_B.m_Current, d.blackLevel[area][3]);
    }
    p->m_EdgeBlendingBlendCurve.SetInt(d.blendCurve);
    p->m_GammaToneMode.SetInt(d.gammaToneMode);
    QVector<CVariantParameter>* gamma[] = {&p->m_GammaTone0, &p->m_GammaTone1, &p->m_GammaTone2};
    // The read data is ordered by point and then colour, while the record has one list per colour,
    // so the table is turned round: points (1,2,3) and (4,5,6) give the first list 1,4. The full
    // numbers are stored here; only expected is narrowed further down, where 200 becomes -56.
    for (int c = 0; c < 3; ++c) {
        QList<int> levels;
        for (const auto& point : d.gammaTone)
            levels << point[c];
        *gamma[c] = Values(levels);
    }

    *expected = d;
    // A model without a light mode name for the value writes light mode 0,
    // and then the light adjustment is read.
    if (p->GetLampModeText().isEmpty()) {
        expected->lightMode = 0;
        expected->lightAdjust = d.lightAdjust;
    }
    // A model that keeps a marker per side writes whether any side shows
    // one.
    expected->edgeBlendingMarker = p->GetEdgeBlendingMarker();
    // The projector holds a gamma-tone value as a signed byte.
    for (auto& point : expected->gammaTone)
        for (int& v : point)
            v = qint8(v);
    // The file is written last, once the record is complete. SaveDataFile returns 0 on success.
    return store.SaveDataFile(path) == 0;
}

} // namespace

// libFuzzer calls this once before the first input. The temporary home and the application object
// must exist before the store is built, which happens later, inside the first input that needs it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

// Runs two round trips on each input: reader, Rewrite, reader, and then the store's reader, writer
// and reader. A refused file is a normal result and ends the run early; a broken expectation
// aborts the process through FUZZ_CHECK.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const quint64 choice = fuzz::Hash(input);
    // Both sizes run from 0 to 4 and come from separate base-5 digits of the hash: a hash of 23
    // gives 3 columns and 4 rows. As they depend on the input alone, a kept input meets the same
    // grid when it is run again.
    const int columns = int(choice % 5);
    const int rows = int((choice / 5) % 5);
    const QString model = QStringLiteral("A1B2C3");
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.dat"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");
    QList<CAdjustmentRequest> requests;
    if (ReadAdjustmentDataFile(path, model, columns, rows, &requests) != AdjustmentLoadOk) {
        // A reader that fails halfway must not leave the requests it had already gathered in the
        // caller's list.
        FUZZ_CHECK(requests.isEmpty(), "a refused file gives no requests");
        return 0;
    }
    // This overwrites the input at the same path, which is why the input is stored again before
    // the second round trip.
    FUZZ_CHECK(fuzz::Store(path, Rewrite(requests, model, columns)), "rewritten file");
    QList<CAdjustmentRequest> again;
    FUZZ_CHECK(ReadAdjustmentDataFile(path, model, columns, rows, &again) == AdjustmentLoadOk,
               "the rewritten file is taken");
    FUZZ_CHECK(Dump(again) == Dump(requests), "the same requests");

    CAdjustmentData first;
    FUZZ_CHECK(fuzz::Store(path, input) &&
                   ReadAdjustmentData(path, model, columns, rows, &first) == AdjustmentLoadOk,
               "the store's reader takes the file too");
    const QString written = fuzz::TempPath(QStringLiteral("written.dat"));
    CAdjustmentData expected;
    FUZZ_CHECK(WriteThroughStore(first, columns, rows, written, &expected),
               "the store writes the file");
    CAdjustmentData second;
    FUZZ_CHECK(ReadAdjustmentData(written, model, columns, rows, &second) == AdjustmentLoadOk,
               "the store's file is taken");
    // FUZZ_CHECK prints only its fixed text, so both dumps are printed before it ends the process.
    if (Dump(second) != Dump(expected))
        std::fprintf(stderr, "expected %s\nread     %s\n", qUtf8Printable(Dump(expected)),
                     qUtf8Printable(Dump(second)));
    FUZZ_CHECK(Dump(second) == Dump(expected), "the store's file reads back the same");
    return 0;
}
