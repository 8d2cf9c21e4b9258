// The custom grid panel offscreen at 15 twips per pixel: its layout, its
// drawing sampled in the retained image, marking by QTest mouse and keys
// on the real panel, the grid lines it sends to the projector simulator
// on 127.0.0.2, and its opening, templates, Save and Cancel.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "EditorTestSupport.h"
#include "platform/UserFolders.h"
#include "platform/winmsg/InProcessBackend.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/CustomGridPanel.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Selection.h"
#include "warpline/model/inifile.h"

namespace winmsg = platform::winmsg;

namespace {

const QColor kGrey(127, 127, 127);
const QColor kViolet(128, 0, 255);
const QColor kBlack(0, 0, 0);

ModelProfile& Model()
{
    return Profile::ModelTable.Entries.first();
}

QString Marks(const std::vector<bool>& flags, int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += (size_t(i) < flags.size() && flags[size_t(i)]) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString Every(int n, int step, int from = 0, int to = -1)
{
    if (to < 0)
        to = n - 1;
    QString text(n, QLatin1Char('0'));
    for (int i = from; i <= to; ++i)
        if (i % step == 0)
            text[i] = QLatin1Char('1');
    return text;
}

QStringList FileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                      bytes.size() / 2);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text.split(QStringLiteral("\r\n"));
}

// Runs action on the first popup that opens while it lives (the popup's
// name is kept), so that a popup opened by a handler never blocks.
class PopupWatch : public QObject
{
public:
    explicit PopupWatch(std::function<void(QMenu*)> action = nullptr)
        : m_Action(std::move(action))
    {
        connect(&m_Timer, &QTimer::timeout, this, [this]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened << menu->objectName();
            if (m_Action)
                m_Action(menu);
            else
                menu->close();
        });
        m_Timer.start(20);
    }
    QStringList opened;

private:
    std::function<void(QMenu*)> m_Action;
    QTimer m_Timer;
};

// The triggering of a popup's entry by name, as a click on it.
std::function<void(QMenu*)> Choose(const QString& name)
{
    return [name](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->objectName() == name) {
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    };
}

// An editor with the custom grid panel opened over a window of 1200 x 800
// pixels (picMain about 15500 x 11000 twips), drawing on.
struct Panel
{
    Panel()
    {
        EditorWindow* window = form.Window();
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        form.m_Initialized = true;
        form.PictureboxInit();
        form.CalcViewRect();
        form.mnuPopupGridEdit_Click();
    }
    CustomGridPanel* Widget() const { return form.Window()->PictureSub; }
    QColor At(double x, double y) const
    {
        return form.GridImage().pixelColor(int(std::floor(x / 15)), int(std::floor(y / 15)));
    }
    QPointF ColumnHandle(int h) const
    {
        return QPointF(form.m_GridColumnX[size_t(h)], form.m_GridViewTop - 300);
    }
    QPointF RowHandle(int v) const
    {
        return QPointF(form.m_GridViewLeft - 300, form.m_GridRowY[size_t(v)]);
    }
    // The middle of the segment between two points (twips).
    QPointF Between(int h1, int v1, int h2, int v2) const
    {
        const int gridH = Qmsglobal::CorrectionData->GridHorizontal();
        const size_t a = size_t(h1 + gridH * v1);
        const size_t b = size_t(h2 + gridH * v2);
        return QPointF((form.m_PointX[a] + form.m_PointX[b]) / 2,
                       (form.m_PointY[a] + form.m_PointY[b]) / 2);
    }
    static QPoint Pixel(QPointF twips)
    {
        return QPoint(qRound(twips.x() / 15), qRound(twips.y() / 15));
    }
    void Click(QPointF twips, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Widget(), button, Qt::NoModifier, Pixel(twips));
    }
    // A move with the left button held, as the window system sends it.
    void Move(QPointF twips)
    {
        QMouseEvent move(QEvent::MouseMove, Pixel(twips), Widget()->mapToGlobal(Pixel(twips)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(), &move);
    }
    void Band(QPointF from, QPointF to)
    {
        QTest::mousePress(Widget(), Qt::LeftButton, Qt::NoModifier, Pixel(from));
        Move((from + to) / 2);
        Move(to);
        QTest::mouseRelease(Widget(), Qt::LeftButton, Qt::NoModifier, Pixel(to));
    }
    frmImage form;
};

// The bitmap of a selection as the projector takes it: one bit per pixel
// column (row), grid column h on pixel column h x space, the last one
// moved onto the panel's last pixel column (the panels of 2176 rows
// aside, which the tests do not use).
QByteArray ColumnBits(const std::vector<bool>& marks, int columns, int width, int space)
{
    QByteArray bits(width / 8, '\0');
    for (int h = 0; h < columns; ++h) {
        if (!marks[size_t(h)])
            continue;
        const int x = std::min(h * space, width - 1);
        bits[x / 8] = char(quint8(bits[x / 8]) | (0x80 >> (x % 8)));
    }
    return bits;
}

int CountGridFrames(const QList<QByteArray>& frames, int axis)
{
    int count = 0;
    for (const QByteArray& frame : frames)
        if (frame.size() > 6 && quint8(frame[0]) == 0x03 && quint8(frame[1]) == 0xd2 &&
            quint8(frame[5]) == 0x05 && quint8(frame[6]) == axis)
            ++count;
    return count;
}

int CountModeFrames(const QList<QByteArray>& frames)
{
    int count = 0;
    for (const QByteArray& frame : frames)
        if (frame.size() > 5 && quint8(frame[0]) == 0x03 && quint8(frame[1]) == 0xd2 &&
            quint8(frame[5]) == 0x00)
            ++count;
    return count;
}

// EDITOR_SCREENSHOTS names a folder for a picture of the window, named by
// prefix and the test's data tag.
void Screenshot(QWidget* window, const char* prefix)
{
    const QString shots = qEnvironmentVariable("EDITOR_SCREENSHOTS");
    if (shots.isEmpty())
        return;
    window->grab().save(
        shots + QStringLiteral("/%1_%2.png")
                    .arg(QLatin1String(prefix), QString::fromLatin1(QTest::currentDataTag())
                                                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                    .remove(QLatin1Char(':'))
                                                    .remove(QLatin1Char(','))));
}

} // namespace

class tst_editorcustomgrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void resizeKeepsPanelAtOrigin();
    void handlesAndLines();
    void handlesClearOfButtons_data();
    void handlesClearOfButtons();
    void viewAndPanelKeepTheirRectangles_data();
    void viewAndPanelKeepTheirRectangles();
    void imageOffsetsEntry();
    void pointMapping();
    void splitLines_data();
    void splitLines();
    void clickTogglesHandle();
    void hitTolerance_data();
    void hitTolerance();
    void handlesWithoutReaction_data();
    void handlesWithoutReaction();
    void bandDecides();
    void bandEdgeAndEmpty_data();
    void bandEdgeAndEmpty();
    void pressesIgnored();
    void selectAllLeavesEnds();
    void ctrlAppliesPanelSteps();
    void gridLinesFollowMarks();
    void noGridLinesWithoutSwitch_data();
    void noGridLinesWithoutSwitch();
    void saveMakesUserGrid();
    void saveOnParameterEntry();
    void cancelRestoresSteps();
    void userTemplateDropsEdits();
    void templatesDisabledWithoutIconMode();
    void switchWhileOpenSaves();
    void buttonsAndPopupsReachThePanel();

private:
    QTemporaryDir m_Home;
};

void tst_editorcustomgrid::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
}

void tst_editorcustomgrid::init()
{
    QVERIFY(Qmsresource::LoadTextLibrary());
    inifile::SetDefaultSettings();
    editortest::StartOn(3);
    Model().GridIconMode = 2;
    Qmsglobal::GridDensity = 1;
    Qmsglobal::MarkerModeOn = false;
    Qmsglobal::LastMarkerColor = -1;
    Qmsglobal::MarkerAvailable = true;
    Qmsglobal::BusyCount = 0;
    for (auto& axis : Qmsglobal::GridMaskX)
        axis.fill(-1);
    for (auto& axis : Qmsglobal::GridMaskY)
        axis.fill(-1);
    gBandDragging = false;
    gPointDragging = false;
}

void tst_editorcustomgrid::cleanup()
{
    Qmsglobal::SetEditor(nullptr);
    Qmsglobal::SetCorrectionSender(nullptr);
    winmsg::SetBackend(nullptr);
    Qmsglobal::LumoraWindow = 0;
}

// ---- layout ------------------------------------------------------------------

void tst_editorcustomgrid::layout_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<double>>("templates");
    QTest::addColumn<double>("save");
    QTest::addColumn<double>("cancel");
    QTest::newRow("10000") << 10000.0 << QList<double>{4230, 4760, 5290} << 7190.0 << 8320.0;
    // Too narrow: the pair starts 100 twips after the fine template and
    // runs 80 twips past the edge.
    QTest::newRow("6000") << 6000.0 << QList<double>{2230, 2760, 3290} << 3870.0 << 5000.0;
    // Cancel's left edge is a whole twip, halves to the even neighbour.
    QTest::newRow("9999 rounds") << 9999.0 << QList<double>{4229.5, 4759.5, 5289.5} << 7189.0
                                 << 8319.0;
    QTest::newRow("10001 rounds") << 10001.0 << QList<double>{4230.5, 4760.5, 5290.5} << 7191.0
                                  << 8321.0;
}

void tst_editorcustomgrid::layout()
{
    QFETCH(double, width);
    QFETCH(QList<double>, templates);
    QFETCH(double, save);
    QFETCH(double, cancel);
    frmImage form;
    form.SetGridPanelTexts();
    QCOMPARE(form.Window()->PictureSub->lblRefer->text(), QStringLiteral("Reference"));
    form.Grid_PlaceControls(width);
    for (int i = 0; i < 3; ++i) {
        const QRectF& place = form.m_GridPlaces[size_t(49 + i)];
        QCOMPARE(place.left(), templates.at(i));
        QCOMPARE(place.top(), 50.0);
        QCOMPARE(place.size(), QSizeF(480, 480));
    }
    // The title ends 50 twips before the coarse template, centred on it.
    const QRectF& title = form.m_GridPlaces[0];
    QCOMPARE(title.right(), templates.at(0) - 50);
    QCOMPARE(title.center().y(), 50.0 + 240);
    QCOMPARE(form.m_GridPlaces[54].left(), save);
    QCOMPARE(form.m_GridPlaces[55].left(), cancel);
    QCOMPARE(form.m_GridPlaces[54].top(), 100.0);
    QCOMPARE(form.m_GridPlaces[55].top(), 100.0);
    QCOMPARE(form.m_GridPlaces[55].size(), QSizeF(1080, 315));
    // The widgets stand there in pixels.
    EditorWindow* window = form.Window();
    QCOMPARE(window->picImage[50]->pos(),
             QPoint(Units::ToPixelsX(templates.at(1)), Units::ToPixelsY(50)));
    QCOMPARE(window->picImage[55]->geometry(), Units::ToPixels(cancel, 100, 1080, 315));
    QCOMPARE(window->PictureSub->lblRefer->x(), Units::ToPixelsX(title.left()));
}

void tst_editorcustomgrid::resizeKeepsPanelAtOrigin()
{
    shelltest::Bench bench;
    Model().GridIconMode = 2;
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    form.mnuPopupGridEdit_Click();
    QCOMPARE(window->PictureSub->pos(), QPoint(0, 0));
    QCOMPARE(window->PictureSub->size(), window->picMain->size());
    const QPoint cancelBefore = window->picImage[55]->pos();
    const QPoint normalBefore = window->picImage[50]->pos();
    window->resize(1400, 900);
    QTRY_COMPARE(window->picMain->width(), window->PictureSub->width());
    QCOMPARE(window->PictureSub->pos(), QPoint(0, 0));
    QCOMPARE(window->PictureSub->size(), window->picMain->size());
    QVERIFY(window->HScrollPicture->isHidden());
    QVERIFY(window->VScrollPicture->isHidden());
    QCOMPARE(window->HScrollPicture->maximum(), 0);
    // The templates re-centred and Cancel kept its margin, all 400 pixels
    // further right, half of it for the templates.
    QCOMPARE(window->picImage[55]->x() - cancelBefore.x(), 400);
    QCOMPARE(window->picImage[50]->x() - normalBefore.x(), 200);
    QCOMPARE(window->picImage[55]->x() + window->picImage[55]->width(),
             window->PictureSub->width() - 40);
    // Redrawn for the new size.
    QCOMPARE(form.GridImage().size(), window->PictureSub->size());
    // EDITOR_SCREENSHOTS names a folder for a picture of the open panel
    // (run under X to look at it).
    const QString shots = qEnvironmentVariable("EDITOR_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QTest::qWait(200);
        window->grab().save(shots + QStringLiteral("/customgrid.png"));
    }
    form.Unload();
}

// ---- drawing -------------------------------------------------------------------

void tst_editorcustomgrid::handlesAndLines()
{
    // Entry 3: the user default marks every fourth column and row.
    Panel p;
    frmImage& form = p.form;
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 4));
    for (int h = 0; h <= 64; ++h) {
        const QPointF at = p.ColumnHandle(h);
        const QColor expected =
            (h == 0 || h == 64) ? kGrey : (h % 4 == 0 ? kViolet : kBlack);
        QVERIFY2(p.At(at.x(), at.y()) == expected, qPrintable(QString::number(h)));
    }
    for (int v = 0; v <= 48; ++v) {
        const QPointF at = p.RowHandle(v);
        const QColor expected =
            (v == 0 || v == 48) ? kGrey : (v % 4 == 0 ? kViolet : kBlack);
        QVERIFY2(p.At(at.x(), at.y()) == expected, qPrintable(QString::number(v)));
    }
    // A marked handle is 60 twips wide (4 pixels here), an unmarked one
    // 15 twips.
    const QPointF marked = p.ColumnHandle(4);
    QCOMPARE(p.At(marked.x() - 26, marked.y()), kViolet);
    QCOMPARE(p.At(marked.x() - 45, marked.y()), kGrey);
    const QPointF unmarked = p.ColumnHandle(5);
    QCOMPARE(p.At(unmarked.x() - 30, unmarked.y()), kGrey);
    // A marked row's line runs from column 0 to column 64, an unmarked one
    // has none.
    QPointF mid = p.Between(0, 4, 1, 4);
    QCOMPARE(p.At(mid.x(), mid.y()), kBlack);
    mid = p.Between(63, 4, 64, 4);
    QCOMPARE(p.At(mid.x(), mid.y()), kBlack);
    mid = p.Between(1, 5, 2, 5);
    QCOMPARE(p.At(mid.x(), mid.y()), kGrey);
    // A column line from row 0 to 48.
    mid = p.Between(8, 47, 8, 48);
    QCOMPARE(p.At(mid.x(), mid.y()), kBlack);
    // The corner icon centred on (L - 300, T - 270).
    const ImageButton* corner = form.Window()->picImage[53];
    QCOMPARE(corner->pos(), QPoint(Units::ToPixelsX(form.m_GridViewLeft - 540),
                                   Units::ToPixelsY(form.m_GridViewTop - 510)));
    // The strip borders: above the column handles over the grid's width.
    QCOMPARE(p.At(p.ColumnHandle(10).x(), form.m_GridViewTop - 510), kBlack);
    QCOMPARE(p.At(form.m_GridViewLeft - 540, p.RowHandle(10).y()), kBlack);
    // Marking a column turns its handle violet and adds its line.
    mid = p.Between(5, 10, 5, 11);
    QCOMPARE(p.At(mid.x(), mid.y()), kGrey);
    p.Click(p.ColumnHandle(5));
    QCOMPARE(p.At(unmarked.x(), unmarked.y()), kViolet);
    QCOMPARE(p.At(mid.x(), mid.y()), kBlack);
}

void tst_editorcustomgrid::handlesClearOfButtons_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QSize>("size");
    QTest::newRow("4:3, 900 x 600") << 3 << QSize(900, 600);
    QTest::newRow("4:3, 1200 x 800") << 3 << QSize(1200, 800);
    QTest::newRow("4:3, 1920 x 1050") << 3 << QSize(1920, 1050);
    QTest::newRow("16:10, 900 x 600") << 5 << QSize(900, 600);
    QTest::newRow("16:10, 1920 x 1050") << 5 << QSize(1920, 1050);
}

void tst_editorcustomgrid::handlesClearOfButtons()
{
    // Every column and row handle lies on the panel itself, under no
    // button, and a click there marks its column; the strip of the column
    // handles (the corner icon's height) runs below the buttons and the
    // templates' title, so no border line crosses a text.
    QFETCH(int, entry);
    QFETCH(QSize, size);
    editortest::StartOn(entry);
    Panel p;
    frmImage& form = p.form;
    form.Window()->resize(size);
    QTRY_COMPARE(form.Window()->size(), size);
    // The resize's layout of the view and the panel (the load's flag is
    // not set here).
    form.PictureboxInit();
    form.InitPictureBox();
    form.Grid_Redraw();
    CustomGridPanel* panel = p.Widget();
    QCOMPARE(panel->size(), form.Window()->picMain->size());
    QVERIFY(!panel->isHidden());
    const int gridH = Qmsglobal::CorrectionData->GridHorizontal();
    const int gridV = Qmsglobal::CorrectionData->GridVertical();
    for (int h = 1; h <= gridH - 2; ++h) {
        const QPoint at = Panel::Pixel(p.ColumnHandle(h));
        QVERIFY2(panel->rect().contains(at), qPrintable(QString::number(h)));
        QWidget* over = panel->childAt(at);
        QVERIFY2(!over, qPrintable(QStringLiteral("column %1 under %2")
                                       .arg(h)
                                       .arg(over ? over->objectName() : QString())));
    }
    for (int v = 1; v <= gridV - 2; ++v) {
        const QPoint at = Panel::Pixel(p.RowHandle(v));
        QVERIFY2(panel->rect().contains(at) && !panel->childAt(at),
                 qPrintable(QStringLiteral("row %1").arg(v)));
    }
    Screenshot(form.Window(), "custom_grid");
    // The middle columns, under the templates before: a click marks them.
    for (int h = gridH / 2 - 5; h <= gridH / 2 + 5; ++h) {
        const bool marked = form.m_PanelColumn[size_t(h)];
        p.Click(p.ColumnHandle(h));
        QVERIFY2(form.m_PanelColumn[size_t(h)] != marked, qPrintable(QString::number(h)));
    }
    // The strip: from the corner icon's top over its height.
    QWidget* corner = form.Window()->picImage[53];
    const QRect strip(panel->rect().left(), corner->y(), panel->width(), corner->height());
    for (QWidget* control :
         {static_cast<QWidget*>(panel->lblRefer), static_cast<QWidget*>(form.Window()->picImage[49]),
          static_cast<QWidget*>(form.Window()->picImage[50]),
          static_cast<QWidget*>(form.Window()->picImage[51]),
          static_cast<QWidget*>(form.Window()->picImage[54]),
          static_cast<QWidget*>(form.Window()->picImage[55])})
        QVERIFY2(!strip.intersects(control->geometry()), qPrintable(control->objectName()));
}

void tst_editorcustomgrid::viewAndPanelKeepTheirRectangles_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("then");
    // At 1920 x 1050 both entries put the panel's handles lower than the
    // view's rectangle, below the panel's buttons.
    QTest::newRow("entry 3, a redraw of the hidden view") << 3 << QStringLiteral("redraw");
    QTest::newRow("entry 5, a redraw of the hidden view") << 5 << QStringLiteral("redraw");
    QTest::newRow("entry 3, Cancel") << 3 << QStringLiteral("cancel");
    QTest::newRow("entry 5, Cancel") << 5 << QStringLiteral("cancel");
    QTest::newRow("entry 3, Save") << 3 << QStringLiteral("save");
}

void tst_editorcustomgrid::viewAndPanelKeepTheirRectangles()
{
    // The panel and the view each keep their own rectangle: a redraw of the
    // hidden view (a Ctrl key while the panel lacks the focus) leaves the
    // handles where the panel drew them, and the view shown again by Cancel
    // or Save picks a point where it draws it and drags at its own scale.
    QFETCH(int, entry);
    QFETCH(QString, then);
    editortest::StartOn(entry);
    Qmsglobal::CorrectionData->SetCurrentCorrection(7);
    frmImage form;
    EditorWindow* window = form.Window();
    window->resize(1920, 1050);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    form.m_Initialized = true;
    form.PictureboxInit();
    form.Redraw();
    const QRect viewRect(QPoint(form.m_ViewLeft, form.m_ViewTop),
                         QPoint(form.m_ViewRight, form.m_ViewBottom));
    const double perTwip = form.m_PixelsPerTwip;
    const std::vector<double> viewX = form.m_PointX;
    const std::vector<double> viewY = form.m_PointY;
    form.mnuPopupGridEdit_Click();
    CustomGridPanel* panel = window->PictureSub;
    QVERIFY(form.m_GridViewTop > viewRect.top());
    const int gridH = Qmsglobal::CorrectionData->GridHorizontal();
    const int gridV = Qmsglobal::CorrectionData->GridVertical();
    const auto pixel = [](double x, double y) {
        return QPoint(int(std::floor(x / 15)), int(std::floor(y / 15)));
    };

    if (then == QLatin1String("redraw")) {
        const QImage drawn = form.GridImage().copy();
        panel->clearFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &release);
        // The view redrew itself (its points are its own again), the panel
        // did not.
        QVERIFY(form.m_PointX == viewX);
        QVERIFY(form.GridImage() == drawn);
        // A click on a handle where it is drawn toggles it.
        const int h = gridH / 2;
        const int v = gridV / 2;
        const QPoint column = pixel(form.m_GridColumnX[size_t(h)], form.m_GridViewTop - 300);
        const QPoint row = pixel(form.m_GridViewLeft - 300, form.m_GridRowY[size_t(v)]);
        QVERIFY(drawn.pixelColor(column) != kGrey);
        QVERIFY(drawn.pixelColor(row) != kGrey);
        const bool columnMarked = form.m_PanelColumn[size_t(h)];
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, column);
        QCOMPARE(form.m_PanelColumn[size_t(h)], !columnMarked);
        const bool rowMarked = form.m_PanelRow[size_t(v)];
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(form.m_PanelRow[size_t(v)], !rowMarked);
        Screenshot(window, "rectangles");
        return;
    }

    QTest::mouseClick(window->picImage[then == QLatin1String("save") ? 54 : 55], Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
    QVERIFY(panel->isHidden());
    QCOMPARE(
        QRect(QPoint(form.m_ViewLeft, form.m_ViewTop), QPoint(form.m_ViewRight, form.m_ViewBottom)),
        viewRect);
    QCOMPARE(form.m_PixelsPerTwip, perTwip);
    QVERIFY(form.m_PointX == viewX);
    // The shown point at (8, 8) or the next one after it, where the view
    // draws it: found there, and a press there selects it.
    const int h = editortest::NextShownColumn(7);
    const int v = editortest::NextShownRow(7);
    QVERIFY(h >= 0 && v >= 0);
    const size_t i = size_t(h + gridH * v);
    const QPoint at = pixel(viewX[i], viewY[i]);
    QVERIFY(form.SubImage().pixelColor(at) != kGrey);
    qint32 foundH = -1;
    qint32 foundV = -1;
    QVERIFY(form.FindNearestPoint(float(viewX[i]), float(viewY[i]), foundH, foundV, 150));
    QCOMPARE(QPoint(foundH, foundV), QPoint(h, v));
    QTest::mouseClick(window->picSub, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(Qmsglobal::PointSelected[size_t(Qmsglobal::MarkIndex(h, v))]);
    Screenshot(window, "rectangles");
}

void tst_editorcustomgrid::imageOffsetsEntry()
{
    // Entry 9 (21 x 15, image size 2560 x 1792): handles only for columns
    // 3 to 17 and rows 3 to 11.
    editortest::StartOn(9);
    Model().GridIconMode = 2;
    Panel p;
    frmImage& form = p.form;
    // The default marks columns 2 to 18 and rows 2 to 12; rows 0, 1, 13 and
    // 14 marked by hand get no line.
    for (int v : {0, 1, 13, 14})
        form.m_PanelRow[size_t(v)] = true;
    form.Grid_Redraw();
    for (int h = 0; h <= 20; ++h) {
        const QPointF at = p.ColumnHandle(h);
        const bool handle = h >= 3 && h <= 17;
        QVERIFY2((p.At(at.x(), at.y()) != kGrey) == handle, qPrintable(QString::number(h)));
    }
    for (int v = 0; v <= 14; ++v) {
        const QPointF at = p.RowHandle(v);
        const bool handle = v >= 3 && v <= 11;
        QVERIFY2((p.At(at.x(), at.y()) != kGrey) == handle, qPrintable(QString::number(v)));
    }
    // A marked row from column 2 to column 18.
    for (int v = 3; v <= 12; ++v) {
        QPointF mid = p.Between(2, v, 3, v);
        QVERIFY2(p.At(mid.x(), mid.y()) == kBlack, qPrintable(QString::number(v)));
        mid = p.Between(17, v, 18, v);
        QVERIFY2(p.At(mid.x(), mid.y()) == kBlack, qPrintable(QString::number(v)));
        mid = p.Between(0, v, 1, v);
        QVERIFY2(p.At(mid.x(), mid.y()) == kGrey, qPrintable(QString::number(v)));
    }
    for (int v : {0, 1, 13, 14}) {
        const QPointF mid = p.Between(9, v, 10, v);
        QVERIFY2(p.At(mid.x(), mid.y()) == kGrey, qPrintable(QString::number(v)));
    }
    // The frame (320 - 64) x (R - L - 300) / 2560 inside the grid area's
    // left and right edges, black, three pixels wide.
    const double L = form.m_GridViewLeft;
    const double R = form.m_GridViewRight;
    const double inset = (320 - 64) * (R - L - 300) / 2560;
    QCOMPARE(gGridImageOffsetX - gGridImageOffsetAdjX, inset);
    const double y = p.Between(0, 7, 0, 8).y();
    for (int i = -1; i <= 1; ++i) {
        QCOMPARE(p.At(L + 300 + inset + i * 15, y), kBlack);
        QCOMPARE(p.At(R - inset - i * 15, y), kBlack);
    }
    QCOMPARE(p.At(L + 300 + inset - 45, y), kGrey);
}

void tst_editorcustomgrid::pointMapping()
{
    Panel p;
    frmImage& form = p.form;
    const int last = 65 * 49 - 1;
    QCOMPARE(form.m_PointX.size(), size_t(65 * 49 + 1));
    QCOMPARE(form.m_PointX[0], form.m_GridViewLeft + 300.0);
    QCOMPARE(form.m_PointY[0], form.m_GridViewTop + 300.0);
    QCOMPARE(form.m_PointX[size_t(last)], double(form.m_GridViewRight));
    QCOMPARE(form.m_PointY[size_t(last)], double(form.m_GridViewBottom));
    // Initial positions, not the corrected ones.
    Qmsglobal::CorrectionData->SetPointParam(7, 10, 10, 96, 0, false);
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    form.Grid_Redraw();
    QCOMPARE(form.m_PointX[10 + 65 * 10], form.m_GridColumnX[10]);
    // Without an image size columns and rows share the points' scale.
    QCOMPARE(form.m_GridRowY[48], double(form.m_GridViewBottom));
    QCOMPARE(gGridImageOffsetX, 0.0);
}

void tst_editorcustomgrid::splitLines_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("left and right") << 1 << true << false;
    QTest::newRow("top and bottom") << 2 << false << true;
    QTest::newRow("quarters") << 3 << true << true;
}

void tst_editorcustomgrid::splitLines()
{
    QFETCH(int, split);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    Qmsglobal::CorrectionData->SetDataSplitType(split);
    Panel p;
    frmImage& form = p.form;
    form.m_PanelColumn.assign(form.m_PanelColumn.size(), false);
    form.m_PanelRow.assign(form.m_PanelRow.size(), false);
    form.Grid_Redraw();
    const double L = form.m_GridViewLeft, T = form.m_GridViewTop;
    const double R = form.m_GridViewRight, B = form.m_GridViewBottom;
    const double c = std::nearbyint((L + R) / 2) + 150;
    const double m = std::nearbyint((T + B) / 2) + 150;
    for (int i = -1; i <= 1; ++i) {
        QCOMPARE(p.At(c + i * 15, T + 1000) == kBlack, vertical);
        QCOMPARE(p.At(c + i * 15, B - 20) == kBlack, vertical);
        QCOMPARE(p.At(L + 1000, m + i * 15) == kBlack, horizontal);
    }
    QCOMPARE(p.At(c + 30, T + 1000), kGrey);
    // From the grid area's top: nothing above it.
    QCOMPARE(p.At(c, T + 280), kGrey);
}

// ---- marking -------------------------------------------------------------------

void tst_editorcustomgrid::clickTogglesHandle()
{
    Panel p;
    frmImage& form = p.form;
    QVERIFY(form.m_PanelColumn[8]);
    // Within three pixels of the handle.
    p.Click(p.ColumnHandle(8) + QPointF(30, 15));
    QVERIFY(!form.m_PanelColumn[8]);
    QVERIFY(!gBandDragging);
    p.Click(p.ColumnHandle(8));
    QVERIFY(form.m_PanelColumn[8]);
    // Rows the same; only the panel's marks change.
    const QString user = Marks(Qmsglobal::UserGridRow, 49);
    const QString visible = Marks(Qmsglobal::VisibleRow, 49);
    p.Click(p.RowHandle(5));
    QVERIFY(form.m_PanelRow[5]);
    QCOMPARE(Marks(Qmsglobal::UserGridRow, 49), user);
    QCOMPARE(Marks(Qmsglobal::VisibleRow, 49), visible);
}

void tst_editorcustomgrid::hitTolerance_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on it") << QPointF(0, 0) << true;
    QTest::newRow("44.9 right") << QPointF(44.9, 0) << true;
    QTest::newRow("45 right") << QPointF(45, 0) << false;
    QTest::newRow("45 up") << QPointF(0, -45) << false;
    QTest::newRow("diagonal 31, 31") << QPointF(31, 31) << true;
    QTest::newRow("diagonal 32, 32") << QPointF(32, 32) << false;
}

void tst_editorcustomgrid::hitTolerance()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, hit);
    Panel p;
    frmImage& form = p.form;
    const QPointF at = p.ColumnHandle(12) + offset;
    form.PictureSub_MouseDown(1, 0, float(at.x()), float(at.y()));
    QCOMPARE(!form.m_PanelColumn[12], hit);
    QCOMPARE(gBandDragging, !hit);
    form.PictureSub_MouseUp(1, 0, float(at.x()), float(at.y()));
    QVERIFY(!gBandDragging);
    QCOMPARE(!form.m_PanelColumn[12], hit);
}

void tst_editorcustomgrid::handlesWithoutReaction_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("column");
    QTest::newRow("entry 3 column 0") << 3 << 0;
    QTest::newRow("entry 3 last column") << 3 << 64;
    QTest::newRow("entry 9 column 1") << 9 << 1;
    QTest::newRow("entry 9 column 2") << 9 << 2;
    QTest::newRow("entry 9 column n - 3") << 9 << 18;
    QTest::newRow("entry 9 column n - 2") << 9 << 19;
}

void tst_editorcustomgrid::handlesWithoutReaction()
{
    QFETCH(int, entry);
    QFETCH(int, column);
    editortest::StartOn(entry);
    Model().GridIconMode = 2;
    Panel p;
    frmImage& form = p.form;
    const QString before = Marks(form.m_PanelColumn, 65);
    // The press at the place where a handle would be starts a band.
    const QPointF at = p.ColumnHandle(column);
    QTest::mousePress(p.Widget(), Qt::LeftButton, Qt::NoModifier, Panel::Pixel(at));
    QVERIFY(gBandDragging);
    QTest::mouseRelease(p.Widget(), Qt::LeftButton, Qt::NoModifier, Panel::Pixel(at));
    QVERIFY(!gBandDragging);
    QCOMPARE(Marks(form.m_PanelColumn, 65), before);
}

void tst_editorcustomgrid::bandDecides()
{
    Panel p;
    frmImage& form = p.form;
    // Between the handles of h and h + 1.
    const auto gap = [&p](int h) { return (p.ColumnHandle(h).x() + p.ColumnHandle(h + 1).x()) / 2; };
    const double top = p.ColumnHandle(4).y() - 100;
    const double bottom = p.ColumnHandle(4).y() + 100;
    // Around the marked handles of columns 4, 5 and 6: unmarked, no menu.
    form.mnuPopupAllSelect_Click();
    {
        PopupWatch watch;
        p.Band(QPointF(gap(3), top), QPointF(gap(6), bottom));
        QVERIFY(watch.opened.isEmpty());
    }
    QCOMPARE(Marks(form.m_PanelColumn, 10), QStringLiteral("1111000111"));
    // Around them all unmarked: marked again.
    p.Band(QPointF(gap(3), top), QPointF(gap(6), bottom));
    QCOMPARE(Marks(form.m_PanelColumn, 10), QStringLiteral("1111111111"));
    form.m_PanelColumn[21] = false;
    form.m_PanelColumn[22] = false;
    // While the band is dragged it is drawn in white.
    const QPointF from(gap(19), top);
    QTest::mousePress(p.Widget(), Qt::LeftButton, Qt::NoModifier, Panel::Pixel(from));
    p.Move(QPointF(gap(22), bottom));
    const QImage& image = form.GridImage();
    bool white = false;
    for (int x = Panel::Pixel(from).x() - 1; x <= Panel::Pixel(from).x() + 1; ++x)
        for (int y = Panel::Pixel(from).y() + 2; y <= Panel::Pixel(from).y() + 5; ++y)
            white = white || image.pixelColor(x, y) == QColor(Qt::white);
    QVERIFY(white);
    // A marked (20) and an unmarked (21, 22) handle: the menu decides;
    // "Selection" marks both.
    {
        PopupWatch watch(Choose(QStringLiteral("mnuPopupSelect")));
        QTest::mouseRelease(p.Widget(), Qt::LeftButton, Qt::NoModifier,
                            Panel::Pixel(QPointF(gap(22), bottom)));
        QCOMPARE(watch.opened, QStringList{QStringLiteral("mnuPopupArea")});
    }
    QCOMPARE(Marks(form.m_PanelColumn, 24).mid(20), QStringLiteral("1111"));
    QVERIFY(!gBandDragging);
    QCOMPARE(form.MenuAction(QStringLiteral("mnuPopupSelect"))->text(), QStringLiteral("Selection"));
    // "Erase" on a mixed band unmarks them.
    form.m_PanelColumn[22] = false;
    {
        PopupWatch watch(Choose(QStringLiteral("mnuPopupErase")));
        p.Band(QPointF(gap(19), top), QPointF(gap(22), bottom));
        QCOMPARE(watch.opened.size(), 1);
    }
    QCOMPARE(Marks(form.m_PanelColumn, 24).mid(20), QStringLiteral("0001"));
    // The band's image is gone after the release.
    QVERIFY(form.GridImage().pixelColor(Panel::Pixel(from) + QPoint(0, 3)) != QColor(Qt::white));
}

void tst_editorcustomgrid::bandEdgeAndEmpty_data()
{
    QTest::addColumn<double>("topOffset");
    QTest::addColumn<QString>("columns");
    // The handles' line as the band's top edge: on the edge is outside.
    QTest::newRow("edge") << 0.0 << QStringLiteral("11111111111111111");
    QTest::newRow("a twip inside") << -1.0 << QStringLiteral("11110000000001111");
    // Below the handles and above the grid: no handle.
    QTest::newRow("empty") << 100.0 << QStringLiteral("11111111111111111");
}

void tst_editorcustomgrid::bandEdgeAndEmpty()
{
    QFETCH(double, topOffset);
    QFETCH(QString, columns);
    Panel p;
    frmImage& form = p.form;
    const double y = form.m_GridViewTop - 300 + topOffset;
    const float left = float((p.ColumnHandle(3).x() + p.ColumnHandle(4).x()) / 2);
    const float right = float((p.ColumnHandle(12).x() + p.ColumnHandle(13).x()) / 2);
    form.mnuPopupAllSelect_Click();
    PopupWatch watch;
    form.PictureSub_MouseDown(1, 0, left, float(y));
    form.PictureSub_MouseMove(1, 0, right, float(y + 200));
    form.PictureSub_MouseUp(1, 0, right, float(y + 200));
    QVERIFY(watch.opened.isEmpty());
    QCOMPARE(Marks(form.m_PanelColumn, 17), columns);
}

void tst_editorcustomgrid::pressesIgnored()
{
    Panel p;
    frmImage& form = p.form;
    const QString before = Marks(form.m_PanelColumn, 65);
    p.Click(p.ColumnHandle(8), Qt::RightButton);
    QCOMPARE(Marks(form.m_PanelColumn, 65), before);
    QVERIFY(!gBandDragging);
    // A point drag of the main view is in progress: neither a toggle nor a
    // band.
    gPointDragging = true;
    p.Click(p.ColumnHandle(8));
    QCOMPARE(Marks(form.m_PanelColumn, 65), before);
    QTest::mousePress(p.Widget(), Qt::LeftButton, Qt::NoModifier,
                      Panel::Pixel(p.ColumnHandle(8) + QPointF(100, 0)));
    QVERIFY(!gBandDragging);
    QTest::mouseRelease(p.Widget(), Qt::LeftButton);
    gPointDragging = false;
    // A release without a band changes nothing.
    form.PictureSub_MouseUp(1, 0, float(p.ColumnHandle(8).x()), float(p.ColumnHandle(8).y()));
    QCOMPARE(Marks(form.m_PanelColumn, 65), before);
}

void tst_editorcustomgrid::selectAllLeavesEnds()
{
    Panel p;
    frmImage& form = p.form;
    form.m_PanelColumn[0] = false;
    form.m_PanelColumn[64] = true;
    form.m_PanelRow[0] = true;
    form.m_PanelRow[48] = false;
    form.MenuAction(QStringLiteral("mnuPopupAllSelect"))->trigger();
    QCOMPARE(Marks(form.m_PanelColumn, 65), QStringLiteral("0") + QString(64, QLatin1Char('1')));
    QCOMPARE(Marks(form.m_PanelRow, 49), QString(48, QLatin1Char('1')) + QStringLiteral("0"));
    form.MenuAction(QStringLiteral("mnuPopupAllErase"))->trigger();
    QCOMPARE(Marks(form.m_PanelColumn, 65), QString(64, QLatin1Char('0')) + QStringLiteral("1"));
    QCOMPARE(Marks(form.m_PanelRow, 49), QStringLiteral("1") + QString(48, QLatin1Char('0')));
    // Redrawn: the handle of column 8 is black now.
    const QPointF at = p.ColumnHandle(8);
    QCOMPARE(p.At(at.x(), at.y()), kBlack);
    QCOMPARE(form.MenuAction(QStringLiteral("mnuPopupAllSelect"))->text(),
             QStringLiteral("Selection All"));
    QCOMPARE(form.PopupMenu(QStringLiteral("mnuPopupReset"))->actions().size(), 2);
}

void tst_editorcustomgrid::ctrlAppliesPanelSteps()
{
    Panel p;
    frmImage& form = p.form;
    form.m_PanelDensity = 0;
    clsResolution& entry = Qmsglobal::ResolutionList.Resolution(3);
    entry.ThinGridPointX = 4;
    entry.ThinGridPointY = 4;
    const QString marks = Marks(form.m_PanelColumn, 65);
    p.Widget()->setFocus();
    QTest::keyClick(p.Widget(), Qt::Key_A);
    QCOMPARE(entry.ThinGridPointX, 4);
    QTest::keyPress(p.Widget(), Qt::Key_Control);
    QCOMPARE(entry.ThinGridPointX, 16);
    QCOMPARE(entry.ThinGridPointY, 24);
    QTest::keyRelease(p.Widget(), Qt::Key_Control);
    // The marks stay.
    QCOMPARE(Marks(form.m_PanelColumn, 65), marks);
}

// ---- the projector's grid lines ------------------------------------------------

void tst_editorcustomgrid::gridLinesFollowMarks()
{
    shelltest::Bench bench;
    Model().GridIconMode = 2;
    Model().MarkerType = 2;
    winmsg::InProcessBackend backend;
    winmsg::SetBackend(&backend);
    frmImage form;
    QVERIFY(form.Load());
    const winmsg::WindowHandle lumora = backend.AddWindow(QStringLiteral("Lumora"), {}, 4242);
    Qmsglobal::LumoraWindow = lumora;
    EditorWindow* window = form.Window();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Qmsglobal::Settings.MarkerDisplay = 1;
    bench.projector.ClearReceived();
    form.mnuPopupGridEdit_Click();
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), 1);
    // The user template's lines at once.
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int columns = data.GridHorizontal();
    const int width = data.ResolutionHorizontal();
    const int space = Qmsglobal::ResolutionList.Resolution(5).XGridDotSpace;
    QTRY_COMPARE_WITH_TIMEOUT(CountGridFrames(bench.projector.ReceivedFrames(), 0), 1, 10000);
    QCOMPARE(CountGridFrames(bench.projector.ReceivedFrames(), 1), 1);
    QCOMPARE(bench.projector.State().uniformity.gridMasks[0],
             ColumnBits(form.m_PanelColumn, columns, width, space));
    // A click sends both bitmaps of the new marks, without the marker mode
    // again, and reports the state to Lumora.
    bench.projector.ClearReceived();
    backend.posted.clear();
    const QPointF at(form.m_GridColumnX[10], form.m_GridViewTop - 300);
    QTest::mouseClick(window->PictureSub, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(at.x() / 15), qRound(at.y() / 15)));
    QVERIFY(form.m_PanelColumn[10]);
    QCOMPARE(CountGridFrames(bench.projector.ReceivedFrames(), 0), 1);
    QCOMPARE(CountGridFrames(bench.projector.ReceivedFrames(), 1), 1);
    QCOMPARE(CountModeFrames(bench.projector.ReceivedFrames()), 0);
    QCOMPARE(bench.projector.State().uniformity.gridMasks[0],
             ColumnBits(form.m_PanelColumn, columns, width, space));
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(5);
    QCOMPARE(bench.projector.State().uniformity.gridMasks[1],
             ColumnBits(form.m_PanelRow, data.GridVertical(), data.ResolutionVertical(),
                        entry.YGridDotSpace));
    int reports = 0;
    for (const winmsg::Message& posted : backend.posted)
        if (posted.message == Qmsglobal::LinkMessages.CommunicationState && posted.lParam == 0)
            ++reports;
    QCOMPARE(reports, 1);
    // "Erase All" sends the empty column bitmap but the outer columns.
    form.mnuPopupAllErase_Click();
    QCOMPARE(bench.projector.State().uniformity.gridMasks[0],
             ColumnBits(form.m_PanelColumn, columns, width, space));
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
    form.Unload();
}

void tst_editorcustomgrid::noGridLinesWithoutSwitch_data()
{
    QTest::addColumn<int>("markerType");
    QTest::addColumn<bool>("switchOff");
    QTest::newRow("marker type 1") << 1 << false;
    QTest::newRow("marker type 2, switch off") << 2 << true;
}

void tst_editorcustomgrid::noGridLinesWithoutSwitch()
{
    QFETCH(int, markerType);
    QFETCH(bool, switchOff);
    shelltest::Bench bench;
    Model().GridIconMode = 2;
    Model().MarkerType = qint16(markerType);
    frmImage form;
    QVERIFY(form.Load());
    Qmsglobal::Settings.MarkerDisplay = 1;
    form.mnuPopupGridEdit_Click();
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), 0);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), markerType == 2 ? 1 : 0);
    if (switchOff)
        Qmsglobal::Settings.GridLineDisplay = 0;
    QTest::qWait(50);
    const int accepted = bench.projector.AcceptedCount();
    bench.projector.ClearReceived();
    form.PictureSub_MouseDown(1, 0, float(form.m_GridColumnX[10]), float(form.m_GridViewTop - 300));
    form.mnuPopupAllSelect_Click();
    form.Grid_SetDensity(1);
    form.cancelbutton_Click();
    QTest::qWait(50);
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    QCOMPARE(bench.projector.AcceptedCount(), accepted);
    form.Unload();
}

// ---- opening, templates, Save and Cancel -----------------------------------

void tst_editorcustomgrid::saveMakesUserGrid()
{
    Panel p;
    frmImage& form = p.form;
    EditorWindow* window = form.Window();
    QVERIFY(!window->PictureSub->isHidden());
    QVERIFY(window->picSub->isHidden());
    QVERIFY(!window->picSub->isEnabled());
    // The main bar is disabled while the panel is open.
    QCOMPARE(form.m_ButtonState[38], 1);
    QCOMPARE(window->picImage[49]->TooltipText(), QStringLiteral("Coarse"));
    // The normal template (17 x 13 on entry 3), one column less.
    form.Grid_SetDensity(1);
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 4));
    p.Click(p.ColumnHandle(12));
    QVERIFY(!form.m_PanelColumn[12]);
    window->PictureSub->okbutton->click();
    QVERIFY(window->PictureSub->isHidden());
    QVERIFY(!window->picSub->isHidden());
    QVERIFY(window->picSub->isEnabled());
    QCOMPARE(Qmsglobal::GridDensity, 3);
    QString expected = Every(65, 4);
    expected[12] = QLatin1Char('0');
    QCOMPARE(Marks(Qmsglobal::VisibleColumn, 65), expected);
    QCOMPARE(Marks(Qmsglobal::UserGridColumn, 65), expected);
    QCOMPARE(Marks(Qmsglobal::VisibleRow, 49), Every(49, 4));
    // The store of entry 3 holds 1 and 0, written by the next settings
    // save.
    QString stored;
    for (int i = 0; i < 65; ++i)
        stored += QString::number(Qmsglobal::GridMaskX[0][size_t(i)]);
    QCOMPARE(stored, expected);
    QCOMPARE(Qmsglobal::GridMaskY[0][4], qint16(1));
    QCOMPARE(Qmsglobal::GridMaskY[0][5], qint16(0));
    QVERIFY(inifile::SaveSettings());
    const QStringList lines = FileLines(platform::ToolsUserFolder() + "/Warpline4.ini");
    QVERIFY(lines.contains(QStringLiteral("Grid_XGA_X=") + expected));
    QVERIFY(lines.contains(QStringLiteral("Grid_XGA_Y=") + Every(49, 4)));
    // A second Save with the panel closed does nothing.
    Qmsglobal::GridDensity = 1;
    form.customGrid_Save();
    QCOMPARE(Qmsglobal::GridDensity, 1);
}

void tst_editorcustomgrid::saveOnParameterEntry()
{
    // Entry 2 (parameter data) has no store.
    editortest::StartOn(2);
    Model().GridIconMode = 2;
    Panel p;
    frmImage& form = p.form;
    form.MenuAction(QStringLiteral("mnuPopupAllSelect"))->trigger();
    form.okbutton_Click();
    QCOMPARE(Qmsglobal::GridDensity, 3);
    QCOMPARE(Marks(Qmsglobal::UserGridColumn, 17), QStringLiteral("0") + QString(15, QLatin1Char('1')) +
                                                     QStringLiteral("0"));
    for (const auto& axis : Qmsglobal::GridMaskX)
        QCOMPARE(axis[0], qint16(-1));
}

void tst_editorcustomgrid::cancelRestoresSteps()
{
    Qmsglobal::GridDensity = 1;
    Panel p;
    frmImage& form = p.form;
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(3);
    const qint32 stepX = entry.ThinGridPointX;
    const qint32 stepY = entry.ThinGridPointY;
    const QString visible = Marks(Qmsglobal::VisibleColumn, 65);
    const QString user = Marks(Qmsglobal::UserGridColumn, 65);
    const auto store = Qmsglobal::GridMaskX[0];
    form.Grid_SetDensity(2);
    QCOMPARE(entry.ThinGridPointX, 2);
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 2));
    form.Window()->PictureSub->cancelbutton->click();
    QCOMPARE(entry.ThinGridPointX, stepX);
    QCOMPARE(entry.ThinGridPointY, stepY);
    QCOMPARE(Qmsglobal::GridDensity, 1);
    QCOMPARE(Marks(Qmsglobal::VisibleColumn, 65), visible);
    QCOMPARE(Marks(Qmsglobal::UserGridColumn, 65), user);
    QVERIFY(Qmsglobal::GridMaskX[0] == store);
    QVERIFY(form.Window()->PictureSub->isHidden());
    QVERIFY(!form.Window()->picSub->isHidden());
    QVERIFY(form.Window()->picSub->isEnabled());
}

void tst_editorcustomgrid::userTemplateDropsEdits()
{
    // A stored user grid of columns 0, 5, 10, ... and rows by four.
    QString columns = Every(65, 5);
    for (int i = 0; i < 65; ++i) {
        Qmsglobal::GridMaskX[0][size_t(i)] = columns[i] == QLatin1Char('1') ? 1 : 0;
        Qmsglobal::UserGridColumn[size_t(i)] = columns[i] == QLatin1Char('1');
    }
    Panel p;
    frmImage& form = p.form;
    QCOMPARE(Marks(form.m_PanelColumn, 65), columns);
    p.Click(p.ColumnHandle(5));
    p.Click(p.ColumnHandle(6));
    form.Grid_SetDensity(0);
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 16));
    form.Grid_SetDensity(3);
    QCOMPARE(Marks(form.m_PanelColumn, 65), columns);
    // A density outside 0 to 3 keeps the template.
    form.Grid_SetDensity(7);
    QCOMPARE(form.m_PanelDensity, 3);
}

void tst_editorcustomgrid::templatesDisabledWithoutIconMode()
{
    Model().GridIconMode = 0;
    Panel p;
    frmImage& form = p.form;
    for (int i = 49; i <= 51; ++i) {
        QCOMPARE(form.m_ButtonState[size_t(i)], 1);
        QVERIFY(!form.Window()->picImage[size_t(i)]->isEnabled());
    }
    QCOMPARE(form.m_PanelDensity, 3);
    QCOMPARE(Marks(form.m_PanelColumn, 65), Every(65, 4));
    QVERIFY(form.Window()->picImage[54]->isEnabled());
    QVERIFY(form.Window()->picImage[52]->isHidden());
}

void tst_editorcustomgrid::switchWhileOpenSaves()
{
    shelltest::Bench bench;
    Model().GridIconMode = 2;
    pjsim::Projector second;
    QVERIFY(second.Listen(QHostAddress(QStringLiteral("127.0.0.3")), bench.projector.Port()));
    second.State() = bench.projector.State();
    frmImage form;
    QVERIFY(form.Load());
    const int id = Qmsglobal::ResolutionList.CurrentID();
    QVERIFY(id >= 3);
    form.mnuPopupGridEdit_Click();
    form.Grid_SetDensity(1);
    form.PictureSub_MouseDown(1, 0, float(form.m_GridColumnX[10]), float(form.m_GridViewTop - 300));
    const QString edited = Marks(form.m_PanelColumn, Qmsglobal::CorrectionData->GridHorizontal());
    Qmsglobal::ReceivedIpAddress = QStringLiteral("127.0.0.3");
    form.tmrReceiveExecute();
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.3"));
    QVERIFY(form.Window()->PictureSub->isHidden());
    QVERIFY(!form.Window()->picSub->isHidden());
    QString stored;
    for (int i = 0; i < edited.size(); ++i)
        stored += QString::number(Qmsglobal::GridMaskX[size_t(id - 3)][size_t(i)]);
    QCOMPARE(stored, edited);
    form.Unload();
}

void tst_editorcustomgrid::buttonsAndPopupsReachThePanel()
{
    shelltest::Bench bench;
    Model().GridIconMode = 2;
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto press = [window](int i, Qt::MouseButton button) {
        QTest::mouseClick(window->picImage[size_t(i)], button, Qt::NoModifier, QPoint(5, 5));
    };
    // The user density's popup: "Edit..." opens the panel over the view.
    {
        PopupWatch watch(Choose(QStringLiteral("mnuPopupGridEdit")));
        press(41, Qt::RightButton);
        QCOMPARE(watch.opened, QStringList{QStringLiteral("mnuPopupGridChange")});
    }
    QVERIFY(!window->PictureSub->isHidden());
    QVERIFY(window->picSub->isHidden());
    // The templates: normal, then fine.
    press(50, Qt::LeftButton);
    QCOMPARE(form.m_PanelDensity, 1);
    press(51, Qt::LeftButton);
    QCOMPARE(form.m_PanelDensity, 2);
    // The corner icon's popup: "Erase All".
    {
        PopupWatch watch(Choose(QStringLiteral("mnuPopupAllErase")));
        press(53, Qt::LeftButton);
        QCOMPARE(watch.opened, QStringList{QStringLiteral("mnuPopupReset")});
    }
    const int columns = Qmsglobal::CorrectionData->GridHorizontal();
    QCOMPARE(Marks(form.m_PanelColumn, columns).mid(1, columns - 2),
             QString(columns - 2, QLatin1Char('0')));
    // Cancel closes it and leaves the user grid.
    const QString user = Marks(Qmsglobal::UserGridColumn, columns);
    press(55, Qt::LeftButton);
    QVERIFY(window->PictureSub->isHidden());
    QCOMPARE(Marks(Qmsglobal::UserGridColumn, columns), user);
    // Open again, the normal template, Save: the view shows the user
    // density.
    {
        PopupWatch watch(Choose(QStringLiteral("mnuPopupGridEdit")));
        press(41, Qt::RightButton);
    }
    press(50, Qt::LeftButton);
    const QString normal = Marks(form.m_PanelColumn, columns);
    press(54, Qt::LeftButton);
    QVERIFY(window->PictureSub->isHidden());
    QCOMPARE(Qmsglobal::GridDensity, 3);
    QCOMPARE(Marks(Qmsglobal::VisibleColumn, columns), normal);
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
    form.Unload();
}

QTEST_MAIN(tst_editorcustomgrid)
#include "tst_editorcustomgrid.moc"
