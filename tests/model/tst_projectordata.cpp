/*
 * Checks CProjectorData, the record of one projector, and the exception type CPjException.
 * initTestCase loads the fixture's profile list once, and the records made by the tests point to
 * it. Tests of start values, copying and comparing build bare records; those that need a live
 * projector start from ConnectedRecord, which fills a whole connected state, and then change the
 * few values under test. Where many inputs share one rule, a _data function lists the rows and the
 * test of the same name runs once per row.
 */
#include <QtTest>

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

namespace {

QString FixturePath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/model/status_profile.ini");
}

// The fixture's model codes.
enum Model { ModelNone, ModelBuiltIn, ModelAlpha, ModelBeta, ModelGamma };

// A MAC address is two separate values, the bytes and a flag that they are valid, and the texts
// need both.
void SetMacAddress(CVariantParameter& address, CVariantParameter& valid, const QByteArray& bytes, bool isValid)
{
    address.SetByteArray(bytes);
    valid.SetBool(isValid);
}

} // namespace

// Records keep raw pointers to the list and its profiles, so m_Profiles has to live longer than
// the records. The tests hold their records in local variables, which are gone before this object
// is.
class TestProjectorData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newRecordDefaults();
    void gainMapsHoldTheirIds();
    void picturePresetGainFollowsTheModel();

    void addressCheck_data();
    void addressCheck();

    void assignmentTakesASnapshot();
    void copiedRecordHasWorkingDefaults();
    void assignSettingsKeepsIdentity();
    void cloneTakesConnectionSettings();
    void sameConnection_data();
    void sameConnection();
    void namesAndGroups();

    void blackLevelItemCodes();
    void subRecordsCopyByValue();
    void edgeBlendingMarker_data();
    void edgeBlendingMarker();
    void macAddressTexts();

    void statusTexts_data();
    void statusTexts();
    void powerSaveStandbyHidesValues();
    void lampModeText_data();
    void lampModeText();
    void inputTerminalText_data();
    void inputTerminalText();
    void filterRemaining_data();
    void filterRemaining();
    void lampAndFilterPredicates();

    void errorRemarksOrderAndLampCount();
    void remarkListReportsOnce();
    void remarkListWhenNotConnected();

    void exceptionOwnsItsCause();

private:
    // Returns null for ModelNone, which gives a record whose model is not known.
    CModelProfile* Profile(Model model) const;
    // A record of the model as the start steps leave it: connected,
    // identified, running, with status and values read.
    std::unique_ptr<CProjectorData> ConnectedRecord(Model model) const;

    std::unique_ptr<CProfileList> m_Profiles;
};

void TestProjectorData::initTestCase()
{
    m_Profiles.reset(new CProfileList(FixturePath()));
    QVERIFY(!m_Profiles->m_LoadFailed);
    // The built-in profile plus Alpha, Beta and Gamma.
    QCOMPARE(m_Profiles->GetProfileList().size(), 4);
}

// The codes must be in the fixture. FindModel hands out the built-in profile for an unknown code,
// so a mismatch would not stop here but show as odd results in the tests.
CModelProfile* TestProjectorData::Profile(Model model) const
{
    CModelProfile* profile = nullptr;
    switch (model) {
    case ModelNone:
        return nullptr;
    case ModelBuiltIn:
        return m_Profiles->GetBuiltInProfile();
    case ModelAlpha:
        m_Profiles->FindModel(0x11, 0x22, 0x33, 0x44, profile);
        break;
    case ModelBeta:
        m_Profiles->FindModel(0x55, 0x66, 0x77, 0x88, profile);
        break;
    case ModelGamma:
        m_Profiles->FindModel(0x99, 0xAA, 0xBB, 0xCC, profile);
        break;
    }
    return profile;
}

std::unique_ptr<CProjectorData> TestProjectorData::ConnectedRecord(Model model) const
{
    auto r = std::make_unique<CProjectorData>(m_Profiles.get(), 12);
    r->m_ModelProfile = Profile(model);
    // 3 is the connected state and 0 the one not connected; statusTexts switches between the two.
    r->m_ConnectionState = 3;
    r->m_Identified = true;
    // Without this flag the power status reads as a dash, whatever m_PowerStatus holds.
    r->m_StatusValid.SetBool(true);
    // Power status 4 shows as Running and 0 as Standby.
    r->m_PowerStatus.SetInt(4);
    r->m_PictureMute.SetInt(1);
    r->m_SoundMute.SetInt(0);
    r->m_OnScreenMute.SetInt(0);
    r->m_InputTerminalCode.SetInt(1);
    r->m_LampMode.SetInt(1);
    r->m_LensCoverState.SetInt(0);
    r->m_ModelName.SetString(QStringLiteral("HL-TEST"));
    r->m_SerialNumber.SetString(QStringLiteral("0123456789"));
    r->m_ProjectorName.SetString(QStringLiteral("Left wall"));
    // Differs from m_ProjectorName, so a getter that returns the wrong one of the two is caught.
    // This one also shows without a connection.
    r->m_LastProjectorName = QStringLiteral("Left wall (saved)");
    r->m_SettingName = QStringLiteral("Wall 1");
    r->m_LastCommTime = QDateTime(QDate(2031, 4, 5), QTime(6, 7, 8));
    r->m_SourceName.SetString(QStringLiteral("HDMI1"));
    SetMacAddress(r->m_MacAddress1, r->m_MacAddressValid1, QByteArray::fromHex("001a2b3c4d5e"), true);
    SetMacAddress(r->m_MacAddress2, r->m_MacAddressValid2, QByteArray::fromHex("a0b1c2d3e4f5"), true);
    // Info state 0 makes the lamp or filter values count, 9 says that they are not available. So
    // the 10 hours given to lamp 2 below show as a dash.
    r->m_Lamp1InfoState.SetUChar(0);
    // One second short of 1235 hours, which must show as 1234: usage hours are rounded down.
    r->m_Lamp1UsageTime.SetULong(1234u * 3600u + 3599u);
    r->m_Lamp2InfoState.SetUChar(9);
    r->m_Lamp2UsageTime.SetULong(10u * 3600u);
    r->m_FilterInfoState.SetUChar(0);
    // 20 used hours of 100 give 80 remaining, and the filter is not at its end.
    r->m_FilterUsageTime.SetLong(20 * 3600);
    r->m_FilterLimitTime.SetLong(100 * 3600);
    return r;
}

void TestProjectorData::newRecordDefaults()
{
    // The second argument becomes m_SettingNumber, but the name starts as Setting1 even for number
    // 17.
    CProjectorData r(m_Profiles.get(), 17);
    QCOMPARE(r.m_ProfileList, m_Profiles.get());
    QVERIFY(!r.m_ModelProfile);
    QCOMPARE(r.m_SettingNumber, 17);
    QCOMPARE(r.m_SettingName, QStringLiteral("Setting1"));
    QCOMPARE(r.m_Address, QStringLiteral("192.168.0.10"));
    QCOMPARE(r.m_PortText, QStringLiteral("7142"));
    QCOMPARE(r.m_DeviceType, 0);
    QCOMPARE(r.m_LanType, 1);
    QCOMPARE(r.m_ConnectionKind, 0);
    QVERIFY(r.m_Enabled);
    QVERIFY(!r.m_NeedsKeyName);
    QVERIFY(!r.m_Identified);
    QCOMPARE(r.m_ConnectionState, 0);
    QCOMPARE(r.m_SpareMode, 3);
    QVERIFY(r.m_KeyName.isEmpty());
    QVERIFY(r.m_GroupList.isEmpty());
    QVERIFY(!r.m_LastCommTime.isValid());
    QVERIFY(!r.m_PowerOnTime.isValid());
    QVERIFY(r.m_CreatedTick > 0);

    // 6 is a lamp mode that the texts show as a dash, so a record whose mode was not read yet
    // claims none.
    QCOMPARE(r.m_LampMode.GetInt(), 6);
    QCOMPARE(r.m_LensCoverState.GetInt(), 2);
    QCOMPARE(r.m_UniformityGridColor.GetInt(), 0xFF0000);
    // Explicit defaults go through the setters and count as updated; the
    // other values are as constructed.
    QVERIFY(r.m_LampMode.IsUpdated());
    QVERIFY(r.m_ErrorStatus1.IsUpdated());
    QVERIFY(r.m_ReportedErrorStatus5.IsUpdated());
    QVERIFY(r.m_StatusValid.IsUpdated());
    QVERIFY(!r.m_StatusValid.GetBool());
    QVERIFY(r.m_Lamp1InfoState.IsUpdated());
    // Lamp 1 is set explicitly and lamp 2 is not, so the two differ here although they are a pair.
    QVERIFY(!r.m_Lamp2InfoState.IsUpdated());
    QVERIFY(!r.m_ModelName.IsUpdated());
    // Not just empty but null: no string has been set.
    QVERIFY(r.m_ModelName.GetString().isNull());
    QVERIFY(!r.m_InputTerminalMark.IsUpdated());

    // Sides and areas exist from the start, so code can index 0 to 3 and 0 to 8 in a new record.
    // The uniformity and gamma tables below start empty, and code that indexes them has to check
    // their size.
    QCOMPARE(r.m_EdgeBlendingMarkers.size(), 4);
    QCOMPARE(r.m_EdgeBlendingSides.size(), 4);
    QCOMPARE(r.m_BlackLevelAreas.size(), 9);
    QVERIFY(!r.m_EdgeBlendingSides.at(3).m_Range.m_Status.IsUpdated());
    QVERIFY(r.m_UniformityR.isEmpty() && r.m_UniformityG.isEmpty() && r.m_UniformityB.isEmpty());
    QVERIFY(r.m_GammaTone0.isEmpty() && r.m_GammaTone3.isEmpty());

    // The start value, seen again in copies and clones, which do not take the step over.
    QCOMPARE(r.m_Step, -1);
    QCOMPARE(r.m_WorkCounters, (QList<int>{0, 0}));
    QCOMPARE(r.m_ResultKind, 0);
    QVERIFY(r.m_PendingList.isEmpty());
    QVERIFY(r.m_Parameters.isEmpty());
    QCOMPARE(r.m_GammaToneUndo.MaxCount(), 50);
    QCOMPARE(r.m_GammaToneUndo.Index(), 0);
    QCOMPARE(r.m_GammaToneUndo.Count(), 0);
    QCOMPARE(r.m_UniformityUndo.MaxCount(), 50);
    QCOMPARE(r.m_UniformityUndo.Count(), 0);

    QCOMPARE(r.m_GainInfos.size(), 30);
    QCOMPARE(r.m_GainInfosReply.size(), 30);
}

void TestProjectorData::gainMapsHoldTheirIds()
{
    CProjectorData r(m_Profiles.get(), 1);
    // The map gives its keys in ascending order, so the id table is copied and sorted before the
    // two are compared.
    QList<int> ids(std::begin(CGainInfo::GainIds), std::end(CGainInfo::GainIds));
    std::sort(ids.begin(), ids.end());
    QCOMPARE(r.m_GainInfos.keys(), ids);
    QCOMPARE(r.m_GainInfosReply.keys(), ids);
    for (const int id : ids) {
        const CGainInfo* page = r.m_GainInfos.value(id);
        const CGainInfo* reply = r.m_GainInfosReply.value(id);
        // The two maps must not share entries, or a value written to the one would show in the
        // other at once.
        QVERIFY(page && reply && page != reply);
        // An id is the class in the high byte and the sub code in the low one: 3A04 splits into 3A
        // and 04.
        QCOMPARE(page->m_Class.GetInt(), id >> 8);
        QCOMPARE(page->m_SubCode.GetInt(), id & 0xFF);
        QCOMPARE(page->GetGainId(), id);
        QCOMPARE(reply->GetGainId(), id);
    }

    const CGainInfo* whiteBalance = r.GetGainInfo(0x3A04);
    QVERIFY(whiteBalance);
    QCOMPARE(whiteBalance->m_Class.GetInt(), 0x3A);
    QCOMPARE(whiteBalance->m_SubCode.GetInt(), 0x04);
    for (const CVariantParameter* v : {&whiteBalance->m_UpperLimit, &whiteBalance->m_LowerLimit,
                                       &whiteBalance->m_Current, &whiteBalance->m_DefaultValid,
                                       &whiteBalance->m_Default, &whiteBalance->m_Status})
        QCOMPARE(v->GetInt(), 0);
    // An id outside the table gives null. 3A06 does so although 3A04 exists, so the whole id
    // counts and not just the class.
    QVERIFY(!r.GetGainInfo(0x0001));
    QVERIFY(!r.GetGainInfo(0x3A06));

    // Clearing an entry the way the gain operations do keeps its id.
    CGainInfo* volume = r.GetGainInfo(0x0500);
    volume->m_Current.SetInt(40);
    volume->m_Status.SetInt(2);
    // Clears the values but leaves the entry with its class and sub code; setting those to zero as
    // well would turn its id into 0.
    volume->ResetToId(0x0500);
    QCOMPARE(volume->GetGainId(), 0x0500);
    QCOMPARE(volume->m_Current.GetInt(), 0);
    QCOMPARE(volume->m_Status.GetInt(), 0);
}

void TestProjectorData::picturePresetGainFollowsTheModel()
{
    CProjectorData r(m_Profiles.get(), 1);
    r.m_ModelProfile = Profile(ModelAlpha);
    // Makes sure that the fixture sets the flag, as the comparison below means nothing without it.
    QVERIFY(r.m_ModelProfile && r.m_ModelProfile->ReqPictureManagement);
    QCOMPARE(r.GetPicturePresetGainInfo(), r.GetGainInfo(GAINID_PICTUREMANAGEMENT));
    r.m_ModelProfile = Profile(ModelBeta);
    // Beta takes the other id, and a record without a profile is treated like Beta.
    QCOMPARE(r.GetPicturePresetGainInfo(), r.GetGainInfo(GAINID_PICTUREPRESET));
    r.m_ModelProfile = nullptr;
    QCOMPARE(r.GetPicturePresetGainInfo(), r.GetGainInfo(GAINID_PICTUREPRESET));
}

void TestProjectorData::addressCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lanType");
    QTest::addColumn<bool>("valid");

    QTest::newRow("address") << "192.168.0.10" << 1 << true;
    // 223 is accepted as first octet and 224 is refused, which is where multicast begins.
    QTest::newRow("highest unicast") << "223.255.255.254" << 1 << true;
    QTest::newRow("first octet 0") << "0.1.2.3" << 1 << false;
    QTest::newRow("multicast") << "224.1.2.3" << 1 << false;
    QTest::newRow("last octet 0") << "10.0.0.0" << 1 << false;
    // A last octet of 0 or 255 is refused for a single address, without regard to the real
    // netmask.
    QTest::newRow("last octet 255") << "10.0.0.255" << 1 << false;
    QTest::newRow("three octets") << "1.2.3" << 1 << false;
    QTest::newRow("five octets") << "1.2.3.4.5" << 1 << false;
    QTest::newRow("octet above 255") << "1.256.3.4" << 1 << false;
    QTest::newRow("empty") << "" << 1 << false;
    QTest::newRow("only dots") << "..." << 1 << false;
    QTest::newRow("empty octet") << "192.168..10" << 1 << false;
    QTest::newRow("letter octet") << "1.x.3.4" << 1 << false;
    QTest::newRow("letter after digits") << "192.168.0.1a" << 1 << false;
    QTest::newRow("host name") << "projector.lan" << 1 << false;
    QTest::newRow("digits and letters host") << "10.0.0.1.nip" << 1 << false;
    QTest::newRow("blank") << " 192.168.0.10" << 1 << false;
    QTest::newRow("sign") << "192.168.+0.10" << 1 << false;
    // Socket address parsing reads a leading zero as octal (010 is 8).
    QTest::newRow("leading zero") << "192.168.0.010" << 1 << false;
    QTest::newRow("four digits") << "192.168.0.0010" << 1 << false;
    QTest::newRow("slash with type 1") << "192.168.1.0/24" << 1 << false;
    QTest::newRow("dash with type 1") << "192.168.1.10-20" << 1 << false;

    QTest::newRow("network") << "192.168.1.0/24" << 3 << true;
    QTest::newRow("network prefix 0") << "10.0.0.0/0" << 3 << true;
    QTest::newRow("network prefix 32") << "10.1.2.3/32" << 3 << true;
    QTest::newRow("network prefix 33") << "10.1.2.0/33" << 3 << false;
    QTest::newRow("network no prefix") << "192.168.1.0/" << 3 << false;
    QTest::newRow("network letter prefix") << "192.168.1.0/2a" << 3 << false;
    QTest::newRow("network two slashes") << "192.168.1.0/24/8" << 3 << false;
    // Leading zeros are refused in the prefix as well as in the octets.
    QTest::newRow("network prefix leading zero") << "192.168.1.0/08" << 3 << false;
    QTest::newRow("network bad address") << "192.168.1/24" << 3 << false;
    QTest::newRow("network multicast") << "224.0.0.0/4" << 3 << false;
    QTest::newRow("network dash") << "192.168.1.0-24" << 3 << false;
    QTest::newRow("network plain address") << "192.168.1.10" << 3 << true;
    QTest::newRow("network plain ends in 0") << "192.168.1.0" << 3 << false;

    QTest::newRow("range") << "192.168.0.10-20" << 4 << true;
    QTest::newRow("range end 255") << "192.168.0.10-255" << 4 << true;
    // The end is checked by itself as 0 to 255 and not against the start, so 10-0 passes although
    // it runs backwards.
    QTest::newRow("range end 0") << "192.168.0.10-0" << 4 << true;
    QTest::newRow("range end 256") << "192.168.0.10-256" << 4 << false;
    QTest::newRow("range no end") << "192.168.0.10-" << 4 << false;
    QTest::newRow("range start 0") << "192.168.0.0-20" << 4 << false;
    QTest::newRow("range two dashes") << "192.168.0.10-20-30" << 4 << false;
    QTest::newRow("range slash") << "192.168.0.10/24" << 4 << false;
    QTest::newRow("range letter end") << "192.168.0.10-2x" << 4 << false;
    QTest::newRow("range plain address") << "192.168.0.10" << 4 << true;
}

void TestProjectorData::addressCheck()
{
    QFETCH(QString, text);
    QFETCH(int, lanType);
    QFETCH(bool, valid);
    QCOMPARE(CProjectorData::IsValidIPv4Address(text, lanType), valid);
}

// Source gets values apart from the defaults and target gets different ones, so after the
// assignment a member shows whether it was taken over, kept or reset.
void TestProjectorData::assignmentTakesASnapshot()
{
    CProjectorData source(m_Profiles.get(), 5);
    source.m_ModelProfile = Profile(ModelAlpha);
    source.m_SettingName = QStringLiteral("Source");
    source.m_KeyName = QStringLiteral("Setting 005");
    source.m_SpareNumber = 55;
    source.m_Address = QStringLiteral("10.0.0.5");
    source.m_PortText = QStringLiteral("7000");
    source.m_ConnectionState = 3;
    source.m_Identified = true;
    source.m_PowerStatus.SetInt(4);
    source.m_ModelName.SetString(QStringLiteral("HL-SRC"));
    source.m_InputTerminalMark.SetInt(1);
    source.m_LampModeMark.SetInt(1);
    source.m_Comment.SetString(QStringLiteral("source comment"));
    source.m_MacAddressValid3.SetBool(true);
    source.m_Lamp1UsageTime.SetULong(7200);
    source.m_RawSourceByte2.SetUChar(9);
    // The length is given because the bytes end in zeros: a constructor from a C string would stop
    // after the sixth byte.
    source.m_RawModelName.SetByteArray(QByteArray("HL-SRC\0\0\0", 9));
    source.m_GroupList.insert(2, QStringLiteral("Hall\\Left"));
    source.m_GroupListChanged = true;
    source.m_UniformityGridColor.SetInt(0x00FF00);
    source.m_MarkerMode.SetUChar(3);
    source.m_PowerOnTime = QDateTime::currentDateTime();
    source.m_UniformityR = QVector<CVariantParameter>(4);
    CGainInfo* sourceLight = source.GetGainInfo(0x9600);
    sourceLight->m_UpperLimit.SetInt(100);
    sourceLight->m_Current.SetInt(42);
    sourceLight->m_Status.SetInt(2);

    CProjectorData target(m_Profiles.get(), 7);
    target.m_Step = 6;
    target.m_RunningKey = 21;
    // The record holds the engine's operations as opaque pointers and never
    // touches them, so any address stands in for one here.
    static char pendingStandIn;
    auto* pending = reinterpret_cast<CEventContainer*>(&pendingStandIn);
    target.m_PendingList.append(pending);
    target.m_UniformityUndo.Push(UNIFORMITY_UNDO_INFO());
    target.m_UniformityR = QVector<CVariantParameter>(6);
    // Six entries against the source's four, and a value in the last one, so an assignment of the
    // table would show in both size and content.
    target.m_UniformityR[5].SetChar(-5);
    target.m_GammaTone0 = QVector<CVariantParameter>(3);
    target.m_EdgeBlendingSides[1].m_Range.m_Current.SetShort(120);
    target.m_BlackLevelAreas[8].m_B.m_Current.SetShort(-3);
    target.m_UniformityGridColor.SetInt(0x0000FF);
    target.m_MarkerMode.SetUChar(1);

    target = source;

    // Plain assignment takes the setting number and key name too; AssignSettings is the way to
    // keep them.
    QCOMPARE(target.m_SettingNumber, 5);
    QCOMPARE(target.m_SettingName, QStringLiteral("Source"));
    QCOMPARE(target.m_KeyName, QStringLiteral("Setting 005"));
    QCOMPARE(target.m_SpareNumber, 55);
    QCOMPARE(target.m_Address, QStringLiteral("10.0.0.5"));
    QCOMPARE(target.m_PortText, QStringLiteral("7000"));
    QCOMPARE(target.m_ConnectionState, 3);
    QVERIFY(target.m_Identified);
    QCOMPARE(target.m_ModelProfile, source.m_ModelProfile);
    QCOMPARE(target.m_PowerStatus.GetInt(), 4);
    QCOMPARE(target.m_ModelName.GetString(), QStringLiteral("HL-SRC"));
    QCOMPARE(target.m_Comment.GetString(), QStringLiteral("source comment"));
    QVERIFY(target.m_MacAddressValid3.GetBool());
    QCOMPARE(target.m_Lamp1UsageTime.GetULong(), 7200u);
    QCOMPARE(target.m_RawSourceByte2.GetUChar(), uchar(9));
    QCOMPARE(target.m_RawModelName.GetByteArray(), QByteArray("HL-SRC\0\0\0", 9));
    QCOMPARE(target.m_GroupList, source.m_GroupList);
    QVERIFY(target.m_GroupListChanged);
    // Marks and the values of the pages are not part of the snapshot.
    QVERIFY(!target.m_InputTerminalMark.IsUpdated());
    QVERIFY(!target.m_LampModeMark.IsUpdated());
    QCOMPARE(target.m_UniformityGridColor.GetInt(), 0x0000FF);
    QCOMPARE(target.m_MarkerMode.GetUChar(), uchar(1));
    QVERIFY(!target.m_PowerOnTime.isValid());

    // The engine state, the histories and the adjustment tables stay.
    QCOMPARE(target.m_Step, 6);
    QCOMPARE(target.m_RunningKey, 21);
    QCOMPARE(target.m_PendingList.size(), 1);
    QCOMPARE(target.m_PendingList.first(), pending);
    QCOMPARE(target.m_UniformityUndo.Count(), 1);
    QCOMPARE(target.m_UniformityR.size(), 6);
    QCOMPARE(target.m_UniformityR.at(5).GetInt(), -5);
    QCOMPARE(target.m_GammaTone0.size(), 3);
    QCOMPARE(target.m_EdgeBlendingSides.at(1).m_Range.m_Current.GetInt(), 120);
    QCOMPARE(target.m_BlackLevelAreas.at(8).m_B.m_Current.GetInt(), -3);

    // Gains are fresh entries of the target's own, holding their id only.
    const CGainInfo* light = target.GetGainInfo(0x9600);
    // A copied pointer would tie both records to one entry, and clearing it for the target would
    // wipe the source's 42.
    QVERIFY(light && light != sourceLight);
    QCOMPARE(light->GetGainId(), 0x9600);
    QCOMPARE(light->m_UpperLimit.GetInt(), 0);
    QCOMPARE(light->m_Current.GetInt(), 0);
    QCOMPARE(light->m_Status.GetInt(), 0);
    QCOMPARE(target.m_GainInfos.size(), 30);
    QCOMPARE(target.m_GainInfosReply.size(), 30);
    // The reply map is checked key by key, as copied pointers would pass the size check above.
    for (auto it = target.m_GainInfosReply.cbegin(); it != target.m_GainInfosReply.cend(); ++it)
        QVERIFY(it.value() != source.m_GainInfosReply.value(it.key()));
    QCOMPARE(sourceLight->m_Current.GetInt(), 42);

    // Empties the list before target is destroyed, since its entry points to a plain char and not
    // to a CEventContainer.
    target.m_PendingList.clear();
}

void TestProjectorData::copiedRecordHasWorkingDefaults()
{
    CProjectorData source(m_Profiles.get(), 9);
    source.m_Step = 5;
    source.m_SettingName = QStringLiteral("Nine");
    source.m_EdgeBlendingSides[0].m_Control.SetUChar(1);

    // Copying works like building a new record and assigning to it, so step 5 is not taken over.
    const CProjectorData copy(source);
    QCOMPARE(copy.m_SettingNumber, 9);
    QCOMPARE(copy.m_SettingName, QStringLiteral("Nine"));
    QCOMPARE(copy.m_ProfileList, m_Profiles.get());
    // What the assignment does not copy has the defaults of a new record,
    // so a page can index the sides and areas of a copy.
    QCOMPARE(copy.m_Step, -1);
    QCOMPARE(copy.m_WorkCounters, (QList<int>{0, 0}));
    QCOMPARE(copy.m_EdgeBlendingMarkers.size(), 4);
    QCOMPARE(copy.m_EdgeBlendingSides.size(), 4);
    QCOMPARE(copy.m_BlackLevelAreas.size(), 9);
    QVERIFY(!copy.m_EdgeBlendingSides.at(0).m_Control.IsUpdated());
    QCOMPARE(copy.m_UniformityUndo.MaxCount(), 50);
    QCOMPARE(copy.m_GammaToneUndo.MaxCount(), 50);
    QCOMPARE(copy.m_UniformityGridColor.GetInt(), 0xFF0000);
    QCOMPARE(copy.m_GainInfos.size(), 30);
    QCOMPARE(copy.m_GainInfosReply.size(), 30);
    QVERIFY(copy.GetGainInfo(0) != source.GetGainInfo(0));
}

void TestProjectorData::assignSettingsKeepsIdentity()
{
    CProjectorData edited(m_Profiles.get(), 30);
    edited.m_KeyName = QStringLiteral("Setting 030");
    edited.m_SpareNumber = 300;
    edited.m_SettingName = QStringLiteral("Edited");
    edited.m_Address = QStringLiteral("10.1.1.1");
    edited.m_ConnectionState = 3;
    edited.m_Identified = true;
    edited.m_StatusValid.SetBool(true);
    // These values differ from those expected after the call, so copying them would show.
    edited.m_ErrorStatus1.SetULong(0x40);
    edited.m_ErrorStatus5.SetULong(7);
    edited.m_ReportedErrorStatus1.SetULong(0x40);
    edited.m_Lamp1InfoState.SetUChar(0);
    edited.m_FilterInfoState.SetUChar(0);
    edited.m_MacAddressValid1.SetBool(true);
    edited.m_ModelName.SetString(QStringLiteral("HL-EDIT"));

    CProjectorData record(m_Profiles.get(), 4);
    record.m_KeyName = QStringLiteral("Setting 004");
    record.m_SpareNumber = 44;
    record.m_Step = 7;

    // Null is refused with -1 and leaves the name and step alone, while a good source gives 0.
    QCOMPARE(record.AssignSettings(nullptr), -1);
    QCOMPARE(record.m_SettingName, QStringLiteral("Setting1"));
    QCOMPARE(record.m_Step, 7);

    QCOMPARE(record.AssignSettings(&edited), 0);
    // Number, key name and spare number stay with the record while the edited settings come in, so
    // the record keeps its place among the others.
    QCOMPARE(record.m_SettingNumber, 4);
    QCOMPARE(record.m_KeyName, QStringLiteral("Setting 004"));
    QCOMPARE(record.m_SpareNumber, 44);
    QCOMPARE(record.m_SettingName, QStringLiteral("Edited"));
    QCOMPARE(record.m_Address, QStringLiteral("10.1.1.1"));
    QCOMPARE(record.m_ModelName.GetString(), QStringLiteral("HL-EDIT"));
    QCOMPARE(record.m_Step, 7);
    // The new address may belong to another projector, so what was learned over the old connection
    // must not count: the record has to connect and identify again.
    QCOMPARE(record.m_ConnectionState, 0);
    QVERIFY(!record.m_Identified);
    QVERIFY(!record.m_StatusValid.GetBool());
    QCOMPARE(record.m_ErrorStatus1.GetULong(), 0u);
    QCOMPARE(record.m_ErrorStatus5.GetULong(), 0u);
    QCOMPARE(record.m_ReportedErrorStatus1.GetULong(), 0u);
    // 9 means not available. The source's lamp 1 had 0, so this value is set by the call and not
    // copied.
    QCOMPARE(record.m_Lamp1InfoState.GetInt(), 9);
    QCOMPARE(record.m_Lamp2InfoState.GetInt(), 9);
    QCOMPARE(record.m_FilterInfoState.GetInt(), 9);
    QVERIFY(!record.m_MacAddressValid1.GetBool());
    // The source record is untouched.
    QCOMPARE(edited.m_ConnectionState, 3);
    QCOMPARE(edited.m_SettingNumber, 30);
}

void TestProjectorData::cloneTakesConnectionSettings()
{
    CProjectorData r(m_Profiles.get(), 8);
    // For a serial connection the address member holds the port name.
    r.m_DeviceType = 1;
    r.m_LanType = 4;
    r.m_Address = QStringLiteral("COM3");
    r.m_PortText = QStringLiteral("9600");
    r.m_LastProjectorName = QStringLiteral("Old name");
    r.m_SettingName = QStringLiteral("Serial one");
    r.m_KeyName = QStringLiteral("Setting 008");
    r.m_SpareMode = 9;
    r.m_Comment.SetString(QStringLiteral("not taken"));
    r.m_Step = 5;

    const std::unique_ptr<CProjectorData> clone(r.Clone());
    QVERIFY(clone);
    QCOMPARE(clone->m_ProfileList, m_Profiles.get());
    QCOMPARE(clone->m_SettingNumber, 8);
    QCOMPARE(clone->m_DeviceType, 1);
    QCOMPARE(clone->m_LanType, 4);
    QCOMPARE(clone->m_Address, QStringLiteral("COM3"));
    QCOMPARE(clone->m_PortText, QStringLiteral("9600"));
    QCOMPARE(clone->m_LastProjectorName, QStringLiteral("Old name"));
    QCOMPARE(clone->m_SettingName, QStringLiteral("Serial one"));
    QCOMPARE(clone->m_KeyName, QStringLiteral("Setting 008"));
    QCOMPARE(clone->m_SpareMode, 9);
    // Clone is narrower than assignment, which does take the comment.
    QVERIFY(clone->m_Comment.GetString().isEmpty());
    QCOMPARE(clone->m_Step, -1);
}

void TestProjectorData::sameConnection_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("otherAddress");
    QTest::addColumn<QString>("otherPort");
    QTest::addColumn<bool>("otherEnabled");
    QTest::addColumn<int>("otherKind");
    QTest::addColumn<bool>("same");

    // For LAN the address, port, enabled flag and connection kind all count; one difference is
    // enough.
    QTest::newRow("LAN same") << 0 << "192.168.0.10" << "7142" << true << 0 << true;
    QTest::newRow("LAN other port") << 0 << "192.168.0.10" << "7143" << true << 0 << false;
    QTest::newRow("LAN other address") << 0 << "192.168.0.11" << "7142" << true << 0 << false;
    QTest::newRow("LAN address case") << 0 << "Projector" << "7142" << true << 0 << false;
    QTest::newRow("LAN disabled") << 0 << "192.168.0.10" << "7142" << false << 0 << false;
    QTest::newRow("LAN other kind") << 0 << "192.168.0.10" << "7142" << true << 1 << false;
    // For serial a different port text does not matter, but a different port name in the address
    // member does.
    QTest::newRow("serial other port text") << 1 << "192.168.0.10" << "9600" << true << 0 << true;
    QTest::newRow("serial other port name") << 1 << "COM4" << "7142" << true << 0 << false;
}

void TestProjectorData::sameConnection()
{
    QFETCH(int, deviceType);
    QFETCH(QString, otherAddress);
    QFETCH(QString, otherPort);
    QFETCH(bool, otherEnabled);
    QFETCH(int, otherKind);
    QFETCH(bool, same);

    CProjectorData a(m_Profiles.get(), 1);
    CProjectorData b(m_Profiles.get(), 2);
    a.m_DeviceType = b.m_DeviceType = deviceType;
    // Gives a the same name in lower case, so that row differs in nothing but case; the other rows
    // keep the default address.
    if (otherAddress == QLatin1String("Projector"))
        a.m_Address = QStringLiteral("projector");
    b.m_Address = otherAddress;
    b.m_PortText = otherPort;
    b.m_Enabled = otherEnabled;
    b.m_ConnectionKind = otherKind;
    QCOMPARE(a.IsSameConnection(&b), same);
    QCOMPARE(b.IsSameConnection(&a), same);
    QVERIFY(!a.IsSameConnection(nullptr));
}

void TestProjectorData::namesAndGroups()
{
    CProjectorData a(m_Profiles.get(), 3);
    CProjectorData b(m_Profiles.get(), 1);
    // Setting numbers 3 and 1 differ, but they do not count as names.
    QVERIFY(a.IsSameNames(&b));
    b.m_LastProjectorName = QStringLiteral("other");
    QVERIFY(!a.IsSameNames(&b));
    QVERIFY(!a.IsSameNames(nullptr));

    QVERIFY(a.GetGroupListText().isEmpty());
    // Inserted with the higher key first: the text follows the keys, so 2 comes before 9, joined
    // by a line break with none at the end.
    a.m_GroupList.insert(9, QStringLiteral("Hall\\Right"));
    a.m_GroupList.insert(2, QStringLiteral("Hall"));
    QCOMPARE(a.GetGroupListText(), QStringLiteral("Hall\r\nHall\\Right"));

    QList<CProjectorData*> records{&a, &b};
    // Orders by setting number, so b with 1 moves ahead of a with 3.
    std::sort(records.begin(), records.end(), CProjectorData::IdLessThan);
    QCOMPARE(records.first(), &b);
}

void TestProjectorData::blackLevelItemCodes()
{
    int code = -1;
    int area = -1;
    int channel = -1;
    QVERIFY(CProjectorData::GetBlackLevelArea(0x04, &area, &channel));
    QCOMPARE(area, 0);
    QCOMPARE(channel, 0);
    QVERIFY(CProjectorData::GetBlackLevelItemCode(8, 3, &code));
    QCOMPARE(code, 0x30);
    // The codes are not a plain count from 04h. Area 2, channel 1 would then be 4 plus 2 times 4
    // plus 1, which is 13 or 0Dh, but it is 22h. So one such formula cannot replace the mapping.
    QVERIFY(CProjectorData::GetBlackLevelItemCode(2, 1, &code));
    QCOMPARE(code, 0x22);
    // Codes below and above the known ones are refused, and so are areas outside 0 to 8 and
    // channels outside 0 to 3.
    QVERIFY(!CProjectorData::GetBlackLevelArea(0x02, &area, &channel));
    QVERIFY(!CProjectorData::GetBlackLevelArea(0x34, &area, &channel));
    QVERIFY(!CProjectorData::GetBlackLevelItemCode(9, 0, &code));
    QVERIFY(!CProjectorData::GetBlackLevelItemCode(0, 4, &code));
    QVERIFY(!CProjectorData::GetBlackLevelItemCode(-1, 0, &code));

    // Every pair maps to its own code and back.
    QSet<int> codes;
    for (int a = 0; a < 9; ++a) {
        for (int c = 0; c < 4; ++c) {
            QVERIFY(CProjectorData::GetBlackLevelItemCode(a, c, &code));
            codes.insert(code);
            QVERIFY(CProjectorData::GetBlackLevelArea(code, &area, &channel));
            QCOMPARE(area, a);
            QCOMPARE(channel, c);
        }
    }
    // 9 areas with 4 channels make 36 pairs; fewer codes would mean that two pairs share one.
    QCOMPARE(codes.size(), 36);
}

void TestProjectorData::subRecordsCopyByValue()
{
    CProjectorData r(m_Profiles.get(), 1);
    CEdgeBlendingSide& side = r.m_EdgeBlendingSides[2];
    side.m_Control.SetUChar(1);
    side.m_Range.m_Status.SetInt(2);
    side.m_Range.m_UpperLimit.SetShort(500);
    side.m_Position.m_Current.SetShort(-12);
    // side is a reference into the record, before is a copy; the changes that follow must not
    // reach it.
    const CEdgeBlendingSide before = side;
    side.m_Range.m_UpperLimit.SetShort(400);
    side.m_Position.m_Current.SetShort(7);
    QCOMPARE(before.m_Range.m_UpperLimit.GetInt(), 500);
    QCOMPARE(before.m_Position.m_Current.GetInt(), -12);
    QCOMPARE(before.m_Range.m_Status.GetInt(), 2);
    QVERIFY(before.m_Control.IsUpdated());
    // The copy takes the update time along, and m_Control is not set after the copy, so both ticks
    // must match.
    QCOMPARE(before.m_Control.GetUpdateTick(), side.m_Control.GetUpdateTick());

    CBlackLevelArea& area = r.m_BlackLevelAreas[4];
    // GetChannel returns a pointer into the area itself, so this writes m_G, which is channel 2.
    area.GetChannel(CBlackLevelArea::ChannelG)->m_Current.SetShort(33);
    CBlackLevelArea copy;
    copy = area;
    area.m_G.m_Current.SetShort(34);
    QCOMPARE(copy.m_G.m_Current.GetInt(), 33);
    QCOMPARE(copy.GetChannel(2)->m_Current.GetInt(), 33);
    // A channel number past the last one or below zero gives null, so a caller with an unchecked
    // number has to test the result.
    QVERIFY(!copy.GetChannel(4));
    QVERIFY(!copy.GetChannel(-1));
}

void TestProjectorData::edgeBlendingMarker_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("markers");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");

    // Without a profile the side markers are ignored and the stored value is returned as it is.
    QTest::newRow("no profile keeps stored") << int(ModelNone) << QList<int>{1, 1, 1, 1} << 0 << 0;
    QTest::newRow("no profile stored 1") << int(ModelNone) << QList<int>{0, 0, 0, 0} << 1 << 1;
    QTest::newRow("one side on") << int(ModelAlpha) << QList<int>{0, 1, 0, 0} << 0 << 1;
    // A side counts as on with exactly 1; a 2 is off, and the stored 1 is replaced by 0.
    QTest::newRow("only 1 counts") << int(ModelAlpha) << QList<int>{2, 0, 0, 0} << 1 << 0;
    QTest::newRow("empty list") << int(ModelAlpha) << QList<int>{} << 1 << 0;
    // The same markers that give 1 for Alpha do not raise the value for Beta.
    QTest::newRow("marker for all sides") << int(ModelBeta) << QList<int>{0, 1, 0, 0} << 0 << 0;
}

void TestProjectorData::edgeBlendingMarker()
{
    QFETCH(int, model);
    QFETCH(QList<int>, markers);
    QFETCH(int, stored);
    QFETCH(int, expected);

    CProjectorData r(m_Profiles.get(), 1);
    r.m_ModelProfile = Profile(Model(model));
    r.m_EdgeBlendingMarkers.clear();
    for (const int m : markers) {
        CVariantParameter v;
        v.SetUChar(uchar(m));
        r.m_EdgeBlendingMarkers.append(v);
    }
    r.m_EdgeBlendingMarker.SetUChar(uchar(stored));
    QCOMPARE(r.GetEdgeBlendingMarker(), expected);
    // The getter also writes its result to the member, so reading the marker can change the
    // record.
    QCOMPARE(r.m_EdgeBlendingMarker.GetInt(), expected);
}

void TestProjectorData::macAddressTexts()
{
    CProjectorData r(m_Profiles.get(), 1);
    QCOMPARE(r.GetMacAddress1Text(), QStringLiteral("-"));
    SetMacAddress(r.m_MacAddress1, r.m_MacAddressValid1, QByteArray::fromHex("00AB0C7fFE10"), false);
    QCOMPARE(r.GetMacAddress1Text(), QStringLiteral("-"));
    r.m_MacAddressValid1.SetBool(true);
    QCOMPARE(r.GetMacAddress1Text(), QStringLiteral("00-ab-0c-7f-fe-10"));
    // The flag alone is not enough: with no bytes there is nothing to show.
    SetMacAddress(r.m_MacAddress2, r.m_MacAddressValid2, QByteArray(), true);
    QCOMPARE(r.GetMacAddress2Text(), QStringLiteral("-"));
    // A short address reads as padded, never beyond its bytes.
    SetMacAddress(r.m_MacAddress3, r.m_MacAddressValid3, QByteArray::fromHex("0102"), true);
    QCOMPARE(r.GetMacAddress3Text(), QStringLiteral("01-02-00-00-00-00"));
}

namespace {

// One display text: the getter to call, and what it gives for ConnectedRecord(ModelAlpha) with and
// without the connection.
struct TextRow
{
    const char* name;
    std::function<QString(const CProjectorData&)> getter;
    const char* connected;
    const char* notConnected;
};

const QList<TextRow>& TextRows()
{
    // Settings stored with the record, such as address, port and setting name, show without a
    // connection. Values read from the projector turn into a dash, but the projector name into an
    // empty text. MAC address number 7 reads as number 1. The list is static, so the reference
    // that statusTexts takes into it stays valid.
    static const QList<TextRow> rows = {
        {"IP address", [](const CProjectorData& r) { return r.GetIPAddressText(); }, "192.168.0.10",
         "192.168.0.10"},
        {"input terminal", [](const CProjectorData& r) { return r.GetInputTerminalText(); }, "COMPUTER1", "-"},
        {"lamp mode", [](const CProjectorData& r) { return r.GetLampModeText(); }, "AUTO ECO", "-"},
        {"power status", [](const CProjectorData& r) { return r.GetPowerStatusText(); }, "Running", "-"},
        {"picture mute", [](const CProjectorData& r) { return r.GetPictureMuteText(); }, "ON", "-"},
        {"sound mute", [](const CProjectorData& r) { return r.GetSoundMuteText(); }, "OFF", "-"},
        {"on-screen mute", [](const CProjectorData& r) { return r.GetOnScreenMuteText(); }, "OFF", "-"},
        {"device type", [](const CProjectorData& r) { return r.GetDeviceTypeText(); }, "LAN", "LAN"},
        {"port", [](const CProjectorData& r) { return r.GetPortText(); }, "7142", "7142"},
        {"MAC 1", [](const CProjectorData& r) { return r.GetMacAddressText(1); }, "00-1a-2b-3c-4d-5e", "-"},
        {"MAC 2", [](const CProjectorData& r) { return r.GetMacAddressText(2); }, "a0-b1-c2-d3-e4-f5", "-"},
        {"MAC 3", [](const CProjectorData& r) { return r.GetMacAddressText(3); }, "-", "-"},
        {"MAC other number", [](const CProjectorData& r) { return r.GetMacAddressText(7); }, "00-1a-2b-3c-4d-5e",
         "-"},
        {"setting name", [](const CProjectorData& r) { return r.GetSettingNameText(); }, "Wall 1", "Wall 1"},
        {"last projector name", [](const CProjectorData& r) { return r.GetLastProjectorNameText(); },
         "Left wall (saved)", "Left wall (saved)"},
        {"model name", [](const CProjectorData& r) { return r.GetModelNameText(); }, "HL-TEST", "-"},
        {"projector name", [](const CProjectorData& r) { return r.GetProjectorNameText(); }, "Left wall", ""},
        {"serial number", [](const CProjectorData& r) { return r.GetSerialNumberText(); }, "0123456789", "-"},
        {"last communication", [](const CProjectorData& r) { return r.GetLastCommTimeText(); },
         "2031/04/05 06:07:08", "-"},
        {"source name", [](const CProjectorData& r) { return r.GetSourceNameText(); }, "HDMI1", "-"},
        {"horizontal frequency (empty)", [](const CProjectorData& r) { return r.GetHorizontalFrequencyText(); }, "-",
         "-"},
        {"lens cover", [](const CProjectorData& r) { return r.GetLensCoverText(); }, "Open", "-"},
        {"lamp 1 hours", [](const CProjectorData& r) { return r.GetLamp1HoursText(true); }, "1234 [H]", "-"},
        {"lamp 1 hours bare", [](const CProjectorData& r) { return r.GetLamp1Hours(); }, "1234", "-"},
        {"lamp 2 not available", [](const CProjectorData& r) { return r.GetLamp2HoursText(false); }, "-", "-"},
        {"filter usage", [](const CProjectorData& r) { return r.GetFilterUsageHoursText(false); }, "20", "-"},
        {"filter remaining", [](const CProjectorData& r) { return r.GetFilterRemainingText(true); }, "80 [H]", "-"},
        {"spare text", [](const CProjectorData& r) { return r.GetSpareTextText(3); }, "-", "-"},
        {"placeholder", [](const CProjectorData& r) { return r.GetPlaceholderText(); }, "", "-"},
        {"placeholder mask", [](const CProjectorData& r) { return r.GetPlaceholderSubnetMaskText(); }, "255.255.0.0",
         "-"},
    };
    return rows;
}

} // namespace

void TestProjectorData::statusTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("connected");
    // Each entry makes two rows. A row carries the index instead of the getter, and statusTexts
    // looks the entry up again, so the list must keep its order between the two functions.
    for (int i = 0; i < TextRows().size(); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1, connected").arg(QLatin1String(TextRows().at(i).name))))
            << i << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, not connected").arg(QLatin1String(TextRows().at(i).name))))
            << i << false;
    }
}

void TestProjectorData::statusTexts()
{
    QFETCH(int, row);
    QFETCH(bool, connected);
    const TextRow& text = TextRows().at(row);

    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    // The data stay in the record; the state alone has to hide them.
    if (!connected)
        r->m_ConnectionState = 0;
    const QString shown = text.getter(*r);
    QCOMPARE(shown, QString::fromUtf8(connected ? text.connected : text.notConnected));
    // QCOMPARE takes a null string and an empty one as equal, so this extra check is needed to
    // catch a getter that returns null.
    QVERIFY(!shown.isNull());
}

void TestProjectorData::powerSaveStandbyHidesValues()
{
    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    // The steps below change one record in turn, so a check depends on the values left by those
    // before it.
    r->m_PowerSaveStandby.SetBool(true);
    QCOMPARE(r->GetLampModeText(), QStringLiteral("-"));
    QCOMPARE(r->GetInputTerminalText(), QStringLiteral("-"));
    QCOMPARE(r->GetPictureMuteText(), QStringLiteral("-"));
    // Empty in power-save standby, where a missing connection gives a dash.
    QCOMPARE(r->GetModelNameText(), QString());
    QCOMPARE(r->GetProjectorNameText(), QString());
    QCOMPARE(r->GetLamp1HoursText(false), QStringLiteral("-"));
    // The two lamp getters differ here: the text getter hides the hours in power-save standby, the
    // bare one does not.
    QCOMPARE(r->GetLamp1Hours(), QStringLiteral("1234"));
    QCOMPARE(r->GetPowerStatusText(), QStringLiteral("Running"));
    QCOMPARE(r->GetIPAddressText(), QStringLiteral("192.168.0.10"));

    // Serial records: no address and no MAC address, the port name as port.
    r->m_PowerSaveStandby.SetBool(false);
    r->m_DeviceType = 1;
    r->m_Address = QStringLiteral("COM2");
    QCOMPARE(r->GetIPAddressText(), QStringLiteral("-"));
    QCOMPARE(r->GetMacAddressText(1), QStringLiteral("-"));
    // For serial the port name from the address member is the port, not the 7142 still in
    // m_PortText.
    QCOMPARE(r->GetPortText(), QStringLiteral("COM2"));
    QCOMPARE(r->GetDeviceTypeText(), QStringLiteral("RS-232C"));

    // An empty LAN address gives an empty text.
    r->m_DeviceType = 0;
    r->m_Address.clear();
    QCOMPARE(r->GetIPAddressText(), QString());

    // Standby by power status 0 and a missing status.
    r->m_PowerStatus.SetInt(0);
    // Power status 0 hides values like power-save standby does, but its own text says Standby
    // until the status is no longer valid.
    QCOMPARE(r->GetSoundMuteText(), QStringLiteral("-"));
    QCOMPARE(r->GetPowerStatusText(), QStringLiteral("Standby"));
    r->m_StatusValid.SetBool(false);
    QCOMPARE(r->GetPowerStatusText(), QStringLiteral("-"));
}

// How a mode reads depends on the model. Mode 1 is ON for the built-in profile with its one eco
// mode, AUTO ECO for Alpha with several, and ECO for Beta, which names its modes in a table.
void TestProjectorData::lampModeText_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");

    QTest::newRow("one eco mode") << int(ModelBuiltIn) << 1 << "ON";
    QTest::newRow("normal") << int(ModelBuiltIn) << 0 << "OFF";
    // The start value of a new record has no text, with or without a table.
    QTest::newRow("default mode") << int(ModelBuiltIn) << 6 << "-";
    QTest::newRow("multiple eco auto") << int(ModelAlpha) << 1 << "AUTO ECO";
    QTest::newRow("eco 1") << int(ModelAlpha) << 2 << "ECO1";
    QTest::newRow("eco 2") << int(ModelAlpha) << 3 << "ECO2";
    QTest::newRow("unknown mode") << int(ModelAlpha) << 4 << "-";
    QTest::newRow("table eco") << int(ModelBeta) << 1 << "ECO";
    QTest::newRow("table constant") << int(ModelBeta) << 3 << "CONSTANT";
    QTest::newRow("table lacks mode") << int(ModelBeta) << 2 << "-";
    QTest::newRow("table default mode") << int(ModelBeta) << 6 << "-";
    QTest::newRow("model without lamp mode") << int(ModelGamma) << 1 << "-";
    QTest::newRow("no profile") << int(ModelNone) << 1 << "-";
}

void TestProjectorData::lampModeText()
{
    QFETCH(int, model);
    QFETCH(int, mode);
    QFETCH(QString, text);

    const std::unique_ptr<CProjectorData> r = ConnectedRecord(Model(model));
    r->m_LampMode.SetInt(mode);
    QCOMPARE(r->GetLampModeText(), text);
}

void TestProjectorData::inputTerminalText_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("identified");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("secondCode");

    QTest::newRow("code") << int(ModelAlpha) << 0x01 << true << "COMPUTER1" << 0x01;
    // 1Bh is the second code of the DVI entry and finds it just as 1Ah does in the next row.
    QTest::newRow("second code only") << int(ModelAlpha) << 0x1B << true << "DVI" << 0x1B;
    QTest::newRow("code with second code") << int(ModelAlpha) << 0x1A << true << "DVI" << 0x1B;
    // 06h matches VIDEO and, as second code, also VIDEO2; the entry that comes first in the list
    // wins.
    QTest::newRow("first of two matches") << int(ModelAlpha) << 0x06 << true << "VIDEO" << 0x06;
    QTest::newRow("code of a later entry") << int(ModelAlpha) << 0x07 << true << "VIDEO2" << 0x06;
    // Without a matching entry the second code is the code itself, so that getter does not tell
    // its caller about the miss.
    QTest::newRow("no entry") << int(ModelAlpha) << 0x99 << true << "-" << 0x99;
    QTest::newRow("not identified") << int(ModelAlpha) << 0x01 << false << "-" << 0x01;
    QTest::newRow("model without inputs") << int(ModelGamma) << 0x01 << true << "-" << 0x01;
    QTest::newRow("no profile") << int(ModelNone) << 0x01 << true << "-" << 0x01;
}

void TestProjectorData::inputTerminalText()
{
    QFETCH(int, model);
    QFETCH(int, code);
    QFETCH(bool, identified);
    QFETCH(QString, text);
    QFETCH(int, secondCode);

    const std::unique_ptr<CProjectorData> r = ConnectedRecord(Model(model));
    r->m_InputTerminalCode.SetInt(code);
    r->m_Identified = identified;
    QCOMPARE(r->GetInputTerminalText(), text);
    QCOMPARE(r->GetInputTerminalSecondCode(), secondCode);
}

void TestProjectorData::filterRemaining_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");

    // The remaining hours are limit minus usage, rounded up: 1 second gives 1, 3601 seconds give
    // 2.
    QTest::newRow("one second left") << 3599 << 3600 << "1";
    QTest::newRow("nothing left") << 3600 << 3600 << "0";
    // Rounding up also holds below zero: -3599 seconds give 0, and the first negative hour shows
    // at -3600.
    QTest::newRow("just under an hour over") << 7199 << 3600 << "0";
    QTest::newRow("one hour over") << 7200 << 3600 << "-1";
    QTest::newRow("one hour left") << 0 << 3600 << "1";
    QTest::newRow("an hour and a second left") << 0 << 3601 << "2";
    // The difference would be 0 here, but a -1 from a refused request must show as a dash.
    QTest::newRow("refused usage") << -1 << -1 << "-";
    QTest::newRow("no limit") << 100 << 0 << "-";
}

void TestProjectorData::filterRemaining()
{
    QFETCH(int, usage);
    QFETCH(int, limit);
    QFETCH(QString, text);

    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    r->m_FilterUsageTime.SetLong(usage);
    r->m_FilterLimitTime.SetLong(limit);
    QCOMPARE(r->GetFilterRemainingText(false), text);
}

void TestProjectorData::lampAndFilterPredicates()
{
    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    r->m_Lamp2InfoState.SetUChar(0);
    QVERIFY(!r->IsLamp1Error() && !r->IsLamp2Error());
    // Bit 100000h belongs to lamp 1 and 400000h to lamp 2.
    r->m_ErrorStatus1.SetULong(0x100000);
    QVERIFY(r->IsLamp1Error());
    QVERIFY(!r->IsLamp2Error());
    QVERIFY(r->IsLampError(1));
    QVERIFY(!r->IsLampError(2));
    r->m_ErrorStatus1.SetULong(0x400000);
    QVERIFY(r->IsLamp2Error());
    QVERIFY(r->IsLampError(2));
    r->m_Lamp2InfoState.SetUChar(9);
    // IsLamp2Error also wants an available lamp and a connection; IsLampError reports the error
    // bit even for a lamp that is not available.
    QVERIFY(!r->IsLamp2Error());
    QVERIFY(r->IsLampError(2));
    r->m_ConnectionState = 0;
    QVERIFY(!r->IsLamp2Error());

    r->m_ConnectionState = 3;
    QVERIFY(!r->IsFilterEnd());
    // Usage equal to the limit already counts as the end.
    r->m_FilterUsageTime.SetLong(100 * 3600);
    QVERIFY(r->IsFilterEnd());
    r->m_FilterInfoState.SetUChar(9);
    QVERIFY(!r->IsFilterEnd());
}

void TestProjectorData::errorRemarksOrderAndLampCount()
{
    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    r->m_ErrorStatus1.SetULong(0x400000 | 0x80 | 0x100 | 0x40 | 0x1);
    QList<CRemarkItem> remarks = r->GetErrorRemarks(false);
    QList<int> codes;
    for (const CRemarkItem& item : remarks)
        codes << item.code;
    // The remarks come in an order of their own and not by bit value: 100h stands before 80h.
    QCOMPARE(codes, (QList<int>{0x1, 0x40, 0x100, 0x80, 0x400000}));
    QCOMPARE(remarks.at(1).text, QStringLiteral("Lamp1 error"));
    QCOMPARE(remarks.at(0).category, 0);

    // Alpha names its lamps by number; Beta, and a record without a profile, speak of just a lamp.
    r->m_ModelProfile = Profile(ModelBeta);
    remarks = r->GetErrorRemarks(false);
    QCOMPARE(remarks.at(1).text, QStringLiteral("Lamp error"));
    r->m_ModelProfile = nullptr;
    QCOMPARE(r->GetErrorRemarks(false).at(1).text, QStringLiteral("Lamp error"));

    // Only new bits, and nothing when all five values are as reported.
    r->m_ReportedErrorStatus1.SetULong(0x40 | 0x1);
    codes.clear();
    for (const CRemarkItem& item : r->GetErrorRemarks(true))
        codes << item.code;
    QCOMPARE(codes, (QList<int>{0x100, 0x80, 0x400000}));
    r->m_ReportedErrorStatus1 = r->m_ErrorStatus1;
    QVERIFY(r->GetChangedErrorRemarks(true).isEmpty());
    QCOMPARE(r->GetChangedErrorRemarks(false).size(), 5);
    // Now one of the five values differs from its reported one, so an empty list can no longer
    // come from comparing whole values and has to come from the check of single bits.
    r->m_ErrorStatus4.SetUChar(1);
    QVERIFY(r->GetChangedErrorRemarks(true).isEmpty()); // the bits themselves were all reported
    r->m_ErrorStatus1.SetULong(0);
    QVERIFY(r->GetChangedErrorRemarks(false).isEmpty());
}

void TestProjectorData::remarkListReportsOnce()
{
    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    const QString noError = QStringLiteral("No errors occurred.");

    QList<CRemarkItem> list = r->GetRemarkList(false, false);
    // With nothing wrong the list holds one item saying so; a list of new remarks would be empty
    // instead.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().text, noError);

    r->m_ErrorStatus1.SetULong(0x2);
    r->m_FilterUsageTime.SetLong(100 * 3600);
    QVERIFY(r->IsFilterEnd());
    // Besides listing, this call marks what it lists as reported, so calling it twice gives
    // different results.
    list = r->GetNewRemarkList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).code, 0x2);
    // Category 4 is the filter remark; errors have 0.
    QCOMPARE(list.at(1).category, 4);
    QCOMPARE(r->m_ReportedErrorStatus1.GetULong(), 0x2u);
    // The flag of value 4 remembers that the end of the filter was reported.
    QCOMPARE(r->m_RemarkFlags.GetULong() & 4u, 4u);

    // Reported once: the next new list is empty.
    QVERIFY(r->GetNewRemarkList().isEmpty());
    // A list of everything still shows both.
    QCOMPARE(r->GetRemarkList(false, false).size(), 2);
    // Each remark ends with a line break, the last one too.
    QCOMPARE(r->GetRemarkText(false, false),
             QStringLiteral("Temperature error\r\nFilter has reached its end of life\r\n"));

    // A new filter goes back to reporting.
    r->m_FilterUsageTime.SetLong(0);
    // This call matters even though it lists nothing: it clears the filter flag, so that a later
    // end of life can be reported again.
    QVERIFY(r->GetNewRemarkList().isEmpty());
    QCOMPARE(r->m_RemarkFlags.GetULong() & 4u, 0u);

    // The short text is the first remark's first line.
    r->m_ErrorStatus1.SetULong(0x80);
    QCOMPARE(r->GetRemarkText(true, false), QStringLiteral("Lamp1 has reached the end of its usable life."));

    // connectedOnly shows the filter only when no error is listed.
    r->m_ErrorStatus1.SetULong(0);
    r->m_FilterUsageTime.SetLong(100 * 3600);
    list = r->GetRemarkList(true, false);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().category, 4);
}

void TestProjectorData::remarkListWhenNotConnected()
{
    const std::unique_ptr<CProjectorData> r = ConnectedRecord(ModelAlpha);
    r->m_ErrorStatus1.SetULong(0x2);
    r->m_ConnectionState = 0;
    // With connectedOnly a record that is not connected yields nothing at all, and the text stays
    // empty too.
    QVERIFY(r->GetRemarkList(true, false).isEmpty());
    QCOMPARE(r->GetRemarkText(true, true), QString());
    // Without connectedOnly the old error 2h is still not shown; a single item with code 0 takes
    // its place.
    const QList<CRemarkItem> list = r->GetRemarkList(false, false);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().code, 0);
    QCOMPARE(list.first().text, QStringLiteral("No errors occurred."));
}

void TestProjectorData::exceptionOwnsItsCause()
{
    const CPjException root(-21, QStringLiteral("reply time-out"));
    auto outer = std::make_unique<CPjException>(-301, 4, QStringLiteral("socket"), root);
    QVERIFY(outer->m_InnerException);
    QVERIFY(!outer->m_InnerQException);
    QCOMPARE(outer->m_ErrorCode, -301);
    QCOMPARE(outer->m_ErrorSubCode, 4);
    QCOMPARE(outer->m_InnerException->m_ErrorCode, -21);
    QVERIFY(outer->m_Time.isValid());

    const CPjException copy(*outer);
    QVERIFY(copy.m_InnerException && copy.m_InnerException != outer->m_InnerException);
    // Destroying the original first proves that the copy has a cause of its own; a shared pointer
    // would dangle in the next line.
    outer.reset();
    QCOMPARE(copy.m_InnerException->m_Message, QStringLiteral("reply time-out"));

    // A cause can be a CPjException or another QException, kept in separate members; this one
    // starts with the second kind.
    CPjException assigned(QStringLiteral("other"), QException());
    QVERIFY(assigned.m_InnerQException);
    assigned = copy;
    QVERIFY(!assigned.m_InnerQException);
    QCOMPARE(assigned.m_InnerException->m_ErrorCode, -21);

    // clone and raise are called through the base class, as Qt does when it carries an exception
    // from one thread to another.
    const std::unique_ptr<QException> clone(static_cast<const QException&>(copy).clone());
    // Without an override of clone the result would be a plain QException: this cast would give
    // null, and code and cause would be lost.
    auto* typed = dynamic_cast<CPjException*>(clone.get());
    QVERIFY(typed);
    QCOMPARE(typed->m_ErrorCode, -301);
    QVERIFY(typed->m_InnerException);

    bool caught = false;
    try {
        // raise must throw the derived type; what QException's own version throws would not be
        // caught by the handler below.
        static_cast<const QException&>(copy).raise();
    } catch (const CPjException& e) {
        caught = e.m_ErrorCode == -301;
    }
    QVERIFY(caught);
}

QTEST_GUILESS_MAIN(TestProjectorData)
#include "tst_projectordata.moc"
