/*
 * Exercises the edit area, which puts the canvas together with two orientation buttons and their
 * labels. The area reads the store, the style and the selection through pointers into AreaFixture,
 * so a test changes those, calls UpdateView() and checks the result. A click changes the buttons'
 * look at once and sends a request, but does not touch the stored orientation; the next refresh
 * goes back to what the store says. Signals of the canvas leave the area with the same arguments.
 */
#include <QtTest>

#include <QLabel>
#include <QStandardPaths>

#include "listedit/LayoutEditAreaWidget.h"
#include "listedit/LayoutEditWidget.h"
#include "widgets/DesignStyle.h"

#include "LayoutEditFixture.h"

namespace {

struct AreaFixture : LayoutStoreFixture
{
    explicit AreaFixture(const Cells& cells, int orientation = 0)
        : LayoutStoreFixture(cells, orientation)
    {
        QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
        area.SetData(store.get());
        area.SetDesignStyle(&style);
        area.SetLists(&selection, &layouted);
    }

    CustomStylePushButton* Button(const char* name) const
    {
        // The name must be that of an existing button, as the callers use the result at once.
        return area.findChild<CustomStylePushButton*>(QString::fromLatin1(name));
    }

    // 0 or 1 for the orientation whose look the buttons carry, -1 for
    // neither. A button's sheet is its normal sheet plus what its state
    // adds, so only the start counts.
    int Look() const
    {
        // Both buttons have to agree. Landscape selected and portrait not gives 0, the reverse
        // gives 1, and a half-changed pair, such as both selected, gives -1.
        const QString& selected = style[CDesignStyle::LayoutPushButtonSelectStyle];
        const QString& other = style[CDesignStyle::LayoutPushButtonNoSelectStyle];
        const QString landscape = Button("pushButtonLandscape")->styleSheet();
        const QString portrait = Button("pushButtonPortrait")->styleSheet();
        if (landscape.startsWith(selected) && portrait.startsWith(other))
            return 0;
        if (landscape.startsWith(other) && portrait.startsWith(selected))
            return 1;
        return -1;
    }

    // Declared before the area, so it is destroyed after the area that was given its address.
    CDesignStyle style;
    LayoutEditAreaWidget area;
};

} // namespace

class TestLayoutEditAreaWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void firstShowStyles();
    void portraitOnALandscapeLayout();
    void buttonsWithoutEntry();
    void canvasSignalsPassThrough();
};

void TestLayoutEditAreaWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestLayoutEditAreaWidget::form()
{
    LayoutEditAreaWidget area;
    QCOMPARE(area.objectName(), QStringLiteral("LayoutEditAreaWidget"));
    QCOMPARE(area.size(), QSize(982, 702));
    QCOMPARE(area.findChild<QWidget*>(QStringLiteral("centralWidget"))->geometry(),
             QRect(0, 0, 982, 702));
    auto* canvas = area.findChild<LayoutEditWidget*>(QStringLiteral("widgetLayoutImage"));
    QCOMPARE(canvas, area.Canvas());
    QCOMPARE(canvas->pos(), QPoint(20, 42));

    struct Expected { const char* name; QRect geometry; const char* text; bool bold; };
    const Expected labels[] = {
        {"labelLandscape", QRect(731, 135, 90, 20), "Landscape", false},
        // Wide enough for the title in the fonts that stand in for the
        // Windows ones.
        {"labelOrientation", QRect(730, 18, 150, 21), "Orientation", true},
        {"labelPortrait", QRect(848, 135, 90, 20), "Portrait", false},
        {"labelLayoutImage", QRect(25, 15, 271, 21), "Layout Image", true},
    };
    for (const Expected& expected : labels) {
        auto* label = area.findChild<QLabel*>(QString::fromLatin1(expected.name));
        // A null label has to stop the test before its geometry is read; the message tells which
        // name was not found.
        QVERIFY2(label, expected.name);
        QCOMPARE(label->geometry(), expected.geometry);
        QCOMPARE(label->text(), QString::fromLatin1(expected.text));
        QCOMPARE(label->font().bold(), expected.bold);
        QCOMPARE(label->font().pointSize(), 12);
    }
    auto* landscape = area.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonLandscape"));
    auto* portrait = area.findChild<CustomStylePushButton*>(QStringLiteral("pushButtonPortrait"));
    QCOMPARE(landscape->geometry(), QRect(750, 81, 52, 36));
    QCOMPARE(portrait->geometry(), QRect(875, 63, 36, 52));
    QVERIFY(landscape->text().isEmpty() && portrait->text().isEmpty());

    // Without lists or store a refresh changes nothing and breaks nothing.
    area.UpdateView();
    QCOMPARE(area.GetShownOrientation(), 0);
}

void TestLayoutEditAreaWidget::firstShowStyles()
{
    AreaFixture fixture({QPoint(0, 0)});
    // Set after the area got the store but before its first show, so the font checked below must
    // come from the language read at that show.
    fixture.store->m_LanguageInfo.m_nLanguage = 7;
    // The show event is delivered within show(), so the styles can be checked without waiting for
    // the window.
    fixture.area.show();
    QCOMPARE(fixture.area.findChild<QWidget*>(QStringLiteral("centralWidget"))->styleSheet(),
             fixture.style[CDesignStyle::LayoutEditCentralWidgetStyle]);
    auto* label = fixture.area.findChild<QLabel*>(QStringLiteral("labelOrientation"));
    QCOMPARE(label->styleSheet(), fixture.style[CDesignStyle::CmnLabelStyle]);
    QCOMPARE(label->font().family(), QStringLiteral("Microsoft Yahei"));
    QVERIFY(label->font().bold());
    QCOMPARE(fixture.Look(), 0);
    QVERIFY(fixture.area.hasMouseTracking());
    // The canvas styles itself at its own first show.
    QCOMPARE(fixture.area.Canvas()->Tile(0)->styleSheet(),
             fixture.style[CDesignStyle::LayoutEditProjStyle]);
}

void TestLayoutEditAreaWidget::portraitOnALandscapeLayout()
{
    AreaFixture fixture({QPoint(0, 0), QPoint(4, 2)});
    fixture.area.show();
    fixture.area.UpdateView();
    QCOMPARE(fixture.Look(), 0);

    // The look changes before anyone handles the request.
    QList<int> lookAtRequest;
    // The look is recorded inside the emission, where a handler would run; reading it after the
    // click would not show which came first.
    connect(&fixture.area, &LayoutEditAreaWidget::SetOrientationRequest, this,
            [&fixture, &lookAtRequest](int) { lookAtRequest << fixture.Look(); });
    QSignalSpy spy(&fixture.area, &LayoutEditAreaWidget::SetOrientationRequest);
    QTest::mouseClick(fixture.Button("pushButtonPortrait"), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(lookAtRequest, QList<int>{1});
    QCOMPARE(fixture.Look(), 1);

    // Not carried out: the next refresh shows the stored orientation again.
    fixture.area.UpdateView();
    QCOMPARE(fixture.Look(), 0);
    QCOMPARE(fixture.area.Canvas()->size(), QSize(637, 421));

    // Carried out.
    QTest::mouseClick(fixture.Button("pushButtonPortrait"), Qt::LeftButton);
    // The test plays the handler here and stores the requested orientation, which the next refresh
    // picks up.
    fixture.Layout()->m_Orientation = spy.last().at(0).toInt();
    fixture.area.UpdateView();
    QCOMPARE(fixture.Look(), 1);
    QCOMPARE(fixture.area.GetShownOrientation(), 1);
    QCOMPARE(fixture.area.Canvas()->size(), QSize(421, 637));
    // In portrait a cell is 35 by 53 pixels and a tile sits 3 pixels in, so cell (4, 2) puts it at
    // 143, 109.
    QCOMPARE(fixture.area.Canvas()->Tile(1)->geometry(), QRect(35 * 4 + 3, 53 * 2 + 3, 67, 102));

    // The selected button asks again when clicked again.
    spy.clear();
    QTest::mouseClick(fixture.Button("pushButtonPortrait"), Qt::LeftButton);
    QTest::mouseClick(fixture.Button("pushButtonLandscape"), Qt::LeftButton);
    QCOMPARE(spy.size(), 2);
    // The first click was on the button already selected, the second turned back to landscape, and
    // the look follows the last one without a refresh.
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
    QCOMPARE(fixture.Look(), 0);
}

void TestLayoutEditAreaWidget::buttonsWithoutEntry()
{
    // Stored as portrait, so that the landscape look at the end cannot come from the layout.
    AreaFixture fixture({QPoint(0, 0)}, 1);
    fixture.area.show();
    fixture.area.UpdateView();
    QCOMPARE(fixture.Look(), 1);

    // The area looks at this very list, so clearing it takes away the entry without another
    // SetLists().
    fixture.selection.clear();
    QSignalSpy spy(&fixture.area, &LayoutEditAreaWidget::SetOrientationRequest);
    QTest::mouseClick(fixture.Button("pushButtonLandscape"), Qt::LeftButton);
    QTest::mouseClick(fixture.Button("pushButtonPortrait"), Qt::LeftButton);
    // Without an entry the area still sends the bare orientation; the signal has no layout path to
    // fill in.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);

    fixture.area.UpdateView();
    // With no entry a refresh falls back to landscape, in the buttons and in the canvas size,
    // although the layout is stored as 1.
    QCOMPARE(fixture.Look(), 0);
    QCOMPARE(fixture.area.Canvas()->size(), QSize(637, 421));
}

void TestLayoutEditAreaWidget::canvasSignalsPassThrough()
{
    AreaFixture fixture({QPoint(3, 3), QPoint(7, 9)});
    fixture.selection = {fixture.ProjectorEntry(1)};
    fixture.area.show();
    fixture.area.UpdateView();
    LayoutEditWidget* canvas = fixture.area.Canvas();

    QSignalSpy fromCanvas(canvas, &LayoutEditWidget::MoveLayoutRequest);
    QSignalSpy fromArea(&fixture.area, &LayoutEditAreaWidget::MoveLayoutRequest);
    // Ctrl+Right asks to move tile 1 one column on, from (7, 9) to (8, 9); the key goes to the
    // tile itself, not to the canvas.
    QTest::keyClick(canvas->Tile(1), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(fromCanvas.size(), 1);
    QCOMPARE(fromArea.size(), 1);
    QCOMPARE(fromArea.at(0), fromCanvas.at(0));
    QCOMPARE(fromArea.at(0),
             (QList<QVariant>{QStringLiteral("Hall"), 1, 8, 9}));

    // A slot call passes any four values unchanged.
    fixture.area.OnMoveLayoutRequest(QStringLiteral("A\\B"), 5, 10, 0);
    QCOMPARE(fromArea.last(), (QList<QVariant>{QStringLiteral("A\\B"), 5, 10, 0}));

    QSignalSpy selection(&fixture.area, &LayoutEditAreaWidget::LayoutEditSelectionChanged);
    // Position 4 has no projector in this layout of two; the area passes the number on as it is.
    emit canvas->LayoutEditSelectionChanged(4);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.at(0).at(0).toInt(), 4);
}

QTEST_MAIN(TestLayoutEditAreaWidget)
#include "tst_layouteditareawidget.moc"
