/*
 * Saves a projector record through CLumoraData and checks the resulting INI file against golden
 * bytes, single keys and what ReadAdjustmentData gives back. The usual path is MakeStore,
 * BuildKnownRecord, Select and SaveDataFile; the save takes its record from the selection, so
 * Select has to come before it. Tests change the known record between building and saving, and the
 * difference in the file is what they compare. A new home folder is set up around each test
 * function, so the files written do not meet.
 */
#include <QtTest>

#include <QFileInfo>

#include "model/IniFile.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "store/AdjustmentDataFile.h"
#include "store/LumoraData.h"

#include "LayoutTestSupport.h"
#include "StoreTestSupport.h"

namespace {

const QString kSection = QStringLiteral("Lumora Data File");

// Sets the current value only. The entry is used without a null check, so the id must be one the
// record has.
void SetGain(CProjectorData* record, int id, int value)
{
    record->GetGainInfo(id)->m_Current.SetInt(value);
}

// A new CVariantParameter holds no value and counts as never read; SetInt makes each entry of the
// list a known one.
QVector<CVariantParameter> Values(const QList<int>& values)
{
    QVector<CVariantParameter> list(values.size());
    for (int i = 0; i < values.size(); ++i)
        list[i].SetInt(values.at(i));
    return list;
}

// Replaces the selection by one entry and does not look whether the store has such a projector;
// refusalsWriteNothing uses that with id 8.
void Select(CLumoraData& store, int id)
{
    PJ_LIST_SELECTION_INFO entry;
    entry.id = id;
    store.m_ProjectorListSelection = {entry};
}

// A connected projector of the model 17h 00h 10h with every table filled:
// the sides carry their own numbers (top 1, bottom 2, right 3, left 4 as
// kept by side number) so that the file's order top, bottom, left, right
// shows; one white-balance gain and one blue uniformity value were never
// read; the gamma-tone lists are shorter than the six levels.
CProjectorData* BuildKnownRecord(CLumoraData& store, int id)
{
    CProjectorData* record = store.CreateProjector(id);
    CModelProfile* profile = nullptr;
    // Looked up with the same four codes the record gets below. The file names the model by the
    // first three in hexadecimal, here 170010.
    store.m_ProfileList->FindModel(0x17, 0x00, 0x10, 0xFF, profile);
    record->m_ModelProfile = profile;
    record->m_ConnectionState = 3;
    record->m_ModelCode1.SetUChar(0x17);
    record->m_ModelCode2.SetUChar(0x00);
    record->m_ModelCode3.SetUChar(0x10);
    record->m_ModelCode4.SetUChar(0xFF);
    record->m_LampMode.SetInt(1);

    SetGain(record, 0x9600, 80);
    SetGain(record, 0x5300, 4);
    SetGain(record, 0x9000, 2);
    SetGain(record, 0x1600, 1);
    SetGain(record, 0xA900, 3);
    // Ids 0x0100 and 0x0000 are written as Contrast and Brightness; readsBackEveryKey expects
    // their 55 and -5 by number.
    SetGain(record, 0x0100, 55);
    SetGain(record, 0x0000, -5);
    SetGain(record, 0x3A03, 101);
    SetGain(record, 0x3A04, 102);
    SetGain(record, 0x3A05, 103);
    // The third brightness gain, 0x3A02, is the one left out. An unread gain is written as 0, as
    // unreadRecordWritesZeros shows.
    SetGain(record, 0x3A00, -1);
    SetGain(record, 0x3A01, -2);

    record->m_UniformityMode.SetInt(1);
    // Three columns by two rows ask for six values per colour. The file has one key per row with
    // three numbers in it, such as UniformityR(1) and UniformityR(2).
    record->m_UniformityColumns.SetInt(3);
    record->m_UniformityRows.SetInt(2);
    record->m_UniformityR = Values({1, 2, 3, 4, 5, 6});
    record->m_UniformityG = Values({11, 12, 13, 14, 15, 16});
    record->m_UniformityB = Values({-21, -22, -23, -24, -25, 0});
    // Takes back the fifth value, -25, so that one entry in the middle of a known list is unread.
    record->m_UniformityB[4] = CVariantParameter();

    record->m_EdgeBlendingMode.SetInt(1);
    record->m_EdgeBlendingMarker.SetInt(1);
    for (int side = 0; side < 4; ++side) {
        CEdgeBlendingSide& s = record->m_EdgeBlendingSides[side];
        // Side and kind can be read off each number: index 2 gets control 3, range 300 and
        // position 30, so a swapped side or field shows at once.
        s.m_Control.SetInt(side + 1);
        s.m_Range.m_Current.SetInt((side + 1) * 100);
        s.m_Position.m_Current.SetInt((side + 1) * 10);
    }
    for (int area = 0; area < 9; ++area) {
        CBlackLevelArea& a = record->m_BlackLevelAreas[area];
        a.m_Ref.m_Current.SetInt(area * 10);
        a.m_R.m_Current.SetInt(area * 10 + 1);
        a.m_G.m_Current.SetInt(area * 10 + 2);
        // Area 4 gets 40, 41, 42 and 43. The last blue value is -7 instead of 83, so a negative
        // number goes through the file as well.
        a.m_B.m_Current.SetInt(area == 8 ? -7 : area * 10 + 3);
    }
    record->m_EdgeBlendingBlendCurve.SetInt(2);

    record->m_GammaToneMode.SetInt(1);
    // The lists hold three, six, no and six values, while the file has a number for each of the
    // six levels in each colour; the save has to cope with the missing ones.
    record->m_GammaTone0 = Values({5, 253, 0});
    record->m_GammaTone1 = Values({1, 2, 3, 4, 5, 6});
    record->m_GammaTone2.clear();
    record->m_GammaTone3 = Values({9, 9, 9, 9, 9, 9});
    return record;
}

} // namespace

class TestAdjustmentFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void knownRecordMatchesGoldenFile();
    void replacesExistingFile();
    void modesOffWriteZeros();
    void unreadRecordWritesZeros();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void readsBackEveryKey();

private:
    std::unique_ptr<CTestHome> m_Home;
};

// QtTest calls this before each test function and each data row, so the store is built and the
// file saved in an empty home folder.
void TestAdjustmentFile::init()
{
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
}

void TestAdjustmentFile::cleanup()
{
    // Destroying the temporary folder also deletes the files the test wrote.
    m_Home.reset();
}

void TestAdjustmentFile::knownRecordMatchesGoldenFile()
{
    const auto store = MakeStore();
    BuildKnownRecord(*store, 7);
    Select(*store, 7);
    const QString path = m_Home->FilePath(QStringLiteral("known.dat"));

    QCOMPARE(store->SaveDataFile(path), 0);
    QString message;
    QVERIFY2(MatchesGolden(path, QStringLiteral("adjustment_known.dat"), &message),
             qPrintable(message));

    // One section of 85 keys and three per uniformity row.
    const CIniFile ini(path);
    QCOMPARE(ini.GetSectionNames(), QStringList{kSection});
    QStringList keys;
    ini.GetKeys(kSection, &keys);
    // Two uniformity rows in three colours add six keys, 91 in all.
    QCOMPARE(keys.size(), 85 + 3 * 2);
}

void TestAdjustmentFile::replacesExistingFile()
{
    const QString path = m_Home->FilePath(QStringLiteral("old.dat"));
    // The old file has a foreign section, a key the save does not know and another model. None of
    // it may survive, since the save replaces the file and does not merge into it.
    QVERIFY(
        WriteText(path, "[Other]\r\nA=1\r\n[Lumora Data File]\r\nModel=000000\r\nOldKey=1\r\n"));
    const auto store = MakeStore();
    BuildKnownRecord(*store, 7);
    Select(*store, 7);

    QCOMPARE(store->SaveDataFile(path), 0);
    const CIniFile ini(path);
    QCOMPARE(ini.GetSectionNames(), QStringList{kSection});
    QVERIFY(ini.GetValue(kSection, QStringLiteral("OldKey")).isNull());
    QCOMPARE(ini.GetValue(kSection, QStringLiteral("Model")), QStringLiteral("170010"));
    // The same bytes as a save to a new path, so nothing of the old file shows in encoding or key
    // order either.
    QCOMPARE(ReadBytes(path),
             ReadBytes(QStringLiteral(LUMORA_TEST_DATA_DIR "/store/adjustment_known.dat")));
}

void TestAdjustmentFile::modesOffWriteZeros()
{
    const auto store = MakeStore();
    CProjectorData* record = BuildKnownRecord(*store, 7);
    record->m_UniformityMode.SetInt(0);
    // With uniformity off the values are not read, so lists of another
    // size do no harm.
    record->m_UniformityR.clear();
    record->m_EdgeBlendingMode.SetInt(0);
    record->m_GammaToneMode.SetInt(0);
    Select(*store, 7);
    const QString path = m_Home->FilePath(QStringLiteral("off.dat"));

    QCOMPARE(store->SaveDataFile(path), 0);
    const CIniFile ini(path);
    // The grid still decides the keys: two rows of three zeros per colour, even for red, whose
    // list is now empty, and for green, whose list still holds 11 to 16.
    for (const char* key : {"UniformityR(1)", "UniformityR(2)", "UniformityG(1)", "UniformityG(2)",
                            "UniformityB(1)", "UniformityB(2)"})
        QCOMPARE(ini.GetValue(kSection, QLatin1String(key)), QStringLiteral("0,0,0"));
    QVERIFY(ini.GetValue(kSection, QStringLiteral("UniformityR(3)")).isNull());

    QStringList keys;
    ini.GetKeys(kSection, &keys);
    const int first = keys.indexOf(QStringLiteral("EdgeBlendingTopMode"));
    QCOMPARE(keys.at(first - 1), QStringLiteral("EdgeBlendingMarker"));
    // The 48 keys are four sides with mode, range and position, which makes 12, and nine
    // black-level areas with four values, which makes 36. The record still holds numbers for them,
    // so the zeros come from the mode being off.
    for (int i = first; i < first + 48; ++i)
        QCOMPARE(ini.GetValue(kSection, keys.at(i)), QStringLiteral("0"));
    QCOMPARE(keys.at(first + 48), QStringLiteral("EdgeBlendingBlendCurve"));
    QCOMPARE(ini.GetValue(kSection, QStringLiteral("EdgeBlendingBlendCurve")), QStringLiteral("0"));
    // The marker keeps its value with edge blending off, while the blend curve, 2 in the record,
    // is written as 0.
    QCOMPARE(ini.GetValue(kSection, QStringLiteral("EdgeBlendingMarker")), QStringLiteral("1"));
    for (int level = 0; level <= 100; level += 20) {
        for (const char* colour : {"R", "G", "B"})
            QCOMPARE(
                ini.GetValue(kSection,
                             QStringLiteral("GammaTone%1%2").arg(level).arg(QLatin1String(colour))),
                QStringLiteral("0"));
    }
}

void TestAdjustmentFile::unreadRecordWritesZeros()
{
    const auto store = MakeStore();
    store->CreateProjector(3);
    Select(*store, 3);
    const QString path = m_Home->FilePath(QStringLiteral("unread.dat"));

    QCOMPARE(store->SaveDataFile(path), 0);
    const CIniFile ini(path);
    QCOMPARE(ini.GetValue(kSection, QStringLiteral("Model")), QStringLiteral("000000"));
    for (const char* key : {"LightAdjust", "Preset", "GammaSettings", "WhiteBalanceContrastR",
                            "WhiteBalanceBrightnessB", "GammaCorrection", "Contrast", "Brightness",
                            "UniformityMode", "EdgeBlendingMode"})
        QCOMPARE(ini.GetValue(kSection, QLatin1String(key)), QStringLiteral("0"));
    QStringList keys;
    ini.GetKeys(kSection, &keys);
    // Without a known grid there are no uniformity rows, so only the 85 fixed keys are left and
    // EdgeBlendingMode follows UniformityMode directly.
    QCOMPARE(keys.size(), 85);
    QCOMPARE(keys.at(keys.indexOf(QStringLiteral("UniformityMode")) + 1),
             QStringLiteral("EdgeBlendingMode"));
}

void TestAdjustmentFile::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("shortList");

    QTest::newRow("empty path") << QString() << 7 << false;
    // A selected value of 0 means Select is not called. Id 8 in the next row is selected but was
    // never created, since only 7 is built.
    QTest::newRow("nothing selected") << QStringLiteral("x.dat") << 0 << false;
    QTest::newRow("selected projector gone") << QStringLiteral("x.dat") << 8 << false;
    QTest::newRow("uniformity list shorter than its grid") << QStringLiteral("x.dat") << 7 << true;
    QTest::newRow("folder below a regular file") << QStringLiteral("plain/x.dat") << 7 << false;
}

void TestAdjustmentFile::refusalsWriteNothing()
{
    QFETCH(QString, file);
    QFETCH(int, selected);
    QFETCH(bool, shortList);

    // Written for each row: in the last one it stands where a folder would have to be, and in all
    // of them it must come through unchanged.
    QVERIFY(WriteText(m_Home->FilePath(QStringLiteral("plain")), "x"));
    const QString path = file.isEmpty() ? QString() : m_Home->FilePath(file);
    const QByteArray old("[Lumora Data File]\r\nModel=130010\r\n");
    // An old file can be laid down only where the path can exist, so not for the empty path and
    // not below the regular file.
    const bool existing = !path.isEmpty() && !file.startsWith(QLatin1String("plain/"));
    if (existing)
        QVERIFY(WriteText(path, old));

    const auto store = MakeStore();
    CProjectorData* record = BuildKnownRecord(*store, 7);
    if (shortList)
        record->m_UniformityG = Values({1, 2, 3, 4, 5});
    if (selected != 0)
        Select(*store, selected);

    QCOMPARE(store->SaveDataFile(path), -3);
    QCOMPARE(store->WriteDataFile(path), -3);
    // The old bytes must still be there, so a refusal has to be decided before the target is
    // opened or cut to zero length.
    if (existing)
        QCOMPARE(ReadBytes(path), old);
    QCOMPARE(ReadBytes(m_Home->FilePath(QStringLiteral("plain"))), QByteArray("x"));
}

// What Save writes, the reader beside it gives back, key by key; the sides
// come back under the wire numbers the record keeps them by.
void TestAdjustmentFile::readsBackEveryKey()
{
    const auto store = MakeStore();
    CProjectorData* record = BuildKnownRecord(*store, 7);
    // Uniformity values a projector can hold (0 to 255).
    record->m_UniformityB = Values({21, 22, 23, 24, 25, 26});
    Select(*store, 7);
    const QString path = m_Home->FilePath(QStringLiteral("round.dat"));
    QCOMPARE(store->SaveDataFile(path), 0);
    const CIniFile ini(path);
    auto written = [&](const QString& key) {
        bool ok = false;
        // A missing key gives a null string, which toInt refuses, so it is reported by name
        // instead of passing as 0.
        const int value = ini.GetValue(kSection, key, QString()).toInt(&ok);
        // QVERIFY2 returns without a value, which a lambda returning int does not allow, so it
        // sits in a lambda of its own. A failure is recorded, but the test goes on.
        [&] { QVERIFY2(ok, qPrintable(key)); }();
        return value;
    };

    CAdjustmentData d;
    // The model and the grid are given by the caller and match the saved record: 170010 with three
    // columns and two rows.
    QCOMPARE(ReadAdjustmentData(path, QStringLiteral("170010"), 3, 2, &d), AdjustmentLoadOk);
    QCOMPARE(d.lightMode, written(QStringLiteral("LightMode")));
    QCOMPARE(d.preset, written(QStringLiteral("Preset")));
    QCOMPARE(d.gammaCorrection, written(QStringLiteral("GammaCorrection")));
    QCOMPARE(d.gammaSettings, written(QStringLiteral("GammaSettings")));
    // Fixed numbers from BuildKnownRecord tie the result to the record; comparing with written()
    // shows only that the reader and the file agree.
    QCOMPARE(d.contrast, 55);
    QCOMPARE(d.brightness, -5);
    for (int c = 0; c < AdjustmentFile::kColourCount; ++c) {
        const QString colour = QLatin1String(AdjustmentFile::kColours[c]);
        QCOMPARE(d.whiteBalanceContrast[c],
                 written(QStringLiteral("WhiteBalanceContrast") + colour));
        QCOMPARE(d.whiteBalanceBrightness[c],
                 written(QStringLiteral("WhiteBalanceBrightness") + colour));
    }
    QCOMPARE(d.whiteBalanceContrast[0], 101);
    QCOMPARE(d.whiteBalanceBrightness[1], -2);
    QCOMPARE(d.uniformityMode, 1);
    // The two row keys of a colour come back joined into one list of six, row after row.
    QCOMPARE(d.uniformity[0], (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(d.uniformity[1], (QList<int>{11, 12, 13, 14, 15, 16}));
    QCOMPARE(d.uniformity[2], (QList<int>{21, 22, 23, 24, 25, 26}));
    QCOMPARE(d.edgeBlendingMode, 1);
    QCOMPARE(d.edgeBlendingMarker, 1);
    for (int side = 0; side < EdgeSide::Count; ++side) {
        const CEdgeBlendingSide& kept = record->m_EdgeBlendingSides[side];
        // A value means something only when its known flag is set, so the flags are checked first.
        QVERIFY(d.sideMode[side].known && d.sideRange[side].known && d.sidePosition[side].known);
        QCOMPARE(d.sideMode[side].value, kept.m_Control.GetInt());
        QCOMPARE(d.sideRange[side].value, kept.m_Range.m_Current.GetInt());
        QCOMPARE(d.sidePosition[side].value, kept.m_Position.m_Current.GetInt());
    }
    // Left is wire side 3 in the record and "Left" in the file.
    QCOMPARE(written(QStringLiteral("EdgeBlendingLeftMode")),
             record->m_EdgeBlendingSides[EdgeSide::Left].m_Control.GetInt());
    // Right holds range 300 and Left 400, so this fails if the file's order, left before right,
    // were taken for the order in the record.
    QCOMPARE(written(QStringLiteral("EdgeBlendingRightRange")),
             record->m_EdgeBlendingSides[EdgeSide::Right].m_Range.m_Current.GetInt());
    for (int area = 0; area < AdjustmentFile::kAreaCount; ++area) {
        const CBlackLevelArea& kept = record->m_BlackLevelAreas[area];
        // Reference, red, green, blue is the order in which the reader numbers the four parameters
        // of an area; area 8 gives 80, 81, 82 and -7.
        const int values[] = {kept.m_Ref.m_Current.GetInt(), kept.m_R.m_Current.GetInt(),
                              kept.m_G.m_Current.GetInt(), kept.m_B.m_Current.GetInt()};
        for (int param = 0; param < AdjustmentFile::kAreaParamCount; ++param) {
            QVERIFY(d.blackLevel[area][param].known);
            QCOMPARE(d.blackLevel[area][param].value, values[param]);
        }
    }
    QCOMPARE(d.blendCurve, 2);
    QCOMPARE(d.gammaToneMode, 1);
    for (int point = 0; point < AdjustmentFile::kGammaPoints; ++point) {
        for (int c = 0; c < AdjustmentFile::kColourCount; ++c)
            QCOMPARE(d.gammaTone[point][c],
                     written(QStringLiteral("GammaTone%1%2")
                                 .arg(point * 20)
                                 .arg(QLatin1String(AdjustmentFile::kColours[c]))));
    }

    // An unknown side value is written empty and read as unknown.
    record->m_EdgeBlendingSides[EdgeSide::Left].m_Range.m_Current = CVariantParameter();
    QCOMPARE(store->SaveDataFile(path), 0);
    // The same structure is read into again. Left was known after the first read, so the reader
    // has to clear that flag, and an empty value must not make the load fail.
    QCOMPARE(ReadAdjustmentData(path, QStringLiteral("170010"), 3, 2, &d), AdjustmentLoadOk);
    QVERIFY(!d.sideRange[EdgeSide::Left].known);
    QVERIFY(d.sideRange[EdgeSide::Right].known);
}

QTEST_GUILESS_MAIN(TestAdjustmentFile)
#include "tst_adjustmentfile.moc"
