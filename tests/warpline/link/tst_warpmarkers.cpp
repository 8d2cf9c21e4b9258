#include <QtTest>

#include <algorithm>
#include <cmath>

#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/model/Selection.h"

using shelltest::Hex;

// Markers and grid lines on the projector: the hull, the positions, what
// the simulator is sent for each marker type, and what is not sent again.
class tst_warpmarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void hull_data();
    void hull();
    void hullOrderOfTheSelectionSort();
    void positions_data();
    void positions();
    void type1FollowsTheHull();
    void type2SendsTheList();
    void type0SendsNothing();
    void gridLines();
    void markerModeRefused();
    void waitTimerStep();

private:
    void Mark(std::initializer_list<QPoint> points);
};

Q_DECLARE_METATYPE(QList<QPoint>)

void tst_warpmarkers::initTestCase()
{
    sendtest::Home();
}

void tst_warpmarkers::init()
{
    Qmsmarker::ClearMarkerModeFlags();
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::MarkerBusy = false;
}

void tst_warpmarkers::Mark(std::initializer_list<QPoint> points)
{
    Qmsglobal::ClearPointSelection();
    for (const QPoint& p : points)
        Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(p.x(), p.y()))] = true;
}

void tst_warpmarkers::hull_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::newRow("three in a row")
        << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}} << QList<QPoint>{{2, 0}, {0, 0}};
    QTest::newRow("three in a column")
        << QList<QPoint>{{4, 1}, {4, 2}, {4, 3}} << QList<QPoint>{{4, 1}, {4, 3}};
    QTest::newRow("one") << QList<QPoint>{{5, 5}} << QList<QPoint>{{5, 5}};
    QTest::newRow("square and centre") << QList<QPoint>{{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}}
                                       << QList<QPoint>{{4, 0}, {4, 4}, {0, 4}, {0, 0}};
    QTest::newRow("triangle") << QList<QPoint>{{1, 1}, {6, 2}, {3, 5}}
                              << QList<QPoint>{{1, 1}, {6, 2}, {3, 5}};
    QTest::newRow("pentagon") << QList<QPoint>{{2, 0}, {4, 1}, {3, 3}, {1, 3}, {0, 1}, {2, 2}}
                              << QList<QPoint>{{2, 0}, {4, 1}, {3, 3}, {1, 3}, {0, 1}};
}

void tst_warpmarkers::hull()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QPoint>, corners);
    Qmsglobal::MarkerList = QVector<QPointF>(points.size() + 1);
    for (int i = 0; i < points.size(); ++i)
        Qmsglobal::MarkerList[i + 1] = points.at(i);
    const qint32 h = Qmsglobal::MarkerHull(points.size());
    QCOMPARE(h, corners.size());
    QList<QPoint> got;
    for (int i = 1; i <= h; ++i)
        got << Qmsglobal::MarkerList.at(i).toPoint();
    const auto byPosition = [](const QPoint& a, const QPoint& b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    };
    std::sort(got.begin(), got.end(), byPosition);
    std::sort(corners.begin(), corners.end(), byPosition);
    QCOMPARE(got, corners);
    // The pivot (smallest row, then largest column) comes first.
    if (h > 1)
        QCOMPARE(
            Qmsglobal::MarkerList.at(1).toPoint(),
            *std::min_element(points.begin(), points.end(), [](const QPoint& a, const QPoint& b) {
                return a.y() != b.y() ? a.y() < b.y() : a.x() > b.x();
            }));
}

namespace {

// The hull as the tool's selection sort and scan define it, step by step,
// to compare the faster sort with.
qint32 ReferenceHull(QVector<QPointF>& list, qint32 n)
{
    qint32 pivot = 1;
    for (qint32 i = 2; i <= n; ++i)
        if (list[i].y() < list[pivot].y() ||
            (list[i].y() == list[pivot].y() && list[i].x() > list[pivot].x()))
            pivot = i;
    std::swap(list[1], list[pivot]);
    const auto angle = [&list](const QPointF& p) {
        const double dx = std::nearbyint(p.x() - list[1].x());
        const double dy = std::nearbyint(p.y() - list[1].y());
        const double sum = std::fabs(dx) + std::fabs(dy);
        float t = sum == 0 ? 0.0f : float(dy / sum);
        if (dx < 0)
            t = 2.0f - t;
        else if (dy < 0)
            t = t + 4.0f;
        return 90.0f * t;
    };
    const auto distance = [&list](const QPointF& p) {
        return std::hypot(p.x() - list[1].x(), p.y() - list[1].y());
    };
    for (qint32 position = 1; position <= n; ++position) {
        qint32 chosen = position;
        for (qint32 i = position + 1; i <= n; ++i) {
            const float a = angle(list[i]);
            const float b = chosen == 1 ? 0.0f : angle(list[chosen]);
            if (a < b || (a == b && distance(list[i]) < distance(list[chosen])))
                chosen = i;
        }
        std::swap(list[position], list[chosen]);
    }
    list[0] = list[n];
    const auto turn = [](const QPointF& p, const QPointF& q, const QPointF& r) {
        return (float(r.y()) - float(p.y())) * (float(q.x()) - float(p.x())) -
               (float(q.y()) - float(p.y())) * (float(r.x()) - float(p.x()));
    };
    qint32 m = 1;
    for (qint32 i = 2; i <= n; ++i) {
        while (turn(list[m - 1], list[m], list[i]) <= 0) {
            if (m > 1)
                --m;
            else if (i == n)
                break;
            else
                ++i;
        }
        ++m;
        std::swap(list[i], list[m]);
    }
    return m;
}

} // namespace

void tst_warpmarkers::hullOrderOfTheSelectionSort()
{
    // Random marked points of a 20 x 15 grid, duplicates and lines
    // included: the same corners, in the same entries, as the reference.
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + next(40);
        QVector<QPointF> points(n + 1);
        for (int i = 1; i <= n; ++i)
            points[i] = round % 5 == 0 ? QPointF(next(20), 7) : QPointF(next(20), next(15));
        QVector<QPointF> expected = points;
        const qint32 h = ReferenceHull(expected, n);
        Qmsglobal::MarkerList = points;
        QCOMPARE(Qmsglobal::MarkerHull(n), h);
        for (int i = 1; i <= h; ++i)
            QCOMPARE(Qmsglobal::MarkerList.at(i), expected.at(i));
    }
}

void tst_warpmarkers::positions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("3840 wide, last column") << 8 << 60 << 10 << 1 << QPoint(3839, 640);
    QTest::newRow("2176 rows, type 2") << 8 << 0 << 34 << 2 << QPoint(0, 2159);
    QTest::newRow("2176 rows, type 1") << 8 << 0 << 34 << 1 << QPoint(0, 2175);
    QTest::newRow("768 rows, type 2") << 3 << 64 << 48 << 2 << QPoint(1023, 767);
    QTest::newRow("inside") << 3 << 10 << 20 << 2 << QPoint(160, 320);
}

void tst_warpmarkers::positions()
{
    QFETCH(int, id);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QPoint, position);
    ResetCorrectionModel(id);
    Qmsglobal::MarkerList = QVector<QPointF>(2);
    Qmsglobal::MarkerList[1] = QPointF(column, row);
    QCOMPARE(Qmsglobal::MarkerPosition(1, qint16(type)), position);
}

void tst_warpmarkers::type1FollowsTheHull()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    EditorRecorder editor;
    Qmsglobal::InitThinGrid();
    sendtest::ModelFor(3).MarkerType = 1;
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Mark({{1, 1}, {6, 2}, {3, 5}});
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QCOMPARE(Qmsglobal::HullCount, 3);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QCOMPARE(frames.at(0), Hex("03d20000020001d8")); // marker mode on
    QCOMPARE(frames.at(1), Hex("03d200000401ff0000d9")); // red
    QCOMPARE(sendtest::CountFrames(frames, 0x03, 0xD2), 5);
    auto& markers = bench.projector.State().warp.type1Markers;
    QCOMPARE(markers.size(), 3);
    QList<QPair<qint16, qint16>> drawn = markers.values();
    std::sort(drawn.begin(), drawn.end());
    QCOMPARE(drawn, (QList<QPair<qint16, qint16>>{{16, 16}, {48, 80}, {96, 32}}));
    QCOMPARE(Qmsglobal::Type1Shown, 3);
    QVERIFY(!Qmscom::ProjectorConnected);
    // The same selection again: nothing is sent.
    bench.projector.ClearReceived();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, false), 0);
    QCOMPARE(Qmsglobal::SendMarkers(false), 0);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    // Three points in a line: two corners; marker 2 is hidden.
    Mark({{2, 2}, {3, 2}, {4, 2}});
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QCOMPARE(Qmsglobal::HullCount, 2);
    QCOMPARE(markers.value(2), qMakePair(qint16(-1), qint16(-1)));
    QCOMPARE(Qmsglobal::Type1Shown, 2);
    // No point: every marker hidden once, then nothing more.
    Qmsglobal::ClearPointSelection();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    for (quint8 id = 0; id < 4; ++id)
        QCOMPARE(markers.value(id), qMakePair(qint16(-1), qint16(-1)));
    QCOMPARE(Qmsglobal::Type1Shown, 0);
    bench.projector.ClearReceived();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpmarkers::type2SendsTheList()
{
    ResetCorrectionModel(8);
    shelltest::Bench bench;
    PromptRecorder prompt;
    EditorRecorder editor;
    Qmsglobal::InitThinGrid();
    sendtest::ModelFor(8).MarkerType = 2;
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointFine);
    Mark({{0, 0}, {60, 34}});
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QVERIFY(frames.contains(Hex("03d200000403ff0000db")));
    // Row by row: (0, 0), then the last point inside the panel.
    QCOMPARE(bench.projector.State().warp.type2Points, Hex("00000000"
                                                           "ff0e6f08"));
    QCOMPARE(Qmsglobal::Type2SentCount, 2);
    QCOMPARE(Qmsglobal::SentList.at(2), QPointF(60, 34));
    // Unchanged: nothing is sent.
    bench.projector.ClearReceived();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, false), 0);
    QCOMPARE(Qmsglobal::SendMarkers(false), 0);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    // No point marked any more: the list is deleted and forgotten.
    Qmsglobal::ClearPointSelection();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xD2), 1);
    QVERIFY(bench.projector.State().warp.type2Points.isEmpty());
    QCOMPARE(Qmsglobal::SentList.at(1), QPointF(-1, -1));
    QCOMPARE(Qmsglobal::Type2SentCount, 0);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpmarkers::type0SendsNothing()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3).MarkerType = 0;
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    Mark({{1, 1}});
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QCOMPARE(Qmsglobal::UpdateMarkers(false, true), 0);
    // Opened and closed, nothing sent.
    QTRY_COMPARE_WITH_TIMEOUT(bench.projector.AcceptedCount(), 1, 10000);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    // Another kind collects nothing.
    sendtest::ModelFor(3).MarkerType = 1;
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::KeyStone);
    QCOMPARE(Qmsglobal::UpdateMarkers(true, true), 0);
    QCOMPARE(Qmsglobal::MarkerCount, 0);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
}

void tst_warpmarkers::gridLines()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    sendtest::ModelFor(3).MarkerType = 2;
    Qmsglobal::GridLinesX = QByteArray(128, '\x01');
    Qmsglobal::GridLinesY = QByteArray(96, '\x80');
    QVERIFY(bench.Open());
    QCOMPARE(Qmsmarker::MarkerModeON_Func(), 0);
    QCOMPARE(Qmsmarker::MarkerColor_Func(), 0);
    QCOMPARE(Qmsmarker::GridDrawX_Func(), 0);
    QCOMPARE(Qmsmarker::GridDrawY_Func(), 0);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QCOMPARE(frames.at(2).left(11), Hex("03d20000840500"
                                        "0004"
                                        "0101"));
    QCOMPARE(frames.at(2).size(), 6 + 132);
    QCOMPARE(frames.at(3).left(10), Hex("03d20000640501"
                                        "0003"
                                        "80"));
    QCOMPARE(bench.projector.State().uniformity.gridMasks[0], Qmsglobal::GridLinesX);
    QCOMPARE(bench.projector.State().uniformity.gridMasks[1], Qmsglobal::GridLinesY);
    QCOMPARE(Qmsmarker::GridDelete_Func(), 0);
    QCOMPARE(bench.projector.ReceivedFrames().last(), Hex("03d200000405ff0000dd"));
    QCOMPARE(bench.projector.State().warp.gridDeletes, 1);
    // The colour already sent is not sent again.
    bench.projector.ClearReceived();
    QCOMPARE(Qmsmarker::MarkerColor_Func(), 0);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    QCOMPARE(Qmsmarker::MarkerModeOFF_Func(), 0);
    QVERIFY(!Qmsglobal::MarkerModeOn);
    QCOMPARE(int(Qmsglobal::LastMarkerColor), -1);
    QVERIFY(prompt.boxes.isEmpty());
}

void tst_warpmarkers::markerModeRefused()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    EditorRecorder editor;
    Qmsglobal::Settings.MarkerDisplay = 1;
    Qmsglobal::Settings.GridLineDisplay = 1;
    QVERIFY(bench.Open());
    // An unknown command: the projector has no markers.
    bench.projector.PushScript(pjsim::ReplyScript::Refused(0x00, 0x00));
    QCOMPARE(Qmsmarker::MarkerModeON_Func(), -100);
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({142}));
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 0);
    QVERIFY(!Qmsglobal::MarkerAvailable);
    QVERIFY(editor.calls.contains(QStringLiteral("PostButtonUpdate")));
    // A refused draw (answer 1) is tried once more after marker mode on.
    prompt.Clear();
    Qmsglobal::MarkerModeOn = true;
    Qmsglobal::LastMarkerColor = Qmsglobal::Settings.MarkerColor;
    bench.projector.ClearReceived();
    bench.projector.Commands().Add(
        0x03, 0xD2, QByteArray("\x02", 1), [](const pjsim::Frame& request, pjsim::ProjectorState&) {
            return pjsim::Reply::Accepted(request.data.left(1) + QByteArray("\x01", 1));
        });
    QCOMPARE(Qmsmarker::MarkerType1Draw_Func(0, 10, 10), 1);
    // Reported by the layer (text 142) and, after the second refusal,
    // through the answer report.
    QCOMPARE(prompt.TextNumbers(), QVector<quint32>({142, 142, 142}));
    QCOMPARE(sendtest::CountFrames(bench.projector.ReceivedFrames(), 0x03, 0xD2), 4);
    QVERIFY(!Qmsglobal::MarkerModeOn);
}

void tst_warpmarkers::waitTimerStep()
{
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    PromptRecorder prompt;
    EditorRecorder editor;
    Qmsglobal::InitThinGrid();
    sendtest::ModelFor(3).MarkerType = 1;
    Qmsglobal::CorrectionData->SetCurrentCorrection(CorrectionKind::CorrectionPointCoarse);
    // Markers switched off: the step only stops its timer.
    Qmsglobal::Settings.MarkerDisplay = 0;
    editor.calls.clear();
    QVERIFY(!Qmsglobal::MarkerWaitStep());
    QCOMPARE(editor.calls, QStringList({QStringLiteral("tmrMarkerWait off")}));
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    // An edit collects and starts the timer; its tick sends.
    Qmsglobal::Settings.MarkerDisplay = 1;
    Mark({{2, 2}});
    editor.calls.clear();
    QCOMPARE(Qmsglobal::UpdateMarkers(true, false), 0);
    QCOMPARE(editor.calls, QStringList({QStringLiteral("tmrMarkerWait on")}));
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    Qmsglobal::MarkerPending = true;
    editor.calls.clear();
    QVERIFY(Qmsglobal::MarkerWaitStep());
    QCOMPARE(bench.projector.State().warp.type1Markers.value(0), qMakePair(qint16(32), qint16(32)));
    QVERIFY(!Qmsglobal::MarkerBusy);
    // The pending collection ran again and restarted the timer.
    QVERIFY(!Qmsglobal::MarkerPending);
    QCOMPARE(editor.calls.count(QStringLiteral("tmrMarkerWait on")), 1);
    // A send that fails ends a mouse drag.
    Mark({{4, 4}});
    Qmsglobal::UpdateMarkers(true, false);
    bench.projector.StopListening();
    Qmsglobal::Settings.IPAddress.clear();
    editor.calls.clear();
    QVERIFY(Qmsglobal::MarkerWaitStep());
    QVERIFY(editor.calls.contains(QStringLiteral("EndMouseDrag")));
}

QTEST_GUILESS_MAIN(tst_warpmarkers)
#include "tst_warpmarkers.moc"
