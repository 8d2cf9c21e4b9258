#include <QtTest>

#include "PageTestRig.h"

#include "model/GainInfo.h"
#include "pages/PictureTabWidget.h"

// The page rig itself: a simulated projector read through the window, the
// selection as the pages see it, and a page's request reaching the
// simulator through the main area's forwarding and the window's dispatch.
class TestPageTestRig : public QObject
{
    Q_OBJECT

private slots:
    void refreshReadsTheSimulator();
    void pageRequestReachesTheSimulator();
    void demoProjectors();
};

void TestPageTestRig::refreshReadsTheSimulator()
{
    pagetest::PageTestRig rig;
    QVERIFY(rig.IsReady());
    const int id = rig.AddProjector();
    QVERIFY(id > 0);
    CProjectorData* record = rig.Record(id);
    QVERIFY(record);
    QVERIFY(record->m_ModelProfile);
    QCOMPARE(record->m_ConnectionState, 3);

    rig.SimState(id).gains[0x0000] = {100, 0, 50, 42, 2};
    QVERIFY(rig.Refresh({id}));
    QCOMPARE(record->GetGainInfo(0x0000)->m_Current.GetInt(), 42);
    QCOMPARE(record->GetGainInfo(0x0000)->m_Status.GetInt(), 2);
    QVERIFY(rig.IsIdle());

    rig.SelectProjectors({id});
    QCOMPARE(rig.Data().m_ProjectorListSelection.size(), 1);
    QCOMPARE(rig.Data().m_ProjectorListSelection.at(0).id, id);
    QCOMPARE(rig.Data().m_LayoutedProjectors, QList<int>{id});
}

void TestPageTestRig::pageRequestReachesTheSimulator()
{
    pagetest::PageTestRig rig;
    QVERIFY(rig.IsReady());
    const int id = rig.AddProjector();
    QVERIFY(id > 0);
    auto* page = rig.Page<PictureTabWidget>();
    QVERIFY(page);
    rig.ClearSent();
    QList<int> targets{id};
    emit page->PJSetFreezeRequest(&targets, 1);
    QVERIFY(rig.WaitForIdle());
    QVERIFY(rig.SimState(id).power.freeze);
    QCOMPARE(rig.Sent().size(), 1);
    QCOMPARE(rig.Sent().at(0).command, 7);
    QCOMPARE(rig.Sent().at(0).targets, QList<int>{id});
}

// In demo mode the window's own projectors stand in, and requests complete
// at once on their records.
void TestPageTestRig::demoProjectors()
{
    pagetest::PageTestRig rig(true);
    QVERIFY(rig.IsReady());
    const QList<int> ids = rig.ProjectorIds();
    QCOMPARE(ids.size(), 16);
    QVERIFY(rig.Refresh({ids.at(0), ids.at(1)}));
    rig.SelectProjectors({ids.at(0), ids.at(1)});
    auto* page = rig.Page<PictureTabWidget>();
    QVERIFY(page);
    QList<int> targets{ids.at(0), ids.at(1)};
    emit page->PJSetFreezeRequest(&targets, 1);
    QVERIFY(rig.WaitForIdle());
    QVERIFY(rig.Record(ids.at(0))->m_Freeze.GetBool());
    QVERIFY(rig.Record(ids.at(1))->m_Freeze.GetBool());
}

QTEST_MAIN(TestPageTestRig)
#include "tst_pagetestrig.moc"
