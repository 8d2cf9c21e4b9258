#include <QtTest>

#include <QCheckBox>
#include <QRadioButton>

#include "PageTestRig.h"

#include "pages/LensTabWidget.h"
#include "pjsim/Frame.h"
#include "widgets/LongPressAdjustmentButton.h"

// The lens page in Lumora's main window against two simulated projectors
// on 127.0.0.1, with a third, never connected projector selected as well:
// what each simulator receives for a drive, the shutter and the menu
// angle, and what the page shows after the refresh.

namespace {

// The lens-control frames (02h 18h, axis and drive byte) a simulator got.
QList<QByteArray> LensControlData(pjsim::Projector& sim)
{
    QList<QByteArray> list;
    pjsim::FrameReader reader;
    for (const QByteArray& raw : sim.ReceivedFrames())
        reader.Append(raw);
    pjsim::Frame frame;
    while (reader.Next(&frame)) {
        if (frame.classByte == 0x02 && frame.command == 0x18)
            list << frame.data;
    }
    return list;
}

} // namespace

class TestLensPageRig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomDriveReachesBothProjectors();
    void shutterClosesBothAndShowsClosed();
    void menuAngleSetsBoth();

private:
    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    std::unique_ptr<pjsim::Projector> m_Third;
    int m_First = -1;
    int m_Second = -1;
    int m_ThirdId = -1;
    LensTabWidget* m_Page = nullptr;
};

void TestLensPageRig::init()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>();
    QVERIFY(m_Rig->IsReady());
    m_First = m_Rig->AddProjector();
    m_Second = m_Rig->AddProjector();
    QVERIFY(m_First > 0);
    QVERIFY(m_Second > 0);

    // A third projector in the list that was never read: not connected.
    m_Third = std::make_unique<pjsim::Projector>();
    QVERIFY(m_Third->Listen());
    m_Third->State().power.status = 0x01;
    CProjectorData* third =
        m_Rig->Data().AddProjector(QString(), 0, 1, QStringLiteral("127.0.0.1"),
                                   QString::number(m_Third->Port()), true, QString());
    QVERIFY(third);
    m_ThirdId = third->m_SettingNumber;
    QVERIFY(m_ThirdId != m_First && m_ThirdId != m_Second);
    QVERIFY(third->m_ConnectionState != 3);

    m_Rig->SelectProjectors({m_First, m_ThirdId, m_Second});
    m_Page = m_Rig->Page<LensTabWidget>();
    QVERIFY(m_Page);
    QCOMPARE(m_Page->TargetIds(), (QList<int>{m_First, m_Second}));
    m_Rig->Sim(m_First).ClearReceived();
    m_Rig->Sim(m_Second).ClearReceived();
    m_Rig->ClearSent();
}

void TestLensPageRig::cleanup()
{
    if (m_Third)
        QVERIFY2(m_Third->ReceivedFrames().isEmpty(), "the unconnected projector got a frame");
    m_Page = nullptr;
    m_Rig.reset();
    m_Third.reset();
}

// Press and release of zoom plus: each simulator gets the drive (zoom
// axis 00h, 7Fh) and then the stop (00h, 00h).
void TestLensPageRig::zoomDriveReachesBothProjectors()
{
    auto* zoom = m_Page->findChild<QWidget*>(QStringLiteral("widgetZoom"));
    QVERIFY(zoom);
    auto* plus = zoom->findChild<LongPressAdjustmentButton*>(QStringLiteral("pushButtonPlus"));
    QVERIFY(plus);
    QVERIFY(plus->isEnabled());

    QTest::mousePress(plus, Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    const QByteArray drive = QByteArray::fromHex("007f");
    for (int id : {m_First, m_Second})
        QCOMPARE(LensControlData(m_Rig->Sim(id)), QList<QByteArray>{drive});
    QCOMPARE(m_Rig->SimState(m_First).lens.drives.value(0x00), quint8(0x7F));

    QTest::mouseRelease(plus, Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    const QByteArray stop = QByteArray::fromHex("0000");
    for (int id : {m_First, m_Second}) {
        QCOMPARE(LensControlData(m_Rig->Sim(id)), (QList<QByteArray>{drive, stop}));
        QCOMPARE(m_Rig->SimState(id).lens.drives.value(0x00), quint8(0x00));
    }
}

// Checking the switch closes both shutters; the refresh then reads them
// back, and the switch shows them closed.
void TestLensPageRig::shutterClosesBothAndShowsClosed()
{
    auto* shutter = m_Page->findChild<QCheckBox*>(QStringLiteral("checkBoxShutter"));
    QVERIFY(shutter);
    QVERIFY(!shutter->isChecked());
    shutter->click();
    QVERIFY(m_Rig->WaitForIdle());
    for (int id : {m_First, m_Second}) {
        QCOMPARE(m_Rig->SimState(id).installation.shutter, quint8(0));
        QVERIFY(m_Rig->SimState(id).power.lensMute);
    }

    // What the page shows comes from the records alone: clear the switch,
    // read the projectors back, refresh.
    shutter->setChecked(false);
    QVERIFY(m_Rig->Refresh({m_First, m_Second}));
    QCOMPARE(m_Rig->Record(m_First)->m_ShutterMode.GetInt(), 0);
    QVERIFY(shutter->isChecked());

    // One projector opened again: mixed shows open.
    m_Rig->SimState(m_Second).installation.shutter = 1;
    QVERIFY(m_Rig->Refresh({m_First, m_Second}));
    QVERIFY(!shutter->isChecked());
}

// 90° on two projectors at 0° sets both to 1; a second click sends
// nothing once the records report 1.
void TestLensPageRig::menuAngleSetsBoth()
{
    auto* angle90 = m_Page->findChild<QRadioButton*>(QStringLiteral("radioButtonMA_90"));
    QVERIFY(angle90);
    QCOMPARE(m_Rig->SimState(m_First).installation.menuAngle, quint8(0));
    angle90->click();
    QVERIFY(m_Rig->WaitForIdle());
    for (int id : {m_First, m_Second})
        QCOMPARE(m_Rig->SimState(id).installation.menuAngle, quint8(1));

    QVERIFY(m_Rig->Refresh({m_First, m_Second}));
    QVERIFY(angle90->isChecked());
    m_Rig->ClearSent();
    angle90->click();
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
}

QTEST_MAIN(TestLensPageRig)
#include "tst_lenspage_rig.moc"
