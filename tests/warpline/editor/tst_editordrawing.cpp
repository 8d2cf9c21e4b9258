// The correction view's drawing offscreen at 15 twips per pixel, sampled
// in picSub's retained image: the point positions, the image frame and
// split lines, the band, the grid layer's lines, marks, dots, markers and
// legend; and the parameter panel.
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "EditorTestSupport.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/Selection.h"

using editortest::SetModel;
using editortest::StartOn;

namespace {

const QColor kGrey(127, 127, 127);
const QColor kMark(128, 0, 255);
const QColor kMarker(255, 0, 255);
const QColor kDot(50, 205, 50);
const QColor kRed(255, 0, 0);

// A loaded-looking editor (drawing on) with picSub at 600 x 400 pixels,
// 9000 x 6000 twips.
struct Editor
{
    Editor()
    {
        form.m_Initialized = true;
        form.Window()->picSub->resize(600, 400);
    }
    QColor At(int x, int y) const { return form.SubImage().pixelColor(x, y); }
    // The pixel of a point's view position.
    QPoint Pixel(int h, int v) const
    {
        const size_t i = size_t(h + Qmsglobal::CorrectionData->GridHorizontal() * v);
        return QPoint(int(std::floor(form.m_PointX[i] / 15)),
                      int(std::floor(form.m_PointY[i] / 15)));
    }
    // Whether colour lies within a pixel of (x, y).
    bool Near(QPointF pixel, const QColor& colour) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(int(std::floor(pixel.x())) + dx, int(std::floor(pixel.y())) + dy) == colour)
                    return true;
        return false;
    }
    // The middle of the segment between two points, in pixels.
    QPointF Between(int h1, int v1, int h2, int v2) const
    {
        const qint32 gridH = Qmsglobal::CorrectionData->GridHorizontal();
        const size_t a = size_t(h1 + gridH * v1);
        const size_t b = size_t(h2 + gridH * v2);
        return QPointF((form.m_PointX[a] + form.m_PointX[b]) / 30,
                       (form.m_PointY[a] + form.m_PointY[b]) / 30);
    }
    frmImage form;
};

void Select(int h, int v)
{
    Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))] = true;
    ++Qmsglobal::SelectedCount;
}

} // namespace

class tst_editordrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mapping();
    void lineToFarPoint();
    void imageFrame();
    void splitLines_data();
    void splitLines();
    void bandOnlyWhileDragging();
    void thinnedRowsAndColumns();
    void outerRingsUnconnected();
    void markRule_data();
    void markRule();
    void markers_data();
    void markers();
    void legendAlwaysThere();
    void buttonAreaLines();
    void printLeftCentered();
    void parameterFormat_data();
    void parameterFormat();
    void parameterPanel();

private:
    QTemporaryDir m_Home;
};

void tst_editordrawing::initTestCase()
{
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_Home.path() + "/.config").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    Units::SetFixedTwipsPerPixel(15);
}

void tst_editordrawing::init()
{
    StartOn(5);
    Qmsglobal::GridDensity = 1;
    gBandDragging = false;
    gBandMarkValue = 0;
}

void tst_editordrawing::mapping()
{
    Editor e;
    // A redraw during the load draws nothing.
    e.form.m_Initialized = false;
    e.form.Redraw();
    QVERIFY(e.form.SubImage().isNull());
    QVERIFY(e.form.m_PointX.empty());
    e.form.m_Initialized = true;
    // One point dragged outside the panel.
    Qmsglobal::CorrectionData->SetPointParam(7, 120, 75, 96, 0, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    e.form.InitThinGrid();
    e.form.Redraw();
    QCOMPARE(e.form.m_PointX.size(), size_t(121 * 76 + 1));
    QCOMPARE(e.form.m_PointX[0], 900.0);
    QCOMPARE(e.form.m_PointY[0], 750.0);
    // The last column and row lie on the resolution.
    QCOMPARE(e.form.m_PointX[120], 8100.0);
    QCOMPARE(e.form.m_PointY[size_t(121 * 75)], 5250.0);
    // 96 panel pixels are 360 twips beyond the rectangle.
    QCOMPARE(e.form.m_PointX[size_t(121 * 76 - 1)], 8460.0);
    QCOMPARE(e.form.m_PointY[size_t(121 * 76 - 1)], 5250.0);
}

void tst_editordrawing::lineToFarPoint()
{
    // A point dragged far beyond the view: its lines run to the image's
    // edge and the redraw stays quick.
    Editor e;
    Qmsglobal::CorrectionData->SetPointParam(7, 60, 40, 1e9, 0, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    e.form.InitThinGrid();
    QElapsedTimer timer;
    timer.start();
    e.form.Redraw();
    QVERIFY(timer.elapsed() < 150);
    // Row 40 and column 60 are shown (steps of 5): the row's segments to
    // the far point reach the right edge at the row's height, the
    // column's from the points above and below it 4 pixels away.
    const int y = e.Pixel(59, 40).y();
    QCOMPARE(e.At(599, y), QColor(Qt::black));
    QCOMPARE(e.At(599, y + 2), kGrey);
    QCOMPARE(e.At(599, y - 2), kGrey);
}

void tst_editordrawing::imageFrame()
{
    // Entry 9: the image begins 320 - 64 of 2560 panel pixels inside the
    // grid on each side.
    StartOn(9);
    Editor e;
    e.form.InitThinGrid();
    e.form.Redraw();
    const double L = e.form.m_ViewLeft;
    const double R = e.form.m_ViewRight;
    const double inset = (320 - 64) * (R - L) / 2560;
    QCOMPARE(gViewImageOffsetX - gViewImageOffsetAdjX, inset);
    // A row away from the grid lines: three red columns about each edge.
    const int y = 210;
    const auto redColumns = [&e, y](double twips) {
        QList<int> columns;
        for (int x = int(twips / 15) - 4; x <= int(twips / 15) + 4; ++x)
            if (e.At(x, y) == kRed)
                columns << x;
        return columns;
    };
    const QList<int> left = redColumns(L + inset);
    QCOMPARE(left.size(), 3);
    QCOMPARE(left.last() - left.first(), 2);
    QVERIFY(std::abs(left.at(1) - (L + inset) / 15) <= 1);
    const QList<int> right = redColumns(R - inset);
    QCOMPARE(right.size(), 3);
    QVERIFY(std::abs(right.at(1) - (R - inset) / 15) <= 1);
    // Not on the rectangle itself.
    QVERIFY(redColumns(L).isEmpty());
}

void tst_editordrawing::splitLines_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("dataSplit");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("none") << 3 << 0 << false << false;
    QTest::newRow("left and right") << 2 << 1 << true << false;
    QTest::newRow("top and bottom") << 1 << 2 << false << true;
    QTest::newRow("four quadrants") << 0 << 3 << true << true;
}

void tst_editordrawing::splitLines()
{
    QFETCH(int, split);
    QFETCH(int, dataSplit);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    Qmsglobal::CorrectionData->SetSplitType(split);
    Qmsglobal::CorrectionData->SetDataSplitType(dataSplit);
    Editor e;
    e.form.InitThinGrid();
    e.form.Redraw();
    // (900, 750, 8100, 5250): the centre column 300, the middle row 200;
    // sampled between the grid lines (every 20 pixels from 60 and 50).
    for (int i = -1; i <= 1; ++i) {
        QCOMPARE(e.At(300 + i, 95) == kRed, vertical);
        QCOMPARE(e.At(300 + i, 345) == kRed, vertical);
        QCOMPARE(e.At(110, 200 + i) == kRed, horizontal);
        QCOMPARE(e.At(530, 200 + i) == kRed, horizontal);
    }
    QCOMPARE(e.At(302, 95), kGrey);
    QCOMPARE(e.At(110, 202), kGrey);
}

void tst_editordrawing::bandOnlyWhileDragging()
{
    Editor e;
    e.form.InitThinGrid();
    e.form.m_BandLeft = 1530;
    e.form.m_BandTop = 1530;
    e.form.m_BandRight = 3030;
    e.form.m_BandBottom = 3030;
    const auto whiteOnTop = [&e]() {
        int white = 0;
        for (int x = 102; x <= 202; ++x)
            white += e.At(x, 102) == Qt::white;
        return white;
    };
    e.form.Redraw();
    QCOMPARE(whiteOnTop(), 0);
    gBandDragging = true;
    e.form.Redraw();
    // Dotted: some pixels of the edge, not all.
    QVERIFY(whiteOnTop() > 20);
    QVERIFY(whiteOnTop() < 100);
    // A new correction ends the band.
    Qmsglobal::SetEditor(&e.form);
    Qmsglobal::InitCorrectionData();
    Qmsglobal::SetEditor(nullptr);
    QVERIFY(!gBandDragging);
}

void tst_editordrawing::thinnedRowsAndColumns()
{
    // Entry 5, normal density: every fifth column and row; the points lie
    // on whole pixels, 4 apart.
    Editor e;
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    // Corrected points: on a shown row but a thinned column, and on
    // neither.
    Qmsglobal::CorrectionData->SetPointParam(7, 2, 5, 0, 0.5, false);
    Qmsglobal::CorrectionData->SetPointParam(7, 12, 12, 0, 0.5, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    Select(2, 5);
    Select(5, 5);
    e.form.InitThinGrid();
    e.form.Redraw();
    const QPoint thinned = e.Pixel(2, 5);
    const QPoint shown = e.Pixel(5, 5);
    // The shown point is marked, the thinned one not, though selected.
    QCOMPARE(e.At(shown.x() + 2, shown.y() + 2), kMark);
    QCOMPARE(e.At(thinned.x() + 2, thinned.y() + 2), kGrey);
    // The row line passes through the thinned column's point.
    QCOMPARE(e.At(thinned.x(), thinned.y()), QColor(Qt::black));
    QCOMPARE(e.At(thinned.x(), thinned.y() - 2), kGrey);
    // A point on no shown line shows only its corrected dot.
    const QPoint hidden = e.Pixel(12, 12);
    QCOMPARE(e.At(hidden.x(), hidden.y()), kDot);
    QCOMPARE(e.At(hidden.x() + 1, hidden.y()), kGrey);
    // Thinned rows have no lines.
    QCOMPARE(e.At(e.Pixel(7, 12).x(), e.Pixel(7, 12).y()), kGrey);
}

void tst_editordrawing::outerRingsUnconnected()
{
    // Entry 9 (21 x 15) with every row and column shown.
    StartOn(9);
    Editor e;
    e.form.InitThinGrid();
    Qmsglobal::VisibleColumn.assign(22, true);
    Qmsglobal::VisibleRow.assign(16, true);
    e.form.Redraw();
    const QColor black(Qt::black);
    // Rows 2 to 12 are joined from column 2 to 18.
    QVERIFY(e.Near(e.Between(2, 5, 3, 5), black));
    QVERIFY(e.Near(e.Between(17, 5, 18, 5), black));
    QVERIFY(!e.Near(e.Between(1, 5, 2, 5), black));
    QVERIFY(!e.Near(e.Between(18, 5, 19, 5), black));
    QVERIFY(!e.Near(e.Between(5, 0, 6, 0), black));
    QVERIFY(!e.Near(e.Between(5, 13, 6, 13), black));
    // Columns 2 to 18 from row 2 to 12.
    QVERIFY(e.Near(e.Between(5, 4, 5, 5), black));
    QVERIFY(!e.Near(e.Between(5, 0, 5, 1), black));
    QVERIFY(!e.Near(e.Between(5, 1, 5, 2), black));
    QVERIFY(!e.Near(e.Between(5, 12, 5, 13), black));
    QVERIFY(!e.Near(e.Between(0, 5, 0, 6), black));
    QVERIFY(!e.Near(e.Between(20, 5, 20, 6), black));
    // The outer rings keep their marks.
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    Select(0, 0);
    e.form.Redraw();
    const QPoint corner = e.Pixel(0, 0);
    QCOMPARE(e.At(corner.x() + 1, corner.y() + 1), kMark);
}

void tst_editordrawing::markRule_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("areaMarked");
    QTest::addColumn<bool>("inBand");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<int>("bandMark");
    QTest::addColumn<bool>("quadrant");
    QTest::addColumn<bool>("marked");
    QTest::newRow("selected") << 5 << 7 << true << false << false << false << 0 << false << true;
    QTest::newRow("area marked") << 5 << 8 << false << true << false << false << 0 << false << true;
    QTest::newRow("selected and area marked")
        << 5 << 7 << true << true << false << false << 0 << false << true;
    QTest::newRow("deselected in a band")
        << 5 << 7 << true << false << true << true << 0 << false << false;
    QTest::newRow("selected in a band")
        << 5 << 7 << false << false << true << true << -1 << false << true;
    QTest::newRow("band flags without a drag")
        << 5 << 7 << true << false << true << false << 0 << false << true;
    QTest::newRow("quadrant of a parameter kind")
        << 5 << 1 << true << false << false << false << 0 << true << true;
    QTest::newRow("selection of a parameter kind")
        << 5 << 1 << true << false << false << false << 0 << false << false;
    QTest::newRow("parameter data, point fine by quadrant")
        << 0 << 8 << true << false << false << false << 0 << true << true;
    QTest::newRow("parameter data, point fine not by selection")
        << 0 << 8 << true << false << false << false << 0 << false << false;
    QTest::newRow("parameter data, point coarse by selection")
        << 0 << 7 << true << false << false << false << 0 << false << true;
}

void tst_editordrawing::markRule()
{
    QFETCH(int, entry);
    QFETCH(int, kind);
    QFETCH(bool, selected);
    QFETCH(bool, areaMarked);
    QFETCH(bool, inBand);
    QFETCH(bool, dragging);
    QFETCH(int, bandMark);
    QFETCH(bool, quadrant);
    QFETCH(bool, marked);
    StartOn(entry);
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    // A point of the thinned grid (every fourth and fifth) away from the
    // frame; parameter data show every point.
    const int h = entry == 0 ? 5 : 20;
    const int v = h;
    const size_t i = size_t(Qmsglobal::MarkIndex(h, v));
    Qmsglobal::PointSelected[i] = selected;
    Qmsglobal::AreaMark[i] = areaMarked;
    Qmsglobal::PointSelectPreview[i] = inBand;
    Qmsglobal::QuadrantMark[i] = quadrant;
    gBandDragging = dragging;
    gBandMarkValue = bandMark;
    Editor e;
    e.form.InitThinGrid();
    e.form.Redraw();
    const QPoint p = e.Pixel(h, v);
    QCOMPARE(e.At(p.x() + 2, p.y() + 2) == kMark, marked);
    gBandDragging = false;
}

void tst_editordrawing::markers_data()
{
    QTest::addColumn<int>("markerType");
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hull");
    QTest::addColumn<bool>("shown");
    QTest::newRow("list") << 2 << 1 << 7 << 0 << true;
    QTest::newRow("list, point fine") << 2 << 1 << 8 << 0 << true;
    QTest::newRow("four corners") << 1 << 1 << 7 << 4 << true;
    QTest::newRow("five corners") << 1 << 1 << 7 << 5 << false;
    QTest::newRow("no corners") << 1 << 1 << 7 << 0 << false;
    QTest::newRow("display off") << 2 << 0 << 7 << 4 << false;
    QTest::newRow("a parameter kind") << 2 << 1 << 0 << 4 << false;
    QTest::newRow("a model without markers") << 0 << 1 << 7 << 4 << false;
}

void tst_editordrawing::markers()
{
    QFETCH(int, markerType);
    QFETCH(int, display);
    QFETCH(int, kind);
    QFETCH(int, hull);
    QFETCH(bool, shown);
    SetModel(0, qint16(markerType));
    Qmsglobal::Settings.MarkerDisplay = qint16(display);
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    Editor e;
    e.form.InitThinGrid();
    // The list's point 1 and the hull's corner 1 are (10, 10).
    Qmsglobal::MarkerList[1] = QPointF(10, 10);
    for (int k = 2; k <= 5; ++k)
        Qmsglobal::MarkerList[k] = QPointF(10 * k, 10);
    Qmsglobal::MarkerList[0] = QPointF(50, 10);
    Qmsglobal::MarkerCount = 5;
    Qmsglobal::HullCount = hull;
    e.form.Redraw();
    const QPoint p = e.Pixel(10, 10);
    QCOMPARE(e.At(p.x() + 4, p.y() + 4) == kMarker, shown);
    Qmsglobal::Settings.MarkerDisplay = 0;
}

void tst_editordrawing::legendAlwaysThere()
{
    Editor e;
    QLabel* select = e.form.Window()->lblSelectPoint;
    QLabel* shown = e.form.Window()->lblDispPoint;
    QLabel* corrected = e.form.Window()->lblCorrectionPoint;
    select->setText(QStringLiteral("Selected"));
    select->adjustSize();
    shown->setText(QStringLiteral("Marker"));
    shown->adjustSize();
    corrected->setText(QStringLiteral("Corrected"));
    corrected->adjustSize();
    e.form.InitThinGrid();
    e.form.Redraw();
    QCOMPARE(select->pos(), QPoint(13, 3)); // 190 and 50 twips
    const int x1 = select->x() + select->width();
    QCOMPARE(shown->x(), x1 + int(std::lround(460 / 15.0)));
    const int x2 = shown->x() + shown->width();
    const int y1 = (select->height() * 15 / 2 + 50) / 15;
    // No point carries a mark, a marker or a correction.
    QCOMPARE(e.At(6, y1), kMark);
    QCOMPARE(e.At(int((x1 * 15 + 365) / 15), (shown->height() * 15 / 2 + 50) / 15), kMarker);
    QCOMPARE(e.At(int((x2 * 15 + 365) / 15), (corrected->height() * 15 / 2 + 50) / 15), kDot);
    QVERIFY(!select->isHidden());
    QVERIFY(!corrected->isHidden());
}

void tst_editordrawing::buttonAreaLines()
{
    Editor e;
    e.form.Window()->Client()->resize(900, 600);
    e.form.InitThinGrid();
    e.form.Redraw();
    const QImage& image = e.form.Window()->Client()->Image();
    const QColor line(32, 32, 32);
    // The seven across and the one down (hidden ones included), on the
    // window's background.
    for (int y : {3360, 2640, 1920, 4080, 5400, 7200, 7920}) {
        QCOMPARE(image.pixelColor(80, y / 15), line);
        QCOMPARE(image.pixelColor(80, y / 15 + 2), QColor(89, 89, 89));
    }
    QCOMPARE(image.pixelColor(1680 / 15, 3000 / 15), line);
}

void tst_editordrawing::printLeftCentered()
{
    PictureBox box(QStringLiteral("picRESOLUTION"));
    box.resize(150, 40);
    QPalette colours = box.palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    box.setPalette(colours);
    Editor e;
    e.form.PrintLeftCentered(box, QStringLiteral("HHHH"));
    const QImage& image = box.Image();
    QCOMPARE(image.size(), QSize(150, 40));
    // The text's ink starts at x = 7 and is centred down.
    int left = image.width();
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY(left >= 7 && left <= 9);
    const QFontMetrics metrics(box.font());
    const int lineTop = (40 - metrics.height()) / 2;
    QVERIFY(top >= lineTop);
    QVERIFY(bottom < lineTop + metrics.height());
}

void tst_editordrawing::parameterFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("-400") << -400.0 << "-400.0";
    QTest::newRow("0") << 0.0 << "0.0";
    QTest::newRow("12.34") << 12.34 << "12.3";
    QTest::newRow("12.25 away from zero") << 12.25 << "12.3";
    QTest::newRow("-12.25 away from zero") << -12.25 << "-12.3";
    QTest::newRow("0.96") << 0.96 << "1.0";
    QTest::newRow("no thousands separator") << 1234.5 << "1234.5";
}

void tst_editordrawing::parameterFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(frmImage::FormatParameter(value), text);
}

void tst_editordrawing::parameterPanel()
{
    Editor e;
    e.form.InitThinGrid();
    e.form.Redraw();
    EditorWindow* window = e.form.Window();
    ParamPanel* panel = window->PicParam;
    e.form.ShowParameterPanel();
    QVERIFY(!panel->isHidden());
    QVERIFY(window->picSub->isHidden());
    QVERIFY(!window->picSub->isEnabled());
    QCOMPARE(panel->pos(), window->picSub->pos());
    // A fresh correction: 0.0 everywhere; the icons drawn.
    for (int i = 0; i < ParamPanel::Elements; ++i) {
        QCOMPARE(panel->lblHorizontal[size_t(i)]->text(), QStringLiteral("0.0"));
        QCOMPARE(panel->lblVertical[size_t(i)]->text(), QStringLiteral("0.0"));
        QVERIFY(!panel->picCorrection[size_t(i)]->Image().isNull());
    }
    // EDITOR_SCREENSHOTS names a folder for a picture of the panel.
    const QString shots = qEnvironmentVariable("EDITOR_SCREENSHOTS");
    if (!shots.isEmpty()) {
        panel->resize(820, 596);
        panel->grab().save(shots + QStringLiteral("/parameter_panel.png"));
    }
    // Upper left WIDTH/HEIGHT (element 9): the horizontal value stands in
    // the lower row beside "V :".
    Qmsglobal::CorrectionData->SetCorrectionParam(1, 2, 12.5, -3, false);
    Qmsglobal::CorrectionData->SetCorrectionParam(1, 0, 7.25, 0, false);
    e.form.UpdateParameter();
    QCOMPARE(panel->lblHorizontal[9]->text(), QStringLiteral("12.5"));
    QCOMPARE(panel->lblVertical[9]->text(), QStringLiteral("-3.0"));
    QCOMPARE(panel->lblHorizontal[9]->y(), panel->lblVerticalTitle[9]->y());
    QCOMPARE(panel->lblVertical[9]->y(), panel->lblHorizontalTitle[9]->y());
    QVERIFY(panel->lblHorizontal[9]->parentWidget() == panel->fraQuadrant[1]);
    // SkewTilt keeps its rows.
    QCOMPARE(panel->lblHorizontal[7]->text(), QStringLiteral("7.3"));
    QCOMPARE(panel->lblHorizontal[7]->y(), panel->lblHorizontalTitle[7]->y());
    // Closing brings the view back with the start points rebuilt and
    // redrawn.
    Qmsglobal::CorrectionData->SetCurrentCorrection(0);
    e.form.m_CorrectionStartList.fill(CorrectionStartEntry{});
    const qint64 image = e.form.SubImage().cacheKey();
    e.form.paramClosebutton_Click();
    QVERIFY(panel->isHidden());
    QVERIFY(!window->picSub->isHidden());
    QVERIFY(window->picSub->isEnabled());
    QVERIFY(e.form.m_CorrectionStartList[1].Used);
    QVERIFY(e.form.SubImage().cacheKey() != image);
}

QTEST_MAIN(tst_editordrawing)
#include "tst_editordrawing.moc"
