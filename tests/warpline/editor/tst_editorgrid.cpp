// The thinned grid, the thin-grid steps of the densities and the start
// points of the correction view, over the model at 15 twips per pixel; the
// icons are drawn offscreen into picSub's retained image.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include "EditorTestSupport.h"
#include "platform/UserFolders.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/Pictures.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"
#include "warpline/model/inifile.h"

namespace {

using editortest::SetModel;
using editortest::StartOn;

// The first n flags as "1" and "0".
QString Marks(const std::vector<bool>& flags, int n)
{
    // An index past the end of flags counts as "0", so a vector shorter than n gives trailing
    // zeros instead of a read out of range.
    QString text;
    for (int i = 0; i < n; ++i)
        text +=
            (size_t(i) < flags.size() && flags[size_t(i)]) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Every step-th index of n marked, from first to n - 1 - first.
QString Every(int n, int step, int first = 0)
{
    // The step counts from index 0, not from first, which only cuts both ends off. Every(65, 4)
    // marks 0, 4 up to 64, which is 17 marks; Every(21, 1, 2) marks 2 to 18.
    QString text;
    for (int i = 0; i < n; ++i)
        text += (i >= first && i <= n - 1 - first && i % step == 0) ? QLatin1Char('1')
                                                                    : QLatin1Char('0');
    return text;
}

// Returns int because QCOMPARE wants the same type on both sides and the tests compare with int
// literals.
int Count(const std::vector<bool>& flags)
{
    return int(std::count(flags.begin(), flags.end(), true));
}

// The used start points as "index:direction", in index order.
QString StartPoints(const frmImage& form)
{
    // The index in the text is the entry's own Index field, not its place in the list, so a
    // wrongly numbered entry shows up in the comparison.
    QStringList used;
    for (const CorrectionStartEntry& entry : form.m_CorrectionStartList)
        if (entry.Used)
            used << QStringLiteral("%1:%2").arg(entry.Index).arg(entry.Direction);
    return used.join(QLatin1Char(' '));
}

// Both corners belong to a QRect built from two points, so comparing two such rectangles compares
// the four edges exactly, without a width or height in between.
QRect Rect(const CorrectionStartEntry& entry)
{
    return QRect(QPoint(entry.Left, entry.Top), QPoint(entry.Right, entry.Bottom));
}

// Sets the rectangle by hand in place of CalcViewRect, so that the expected icon places follow
// from round numbers. The usual 900, 750, 8100, 5250 has its centre at (4500, 3000).
void SetViewRect(frmImage& form, int left, int top, int right, int bottom)
{
    form.m_ViewLeft = left;
    form.m_ViewTop = top;
    form.m_ViewRight = right;
    form.m_ViewBottom = bottom;
}

// The lines of a settings file as the tool writes it.
QStringList FileLines(const QString& path)
{
    // A file that can't be opened gives an empty list. A test that expects lines to be absent must
    // therefore check first that the list isn't empty.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // The bytes FF FE are the UTF-16LE byte order mark; it is cut off before decoding, or it would
    // stick to the first line. Without the mark the bytes are read as Latin-1.
    QString text;
    if (bytes.startsWith("\xff\xfe"))
        text = QTextCodec::codecForName("UTF-16LE")->toUnicode(bytes.mid(2));
    else
        text = QString::fromLatin1(bytes);
    // Without this each line of a CRLF file would keep its carriage return, and the whole-line
    // lookups of the tests would fail.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

// One colour over the whole image, so any single pixel tells which list a button's picture came
// from.
QImage Filled(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

// The tests share the state in Qmsglobal, so each begins with StartOn for its entry and then sets
// what it needs. Qt Test runs initTestCase once before them, and runs a test with a _data slot
// once per row.
class tst_editorgrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void updateGridChange_data();
    void updateGridChange();
    void initThinGrid_data();
    void initThinGrid();
    void userDefaultBecomesStored();
    void patternDefaultStaysUnstored();
    void panelUserDefaultLeavesStore();
    void setGridDensity();
    void templateButtons();
    void startList_data();
    void startList();
    void startGeometry();
    void startImageArea();
    void startHitTest();
    void startIconsDrawn();

private:
    // The folder is deleted with this object. It has to be a member, since the path handed over in
    // initTestCase is still needed while the tests save and read settings.
    QTemporaryDir m_Home;
};

// The fixed ratio makes the twip positions below independent of the machine's screen: an icon of
// 540 twips is 36 pixels wide.
void tst_editorgrid::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
}

// Densities are 0 coarse, 1 normal, 2 fine and 3 user. For entry 5 the listed flag changes the
// normal and fine steps but not the coarse ones, which is why each density has a row with and
// without it.
void tst_editorgrid::updateGridChange_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QList<int>>("densities"); // applied in this order
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("stepY");
    QTest::newRow("3 coarse") << 3 << false << QList<int>{0} << 16 << 24;
    QTest::newRow("3 normal") << 3 << false << QList<int>{1} << 4 << 4;
    QTest::newRow("3 fine") << 3 << false << QList<int>{2} << 2 << 2;
    QTest::newRow("5 coarse") << 5 << false << QList<int>{0} << 30 << 25;
    QTest::newRow("5 coarse listed") << 5 << true << QList<int>{0} << 30 << 25;
    QTest::newRow("5 normal") << 5 << false << QList<int>{1} << 5 << 5;
    QTest::newRow("5 normal listed") << 5 << true << QList<int>{1} << 20 << 25;
    QTest::newRow("5 fine") << 5 << false << QList<int>{2} << 3 << 3;
    QTest::newRow("5 fine listed") << 5 << true << QList<int>{2} << 15 << 15;
    QTest::newRow("6 fine") << 6 << false << QList<int>{2} << 3 << 2;
    QTest::newRow("7 fine") << 7 << false << QList<int>{2} << 1 << 1;
    QTest::newRow("8 normal") << 8 << false << QList<int>{1} << 4 << 2;
    // These entries get steps of 1 by 1 at the three preset densities, so nothing is thinned by
    // step there.
    for (int entry : {0, 1, 2, 9, 10, 11})
        for (int density : {0, 1, 2})
            QTest::addRow("%d density %d", entry, density)
                << entry << false << QList<int>{density} << 1 << 1;
    // The user density brings no steps of its own: the 2 by 2 set by the fine density before it
    // must still stand.
    QTest::newRow("3 user after fine") << 3 << false << QList<int>{2, 3} << 2 << 2;
}

void tst_editorgrid::updateGridChange()
{
    QFETCH(int, entry);
    QFETCH(bool, listed);
    QFETCH(QList<int>, densities);
    QFETCH(int, stepX);
    QFETCH(int, stepY);
    StartOn(entry, 0, listed);
    // Steps that no density gives, so that every write shows.
    clsResolution& res = Qmsglobal::ResolutionList.Resolution(entry);
    res.ThinGridPointX = 7;
    res.ThinGridPointY = 7;
    frmImage form;
    for (int density : densities)
        form.UpdateGridChange(density);
    // res is a reference into the resolution list, so it shows what the form wrote to the entry
    // and not a copy taken before.
    QCOMPARE(res.ThinGridPointX, stepX);
    QCOMPARE(res.ThinGridPointY, stepY);
}

// The expected texts cover the grid points only; the test appends the one extra "0" that the
// rebuilt vectors hold at their end.
void tst_editorgrid::initThinGrid_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("gridEditMode");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("step"); // both steps of the entry; -1 leaves them
    QTest::addColumn<QString>("storedColumns"); // the columns' store; empty undefined
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    const QString none;
    QTest::newRow("point fine thins by 4 whatever the steps")
        << 3 << 0 << false << 8 << 1 << 16 << none << Every(65, 4) << Every(49, 4);
    QTest::newRow("a step of 0 counts as 4")
        << 3 << 0 << false << 0 << 1 << 0 << none << Every(65, 4) << Every(49, 4);
    // Columns 2 to 18 of 21 and rows 2 to 12 of 15 remain.
    QTest::newRow("entry 9 step 1 keeps off the outer two")
        << 9 << 0 << false << 0 << 1 << 1 << none << Every(21, 1, 2) << Every(15, 1, 2);
    // The marks are columns 2, 10 and 18 and rows 2, 7 and 12: evenly spaced, with the outer two
    // points on each side left out. The steps stay as StartOn left them.
    QTest::newRow("entry 9 coarse pattern")
        << 9 << 1 << false << 0 << 0 << -1 << none << QStringLiteral("001000000010000000100")
        << QStringLiteral("001000010000100");
    QTest::newRow("entry 10 normal pattern")
        << 10 << 1 << false << 0 << 1 << -1 << none << QStringLiteral("001010101010100")
        << QStringLiteral("0010101010101010100");
    // A model editing with patterns thins by the steps where no pattern
    // exists.
    QTest::newRow("pattern mode off the patterned entries")
        << 3 << 1 << false << 0 << 1 << 4 << none << Every(65, 4) << Every(49, 4);
    // With no stored grid the user density falls back on the steps that the normal density gives:
    // 20 by 25 when the model is listed, 5 by 5 in the next row when it isn't.
    QTest::newRow("user default of a listed model on entry 5")
        << 5 << 0 << true << 0 << 3 << -1 << none << Every(121, 20) << Every(76, 25);
    QTest::newRow("user default on entry 5")
        << 5 << 0 << false << 0 << 3 << -1 << none << Every(121, 5) << Every(76, 5);
    QTest::newRow("user default on entry 11")
        << 11 << 0 << false << 0 << 3 << -1 << none << Every(21, 1, 2) << Every(17, 1, 2);
    QTest::newRow("user density on parameter data shows every point")
        << 0 << 0 << false << 0 << 3 << -1 << none << Every(17, 1) << Every(13, 1);
    // Any digit but 0 marks a stored column.
    QString stored = Every(65, 32);
    // The store then marks 0, 16, 32 and 64, with a 2 at index 16 that must come out as a plain
    // mark. The rows have no stored grid and fall back on every fourth one, which shows that the
    // two axes are decided separately.
    stored[16] = QLatin1Char('2');
    QString shown = Every(65, 32);
    shown[16] = QLatin1Char('1');
    QTest::newRow("stored columns, undefined rows")
        << 3 << 0 << false << 0 << 3 << -1 << stored << shown << Every(49, 4);
}

// Sets up the globals first and builds the form last, then compares the whole vectors, length
// included.
void tst_editorgrid::initThinGrid()
{
    QFETCH(int, entry);
    QFETCH(int, gridEditMode);
    QFETCH(bool, listed);
    QFETCH(int, kind);
    QFETCH(int, density);
    QFETCH(int, step);
    QFETCH(QString, storedColumns);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    StartOn(entry, qint16(gridEditMode), listed);
    if (!storedColumns.isEmpty()) {
        // The stored masks begin with entry 3, hence the offset: entry 3 uses index 0. A row with
        // stored columns can't name a lower entry.
        for (int i = 0; i < storedColumns.size(); ++i)
            Qmsglobal::GridMaskX[size_t(entry - 3)][size_t(i)] =
                qint16(storedColumns.at(i).digitValue());
        // The user grid of the entry comes from its store.
        Qmsglobal::InitCorrectionData();
    }
    if (step >= 0) {
        Qmsglobal::ResolutionList.Resolution(entry).ThinGridPointX = step;
        Qmsglobal::ResolutionList.Resolution(entry).ThinGridPointY = step;
    }
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    Qmsglobal::GridDensity = density;
    // Stale marks that a rebuild must not keep.
    Qmsglobal::VisibleColumn.assign(300, true);
    // 300 marks are more than the largest grid here, 121 columns, so a rebuild that only overwrote
    // the front would be seen in the length as well as in the marks.
    Qmsglobal::VisibleRow.assign(300, true);
    frmImage form;
    form.InitThinGrid();
    // A grid of 65 columns has a vector of 66 entries, the last one unmarked.
    QCOMPARE(Marks(Qmsglobal::VisibleColumn, int(Qmsglobal::VisibleColumn.size())),
             columns + QLatin1Char('0'));
    QCOMPARE(Marks(Qmsglobal::VisibleRow, int(Qmsglobal::VisibleRow.size())),
             rows + QLatin1Char('0'));
}

// Showing the user density with nothing stored must turn the default into the user's own grid,
// which saving then writes out. Compare patternDefaultStaysUnstored, where the same density leaves
// no trace.
void tst_editorgrid::userDefaultBecomesStored()
{
    StartOn(3, 0);
    Qmsglobal::GridDensity = 3;
    frmImage form;
    form.InitThinGrid();
    // 65 columns at step 4 show 0 to 64, which is 17, and 49 rows show 0 to 48, which is 13.
    QCOMPARE(Count(Qmsglobal::VisibleColumn), 17);
    QCOMPARE(Count(Qmsglobal::VisibleRow), 13);
    QCOMPARE(Marks(Qmsglobal::UserGridColumn, 65), Every(65, 4));
    QCOMPARE(Marks(Qmsglobal::UserGridRow, 49), Every(49, 4));
    QVERIFY(inifile::SaveSettings());
    const QStringList lines = FileLines(platform::ToolsUserFolder() + "/Warpline4.ini");
    QVERIFY(lines.contains(
        "Grid_XGA_X=10001000100010001000100010001000100010001000100010001000100010001"));
    QVERIFY(lines.contains("Grid_XGA_Y=1000100010001000100010001000100010001000100010001"));
    // The other entries keep no user grid.
    QCOMPARE(lines.filter(QStringLiteral("Grid_")).size(), 2);
    // Shown again from the store.
    Qmsglobal::VisibleColumn.assign(300, false);
    // The marks were all cleared just before, so the 17 columns can only come back through the
    // rebuild.
    form.InitThinGrid();
    QCOMPARE(Count(Qmsglobal::VisibleColumn), 17);
}

// In pattern mode on entry 10 the user default shows every point but the outer two on each side,
// columns 2 to 12 and rows 2 to 16, and must not be kept as a user grid.
void tst_editorgrid::patternDefaultStaysUnstored()
{
    StartOn(10, 1);
    Qmsglobal::GridDensity = 3;
    frmImage form;
    form.InitThinGrid();
    QCOMPARE(Marks(Qmsglobal::VisibleColumn, 15), QStringLiteral("001111111111100"));
    QCOMPARE(Marks(Qmsglobal::VisibleRow, 19), QStringLiteral("0011111111111111100"));
    // Index 7 is entry 10 less the offset of 3. A first value of -1 means that no grid is stored.
    QCOMPARE(Qmsglobal::GridMaskX[7][0], qint16(-1));
    QCOMPARE(Qmsglobal::GridMaskY[7][0], qint16(-1));
    QCOMPARE(Count(Qmsglobal::UserGridColumn), 0);
    QVERIFY(inifile::SaveSettings());
    const QStringList lines = FileLines(platform::ToolsUserFolder() + "/Warpline4.ini");
    // An unreadable file also gives no "Grid_" lines, so without this check the next one could
    // pass for the wrong reason.
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.filter(QStringLiteral("Grid_")).size(), 0);
}

// The panel thins into marks of its own, so a choice made there must reach neither the main view's
// marks nor the stored user grid.
void tst_editorgrid::panelUserDefaultLeavesStore()
{
    StartOn(3, 0);
    frmImage form;
    form.m_PanelDensity = 3;
    form.Grid_InitThinGrid();
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 4));
    QCOMPARE(Marks(form.m_PanelUserRow, 49), Every(49, 4));
    QCOMPARE(Qmsglobal::GridMaskX[0][0], qint16(-1));
    QCOMPARE(Count(Qmsglobal::UserGridColumn), 0);
    // A preset density of the panel marks by the entry's steps and leaves
    // the main view alone.
    Qmsglobal::VisibleColumn.assign(66, true);
    form.m_PanelDensity = 0;
    // The steps must be set before the thinning that reads them: coarse on entry 3 is 16 by 24.
    form.UpdateGridChange(0);
    form.Grid_InitThinGrid();
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 16));
    QCOMPARE(Marks(form.m_PanelRow, 49), Every(49, 24));
    QCOMPARE(Count(Qmsglobal::VisibleColumn), 66);
}

void tst_editorgrid::setGridDensity()
{
    StartOn(3, 0);
    frmImage form;
    // The form is never loaded here, so the flag and the size of picSub are set by hand before
    // drawing into the image.
    form.m_Initialized = true;
    form.Window()->picSub->resize(600, 400);
    // Leaves traces that a rebuild would wipe: 66 marked columns and one selected point. Whether
    // they survive tells if SetGridDensity did anything.
    const auto dirty = []() {
        Qmsglobal::VisibleColumn.assign(66, true);
        Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(1, 1))] = true;
        Qmsglobal::SelectedCount = 1;
    };
    form.Redraw();
    // The user density again: nothing at all.
    Qmsglobal::GridDensity = 3;
    dirty();
    // The cache key of a QImage changes when its content is altered, so an equal key afterwards
    // means that nothing was drawn.
    qint64 image = form.SubImage().cacheKey();
    form.SetGridDensity(3);
    QCOMPARE(Count(Qmsglobal::VisibleColumn), 66);
    QCOMPARE(Qmsglobal::SelectedCount, 1);
    QCOMPARE(form.SubImage().cacheKey(), image);
    // The normal density again rebuilds each time.
    for (int round = 0; round < 2; ++round) {
        dirty();
        // Read anew in each round, because the redraw of the round before has already changed the
        // key.
        image = form.SubImage().cacheKey();
        form.SetGridDensity(1);
        QCOMPARE(Qmsglobal::GridDensity, 1);
        QCOMPARE(Count(Qmsglobal::VisibleColumn), 17);
        QCOMPARE(Qmsglobal::SelectedCount, 0);
        QVERIFY(!Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(1, 1))]);
        QVERIFY(form.SubImage().cacheKey() != image);
    }
    // Coarse sets the entry's steps before thinning.
    form.SetGridDensity(0);
    // Steps of 16 and 24 leave columns 0, 16, 32, 48 and 64 and rows 0, 24 and 48.
    QCOMPARE(Count(Qmsglobal::VisibleColumn), 5);
    QCOMPARE(Count(Qmsglobal::VisibleRow), 3);
}

// A button's state picks its picture list: 0 normal (blue), 1 hidden (red, and the button is
// disabled), 2 active (green).
void tst_editorgrid::templateButtons()
{
    StartOn(3, 0);
    frmImage form;
    form.imgNormal = ImageList(QVector<QImage>(56, Filled(Qt::blue)));
    form.imgHide = ImageList(QVector<QImage>(56, Filled(Qt::red)));
    form.imgActive = ImageList(QVector<QImage>(56, Filled(Qt::green)));
    ImageButton* coarse = form.Window()->picImage[49];
    ImageButton* normal = form.Window()->picImage[50];
    form.m_ButtonState[49] = 1;
    form.m_ButtonState[50] = 2;
    form.m_PanelDensity = 0;
    form.Grid_UpdateButtonImage();
    QVERIFY(!coarse->isEnabled());
    QCOMPARE(coarse->Image().pixelColor(16, 16), QColor(Qt::red));
    QVERIFY(normal->isEnabled());
    QCOMPARE(normal->Image().pixelColor(0, 0), QColor(Qt::green));
    // Nobody called UpdateGridChange here: updating the buttons has applied the steps of the
    // panel's coarse density as well.
    QCOMPARE(Qmsglobal::ResolutionList.Resolution(3).ThinGridPointX, 16);
    // State 0 enables again; a state outside 0 to 2 keeps the picture.
    form.m_ButtonState[49] = 0;
    // The button is green from the first update, and must still be green after this state, which
    // names no list.
    form.m_ButtonState[50] = 7;
    form.Grid_UpdateButtonImage();
    QVERIFY(coarse->isEnabled());
    QCOMPARE(coarse->Image().pixelColor(31, 31), QColor(Qt::blue));
    QCOMPARE(normal->Image().pixelColor(0, 0), QColor(Qt::green));
}

// Indexes run row by row over a three by three layout: 1 is the top centre, 4 the middle, 8 the
// lower right corner. Direction 1 moves horizontally, 2 vertically and 3 both ways.
void tst_editorgrid::startList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("dataSplit");
    QTest::addColumn<QString>("used"); // index:direction
    QTest::newRow("point coarse") << 7 << 0 << 0 << QString();
    QTest::newRow("point fine") << 8 << 0 << 0 << QString();
    QTest::newRow("SkewTilt") << 0 << 0 << 0 << "1:1 3:2 5:2 7:1";
    // Split 1 keeps the side points 3 and 5, split 2 the top and bottom points 1 and 7, and split
    // 3 none. The size kinds, 2 and 5, move across their edge and the other two along it, so their
    // directions are swapped.
    for (int kind : {0, 2, 3, 5}) {
        const bool size = kind == 2 || kind == 5;
        QTest::addRow("kind %d split 3", kind) << kind << 3 << 0 << QString();
        QTest::addRow("kind %d split 1", kind)
            << kind << 1 << 0 << (size ? QStringLiteral("3:1 5:1") : QStringLiteral("3:2 5:2"));
        QTest::addRow("kind %d split 2", kind)
            << kind << 2 << 0 << (size ? QStringLiteral("1:2 7:2") : QStringLiteral("1:1 7:1"));
    }
    QTest::newRow("SkewTilt data split 3") << 0 << 0 << 3 << QString();
    QTest::newRow("Bow data split 1") << 3 << 0 << 1 << "3:2 5:2";
    // The data split that empties SkewTilt leaves this kind with its four points.
    QTest::newRow("WidthHeight data split 3") << 2 << 0 << 3 << "1:2 3:1 5:1 7:2";
    QTest::newRow("KeyStone split 3") << 1 << 3 << 3 << "0:3 2:3 6:3 8:3";
    QTest::newRow("PinCushion") << 4 << 1 << 0 << "0:3 2:3 6:3 8:3";
    QTest::newRow("Position split 1") << 6 << 1 << 0 << QString();
    QTest::newRow("Position") << 6 << 0 << 0 << "4:3";
    // Data split 1 takes the horizontal direction away and 2 the vertical one, so 3 becomes 2 or
    // 1. With data split 3 no direction remains and the point is dropped.
    QTest::newRow("Position data split 1") << 6 << 0 << 1 << "4:2";
    QTest::newRow("Position data split 2") << 6 << 0 << 2 << "4:1";
    QTest::newRow("Position data split 3") << 6 << 0 << 3 << QString();
    QTest::newRow("area move") << 9 << 0 << 0 << "0:3 1:2 2:3 3:1 5:1 6:3 7:2 8:3";
    // The corners lose their horizontal direction and go from 3 to 2; the side points 3 and 5 had
    // no other and disappear.
    QTest::newRow("area move data split 1") << 9 << 0 << 1 << "0:2 1:2 2:2 6:2 7:2 8:2";
    QTest::newRow("area move data split 2") << 9 << 3 << 2 << "0:1 2:1 3:1 5:1 6:1 8:1";
    QTest::newRow("area move data split 3") << 9 << 0 << 3 << QString();
    QTest::newRow("no kind") << 10 << 0 << 0 << QString();
}

// Checks three things on one build: the used points, the default point chosen from them and, where
// there are none, that a hit test in the middle of the view finds nothing.
void tst_editorgrid::startList()
{
    QFETCH(int, kind);
    QFETCH(int, split);
    QFETCH(int, dataSplit);
    QFETCH(QString, used);
    StartOn(5);
    frmImage form;
    SetViewRect(form, 900, 750, 8100, 5250);
    // Entries of an earlier build that the rebuild must drop.
    form.m_CorrectionStartList.fill(CorrectionStartEntry{-1, 0, 0, 9000, 6000, 0, 3});
    Qmsglobal::CorrectionData->SetCurrentCorrection(kind);
    Qmsglobal::CorrectionData->SetSplitType(split);
    Qmsglobal::CorrectionData->SetDataSplitType(dataSplit);
    form.BuildCorrectionStartList();
    QCOMPARE(StartPoints(form), used);
    // The default is the lowest used entry; without one it stays.
    Qmsglobal::CorrectionStartPoint = 42;
    form.SetDefaultCorrectionStartPoint();
    // The indexes have one digit and the text is in index order, so its first character is the
    // lowest used index. 42 is no valid index and shows that the value was left alone.
    QCOMPARE(Qmsglobal::CorrectionStartPoint, used.isEmpty() ? 42 : used.left(1).toInt());
    if (used.isEmpty())
        QCOMPARE(form.GetCorrectionStartPoint(4500, 3000), -1);
}

// An icon of 540 twips is centred on its point of the rectangle. For the top centre, (4500, 750),
// that gives 4500 - 270 = 4230 to 4770 across and 480 to 1020 down.
void tst_editorgrid::startGeometry()
{
    StartOn(5);
    frmImage form;
    SetViewRect(form, 900, 750, 8100, 5250);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCurrentCorrection(2);
    form.BuildCorrectionStartList();
    QCOMPARE(Rect(form.m_CorrectionStartList[1]), QRect(QPoint(4230, 480), QPoint(4770, 1020)));
    QCOMPARE(Rect(form.m_CorrectionStartList[5]), QRect(QPoint(7830, 2730), QPoint(8370, 3270)));
    QVERIFY(!form.IsMovableHorizontal(1));
    QVERIFY(form.IsMovableVertical(1));
    QVERIFY(form.IsMovableHorizontal(5));
    QVERIFY(!form.IsMovableVertical(5));
    // Placed by the Position button's 480 twips, sized by the icon's 540.
    data.SetCurrentCorrection(6);
    form.BuildCorrectionStartList();
    // 4500 - 240 = 4260 and 4260 + 540 = 4800, so this icon sits 30 twips right of and below the
    // true centre.
    QCOMPARE(Rect(form.m_CorrectionStartList[4]), QRect(QPoint(4260, 2760), QPoint(4800, 3300)));
    QVERIFY(form.IsMovableHorizontal(4));
    QVERIFY(form.IsMovableVertical(4));
    // An index without a start point, such as the -1 of a missed hit test, must answer no instead
    // of reaching outside the list.
    QVERIFY(!form.IsMovableHorizontal(-1));
    QVERIFY(!form.IsMovableVertical(9));
    // A corner half outside the rectangle.
    data.SetCurrentCorrection(1);
    form.BuildCorrectionStartList();
    QCOMPARE(Rect(form.m_CorrectionStartList[8]), QRect(QPoint(7830, 4980), QPoint(8370, 5520)));
}

void tst_editorgrid::startImageArea()
{
    // Entry 9: the image lies 320 - 64 panel pixels inside the grid's
    // 2560 across and 296 - 40 of 1792 down, 720 and 642.857 twips here.
    StartOn(9);
    frmImage form;
    SetViewRect(form, 900, 750, 8100, 5250);
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetCurrentCorrection(1);
    form.BuildCorrectionStartList();
    // Left is 900 + 720 - 270 = 1350. Top is 750 + 642.857 - 270 = 1122.857, rounded to 1123.
    QCOMPARE(Rect(form.m_CorrectionStartList[0]), QRect(QPoint(1350, 1123), QPoint(1890, 1663)));
    QCOMPARE(Rect(form.m_CorrectionStartList[8]), QRect(QPoint(7110, 4337), QPoint(7650, 4877)));
    data.SetCurrentCorrection(0);
    form.BuildCorrectionStartList();
    // The inset applies only along the axis on which the point lies at an edge: the top centre
    // moves down to 1123 but stays at 4230 across.
    QCOMPARE(Rect(form.m_CorrectionStartList[1]), QRect(QPoint(4230, 1123), QPoint(4770, 1663)));
    QCOMPARE(Rect(form.m_CorrectionStartList[3]), QRect(QPoint(1350, 2730), QPoint(1890, 3270)));
    // The area move keeps to the rectangle.
    data.SetCurrentCorrection(9);
    form.BuildCorrectionStartList();
    // The corner (900, 750) less 270 each way, with no inset although the entry is still 9.
    QCOMPARE(Rect(form.m_CorrectionStartList[0]), QRect(QPoint(630, 480), QPoint(1170, 1020)));
    QCOMPARE(Rect(form.m_CorrectionStartList[7]), QRect(QPoint(4230, 4980), QPoint(4770, 5520)));
}

// The first four checks use the top centre icon of SkewTilt, 4230 to 4770 by 480 to 1020. Half a
// twip outside must miss, so the position may not be rounded before the comparison.
void tst_editorgrid::startHitTest()
{
    StartOn(5);
    frmImage form;
    SetViewRect(form, 900, 750, 8100, 5250);
    Qmsglobal::CorrectionData->SetCurrentCorrection(0);
    form.BuildCorrectionStartList();
    // Edges included.
    QCOMPARE(form.GetCorrectionStartPoint(4770, 1020), 1);
    QCOMPARE(form.GetCorrectionStartPoint(4230, 480), 1);
    QCOMPARE(form.GetCorrectionStartPoint(4770.5, 1020), -1);
    QCOMPARE(form.GetCorrectionStartPoint(4500, 1020.5), -1);
    // On a rectangle smaller than the icons they overlap: the lower index
    // wins.
    SetViewRect(form, 1000, 1000, 1200, 1100);
    Qmsglobal::CorrectionData->SetCurrentCorrection(9);
    form.BuildCorrectionStartList();
    // The top icons are centred at 1000, 1100 and 1200 across and reach 270 to either side. 1100
    // lies in all three; 1300 is past the first one's edge at 1270, and 1400 past the second one's
    // at 1370.
    QCOMPARE(form.GetCorrectionStartPoint(1100, 1050), 0);
    QCOMPARE(form.GetCorrectionStartPoint(1300, 1050), 1);
    QCOMPARE(form.GetCorrectionStartPoint(1400, 1050), 2);
}

void tst_editorgrid::startIconsDrawn()
{
    StartOn(5);
    frmImage form;
    form.m_Initialized = true;
    form.Window()->picSub->resize(600, 400);
    // The view without start points (a point kind), then with SkewTilt's.
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    form.CalcViewRect();
    form.BuildCorrectionStartList();
    form.Redraw();
    // A deep copy is needed, as the form draws the next picture into the image it keeps.
    const QImage below = form.SubImage().copy();
    Qmsglobal::CorrectionData->SetCurrentCorrection(0);
    form.BuildCorrectionStartList();
    form.Redraw();
    const QImage& image = form.SubImage();
    QCOMPARE(image.size(), QSize(600, 400));
    const ImageList icons = EditorPictures::DirectionIcons();
    QVERIFY(!icons.Image(1).isNull());
    // Each icon over what lies below where its entry places it.
    const auto expected = [&icons, &below](int direction, int x, int y) {
        // Starts from the background patch, so that wherever the icon lets it through the expected
        // pixels match too.
        QImage icon = below.copy(x, y, 36, 36);
        Qmsglobal::DrawListImageScaled(icons, direction, icon, 0, 0, 36, 36);
        return icon;
    };
    // The point is at pixel (300, 50) and half an icon is 18 pixels, giving (282, 32). The left
    // point at (60, 200) gives (42, 182) in the same way.
    QCOMPARE(image.copy(282, 32, 36, 36), expected(1, 282, 32));
    QCOMPARE(image.copy(42, 182, 36, 36), expected(2, 42, 182));
    // Without this the comparisons above would also pass if neither side had drawn a visible icon.
    QVERIFY(image.copy(282, 32, 36, 36) != below.copy(282, 32, 36, 36));
    // Nothing beside them.
    QCOMPARE(image.copy(240, 20, 40, 60), below.copy(240, 20, 40, 60));
}

QTEST_MAIN(tst_editorgrid)
#include "tst_editorgrid.moc"
