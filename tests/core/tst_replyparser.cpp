/*
 * Hand-made reply frames are put into a projector record, ParseReply runs with the index of a
 * command row, and the record's fields are compared with values worked out by hand. Rows whose
 * reply does not say what was asked, such as a gain or a rectangle of uniformity blocks, also need
 * the matching request in the record first. For status and basic information the parser fills raw
 * fields, and a separate store step then carries them over. Return value and stored data are
 * checked apart, because a reply can be accepted and still change nothing. The profiles are loaded
 * once and shared, while record and engine are new for every test.
 */
#include <QtTest>

#include <QLoggingCategory>

#include <memory>

#include "EngineFrames.h"
#include "TestHelpers.h"

#include "core/CommandFunctions.h"
#include "core/ProtocolConstants.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

// The reply parser and the stores and helpers of the common start steps,
// on a projector record without a network.

namespace {

// Turns the parameters into plain ints in the same order, so that a whole list can be compared in
// one QCOMPARE.
QList<int> IntsOf(const QVector<CVariantParameter>& list)
{
    QList<int> values;
    for (const CVariantParameter& value : list)
        values.append(value.GetInt());
    return values;
}

} // namespace

// QtTest runs the private slots in the order of their declaration, with init() and cleanup()
// around each test and each data row. The private helpers are no slots, so QtTest does not run
// them as tests.
class TestReplyParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void basicInformation();
    void numbersAndSigns();
    void missingBytesLeaveValues();
    void gains();
    void signalTexts();
    void edgeBlending();
    void uniformity();
    void gammaTone();
    void testPatternLevels();
    void namesAndIdentity();
    void indicesWithoutRow();
    void statusAndModel();
    void basicInfoStores_data();
    void basicInfoStores();
    void lampModeDerivation();
    void macAddressValidity();
    void terminalRule();
    void identityCheck();
    void readoutGuards();

private:
    void SetReply(int classByte, int command, const QByteArray& data);
    void SetRequest(int index, const QList<CVariantParameter>& params);
    CModelProfile* Profile(quint32 code) const;

    // The record is built with a bare pointer to this list, so the list must outlive it. Members
    // are destroyed in reverse order, which makes the list, declared first, the last to go.
    std::unique_ptr<CProfileList> m_Profiles;
    std::unique_ptr<CProjectorData> m_Record;
    std::unique_ptr<CCommandFunctions> m_Engine;
};

// Runs once before the tests. If the profile file cannot be loaded, the failed check here makes
// QtTest skip the tests instead of running them without their models.
void TestReplyParser::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    m_Profiles = std::make_unique<CProfileList>(
        QStringLiteral(LUMORA_TEST_DATA_DIR "/core/engine_profile.ini"));
    QVERIFY(!m_Profiles->m_LoadFailed);
}

// A new record for each test and data row keeps values, request frames and the chosen profile of
// one test from reaching the next.
void TestReplyParser::init()
{
    m_Record = std::make_unique<CProjectorData>(m_Profiles.get(), 1);
    m_Engine = std::make_unique<CCommandFunctions>();
}

void TestReplyParser::cleanup()
{
    m_Engine.reset();
    m_Record.reset();
}

// Callers give the class byte of the request, and bit 20h is added here to mark a reply: 03h
// becomes 23h in the frame. The frame stays in the record until the next call, so several
// ParseReply calls can work on the same reply.
void TestReplyParser::SetReply(int classByte, int command, const QByteArray& data)
{
    m_Record->m_LastReplyFrame = Frame(classByte | 0x20, command, data);
}

// Builds the request with the engine's own BuildCommand, so the parser reads the parameters back
// from a real frame. A failed QVERIFY leaves only this helper: the test is marked as failed but
// goes on with the earlier request frame.
void TestReplyParser::SetRequest(int index, const QList<CVariantParameter>& params)
{
    QByteArray frame;
    QVERIFY(CCommandFunctions::BuildCommand(&frame, index, &params) > 0);
    m_Record->m_LastSentFrame = frame;
}

// The code is written as one number with the first model byte on top: 0x21001001 is looked up as
// 21h, 00h, 10h, 01h. The result is null if FindModel sets no profile.
CModelProfile* TestReplyParser::Profile(quint32 code) const
{
    CModelProfile* profile = nullptr;
    m_Profiles->FindModel(uchar(code >> 24), uchar(code >> 16), uchar(code >> 8), uchar(code),
                          &profile);
    return profile;
}

void TestReplyParser::basicInformation()
{
    SetReply(0x00, 0xBF, Hex("02010501000001000100"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 65));
    // Data 0 only echoes the request. Power is data 1, the second status byte data 2, input number
    // and group are data 3 and 4, and the four mutes and freeze are data 6 to 9; data 5 is not
    // checked.
    QCOMPARE(m_Record->m_RawPowerStatus.GetInt(), 0x01);
    QCOMPARE(m_Record->m_RawBasicStatus2.GetInt(), 0x05);
    QCOMPARE(m_Record->m_RawInputNumber.GetInt(), 0x01);
    QCOMPARE(m_Record->m_RawInputGroup.GetInt(), 0x00);
    QCOMPARE(m_Record->m_RawPictureMute.GetInt(), 1);
    QCOMPARE(m_Record->m_RawSoundMute.GetInt(), 0);
    QCOMPARE(m_Record->m_RawOnScreenMute.GetInt(), 1);
    QCOMPARE(m_Record->m_RawFreeze.GetInt(), 0);
}

void TestReplyParser::numbersAndSigns()
{
    // Error status: u32, s16 (sign from the high byte), u8, u8, u32.
    SetReply(0x00, 0x88, Hex("78563412" "8001" "07" "fe" "ffffffff"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 0));
    // Numbers arrive with the low byte first, so 78 56 34 12 is 12345678h. In the same way 80 01
    // is 0180h, or 384.
    QCOMPARE(m_Record->m_RawErrorStatus1.GetLong(), 0x12345678);
    QCOMPARE(m_Record->m_RawErrorStatus2.GetInt(), 384);
    QCOMPARE(m_Record->m_RawErrorStatus3.GetInt(), 7);
    QCOMPARE(m_Record->m_RawErrorStatus4.GetInt(), 0xFE);
    // Four bytes FFh read back as -1, although the single byte FEh before them stays 254.
    QCOMPARE(m_Record->m_RawErrorStatus5.GetLong(), -1);
    SetReply(0x00, 0x88, Hex("00000000" "34ff" "00" "00" "00000000"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 0));
    // 34 FF is FF34h; with the sign taken from the high byte that is 65332 - 65536 = -204.
    QCOMPARE(m_Record->m_RawErrorStatus2.GetInt(), -204);

    // Lamp item 4 is one signed byte at data 5; lamp 2 when data 0 is 1.
    SetReply(0x03, 0x96, Hex("0104000000ff"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 18));
    // Only data 5 counts for this item. Read as a four-byte number like item 1, 00 00 00 FF would
    // give a large negative value instead of -1.
    QCOMPARE(m_Record->m_RawLamp2Item4.GetLong(), -1);
    SetReply(0x03, 0x96, Hex("000110270000"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 18));
    // Items other than 4 use data 2 to 5 as one number: 10 27 00 00 is 2710h, or 10000. Item 5,
    // tried next, has no store and is refused.
    QCOMPARE(m_Record->m_RawLamp1Item1.GetLong(), 10000);
    SetReply(0x03, 0x96, Hex("000510270000"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 18));

    // Panel resolution: data 4-5 and 6-7.
    SetReply(0x01, 0xA1, Hex("00000000800740 04"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 40));
    // 80 07 is 0780h = 1920 and 40 04 is 0440h = 1088.
    QCOMPARE(m_Record->m_PanelResolutionH.GetInt(), 1920);
    QCOMPARE(m_Record->m_PanelResolutionV.GetInt(), 1088);
}

// A reply that ends early fills only what it carries; numbers whose bytes
// are missing keep their values, byte fields come shorter.
void TestReplyParser::missingBytesLeaveValues()
{
    // A value no reply here would bring, so that a kept field can be told from one overwritten
    // with zero.
    m_Record->m_RawErrorStatus5.SetLong(77);
    SetReply(0x00, 0x88, Hex("01000000" "0200" "03"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 0));
    QCOMPARE(m_Record->m_RawErrorStatus1.GetLong(), 1);
    QCOMPARE(m_Record->m_RawErrorStatus3.GetInt(), 3);
    QCOMPARE(m_Record->m_RawErrorStatus5.GetLong(), 77);

    // The codes are not in order in the reply: data 1 is code 4, data 2 is code 1, the name starts
    // at data 3, and codes 2 and 3 come after its nine bytes. With only three name bytes, code 2
    // is missing and keeps 42h.
    SetReply(0x00, 0xBF, Hex("00ff21") + QByteArray("ABC"));
    m_Record->m_RawModelCode2.SetUChar(0x42);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 63));
    QCOMPARE(m_Record->m_RawModelCode1.GetInt(), 0x21);
    QCOMPARE(m_Record->m_RawModelCode4.GetInt(), 0xFF);
    QCOMPARE(m_Record->m_RawModelCode2.GetInt(), 0x42);
    QCOMPARE(m_Record->m_RawModelName.GetByteArray(), QByteArray("ABC"));

    // Nothing is read past the data into the checksum: a one-byte reply to
    // the lamp mode read stores nothing.
    m_Record->m_RawLampMode.SetUChar(9);
    SetReply(0x03, 0xB0, Hex("07"));
    // The mode would be in data 1, which this reply lacks. The call still returns true, so a true
    // result alone does not mean that a value was stored.
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 41));
    QCOMPARE(m_Record->m_RawLampMode.GetInt(), 9);
}

void TestReplyParser::gains()
{
    // The gain id comes from the request frame.
    SetRequest(32, Ints({0x01, 0x00, 0x01}));
    SetReply(0x03, 0x04, Hex("02" "6400" "9cff" "3200" "2800"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 32));
    // The entry exists before the reply and is filled in place, so this pointer also sees the
    // values of the later reply.
    CGainInfo* gain = m_Record->m_GainInfosReply.value(0x0100);
    QVERIFY(gain);
    QCOMPARE(gain->m_Status.GetInt(), 2);
    QCOMPARE(gain->m_UpperLimit.GetInt(), 100);
    // 9C FF is FF9Ch = -100: limits and values of a gain are signed 16-bit numbers.
    QCOMPARE(gain->m_LowerLimit.GetInt(), -100);
    QCOMPARE(gain->m_Default.GetInt(), 50);
    QCOMPARE(gain->m_Current.GetInt(), 40);
    // This form of the reply has no default-valid flag, so the parser sets 1 itself. The next form
    // can then turn it to 0.
    QCOMPARE(gain->m_DefaultValid.GetInt(), 1);
    QVERIFY(gain->m_Class.IsUpdated());
    // The new form takes the default-valid flag from data 13.
    SetRequest(33, Ints({0x01, 0x00, 0x01}));
    SetReply(0x03, 0x05, Hex("02640 09cff32002800" "0000000000"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 33));
    QCOMPARE(gain->m_DefaultValid.GetInt(), 0);
    // A gain id the reply map does not hold stores nothing.
    SetRequest(32, Ints({0x7F, 0x01, 0x01}));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 32));
    // The page map is not touched.
    QCOMPARE(m_Record->m_GainInfos.value(0x0100)->m_Current.GetInt(), 0);
}

void TestReplyParser::signalTexts()
{
    SetReply(0x00, 0xD0, Hex("030104") + QByteArray("31.47kHz"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 39));
    // Data 2 is one less than the length of the text: 04h takes five characters and leaves the
    // unit "kHz" out.
    QCOMPARE(m_Record->m_RawHorizontalFrequency.GetByteArray(), QByteArray("31.47"));
    SetReply(0x00, 0xD0, Hex("0401ff") + QByteArray("60Hz"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 39));
    // FFh stands for no text at all. The field becomes empty but still counts as updated, which
    // tells an empty answer from no answer.
    QVERIFY(m_Record->m_RawVerticalFrequency.GetByteArray().isEmpty());
    QVERIFY(m_Record->m_RawVerticalFrequency.IsUpdated());
    SetReply(0x00, 0xD0, Hex("0501") + QByteArray("\x10", 1) + QByteArray("H+"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 39));
    // 10h promises 17 characters and only two are there; the text ends with the data.
    QCOMPARE(m_Record->m_RawSyncPolarity.GetByteArray(), QByteArray("H+"));
    SetReply(0x00, 0xD0, Hex("060100"));
    // Item 6 is refused, and so is the 02h in data 1 of the next reply, although item 3 itself is
    // known.
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 39));
    SetReply(0x00, 0xD0, Hex("030200"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 39));
}

void TestReplyParser::edgeBlending()
{
    SetReply(0x03, 0xB0, Hex("df0001"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 46));
    QCOMPARE(m_Record->m_EdgeBlendingMode.GetInt(), 1);
    // Data 1 must fit the row. Row 46 expects 00h there, so this reply, which belongs to another
    // edge blending item, is refused.
    SetReply(0x03, 0xB0, Hex("df0101"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 46));

    // Range of side 2: status 2, then upper, lower, default, current.
    SetReply(0x03, 0xB0, Hex("df0302" "f401" "0000" "6400" "2c01"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 49));
    const CParamGroup5& range = m_Record->m_EdgeBlendingSides.at(2).m_Range;
    QCOMPARE(range.m_Status.GetInt(), 2);
    // F4 01 is 01F4h = 500, 64 00 is 100 and 2C 01 is 012Ch = 300. The side number in data 2 picks
    // the entry; 4 is refused further down, since the sides go from 0 to 3.
    QCOMPARE(range.m_UpperLimit.GetInt(), 500);
    QCOMPARE(range.m_Default.GetInt(), 100);
    QCOMPARE(range.m_Current.GetInt(), 300);
    // Range and position of a side are separate groups, and a reply for one must leave the other
    // without an update.
    QVERIFY(!m_Record->m_EdgeBlendingSides.at(2).m_Position.m_Status.IsUpdated());
    SetReply(0x03, 0xB0, Hex("df0304" "f401000064002c01"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 49));
    SetReply(0x03, 0xB0, Hex("df0103" "01"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 47));
    QCOMPARE(m_Record->m_EdgeBlendingSides.at(3).m_Control.GetInt(), 1);

    // Markers: FFh all sides, 0..3 one side, any other number nothing.
    SetReply(0x03, 0xB0, Hex("df02ff01"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 48));
    QCOMPARE(m_Record->m_EdgeBlendingMarker.GetInt(), 1);
    SetReply(0x03, 0xB0, Hex("df020101"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 48));
    QCOMPARE(m_Record->m_EdgeBlendingMarkers.at(1).GetInt(), 1);
    SetReply(0x03, 0xB0, Hex("df020701"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 48));
    // An unknown marker number is accepted without an effect. The size check shows that no fifth
    // marker is added.
    QCOMPARE(m_Record->m_EdgeBlendingMarkers.size(), 4);

    // Black level: item code 25 is area 0 "Center", channel R.
    SetReply(0x03, 0xB0, Hex("df0519" "1f00" "e1ff" "0000" "ffff"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 51));
    const CParamGroup5& red = m_Record->m_BlackLevelAreas.at(0).m_R;
    // The reply has no status byte between the item code and the upper limit, so the 2 comes from
    // the parser. The limits 1F 00 and E1 FF are 31 and -31.
    QCOMPARE(red.m_Status.GetInt(), 2);
    QCOMPARE(red.m_LowerLimit.GetInt(), -31);
    QCOMPARE(red.m_Current.GetInt(), -1);
    // Item code 34h = 52 belongs to no area and channel, so the whole reply is refused.
    SetReply(0x03, 0xB0, Hex("df0534" "1f00e1ff0000ffff"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 51));
    SetReply(0x03, 0xB0, Hex("df0602"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 52));
    QCOMPARE(m_Record->m_EdgeBlendingBlendCurve.GetInt(), 2);
}

void TestReplyParser::uniformity()
{
    // Block information: 4 x 4, then the same again keeps the lists.
    SetReply(0x03, 0xD5, Hex("000404"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 74));
    QCOMPARE(m_Record->m_UniformityR.size(), 16);
    // Marks one cell by hand. It must live through a reply with the same grid size, since a
    // rebuild would set it back to zero.
    m_Record->m_UniformityR[3].SetInt(9);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 74));
    QCOMPARE(m_Record->m_UniformityR.at(3).GetInt(), 9);
    // 8 x 6 rebuilds every list with zero values.
    SetReply(0x03, 0xD5, Hex("000806"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 74));
    QCOMPARE(m_Record->m_UniformityColumns.GetInt(), 8);
    // 8 columns by 6 rows give 48 cells for each colour.
    QCOMPARE(IntsOf(m_Record->m_UniformityG), QVector<int>(48, 0).toList());
    QCOMPARE(m_Record->m_UniformityB.size(), 48);

    // Values of a 2 x 2 rectangle at (1, 1) on a grid of 4 columns.
    SetReply(0x03, 0xD5, Hex("000404"));
    // Going back to 4 x 4 is a change of size again, so all cells start at zero. The counts and
    // zeros expected below depend on it.
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 74));
    // The parameters are plane, colour, the start cell, then width and height. The reply holds
    // only the values, so without this request the parser could not place them.
    SetRequest(75, Ints({0, 1, 1, 1, 2, 2}));
    SetReply(0x03, 0xD5, Hex("01" "0a0b0cf0"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 75));
    const QList<int> green = IntsOf(m_Record->m_UniformityG);
    // A cell's place is row * columns + column: the first row starts at 1 * 4 + 1 = 5, the second
    // at 2 * 4 + 1 = 9. F0h is kept as 240, not as a negative number.
    QCOMPARE(green.mid(5, 2), (QList<int>{0x0A, 0x0B}));
    QCOMPARE(green.mid(9, 2), (QList<int>{0x0C, 0xF0}));
    QCOMPARE(green.count(0), 12);
    // Fewer bytes than cells: the rest keeps its values.
    SetRequest(75, Ints({0, 0, 0, 0, 4, 1}));
    SetReply(0x03, 0xD5, Hex("01" "0102"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 75));
    QCOMPARE(IntsOf(m_Record->m_UniformityR).mid(0, 4), (QList<int>{1, 2, 0, 0}));
    // Plane 1 stores nothing; colour 3 neither, but the row holds.
    SetRequest(75, Ints({1, 0, 0, 0, 1, 1}));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 75));
    SetRequest(75, Ints({0, 3, 0, 0, 1, 1}));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 75));
    // Cells beyond the list are passed over, never added.
    SetRequest(75, Ints({0, 2, 3, 3, 2, 2}));
    SetReply(0x03, 0xD5, Hex("01" "05060708"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 75));
    QCOMPARE(m_Record->m_UniformityB.size(), 16);
    // The start cell (3, 3) is 3 * 4 + 3 = 15, the last one, and takes 05h. The other three values
    // fall outside the grid and are dropped.
    QCOMPARE(m_Record->m_UniformityB.at(15).GetInt(), 5);

    SetReply(0x03, 0xD5, Hex("0402"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 78));
    QCOMPARE(m_Record->m_UniformityTable.GetInt(), 2);
    SetReply(0x03, 0xD5, Hex("0601"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 80));
    QCOMPARE(m_Record->m_UniformityMode.GetInt(), 1);
    // The reply in the record is still the one with 06h in data 0, while row 78 expects 04h.
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 78));
}

void TestReplyParser::gammaTone()
{
    // The first reply carries only the number of points, so this range must stay until a reply
    // brings FF 03 = 03FFh = 1023.
    m_Record->m_GammaToneRange.SetInt(5);
    SetReply(0x03, 0xD5, Hex("0810"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 82));
    QCOMPARE(m_Record->m_GammaTonePoints.GetInt(), 16);
    QCOMPARE(m_Record->m_GammaToneRange.GetInt(), 5);
    QCOMPARE(m_Record->m_GammaTone3.size(), 16);
    SetReply(0x03, 0xD5, Hex("0810ff03"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 82));
    QCOMPARE(m_Record->m_GammaToneRange.GetInt(), 1023);

    SetRequest(83, Ints({2, 15}));
    SetReply(0x03, 0xD5, Hex("09f0"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 83));
    // One byte with two readings: F0h is 240 as an int and 240 - 256 = -16 as a signed char.
    QCOMPARE(m_Record->m_GammaTone2.at(15).GetInt(), 240);
    QCOMPARE(int(m_Record->m_GammaTone2.at(15).GetChar()), -16);
    // Points count from 0, so 16 is just past the end of the list. As with colour numbers of
    // uniformity, a bad point or tone number leaves the row accepted and stores nothing.
    SetRequest(83, Ints({2, 16}));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 83));
    QCOMPARE(m_Record->m_GammaTone2.size(), 16);
    SetRequest(83, Ints({4, 1}));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 83));

    SetReply(0x03, 0xD5, Hex("0c01"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 86));
    QCOMPARE(m_Record->m_GammaToneTable.GetInt(), 1);
    SetReply(0x03, 0xD5, Hex("0e01"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 88));
    QCOMPARE(m_Record->m_GammaToneMode.GetInt(), 1);
}

void TestReplyParser::testPatternLevels()
{
    SetReply(0x03, 0xB0, Hex("26300005"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 43));
    QCOMPARE(m_Record->m_TestPattern.GetInt(), 0x30);
    // The level byte holds one bit for each level, and a set bit becomes FFh: 05h is binary 101,
    // so levels 1 and 3 are full and level 2 is off.
    QCOMPARE(m_Record->m_TestPatternLevel1.GetInt(), 0xFF);
    QCOMPARE(m_Record->m_TestPatternLevel2.GetInt(), 0);
    QCOMPARE(m_Record->m_TestPatternLevel3.GetInt(), 0xFF);
    SetReply(0x03, 0xB0, Hex("26300009"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 43));
    // 09h has bit 0 set as well, but does not fit in three bits. Such a value is not split into
    // bits, and level 1 becomes 0.
    QCOMPARE(m_Record->m_TestPatternLevel1.GetInt(), 0);
    QCOMPARE(m_Record->m_TestPatternLevel3.GetInt(), 0);
    SetReply(0x03, 0xC8, Hex("3531323334"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 67));
    // Here the levels come as whole bytes, not as bits, and data 4 goes unchanged into level 3.
    QCOMPARE(m_Record->m_TestPatternLevel3.GetInt(), 0x34);
    SetReply(0x00, 0x85, Hex("020000000001"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 35));
    QCOMPARE(m_Record->m_TestPatternActive.GetInt(), 1);
}

void TestReplyParser::namesAndIdentity()
{
    // 82 A0 is one Japanese character in Shift-JIS, and the expected text is the same character in
    // UTF-8. The X behind the zeros must not get into the name.
    QByteArray name = Hex("2c") + Hex("82a0") + QByteArray("PJ") + QByteArray(13, '\0') + "X";
    SetReply(0x03, 0xB0, name);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 44));
    QCOMPARE(m_Record->m_RawProjectorName.GetString(), QString::fromUtf8("\xe3\x81\x82PJ"));

    SetReply(0x03, 0xB0, Hex("9a01" "0a0b0c0d0e0f"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 45));
    // Data 1 picks the address: 01h goes to address 2, and 07h below to address 1. A short address
    // is stored with the bytes that came, not filled up to six.
    QCOMPARE(m_Record->m_RawMacAddress2.GetByteArray(), Hex("0a0b0c0d0e0f"));
    SetReply(0x03, 0xB0, Hex("9a07" "010203"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 45));
    QCOMPARE(m_Record->m_RawMacAddress1.GetByteArray(), Hex("010203"));

    SetReply(0x00, 0xBF, Hex("0106") + QByteArray("SN-12345").leftJustified(16, '\0'));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 64));
    QCOMPARE(m_Record->m_RawSerialNumber.GetByteArray().left(8), QByteArray("SN-12345"));

    // Two bytes, then three texts of 16 bytes each. The middle one fills its field to the last
    // byte, so a wrong offset or length would show at once.
    QByteArray identity = Hex("0107");
    identity.append(QByteArray("FIRST").leftJustified(16, '\0'));
    identity.append(QByteArray("HALVANE DISPLAYS"));
    identity.append(QByteArray("THIRD").leftJustified(16, '\0'));
    SetReply(0x01, 0xD3, identity);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 91));
    QCOMPARE(m_Record->m_RawIdentityByte.GetInt(), 7);
    QCOMPARE(m_Record->m_RawIdentityText2.GetByteArray(), QByteArray("HALVANE DISPLAYS"));

    SetReply(0x02, 0x20, Hex("0101"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 27));
    QCOMPARE(m_Record->m_ForcedMute.GetInt(), 1);
    // The echo in data 0 has to be right before the value is looked at: 02h is refused here, as is
    // 01h for row 19, while 1Fh fits row 66.
    SetReply(0x02, 0x20, Hex("0201"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 27));
    SetReply(0x03, 0xA2, Hex("0102"));
    QVERIFY(!m_Engine->ParseReply(m_Record.get(), 19));
    SetReply(0x03, 0xC8, Hex("1f02"));
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 66));
    QCOMPARE(m_Record->m_MenuAngle.GetInt(), 2);
}

void TestReplyParser::indicesWithoutRow()
{
    SetReply(0x02, 0x00, QByteArray());
    // Covers numbers below and above the table as well as gaps within it. The message names the
    // index that failed, which the loop would otherwise hide.
    for (int index : {-1, 2, 3, 11, 20, 26, 38, 53, 69, 70, 73, 76, 90, 92, 1000})
        QVERIFY2(!m_Engine->ParseReply(m_Record.get(), index), qPrintable(QString::number(index)));
    // Row 65 exists, so it is the null record alone that makes this call fail.
    QVERIFY(!m_Engine->ParseReply(nullptr, 65));
}

void TestReplyParser::statusAndModel()
{
    QByteArray status = Hex("00" "01" "21");
    // The name field is nine bytes long and goes in whole; StoreStatus later cuts it at the first
    // zero, so XYZ is dropped.
    status.append(QByteArray("MODEL\0XYZ", 9));
    status.append(Hex("0010"));
    SetReply(0x00, 0xBF, status);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 63));
    // FindModelProfile works on the stored codes, not on the raw ones, so this step has to come
    // between parsing and lookup.
    m_Engine->StoreStatus(m_Record.get());
    QCOMPARE(m_Record->m_ModelCode1.GetInt(), 0x21);
    QCOMPARE(m_Record->m_ModelCode3.GetInt(), 0x10);
    QCOMPARE(m_Record->m_ModelCode4.GetInt(), 0x01);
    QCOMPARE(m_Record->m_ModelName.GetString(), QStringLiteral("MODEL"));
    QVERIFY(m_Engine->FindModelProfile(m_Record.get()));
    QCOMPARE(m_Record->m_ModelProfile, Profile(0x21001001));

    // A six-digit model matches any fourth byte; an unknown code gets the
    // built-in profile.
    m_Record->m_ModelCode1.SetUChar(0x0B);
    m_Record->m_ModelCode2.SetUChar(0x00);
    m_Record->m_ModelCode4.SetUChar(0x77);
    // Code 3 is still 10h from the reply, so the code looked up is 0B 00 10 77.
    QVERIFY(m_Engine->FindModelProfile(m_Record.get()));
    QVERIFY(m_Engine->MapsTerminal18To16(m_Record.get()));
    m_Record->m_ModelCode1.SetUChar(0x99);
    // False means that no entry fits, yet the record is not left without a profile: the built-in
    // one is set.
    QVERIFY(!m_Engine->FindModelProfile(m_Record.get()));
    QCOMPARE(m_Record->m_ModelProfile, m_Profiles->GetBuiltInProfile());
}

void TestReplyParser::basicInfoStores_data()
{
    QTest::addColumn<quint32>("model");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("pictureMute");
    QTest::addColumn<bool>("standby");
    // The two flags use different numbers for true: is16, for power 10h, becomes 1, while isOne,
    // for power 01h, becomes 255.
    QTest::addColumn<int>("is16");
    QTest::addColumn<int>("isOne");

    // data: echo, power, -, number, group, -, picture, sound, osd, freeze.
    QTest::newRow("on, input 2 of group 3") << 0x21001001u << Hex("02010002030001000001")
                                            << 1 << 12 << 1 << false << 0 << 255;
    // 0Fh and 10h both mean standby, but only 10h sets the is16 flag.
    QTest::newRow("power save 0F") << 0x21001001u << Hex("020f0001010000000000") << 0x0F << 1
                                   << 0 << true << 0 << 0;
    QTest::newRow("power save 10") << 0x21001001u << Hex("02100001010000000000") << 0x10 << 1
                                   << 0 << true << 1 << 0;
    QTest::newRow("picture mute 2 is not 1") << 0x21001001u << Hex("02010001010002000000")
                                             << 1 << 1 << 0 << false << 0 << 255;
    // Number and group are the same as in the first row, but this model gives input 1 instead of
    // 12.
    QTest::newRow("no input terminal") << 0x27001001u << Hex("02010002030001000000") << 1 << 1
                                       << 1 << false << 0 << 255;
    // A model that reports nothing keeps what the record had.
    QTest::newRow("quiet model") << 0x25001001u << Hex("02100002030001010101") << 7 << 99 << 5
                                 << false << 3 << 3;
}

void TestReplyParser::basicInfoStores()
{
    QFETCH(quint32, model);
    QFETCH(QByteArray, data);
    QFETCH(int, power);
    QFETCH(int, input);
    QFETCH(int, pictureMute);
    QFETCH(bool, standby);
    QFETCH(int, is16);
    QFETCH(int, isOne);

    m_Record->m_ModelProfile = Profile(model);
    // Makes sure the model comes from the profile file; with the built-in profile the expected
    // values of the row would not apply.
    QVERIFY(m_Record->m_ModelProfile && !m_Record->m_ModelProfile->m_IsBuiltIn);
    // These starting values are the ones the "quiet model" row expects back. They differ from what
    // the other rows store, so a skipped store cannot pass unseen.
    m_Record->m_PowerStatus.SetInt(7);
    m_Record->m_InputTerminalCode.SetInt(99);
    m_Record->m_PictureMute.SetInt(5);
    m_Record->m_PowerStatusIs16.SetInt(3);
    m_Record->m_PowerStatusIsOne.SetInt(3);
    SetReply(0x00, 0xBF, data);
    QVERIFY(m_Engine->ParseReply(m_Record.get(), 65));
    m_Engine->StoreBasicInfo(m_Record.get());
    // In the "quiet model" row the raw power is 10h and the result is still false, so standby does
    // not follow from the raw byte alone.
    QCOMPARE(m_Engine->UpdatePowerSaveStandby(m_Record.get()), standby);
    QCOMPARE(m_Record->m_PowerStatus.GetInt(), power);
    QCOMPARE(m_Record->m_InputTerminalCode.GetInt(), input);
    QCOMPARE(m_Record->m_PictureMute.GetInt(), pictureMute);
    QCOMPARE(m_Record->m_PowerSaveStandby.GetBool(), standby);
    QCOMPARE(m_Record->m_PowerStatusIs16.GetInt(), is16);
    QCOMPARE(m_Record->m_PowerStatusIsOne.GetInt(), isOne);
}

void TestReplyParser::lampModeDerivation()
{
    // Parses a reply with the given raw mode and returns the derived one. The model profile must
    // be set before the call, because the parser itself derives the mode from it.
    auto derive = [this](int raw) {
        SetReply(0x03, 0xB0, QByteArray(1, '\x07') + QByteArray(1, char(raw)));
        m_Engine->ParseReply(m_Record.get(), 41);
        return m_Record->m_LampMode.GetInt();
    };
    m_Record->m_ModelProfile = Profile(0x21001001);
    QCOMPARE(derive(0), 0);
    QCOMPARE(derive(1), 1);
    // This model has a single eco mode, so raw 3 and 9 both become 6. With several eco modes,
    // below, raw 3 and 5 keep their own numbers.
    QCOMPARE(derive(3), 6);
    QCOMPARE(derive(9), 6);
    m_Record->m_ModelProfile = Profile(0x27001001); // several eco modes
    QCOMPARE(derive(3), 3);
    QCOMPARE(derive(5), 5);
    QCOMPARE(derive(6), 6);
}

void TestReplyParser::macAddressValidity()
{
    const QByteArray zero(6, '\0');
    const QByteArray entryPlaceholder = Hex("020000000001");
    const QByteArray ones = Hex("ffffffffffff");
    const QByteArray ordinary = Hex("0a1b2c3d4e5f");
    // Six zeros are refused for the fresh record, while an empty array passes.
    QVERIFY(!m_Engine->IsValidMacAddress(m_Record.get(), zero));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), ordinary));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), entryPlaceholder));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), QByteArray()));

    m_Record->m_ModelProfile = Profile(0x130010FF);
    // Which placeholder counts as no address depends on the model: this one refuses 02 00 00 00 00
    // 01 but takes all FFh, and the next does the reverse.
    QVERIFY(!m_Engine->IsValidMacAddress(m_Record.get(), entryPlaceholder));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), ones));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), ordinary));
    // Six-digit model: any fourth byte.
    m_Record->m_ModelProfile = Profile(0x17001042);
    QVERIFY(!m_Engine->IsValidMacAddress(m_Record.get(), ones));
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), entryPlaceholder));
    m_Record->m_ModelProfile = Profile(0x21001001);
    QVERIFY(m_Engine->IsValidMacAddress(m_Record.get(), ones));

    // Only the first two bytes are compared, so the third does not matter. An array shorter than
    // the count fails, and an empty one fails even for a count of 0, where arrays with content
    // match whatever they hold.
    QVERIFY(CCommandFunctions::CompareBytes(Hex("0102"), Hex("0102ff"), 2));
    QVERIFY(!CCommandFunctions::CompareBytes(Hex("01"), Hex("0102"), 2));
    QVERIFY(!CCommandFunctions::CompareBytes(QByteArray(), Hex("01"), 0));
    QVERIFY(CCommandFunctions::CompareBytes(Hex("01"), Hex("02"), 0));
}

void TestReplyParser::terminalRule()
{
    // The fresh record has no such model set, so the rule is off; it depends on the model and
    // holds for 0B 00 10 below.
    QVERIFY(!m_Engine->MapsTerminal18To16(m_Record.get()));
    m_Record->m_ModelProfile = Profile(0x21001001);
    QVERIFY(!m_Engine->MapsTerminal18To16(m_Record.get()));
    m_Record->m_ModelProfile = Profile(0x0B001000);
    QVERIFY(m_Engine->MapsTerminal18To16(m_Record.get()));
}

void TestReplyParser::identityCheck()
{
    m_Record->m_RawIdentityText2.SetByteArray(QByteArray("HALVANE DISPLAYS"));
    m_Engine->StoreIdentity(m_Record.get());
    QVERIFY(m_Engine->CheckIdentity(m_Record.get()));
    // One letter short at the end: a text that only begins right is not enough.
    m_Record->m_RawIdentityText2.SetByteArray(QByteArray("HALVANE DISPLAY"));
    m_Engine->StoreIdentity(m_Record.get());
    QVERIFY(!m_Engine->CheckIdentity(m_Record.get()));
}

void TestReplyParser::readoutGuards()
{
    m_Record->m_ModelProfile = Profile(0x21001001);
    m_Record->m_MacAddressValid1.SetBool(true);
    // A prepare step returns whether the read applies and clears the old result first, so a read
    // that then fails cannot leave an outdated address marked as valid.
    QVERIFY(m_Engine->PrepareMacAddress1Read(m_Record.get()));
    QCOMPARE(m_Record->m_MacAddress1.GetByteArray(), QByteArray(6, '\0'));
    QVERIFY(!m_Record->m_MacAddressValid1.GetBool());
    QVERIFY(!m_Engine->PrepareMacAddress3Read(m_Record.get()));
    // The device type alone turns the answer for address 1 from true to false, with the profile
    // unchanged.
    m_Record->m_DeviceType = 1;
    QVERIFY(!m_Engine->PrepareMacAddress1Read(m_Record.get()));
    QVERIFY(m_Engine->PrepareFilterUsageRead(m_Record.get()));
    QCOMPARE(m_Record->m_FilterInfoState.GetInt(), 9);
    QCOMPARE(m_Record->m_FilterUsageTime.GetInt(), -1);
    // Even when the read is refused, the name is set to "-", so the old text does not stay.
    QVERIFY(!m_Engine->PrepareSourceNameRead(m_Record.get()));
    QCOMPARE(m_Record->m_SourceName.GetString(), QStringLiteral("-"));
    QVERIFY(m_Engine->PrepareErrorStatusRead(m_Record.get()));
    QVERIFY(m_Engine->PrepareSerialNumberRead(m_Record.get()));
    QCOMPARE(m_Record->m_SerialNumber.GetString(), QStringLiteral("-"));
    // Without a profile the answer is false and the call must not follow the null pointer.
    m_Record->m_ModelProfile = nullptr;
    QVERIFY(!m_Engine->PrepareProjectorNameRead(m_Record.get()));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file below is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReplyParser)
#include "tst_replyparser.moc"
