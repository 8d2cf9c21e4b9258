// The gamma tone graph: where the level lines stand, the guarded point
// count, the curves and their runs along the edges in a picture, and which
// presses leave the graph as clicks.
#include "pages/GammaGraphDrawWidget.h"
#include "pages/GammaGraphWidget.h"
#include "widgets/DesignStyle.h"

#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A design style whose level lines are filled, so that a picture shows
// them: the matched line green, the others blue.
bool LoadLineStyle(CDesignStyle& style, const QString& folder)
{
    QFile file(folder + QStringLiteral("/DesignStyle.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LumoraStyle>\n"
               "<GammaGraphLevelMatchedStyle>background-color:#00FF00; border:none;"
               "</GammaGraphLevelMatchedStyle>\n"
               "<GammaGraphLevelUnmatchedStyle>background-color:#0000FF; border:none;"
               "</GammaGraphLevelUnmatchedStyle>\n"
               "<GammaGraphCentralWidgetStyle>background-color:#000000;"
               "</GammaGraphCentralWidgetStyle>\n"
               "</LumoraStyle>\n");
    file.close();
    return style.Load(file.fileName());
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool IsBlank(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

// The curves alone, painted into a transparent picture of the graph's size.
QImage PaintCurves(const GammaGraphDrawWidget& draw, int width = 525, int height = 434)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw.PaintCurves(painter, width, height);
    painter.end();
    return image;
}

} // namespace

class TestGammaGraph : public QObject
{
    Q_OBJECT

private slots:
    void levelLines_data();
    void levelLines();
    void levelLinesDisabled();
    void pointCountGuarded_data();
    void pointCountGuarded();
    void selectedLineInPicture();
    void bottomRun();
    void topRun();
    void runsOnlyWhereOutside();
    void nothingDrawnWhenDisabledOrTooFewPoints();
    void clicks();
};

void TestGammaGraph::levelLines_data()
{
    QTest::addColumn<int>("selected");
    for (int k = 0; k < 6; ++k)
        QTest::addRow("level %d selected", k) << k;
}

void TestGammaGraph::levelLines()
{
    QFETCH(int, selected);
    CDesignStyle style;
    GammaGraphWidget graph;
    graph.SetDesignStyle(&style);
    graph.SetSelectedLevel(selected);
    const int at[6] = {0, 105, 210, 315, 420, 524};
    for (int k = 0; k < 6; ++k) {
        const QRect expected =
            k == selected ? QRect(at[k] - 1, 0, 3, 434) : QRect(at[k], 0, 1, 434);
        QCOMPARE(graph.LevelLine(k)->geometry(), expected);
        QVERIFY(!graph.LevelLine(k)->isHidden());
    }
}

void TestGammaGraph::levelLinesDisabled()
{
    CDesignStyle style;
    GammaGraphWidget graph;
    graph.SetDesignStyle(&style);
    graph.setEnabled(false);
    graph.SetSelectedLevel(5);
    QCOMPARE(graph.LevelLine(5)->geometry(), QRect(524, 0, 1, 434));
    QVERIFY(!graph.DrawWidget()->isEnabled());
}

void TestGammaGraph::pointCountGuarded_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QList<int>>("lines"); // x of each placed line; the rest hidden
    QTest::newRow("six") << 6 << 6 << QList<int>{0, 105, 210, 315, 420, 524};
    QTest::newRow("three") << 3 << 3 << QList<int>{0, 262, 524};
    QTest::newRow("ten: the first six points") << 10 << 10 << QList<int>{0, 58, 116, 175, 233, 291};
    QTest::newRow("above the arrays") << 150 << 100 << QList<int>{0, 5, 10, 15, 21, 26};
    QTest::newRow("one") << 1 << 1 << QList<int>{};
    QTest::newRow("none") << 0 << 0 << QList<int>{};
    QTest::newRow("negative") << -4 << 0 << QList<int>{};
}

void TestGammaGraph::pointCountGuarded()
{
    QFETCH(int, count);
    QFETCH(int, kept);
    QFETCH(QList<int>, lines);
    CDesignStyle style;
    GammaGraphWidget graph;
    graph.SetDesignStyle(&style);
    graph.setEnabled(false); // every line 1 px wide at its point
    graph.SetPointCount(count);
    QCOMPARE(graph.PointCount(), kept);
    for (int i = 0; i < 120; ++i)
        graph.SetPoint(i, i, 2 * i, 3 * i);
    graph.UpdateView();
    for (int k = 0; k < GammaGraphWidget::LevelLineCount; ++k) {
        QFrame* line = graph.LevelLine(k);
        if (k < lines.size()) {
            QVERIFY2(!line->isHidden(), qPrintable(QString::number(k)));
            QCOMPARE(line->x(), lines.at(k));
        } else {
            QVERIFY2(line->isHidden(), qPrintable(QString::number(k)));
        }
    }
    GammaGraphDrawWidget* draw = graph.DrawWidget();
    QCOMPARE(draw->PointCount(), kept);
    if (kept > 0)
        QCOMPARE(draw->Blue(kept - 1), 3 * (kept - 1));
}

void TestGammaGraph::selectedLineInPicture()
{
    QTemporaryDir folder;
    CDesignStyle style;
    QVERIFY(LoadLineStyle(style, folder.path()));
    GammaGraphWidget graph;
    graph.SetDesignStyle(&style);
    graph.show();
    graph.SetSelectedLevel(5);
    QImage image(graph.size(), QImage::Format_RGB32);
    graph.render(&image);
    const int y = 300; // clear of the value lines
    const QRgb green = qRgb(0, 255, 0);
    QVERIFY(image.pixel(522, y) != green);
    QCOMPARE(image.pixel(523, y), green);
    QCOMPARE(image.pixel(524, y), green);
    QCOMPARE(image.pixel(420, y), qRgb(0, 0, 255));
    QVERIFY(image.pixel(419, y) != qRgb(0, 0, 255));
}

void TestGammaGraph::bottomRun()
{
    // Red -128 at 0 % with a step of 1563 lies far below the graph; the 20 %
    // point lies inside. Rows: H 433, the 0 % point at 519, the 20 % point
    // at 347; the segment 0 .. 104 crosses the bottom edge at x 52.
    GammaGraphDrawWidget draw;
    draw.SetPointCount(6);
    for (int i = 0; i < 6; ++i)
        draw.SetPoint(i, 200000 * i, 500000, 500000);
    draw.SetPoint(0, 1563 * -128, 500000, 500000);
    const QImage image = PaintCurves(draw);
    for (int x : {0, 10, 30, 50})
        QVERIFY2(IsRed(image.pixel(x, 433)), qPrintable(QString::number(x)));
    for (int x : {56, 70, 100})
        QVERIFY2(IsBlank(image.pixel(x, 433)), qPrintable(QString::number(x)));
    // The curve itself comes up through the edge at the crossing.
    QVERIFY(IsRed(image.pixel(78, 390)));
}

void TestGammaGraph::topRun()
{
    // +127 at 100 % above the full scale, 80 % inside: the run along the top
    // edge goes from where the last segment leaves the graph to the right end.
    GammaGraphDrawWidget draw;
    draw.SetPointCount(6);
    for (int i = 0; i < 6; ++i)
        draw.SetPoint(i, 200000 * i, 100000, 100000);
    draw.SetPoint(5, 1000000 + 1563 * 127, 100000, 100000);
    const QImage image = PaintCurves(draw);
    // Rows: the 80 % point (x 419) at 87, the 100 % point (x 524) at -86;
    // the top edge is crossed at x 419 + 105 x 87 / 173 = 471.
    for (int x : {475, 500, 523})
        QVERIFY2(IsRed(image.pixel(x, 0)), qPrintable(QString::number(x)));
    for (int x : {430, 450, 466})
        QVERIFY2(IsBlank(image.pixel(x, 0)), qPrintable(QString::number(x)));
}

void TestGammaGraph::runsOnlyWhereOutside()
{
    // A curve that goes down through the bottom edge runs along it only from
    // the crossing on, and one that comes down from above the top edge only
    // up to its crossing: no line along an edge where the curve is inside.
    GammaGraphDrawWidget draw;
    draw.SetPointCount(2);
    // Blue stays in the middle, out of the way.
    draw.SetPoint(0, 500000, 1500000, 500000);
    draw.SetPoint(1, -500000, 500000, 500000);
    const QImage image = PaintCurves(draw, 101, 101);
    // Red: rows 50 to 150, crossing the bottom (100) at x 50.
    QVERIFY(IsBlank(image.pixel(20, 100)));
    QVERIFY(IsRed(image.pixel(80, 100)));
    // Green: rows -50 to 50, crossing the top at x 50.
    auto isGreen = [](QRgb p) { return qGreen(p) > 150 && qRed(p) < 60; };
    QVERIFY(isGreen(image.pixel(20, 0)));
    QVERIFY(IsBlank(image.pixel(80, 0)));
}

void TestGammaGraph::nothingDrawnWhenDisabledOrTooFewPoints()
{
    GammaGraphDrawWidget draw;
    draw.SetPointCount(6);
    for (int i = 0; i < 6; ++i)
        draw.SetPoint(i, 200000 * i, 200000 * i, 200000 * i);
    draw.setEnabled(false);
    QImage image(draw.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    draw.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixel(262, 216), qRgba(0, 0, 0, 0));
    QCOMPARE(image.pixel(0, 433), qRgba(0, 0, 0, 0));

    for (int count : {1, 0}) {
        draw.SetPointCount(count);
        draw.SetPoint(0, 0, 0, 0);
        const QImage curves = PaintCurves(draw);
        QCOMPARE(curves.pixel(0, 433), qRgba(0, 0, 0, 0));
    }
    draw.SetPointCount(6);
    draw.SetPoint(6, 1, 1, 1); // beyond the count: ignored
    QCOMPARE(draw.Red(5), 1000000);
}

void TestGammaGraph::clicks()
{
    GammaGraphWidget graph;
    graph.show();
    QList<QWidget*> senders;
    QList<QPoint> positions;
    connect(&graph, &GammaGraphWidget::Clicked, this, [&](QWidget* sender, QMouseEvent* event) {
        senders << sender;
        positions << event->pos();
    });
    QTest::mouseClick(graph.DrawWidget(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseClick(graph.DrawWidget(), Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(senders.isEmpty());
    QTest::mouseClick(graph.DrawWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(124, 100));
    QCOMPARE(senders, QList<QWidget*>{graph.DrawWidget()});
    QCOMPARE(positions, QList<QPoint>{QPoint(124, 100)});
}

QTEST_MAIN(TestGammaGraph)
#include "tst_gammagraph.moc"
