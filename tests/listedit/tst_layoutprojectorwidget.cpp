/*
 * Tests a single projector tile: the sheet it picks from its pressed, focus, hover and selected
 * flags, the shortening of its name, its fonts and the places of its labels. A group box holds the
 * two labels and a button lies over everything, so the tests send mouse input to the button and
 * focus events to the tile. Flags and look are separate: SetSelected and ClearPressed change only
 * the flag, and the sheet follows at RefreshStyle or at the next event that restyles.
 */
#include <QtTest>

#include <QGroupBox>
#include <QLabel>

#include "listedit/LayoutProjectorWidget.h"
#include "widgets/CustomStylePushButton.h"

namespace {

// Ten sheets that tell each other apart; the text names the sheet.
const QStringList kSheets = {
    QStringLiteral("QGroupBox{background-color:#000001;}"), // normal
    QStringLiteral("QGroupBox{background-color:#000002;}"), // selected
    QStringLiteral("QGroupBox{background-color:#000003;}"), // normal hover
    QStringLiteral("QGroupBox{background-color:#000004;}"), // selected hover
    QStringLiteral("QGroupBox{background-color:#000005;}"), // mouse pressed
    QStringLiteral("QGroupBox{background-color:#000006;}"), // focus normal
    QStringLiteral("QGroupBox{background-color:#000007;}"), // focus selected
    QStringLiteral("QGroupBox{background-color:#000008;}"), // focus normal hover
    QStringLiteral("QGroupBox{background-color:#000009;}"), // focus selected hover
    QStringLiteral("QGroupBox{background-color:#00000a;}")}; // focus mouse pressed

// Sheets 0 to 4 belong to the states without focus and 5 to 9 to the same states with focus, so a
// focus sheet's index is its partner's plus 5. The checks rely on this order.
void GiveSheets(LayoutProjectorWidget* tile)
{
    tile->SetBackgroundStyles(kSheets[0], kSheets[1], kSheets[2], kSheets[3], kSheets[4]);
    tile->SetFocusBackgroundStyles(kSheets[5], kSheets[6], kSheets[7], kSheets[8], kSheets[9]);
}

QGroupBox* Box(LayoutProjectorWidget* tile)
{
    return tile->findChild<QGroupBox*>(QStringLiteral("groupBoxBackGround"));
}
// The search has to go through all levels, because the labels are children of the group box and
// not of the tile.
QLabel* Number(LayoutProjectorWidget* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("layoutNum"));
}
QLabel* Name(LayoutProjectorWidget* tile)
{
    return tile->findChild<QLabel*>(QStringLiteral("projectorName"));
}
CustomStylePushButton* Button(LayoutProjectorWidget* tile)
{
    return tile->findChild<CustomStylePushButton*>(QStringLiteral("pushButton"));
}

// Sends an event without moving the real keyboard focus. Focus events have to be true QFocusEvent
// objects, since Qt casts them to that type on delivery; a plain QEvent does for Enter.
void Send(QWidget* widget, QEvent::Type type)
{
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        QFocusEvent event(type, Qt::OtherFocusReason);
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(type);
        QApplication::sendEvent(widget, &event);
    }
}

int TextWidth(const QLabel* label, const QString& text)
{
    return QFontMetrics(label->font()).boundingRect(text).width();
}

} // namespace

class TestLayoutProjectorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void partsAndButtonOnTop();
    void styleChoice_data();
    void styleChoice();
    void selectAndClearPressedWaitForRefresh();
    void names_data();
    void names();
    void languageFont_data();
    void languageFont();
    void canvasKinds_data();
    void canvasKinds();
    void previewKind();
    void previewNumberMeasuredWhenSet();
    void signalsCarryTheTile();
};

// QSignalSpy keeps signal arguments as QVariants, so the event pointer types must be registered
// before a spy is set up.
void TestLayoutProjectorWidget::initTestCase()
{
    qRegisterMetaType<QMouseEvent*>("QMouseEvent*");
    qRegisterMetaType<QFocusEvent*>("QFocusEvent*");
}

void TestLayoutProjectorWidget::partsAndButtonOnTop()
{
    QWidget window;
    auto* tile = new LayoutProjectorWidget(&window);
    QCOMPARE(tile->objectName(), QStringLiteral("LayoutProjectorWidget"));
    QCOMPARE(tile->size(), QSize(100, 65));
    QVERIFY(tile->acceptDrops());
    QCOMPARE(Number(tile)->parentWidget(), Box(tile));
    QCOMPARE(Name(tile)->parentWidget(), Box(tile));
    QCOMPARE(Button(tile)->focusPolicy(), Qt::NoFocus);
    // Every point of the tile belongs to the button.
    QCOMPARE(tile->childAt(QPoint(60, 30)), Button(tile));
    // In the form, (60, 30) lies within the number label and (30, 55) within the name label.
    // childAt returns the topmost widget, so the button covers both.
    QCOMPARE(tile->childAt(QPoint(30, 55)), Button(tile));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Button(tile)->styleSheet(),
             QStringLiteral("QPushButton{border-style:none;background-color:transparent;}"));
    QVERIFY(tile->hasMouseTracking());
}

// sheet is the index into kSheets. Pressed wins over hover and selected, so only focus tells 4
// from 9. Otherwise the index is 5 for focus plus 2 for hover plus 1 for selected.
void TestLayoutProjectorWidget::styleChoice_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("sheet");

    QTest::newRow("pressed, hovered and selected") << true << false << true << true << 4;
    QTest::newRow("pressed alone") << true << false << false << false << 4;
    QTest::newRow("pressed with focus") << true << true << true << true << 9;
    QTest::newRow("pressed with focus alone") << true << true << false << false << 9;
    QTest::newRow("normal") << false << false << false << false << 0;
    QTest::newRow("selected") << false << false << false << true << 1;
    QTest::newRow("hover") << false << false << true << false << 2;
    QTest::newRow("selected hover") << false << false << true << true << 3;
    QTest::newRow("focus") << false << true << false << false << 5;
    QTest::newRow("focus selected") << false << true << false << true << 6;
    QTest::newRow("focus hover") << false << true << true << false << 7;
    QTest::newRow("focus selected hover") << false << true << true << true << 8;
}

void TestLayoutProjectorWidget::styleChoice()
{
    QFETCH(bool, pressed);
    QFETCH(bool, focus);
    QFETCH(bool, hover);
    QFETCH(bool, selected);
    QFETCH(int, sheet);

    QWidget window;
    auto* tile = new LayoutProjectorWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GiveSheets(tile);
    QCOMPARE(Box(tile)->styleSheet(), kSheets[0]);

    // SetSelected stores the flag only; without RefreshStyle a row that sends no event would stay
    // at sheet 0.
    tile->SetSelected(selected);
    tile->RefreshStyle();
    if (hover)
        Send(Button(tile), QEvent::Enter);
    if (focus)
        Send(tile, QEvent::FocusIn);
    if (pressed)
        QTest::mousePress(Button(tile), Qt::LeftButton);
    QCOMPARE(tile->IsPressed(), pressed);
    QCOMPARE(tile->IsFocused(), focus);
    QCOMPARE(tile->IsHovered(), hover);
    QCOMPARE(Box(tile)->styleSheet(), kSheets[sheet]);

    if (pressed) {
        // The release drops the pressed look at once.
        QTest::mouseRelease(Button(tile), Qt::LeftButton);
        // The first row is left with hover and selected, 0 + 2 + 1 = 3; with focus as well it is 5
        // + 2 + 1 = 8.
        const int unpressed = (focus ? 5 : 0) + (hover ? 2 : 0) + (selected ? 1 : 0);
        QCOMPARE(Box(tile)->styleSheet(), kSheets[unpressed]);
    }
}

// A caller of SetSelected or ClearPressed has to restyle afterwards, or the tile goes on showing
// the old state.
void TestLayoutProjectorWidget::selectAndClearPressedWaitForRefresh()
{
    QWidget window;
    auto* tile = new LayoutProjectorWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GiveSheets(tile);

    tile->SetSelected(true);
    QCOMPARE(Box(tile)->styleSheet(), kSheets[0]);
    tile->RefreshStyle();
    QCOMPARE(Box(tile)->styleSheet(), kSheets[1]);

    QTest::mousePress(Button(tile), Qt::LeftButton);
    QCOMPARE(Box(tile)->styleSheet(), kSheets[4]);
    tile->ClearPressed();
    QCOMPARE(Box(tile)->styleSheet(), kSheets[4]);
    // The next hover event restyles from the flags.
    Send(Button(tile), QEvent::Enter);
    // Pressed is cleared while hover and selected are set, hence 2 + 1 = 3.
    QCOMPARE(Box(tile)->styleSheet(), kSheets[3]);
}

void TestLayoutProjectorWidget::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    // A null text leaves out the exact comparison, as the place where a long name is cut depends
    // on the installed fonts.
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << QStringLiteral("PJ-1") << 262 << false << QStringLiteral("PJ-1");
    QTest::newRow("empty") << QString() << 262 << false << QString();
    QTest::newRow("wider than the label")
        << QStringLiteral("Projector on the far left of the north wall, upper row") << 100 << true
        << QString();
    // The label is 8 - 6 = 2 px wide. The three dots do not fit either, but they are shown all the
    // same.
    QTest::newRow("no room for any character")
        << QStringLiteral("Projector") << 8 << true << QStringLiteral("...");
}

void TestLayoutProjectorWidget::names()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QFETCH(QString, expected);

    LayoutProjectorWidget tile;
    tile.SetTileGeometry(QRect(0, 0, width, 152), LayoutProjectorWidget::KindPreview);
    QLabel* label = Name(&tile);
    // The preview's name label leaves 3 px free on each side, so 262 gives 256 and 100 gives 94.
    QCOMPARE(label->width(), width - 6);
    tile.SetProjectorName(name);
    const QString shown = label->text();
    if (!expected.isNull()) {
        QCOMPARE(shown, expected);
    }
    if (cut) {
        QVERIFY(shown.endsWith(QStringLiteral("...")));
        QVERIFY(name.startsWith(shown.chopped(3)));
        if (shown != QStringLiteral("...")) {
            QVERIFY(TextWidth(label, shown) <= label->width());
            // One character more would not have fitted.
            const QString longer = name.left(shown.size() - 2) + QStringLiteral("...");
            // The shown text is the kept characters plus three dots, so its size less 2 is one
            // character more: 12 kept make 15, and 15 - 2 = 13.
            QVERIFY(TextWidth(label, longer) > label->width());
        }
    } else {
        QVERIFY(TextWidth(label, shown) <= label->width());
    }
}

void TestLayoutProjectorWidget::languageFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");

    QTest::newRow("English") << 0 << QStringLiteral("Segoe UI");
    QTest::newRow("Japanese") << 1 << QStringLiteral("Meiryo");
    QTest::newRow("Chinese") << 7 << QStringLiteral("Microsoft Yahei");
    QTest::newRow("Spanish") << 5 << QStringLiteral("Segoe UI");
    QTest::newRow("outside the table") << 42 << QStringLiteral("Segoe UI");
}

void TestLayoutProjectorWidget::languageFont()
{
    QFETCH(int, language);
    QFETCH(QString, family);

    LayoutProjectorWidget tile;
    QFont italic = Name(&tile)->font();
    // Slant and size get unusual values to prove that the language changes the family and keeps
    // the rest of each font.
    italic.setItalic(true);
    italic.setPointSizeF(10.5);
    Name(&tile)->setFont(italic);

    tile.SetLanguage(language);
    tile.ApplyLanguageFont();

    const QList<QWidget*> children = tile.findChildren<QWidget*>();
    QCOMPARE(children.size(), 4);
    for (const QWidget* child : children)
        QCOMPARE(child->font().family(), family);
    // The number label stays at its own 20 pt bold, so one common font for all parts would fail
    // here.
    QCOMPARE(Number(&tile)->font().pointSizeF(), 20.0);
    QCOMPARE(Number(&tile)->font().weight(), int(QFont::Bold));
    QVERIFY(!Number(&tile)->font().italic());
    QCOMPARE(Name(&tile)->font().pointSizeF(), 10.5);
    QCOMPARE(Name(&tile)->font().weight(), int(QFont::Normal));
    QVERIFY(Name(&tile)->font().italic());
}

// The label places follow from the kind alone: every row passes the same 100 by 65 rectangle, and
// portrait still gets its narrow name label of 51 px. A kind without a case of its own leaves the
// labels where the form put them.
void TestLayoutProjectorWidget::canvasKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("number");
    QTest::addColumn<QRect>("name");

    QTest::newRow("landscape") << 0 << QRect(40, 5, 30, 30) << QRect(9, 34, 82, 20);
    QTest::newRow("portrait") << 1 << QRect(25, 25, 30, 30) << QRect(9, 54, 51, 20);
    QTest::newRow("other kind keeps the form")
        << 7 << QRect(51, 20, 31, 31) << QRect(20, 49, 86, 20);
}

void TestLayoutProjectorWidget::canvasKinds()
{
    QFETCH(int, kind);
    QFETCH(QRect, number);
    QFETCH(QRect, name);

    QWidget canvas;
    auto* tile = new LayoutProjectorWidget(&canvas);
    tile->SetTileGeometry(QRect(53 * 2, 35 * 3, 100, 65), kind);
    // The rectangle starts at (106, 105). The tile stands 3 px in and is 2 px larger each way,
    // while the box and the button inside keep the given size.
    QCOMPARE(tile->geometry(), QRect(109, 108, 102, 67));
    QCOMPARE(Box(tile)->geometry(), QRect(0, 0, 100, 65));
    QCOMPARE(Button(tile)->geometry(), QRect(0, 0, 100, 65));
    QCOMPARE(Number(tile)->geometry(), number);
    QCOMPARE(Name(tile)->geometry(), name);
}

void TestLayoutProjectorWidget::previewKind()
{
    LayoutProjectorWidget tile;
    tile.SetLayoutNumber(1);
    tile.SetTileGeometry(QRect(0, 0, 262, 152), LayoutProjectorWidget::KindPreview);

    QLabel* number = Number(&tile);
    QLabel* name = Name(&tile);
    QCOMPARE(number->font().pointSizeF(), 11.25);
    QCOMPARE(number->font().weight(), int(QFont::Bold));
    QCOMPARE(name->font().pointSizeF(), 11.25);
    QCOMPARE(name->font().weight(), int(QFont::Normal));

    const QFontMetrics metrics(number->font());
    const int fh = metrics.height();
    const int a = metrics.horizontalAdvance(QStringLiteral("1"));
    QVERIFY(!name->isHidden());
    // The number is centred across and stands on the middle line, 152 / 2 = 76. A text 8 px wide
    // and 18 px high would get x = 127 and y = 58. The name below starts 3 px above that line.
    QCOMPARE(number->geometry(), QRect((262 - a) / 2, 76 - fh, a, fh));
    QCOMPARE(name->geometry(), QRect(3, 73, 256, QFontMetrics(name->font()).height()));

    // Lower than two lines and 4 px: the number alone, centred.
    const int h = 2 * fh + 3;
    tile.SetTileGeometry(QRect(10, 20, 42, h), LayoutProjectorWidget::KindPreview);
    QVERIFY(name->isHidden());
    // With a line height of 18 px, h is 39, one less than the name needs, and the number goes to y
    // = (39 - 18) / 2 = 10.
    QCOMPARE(number->geometry(), QRect((42 - a) / 2, (h - fh) / 2, a, fh));

    // Just tall enough: the name comes back.
    tile.SetTileGeometry(QRect(10, 20, 42, h + 1), LayoutProjectorWidget::KindPreview);
    QVERIFY(!name->isHidden());
    // At 40 px the number stands on the middle line again, at y = 40 / 2 - 18 = 2.
    QCOMPARE(number->geometry(), QRect((42 - a) / 2, (h + 1) / 2 - fh, a, fh));
}

void TestLayoutProjectorWidget::previewNumberMeasuredWhenSet()
{
    // The preview places a tile before it numbers it: the number label
    // must not stay as wide as the empty text was.
    LayoutProjectorWidget tile;
    tile.SetTileGeometry(QRect(0, 0, 262, 152), LayoutProjectorWidget::KindPreview);
    tile.SetLayoutNumber(3);
    const QFontMetrics metrics(Number(&tile)->font());
    const int a = metrics.horizontalAdvance(QStringLiteral("3"));
    QVERIFY(a > 0);
    // SetLayoutNumber has to measure and place the label itself, as no further SetTileGeometry
    // follows.
    QCOMPARE(Number(&tile)->geometry(),
             QRect((262 - a) / 2, 76 - metrics.height(), a, metrics.height()));
}

void TestLayoutProjectorWidget::signalsCarryTheTile()
{
    QWidget window;
    auto* tile = new LayoutProjectorWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy clicked(tile, &LayoutProjectorWidget::clicked);
    QSignalSpy pressed(tile, &LayoutProjectorWidget::mousePressed);
    QSignalSpy released(tile, &LayoutProjectorWidget::mouseReleased);
    QSignalSpy focusIn(tile, &LayoutProjectorWidget::focusIn);
    QSignalSpy focusOut(tile, &LayoutProjectorWidget::focusOut);

    // Without a number the click carries 0.
    QTest::mouseClick(Button(tile), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 0);

    tile->SetLayoutNumber(3);
    QTest::mouseClick(Button(tile), Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 3);
    // Each click is also one press and one release. The press carries the tile and not the button
    // that received it.
    QCOMPARE(pressed.size(), 2);
    QCOMPARE(pressed.at(1).at(0).value<QWidget*>(), tile);
    QCOMPARE(released.size(), 2);

    // A right press counts as a press too.
    QTest::mousePress(Button(tile), Qt::RightButton);
    QVERIFY(tile->IsPressed());
    QCOMPARE(pressed.size(), 3);
    QTest::mouseRelease(Button(tile), Qt::RightButton);
    QVERIFY(!tile->IsPressed());

    // Sent straight to the tile, so the signals do not depend on which window is active.
    Send(tile, QEvent::FocusIn);
    Send(tile, QEvent::FocusOut);
    QCOMPARE(focusIn.size(), 1);
    QCOMPARE(focusIn.at(0).at(0).value<QWidget*>(), tile);
    QCOMPARE(focusOut.size(), 1);
    QCOMPARE(focusOut.at(0).at(0).value<QWidget*>(), tile);
}

// Brings its own main(), so this test has to be built as a program separate from other tests that
// use QTEST_MAIN.
QTEST_MAIN(TestLayoutProjectorWidget)
#include "tst_layoutprojectorwidget.moc"
