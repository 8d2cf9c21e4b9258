/*
 * Clicks the strip's check box and confirms its white slider, then compares the recorded requests
 * and the simulators' state with the expected levels. The set-up adds two projectors, refreshes
 * and selects them and empties the record, so a test reads what its own action sent. An action
 * returns before the projectors have answered, so the tests wait for the rig to be idle before
 * they read either side.
 */
#include <QtTest>

#include <memory>

#include "PageTestRig.h"

#include "autoadjust/ControlAreaWidget.h"
#include "base/RequestCommand.h"
#include "model/ProjectorData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/QCheckBoxEx.h"

// The test-pattern strip in Lumora's window against two simulated HL-U950
// projectors: what its requests become on the wire.

class TestControlAreaPjsim : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchSendsTheFullPattern();
    void confirmedLevels_data();
    void confirmedLevels();

private:
    // The test-pattern commands sent since the last clear, as
    // "target: params".
    QStringList PatternCommands() const
    {
        QStringList lines;
        for (const CSentRequest& sent : m_Rig->SentWithoutRefreshes()) {
            // Other requests may be recorded beside the patterns; they are passed over, so the
            // counts below concern patterns alone.
            if (sent.command != CmdTestPattern)
                continue;
            QStringList params;
            for (int value : sent.params)
                params << QString::number(value);
            // One request with two targets gives two lines, in target order, which is why a single
            // click is expected as a pair.
            for (int id : sent.targets)
                lines << QStringLiteral("%1: %2").arg(id).arg(params.join(QLatin1Char(',')));
        }
        return lines;
    }

    std::unique_ptr<pagetest::PageTestRig> m_Rig;
    ControlAreaWidget* m_Area = nullptr;
    QList<int> m_Ids;
};

void TestControlAreaPjsim::init()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>(false);
    QVERIFY(m_Rig->IsReady());
    m_Ids.clear();
    for (int i = 0; i < 2; ++i) {
        const int id = m_Rig->AddProjector(pagetest::models::kU950);
        QVERIFY(id >= 0);
        m_Ids << id;
    }
    QVERIFY(m_Rig->Refresh(m_Ids));
    m_Rig->SelectProjectors(m_Ids);
    m_Area = m_Rig->Window().findChild<ControlAreaWidget*>();
    QVERIFY(m_Area);
    // The strip takes over the selection here; the record is cleared after that, so set-up traffic
    // stays out of the tests.
    m_Area->UpdateView();
    m_Rig->ClearSent();
}

void TestControlAreaPjsim::cleanup()
{
    // The strip belongs to the rig's window, so the pointer is dropped before the window goes.
    m_Area = nullptr;
    m_Rig.reset();
}

void TestControlAreaPjsim::switchSendsTheFullPattern()
{
    auto* box = m_Area->findChild<QCheckBoxEx*>(QStringLiteral("checkBoxTestPatternMode"));
    QVERIFY(box->isEnabled());
    box->click();
    QVERIFY(m_Rig->WaitForIdle());
    box->click();
    QVERIFY(m_Rig->WaitForIdle());
    const QString a = QString::number(m_Ids.at(0));
    const QString b = QString::number(m_Ids.at(1));
    QCOMPARE(PatternCommands(), QStringList({a + ": 48,255,255,255", b + ": 48,255,255,255",
                                             a + ": 0,0,0,0", b + ": 0,0,0,0"}));
    QCOMPARE(int(m_Rig->SimState(m_Ids.at(0)).installation.testPattern), 0);
}

// The level is the percentage of 255, rounded with halves going up: 50 gives 127.5 and so 128, 30
// gives 76.5 and so 77, 1 gives 2.55 and so 3.
void TestControlAreaPjsim::confirmedLevels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("level");
    QTest::newRow("100") << 100 << 255;
    QTest::newRow("50") << 50 << 128;
    QTest::newRow("30") << 30 << 77;
    QTest::newRow("1") << 1 << 3;
}

void TestControlAreaPjsim::confirmedLevels()
{
    QFETCH(int, percent);
    QFETCH(int, level);
    auto* white =
        m_Area->findChild<AdjustmentSliderWidget*>(QStringLiteral("widgetTestPatternWhite"));
    // The signal is emitted directly, so the slider's own handling of input plays no part.
    emit white->ControlConfirmed(percent);
    QVERIFY(m_Rig->WaitForIdle());
    const QStringList commands = PatternCommands();
    QCOMPARE(commands.size(), 2);
    // The type the list shows (the projectors' current one), the level
    // three times.
    const int type = m_Rig->Record(m_Ids.at(0))->m_TestPattern.GetInt();
    const QString params = QStringLiteral("%1,%2,%2,%2").arg(type).arg(level);
    QCOMPARE(commands.at(0), QStringLiteral("%1: %2").arg(m_Ids.at(0)).arg(params));
    QCOMPARE(int(m_Rig->SimState(m_Ids.at(1)).installation.testLevels[0]), level);
}

QTEST_MAIN(TestControlAreaPjsim)
#include "tst_controlarea_pjsim.moc"
