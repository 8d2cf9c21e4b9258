// Memory and copy time of a full projector store: 2000 records, each with
// every status value, gain, side and area filled, a 60 x 17 uniformity grid
// in three colours and 17 gamma-tone points in four channels.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

#include "model/ProjectorData.h"

namespace {

// Builds the records one at a time, copies them all, then assigns each record's settings onto its
// own copy, with a separate time for each of the three stages. Resident memory is sampled before
// the first record, after the build and after the copying, and the memory figures are those
// samples or their differences. Both sets of records stay alive until the program ends, so the
// last sample covers originals and copies together. Most filled values are constants or derive
// from the record number, which keeps the load the same from run to run.
constexpr int kRecords = 2000;
constexpr int kColumns = 60;
constexpr int kRows = 17;
constexpr int kGammaPoints = 17;

// Resident memory of this process in kB, from /proc/self/status.
long ResidentKb()
{
    // Files under /proc report a size of zero, so the text is read whole and split afterwards
    // instead of looping until atEnd().
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The six characters of the label are cut off, then the padding, then the unit: "VmRSS:
        // 51200 kB" gives 51200. Without such a line the result is -1, as when the file can't be
        // opened.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Fills one parameter group with limits symmetric about zero and a current value inside them: n =
// 60 gives 160, -160 and 10. With n near 2000 the limits stay far within the range of a short.
void FillGroup(CParamGroup5& group, int n)
{
    group.m_Status.SetInt(2);
    group.m_UpperLimit.SetShort(short(100 + n));
    group.m_LowerLimit.SetShort(short(-100 - n));
    group.m_Default.SetShort(0);
    group.m_Current.SetShort(short(n % 50));
}

// What a full status read-out and the table reads leave in a record.
void FillRecord(CProjectorData& r, int n)
{
    r.m_SettingName = QStringLiteral("Setting%1").arg(n);
    // The width of 3 is a minimum: 7 becomes "Setting 007", while 2000 keeps its four digits.
    r.m_KeyName = QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0'));
    r.m_LastProjectorName = QStringLiteral("PJ-%1").arg(n);
    r.m_Address = QStringLiteral("10.%1.%2.%3").arg(n / 65536).arg((n / 256) % 256).arg(n % 254 + 1);
    r.m_LastCommTime = QDateTime::currentDateTime();
    // Keys run from 1 to 8 while the names end in 0 to 7; record 8 gets key 1 and "Hall\Wall 0".
    r.m_GroupList.insert(1 + n % 8, QStringLiteral("Hall\\Wall %1").arg(n % 8));
    r.m_ConnectionState = 3;
    r.m_Identified = true;

    r.m_ModelCode1.SetUChar(0x17);
    r.m_ModelCode2.SetUChar(0x00);
    r.m_ModelCode3.SetUChar(0x10);
    r.m_ModelCode4.SetUChar(0xFF);
    r.m_ModelName.SetString(QStringLiteral("HL-U900"));
    r.m_IdentityText1.SetByteArray(QByteArray(16, 'a'));
    r.m_IdentityText2.SetByteArray(QByteArray(16, 'b'));
    r.m_IdentityText3.SetByteArray(QByteArray(16, 'c'));
    r.m_SerialNumber.SetString(QStringLiteral("SN%1").arg(n, 10, 10, QLatin1Char('0')));
    r.m_StatusValid.SetBool(true);
    r.m_PowerSaveStandby.SetBool(false);
    r.m_PowerStatus.SetInt(4);
    r.m_PowerStatusIsOne.SetUChar(0);
    r.m_PictureMute.SetInt(0);
    r.m_SoundMute.SetInt(0);
    r.m_OnScreenMute.SetInt(0);
    r.m_Freeze.SetBool(false);
    r.m_ErrorStatus1.SetULong(0x40);
    r.m_LampMode.SetInt(1);
    r.m_LensCoverState.SetInt(0);
    r.m_Orientation.SetUChar(0);
    r.m_InstallationPosition.SetUChar(1);
    r.m_InputTerminalNumber.SetInt(1);
    r.m_InputTerminalGroup.SetInt(1);
    r.m_InputTerminalCode.SetInt(1);
    r.m_Comment.SetString(QStringLiteral("left wall, row %1").arg(n % 10));
    r.m_ProjectorName.SetString(QStringLiteral("PJ-%1").arg(n));
    // The explicit length is needed because the first byte is zero; without it the array would end
    // there and be empty.
    r.m_MacAddress1.SetByteArray(QByteArray("\x00\x11\x22\x33\x44\x55", 6));
    r.m_MacAddressValid1.SetBool(true);
    r.m_LoadBySignal.SetUChar(0);
    r.m_ForcedMute.SetUChar(0);
    r.m_ShutterMode.SetUChar(0);
    r.m_MenuAngle.SetUChar(0);
    r.m_EdgeBlendingMode.SetUChar(1);
    for (CVariantParameter& marker : r.m_EdgeBlendingMarkers)
        marker.SetUChar(0);
    r.m_EdgeBlendingMarker.SetUChar(0);
    for (CEdgeBlendingSide& side : r.m_EdgeBlendingSides) {
        side.m_Control.SetUChar(1);
        FillGroup(side.m_Range, n);
        FillGroup(side.m_Position, n);
    }
    for (CBlackLevelArea& area : r.m_BlackLevelAreas) {
        // Adding the channel index gives neighbouring channels of one area different limits.
        for (int c = 0; c < CBlackLevelArea::ChannelCount; ++c)
            FillGroup(*area.GetChannel(c), n + c);
    }
    r.m_EdgeBlendingBlendCurve.SetUChar(2);
    r.m_PanelResolutionH.SetInt(1920);
    r.m_PanelResolutionV.SetInt(1200);
    r.m_UniformityMode.SetUChar(1);
    // These counts come from the same constants that size the three colour tables below, so they
    // agree with the 1020 values in each.
    r.m_UniformityColumns.SetUChar(kColumns);
    r.m_UniformityRows.SetUChar(kRows);
    // As the reply parser refills the grid: a table of empty values of the
    // reported size, then one value per cell.
    QVector<CVariantParameter>* colours[] = {&r.m_UniformityR, &r.m_UniformityG, &r.m_UniformityB};
    for (QVector<CVariantParameter>* list : colours) {
        *list = QVector<CVariantParameter>(kColumns * kRows);
        // Values cycle through -32 to 31, which fits a signed char, and n shifts the start: record
        // 1 begins at -31.
        for (int i = 0; i < list->size(); ++i)
            (*list)[i].SetChar(char((i + n) % 64 - 32));
    }
    r.m_UniformityTable.SetUChar(0);
    r.m_GammaToneMode.SetUChar(1);
    r.m_GammaTonePoints.SetUChar(kGammaPoints);
    r.m_GammaToneRange.SetInt(1023);
    QVector<CVariantParameter>* channels[] = {&r.m_GammaTone0, &r.m_GammaTone1, &r.m_GammaTone2, &r.m_GammaTone3};
    for (QVector<CVariantParameter>* list : channels) {
        *list = QVector<CVariantParameter>(kGammaPoints);
        // The 17 points run from -8 to 8, with zero in the middle at index 8.
        for (int i = 0; i < list->size(); ++i)
            (*list)[i].SetChar(char(i - 8));
    }
    r.m_GammaToneTable.SetUChar(0);
    r.m_TestPatternActive.SetUChar(0);
    r.m_TestPattern.SetUChar(0);
    r.m_Lamp1InfoState.SetUChar(0);
    r.m_Lamp1UsageTime.SetULong(3600u * 1234u);
    r.m_Lamp1Value2.SetULong(3600u * 4000u);
    r.m_Lamp2InfoState.SetUChar(9);
    r.m_FilterInfoState.SetUChar(0);
    // 720000, the same number that m_RawFilterUsage receives further down as an unsigned long.
    r.m_FilterUsageTime.SetLong(3600 * 200);
    r.m_FilterLimitTime.SetLong(360000);
    r.m_SourceName.SetString(QStringLiteral("HDMI1"));
    r.m_HorizontalFrequency.SetString(QStringLiteral("74.17 kHz"));
    r.m_VerticalFrequency.SetString(QStringLiteral("59.95 Hz"));
    r.m_SyncPolarity.SetString(QStringLiteral("H(+) V(-)"));

    // Many raw fields repeat a value set above in another type, such as the freeze state as an
    // unsigned char instead of a bool, so a record carries the cost of both forms.
    r.m_RawModelCode1.SetUChar(0x17);
    r.m_RawModelCode2.SetUChar(0x00);
    r.m_RawModelCode3.SetUChar(0x10);
    r.m_RawModelCode4.SetUChar(0xFF);
    // Seven characters and two zero bytes; the length of 9 keeps the trailing zeros in the array.
    r.m_RawModelName.SetByteArray(QByteArray("HL-U900\0\0", 9));
    r.m_RawIdentityByte.SetUChar(1);
    r.m_RawIdentityText1.SetByteArray(QByteArray(16, 'a'));
    r.m_RawIdentityText2.SetByteArray(QByteArray(16, 'b'));
    r.m_RawIdentityText3.SetByteArray(QByteArray(16, 'c'));
    r.m_RawSerialNumber.SetByteArray(QByteArray(16, '7'));
    r.m_RawPowerStatus.SetUChar(4);
    r.m_RawBasicStatus2.SetUChar(0);
    r.m_RawInputNumber.SetUChar(1);
    r.m_RawInputGroup.SetUChar(1);
    r.m_RawBasicStatus5.SetUChar(0);
    r.m_RawPictureMute.SetUChar(0);
    r.m_RawSoundMute.SetUChar(0);
    r.m_RawOnScreenMute.SetUChar(0);
    r.m_RawFreeze.SetUChar(0);
    r.m_RawErrorStatus1.SetULong(0x40);
    r.m_RawErrorStatus2.SetUShort(0);
    r.m_RawErrorStatus3.SetUChar(0);
    r.m_RawErrorStatus4.SetUChar(0);
    r.m_RawErrorStatus5.SetULong(0);
    r.m_RawLampMode.SetUChar(1);
    r.m_RawLensCover.SetUChar(0);
    r.m_RawProjectorName.SetString(QStringLiteral("PJ-%1").arg(n));
    r.m_RawMacAddress1.SetByteArray(QByteArray("\x00\x11\x22\x33\x44\x55", 6));
    r.m_RawLamp1Item0.SetULong(1);
    r.m_RawLamp1Item1.SetULong(2);
    r.m_RawLamp1Item2.SetULong(3);
    r.m_RawLamp1Item3.SetULong(4);
    r.m_RawLamp1Item8.SetULong(5);
    r.m_RawLamp1Item4.SetULong(6);
    r.m_RawFilterUsage.SetULong(3600 * 200);
    r.m_RawFilterAlarm.SetULong(360000);
    r.m_RawLampUsage1.SetULong(1);
    r.m_RawLampUsage2.SetULong(2);
    r.m_RawHorizontalFrequency.SetByteArray(QByteArray("\x1d\x07", 2));
    r.m_RawVerticalFrequency.SetByteArray(QByteArray("\x6b\x17", 2));
    r.m_RawSyncPolarity.SetByteArray(QByteArray("\x01", 1));
    r.m_RawSourceName.SetByteArray(QByteArray("HDMI1\0\0\0\0\0\0\0\0\0\0", 15));
    r.m_RawSourceByte1.SetUChar(1);
    r.m_RawSourceByte2.SetUChar(0);

    // Both gain maps as after a gain read of every id.
    for (QMap<int, CGainInfo*>* map : {&r.m_GainInfos, &r.m_GainInfosReply}) {
        // Only entries already in the maps are filled, none are added, so each must point to a
        // gain object by now. qAsConst keeps the loop from detaching a shared map; the objects
        // behind the pointers stay writable.
        for (CGainInfo* gain : qAsConst(*map)) {
            gain->m_UpperLimit.SetInt(100);
            gain->m_LowerLimit.SetInt(-100);
            gain->m_Current.SetInt(n % 100);
            gain->m_DefaultValid.SetInt(1);
            gain->m_Default.SetInt(0);
            gain->m_Status.SetInt(2);
        }
    }
}

// One decimal is printed for every figure, counts included, so the record count appears as 2000.0.
void Print(const char* name, double value, const char* unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The records' construction notes would swamp the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    // Sampled once the application object and message handler exist, so their memory is not
    // charged to the records.
    const long before = ResidentKb();
    std::vector<std::unique_ptr<CProjectorData>> records;
    // With the room reserved, the pointer array does not grow and move during the timed loop.
    records.reserve(kRecords);

    QElapsedTimer timer;
    timer.start();
    for (int n = 1; n <= kRecords; ++n) {
        records.emplace_back(new CProjectorData(nullptr, n));
        FillRecord(*records.back(), n);
    }
    // The clock is read before the memory sample, which keeps the parsing of the status file out
    // of the build time.
    const double buildMs = timer.nsecsElapsed() / 1e6;
    const long full = ResidentKb();

    // Restarted ahead of the reservation, so the copy time includes allocating the second pointer
    // array.
    timer.restart();
    std::vector<std::unique_ptr<CProjectorData>> copies;
    copies.reserve(kRecords);
    for (const auto& record : records)
        copies.emplace_back(new CProjectorData(*record));
    const double copyMs = timer.nsecsElapsed() / 1e6;
    const long withCopies = ResidentKb();

    timer.restart();
    // Copy i is paired with the record it was made from, so the assignment runs between fully
    // filled objects.
    for (int i = 0; i < kRecords; ++i)
        copies[size_t(i)]->AssignSettings(records[size_t(i)].get());
    const double assignMs = timer.nsecsElapsed() / 1e6;

    // sizeof counts the object alone, not the heap blocks its strings and lists use;
    // memory_per_record below includes those.
    Print("record_object_size", double(sizeof(CProjectorData)), "bytes");
    Print("records", kRecords, "count");
    Print("build_time", buildMs, "ms");
    Print("rss_before", before / 1024.0, "MB");
    Print("rss_full_records", full / 1024.0, "MB");
    Print("store_memory", (full - before) / 1024.0, "MB");
    // The cast prevents integer division: a growth of 204800 kB over 2000 records gives 102.4 kB,
    // not 102.
    Print("memory_per_record", double(full - before) / kRecords, "kB");
    Print("copy_time", copyMs, "ms");
    // A total, not a difference: subtract rss_full_records to get what the copies added.
    Print("rss_with_copies", withCopies / 1024.0, "MB");
    Print("assign_settings_time", assignMs, "ms");
    return 0;
}
