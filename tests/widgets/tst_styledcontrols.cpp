/*
 * Sends made-up mouse, key, focus, hover and drag events to the styled controls, then checks the
 * resulting style sheet text, signals and event acceptance. Each test builds its own parent
 * window, which owns the controls, and calls ShowActive before sending events, since keyboard
 * focus needs an active window. Sheets that differ only in a colour number show which state won.
 * The pointer types are registered in initTestCase before any signal spy is made.
 */
#include <QtTest>

#include <QDragEnterEvent>
#include <QMimeData>

#include "WidgetTestSupport.h"

#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DroppableLabel.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"
#include "widgets/QLineEditEx.h"
#include "widgets/QTreeWidgetEx.h"

// The controls' signals carry event pointers; QSignalSpy needs their types.
Q_DECLARE_METATYPE(QMouseEvent*)
Q_DECLARE_METATYPE(QKeyEvent*)
Q_DECLARE_METATYPE(QFocusEvent*)
Q_DECLARE_METATYPE(QDragEnterEvent*)
Q_DECLARE_METATYPE(QDropEvent*)

namespace {

// Expected sheet of a button that was given none. It is compared as plain text, so even the double
// space after the white colour matters.
const QString kDefaultButton = QStringLiteral(
    "background-color:#262626; color:white;  border-radius:0px;border-color:black; "
    "border-style:solid; border-width:0.75px;");
// The same for the combo box, whose text carries a QComboBox selector, unlike the bare
// declarations of the button.
const QString kDefaultCombo = QStringLiteral(
    "QComboBox{background:#404040;padding-left:0.5em; color:white;border-color:#a0a0a0; "
    "border-style:solid; border-width:1px;}");

// A parent that records the key presses and mouse presses passed up to it.
class Recorder : public QWidget
{
public:
    // Filled only by keys the focused child left unhandled, as Qt then offers the event to the
    // parent. An empty list therefore means the child consumed the key.
    QList<int> keys;
    int mousePresses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
    void mousePressEvent(QMouseEvent*) override { ++mousePresses; }
};

// Large enough to hold the second controls, which are moved to offsets such as (100, 0) and (0,
// 50).
const QSize kWindowSize(300, 200);

// Sends the event directly, so the handler has finished on return and the real mouse pointer need
// not move.
void Enter(QWidget* w)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(w, &event);
}

// Ends the hover begun by Enter; without it the control goes on counting as hovered.
void Leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order declared, apart from the
// _data slot, which feeds the test of the same name.
class TestStyledControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonDefaultsAndAdditions_data();
    void buttonDefaultsAndAdditions();
    void buttonStatePriority();
    void buttonFocusLossClearsPressed();
    void buttonFollowsItsEffectiveEnabledState();
    void buttonOtherMouseButtonsAndArrows();
    void lineEditEmptyFocusedSheet();
    void comboBoxDefaultsAndStates();
    void checkBoxArrowSwitch();
    void treeConsumesReturnAndRefusesForeignDrags();
    void clickableLabel();
    void droppableLabelWithoutReceiver();
};

void TestStyledControls::initTestCase()
{
    // A spy stores signal arguments as variants by their registered type, so this has to run
    // before the first spy is constructed.
    qRegisterMetaType<QEvent*>();
    qRegisterMetaType<QMouseEvent*>();
    qRegisterMetaType<QKeyEvent*>();
    qRegisterMetaType<QFocusEvent*>();
    qRegisterMetaType<QDragEnterEvent*>();
    qRegisterMetaType<QDropEvent*>();
}

void TestStyledControls::buttonDefaultsAndAdditions_data()
{
    // When set is true, the normal column is both the sheet handed to the button and the look
    // expected after showing; the other columns are expectations only.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("hover");
    QTest::addColumn<QString>("disabled");

    QTest::newRow("built-in") << false << kDefaultButton
                              << kDefaultButton + "margin-left:2px; margin-top:2px;"
                              << kDefaultButton + "border-color:#0080ff;"
                              << kDefaultButton + "color:#404040;";
    // Empty sheets that were set explicitly do not bring the built-in look back: the normal look
    // is empty and each other state shows just its addition.
    QTest::newRow("all empty") << true << "" << "margin-left:2px; margin-top:2px;"
                               << "border-color:#0080ff;" << "color:#404040;";
    // An empty state sheet means the normal sheet plus a fixed addition: "color:red;" when
    // disabled becomes "color:red;color:#404040;", where the later colour wins.
    QTest::newRow("normal only") << true << "color:red;"
                                 << "color:red;margin-left:2px; margin-top:2px;"
                                 << "color:red;border-color:#0080ff;" << "color:red;color:#404040;";
}

void TestStyledControls::buttonDefaultsAndAdditions()
{
    QFETCH(bool, set);
    QFETCH(QString, normal);
    QFETCH(QString, pressed);
    QFETCH(QString, hover);
    QFETCH(QString, disabled);

    QWidget window;
    auto* button = new CustomStylePushButton(QStringLiteral("OK"), &window);
    button->setFocusPolicy(Qt::NoFocus);  // keeps the focused look out of the way
    // Nothing is applied before the first show or state change.
    QVERIFY(button->styleSheet().isEmpty());
    if (set)
        button->SetStyleSheets(normal, QString(), QString(), QString(), QString());
    // Showing the window is what first applies the sheet, so the normal look can be compared only
    // from here on.
    ShowActive(window, kWindowSize);
    QCOMPARE(button->styleSheet(), normal);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->styleSheet(), pressed);
    // Released before the hover check, because a pressed look would hide the hovered one.
    QTest::mouseRelease(button, Qt::LeftButton);
    Enter(button);
    QCOMPARE(button->styleSheet(), hover);
    Leave(button);
    button->setEnabled(false);
    QCOMPARE(button->styleSheet(), disabled);
}

void TestStyledControls::buttonStatePriority()
{
    QWidget window;
    auto* button = new CustomStylePushButton(&window);
    // The arguments are the normal, pressed, focused, hovered and disabled sheets, numbered 1 to 5
    // in that order.
    button->SetStyleSheets(QStringLiteral("color:#000001;"), QStringLiteral("color:#000002;"),
                           QStringLiteral("color:#000003;"), QStringLiteral("color:#000004;"),
                           QStringLiteral("color:#000005;"));
    ShowActive(window, kWindowSize);
    QSignalSpy entered(button, &CustomStylePushButton::mouseHoverEnter);

    button->setFocus();
    // Focus may arrive only after the window system has activated the window, so this retries
    // instead of checking once.
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000003;"));
    // Hover outranks focus.
    Enter(button);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000004;"));
    // Pressed outranks hover; disabled outranks everything.
    QTest::keyPress(button, Qt::Key_Space);
    // Only the press was sent, so the key counts as held while the button is also focused and
    // hovered; sheet 2 wins over 3 and 4.
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000002;"));
    button->setEnabled(false);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000005;"));
    // Disabling took the focus away, which let go of the key: hovered again.
    button->setEnabled(true);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000004;"));
}

void TestStyledControls::buttonFocusLossClearsPressed()
{
    QWidget window;
    auto* button = new CustomStylePushButton(&window);
    auto* other = new CustomStylePushButton(&window);
    other->move(0, 50);
    button->SetStyleSheets(QStringLiteral("color:#000001;"), QStringLiteral("color:#000002;"),
                           QStringLiteral("color:#000003;"), QStringLiteral("color:#000004;"),
                           QStringLiteral("color:#000005;"));
    ShowActive(window, kWindowSize);
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());

    // The key and the mouse button are both held and never released, so the loss of focus alone
    // has to clear both.
    QTest::keyPress(button, Qt::Key_Space);
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000002;"));
    // The hover has no visible effect while pressed; it shows up once the focus has gone.
    Enter(button);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // Sheet 4 shows that neither press survived, as either one would still give sheet 2. After the
    // Leave below, sheet 1 shows that the focus is forgotten too.
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000004;"));
    Leave(button);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000001;"));
}

// The sheet follows the enabled state however it changes: a disabled
// ancestor, QWidget::setEnabled through a base pointer; a press cut short by
// the disabling is forgotten.
void TestStyledControls::buttonFollowsItsEffectiveEnabledState()
{
    QWidget window;
    // The button sits inside box, so disabling box disables the button without any call on the
    // button itself.
    auto* box = new QWidget(&window);
    auto* button = new CustomStylePushButton(box);
    button->setFocusPolicy(Qt::NoFocus);
    button->SetStyleSheets(QStringLiteral("color:#000001;"), QStringLiteral("color:#000002;"),
                           QStringLiteral("color:#000003;"), QStringLiteral("color:#000004;"),
                           QStringLiteral("color:#000005;"));
    ShowActive(window, kWindowSize);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000001;"));

    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000002;"));
    box->setEnabled(false);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000005;"));
    box->setEnabled(true);
    // The mouse was never released, so sheet 1 instead of 2 shows that disabling dropped the
    // press.
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000001;"));

    // QWidget::setEnabled is not virtual, so a call through this pointer runs the base version
    // whatever the button class declares.
    QWidget* plain = button;
    plain->setEnabled(false);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000005;"));
    // Enabling the ancestor does not enable a button disabled by itself.
    box->setEnabled(false);
    // The button was disabled on its own behalf, and Qt remembers that apart from the ancestor's
    // state, so sheet 5 stays until the button itself is enabled.
    box->setEnabled(true);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000005;"));
    plain->setEnabled(true);
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000001;"));
}

void TestStyledControls::buttonOtherMouseButtonsAndArrows()
{
    QWidget window;
    auto* button = new CustomStylePushButton(&window);
    auto* neighbour = new CustomStylePushButton(&window);
    // Placed to the right so that Key_Right has somewhere to take the focus; without a neighbour
    // the last check would prove nothing.
    neighbour->move(100, 0);
    button->SetStyleSheets(QStringLiteral("color:#000001;"), QStringLiteral("color:#000002;"),
                           QString(), QString(), QString());
    ShowActive(window, kWindowSize);
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QSignalSpy pressed(button, &CustomStylePushButton::mousePressed);
    QSignalSpy keys(button, &CustomStylePushButton::keyPressed);

    // A right press shows no pressed look but is still reported.
    QTest::mousePress(button, Qt::RightButton);
    QCOMPARE(pressed.count(), 1);
    // The button has the focus and its focused sheet is empty, so the look is sheet 1 plus the
    // blue border. Sheet 2 would mean that the right button counted as a press.
    QCOMPARE(button->styleSheet(), QStringLiteral("color:#000001;border-color:#0080ff;"));
    QTest::mouseRelease(button, Qt::RightButton);

    // An arrow key is reported and kept: the focus does not move on.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Sent by hand rather than with keyClick, so that the event's accepted flag can be read
    // afterwards.
    QApplication::sendEvent(button, &right);
    QVERIFY(right.isAccepted());
    QCOMPARE(keys.count(), 1);
    QVERIFY(button->hasFocus());
}

void TestStyledControls::lineEditEmptyFocusedSheet()
{
    QWidget window;
    auto* edit = new QLineEditEx(&window);
    auto* other = new QLineEditEx(&window);
    other->move(0, 40);
    // The second argument is the sheet for the focused state. Left empty, it is used as it is,
    // with nothing added and no fallback to the normal sheet.
    edit->SetStyleSheets(QStringLiteral("color:#000001;"), QString());
    ShowActive(window, kWindowSize);
    // Showing the window may already have focused the first edit, so the focus is moved away to
    // start from the normal look.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(edit->styleSheet(), QStringLiteral("color:#000001;"));

    // Created after the focus has settled, so the count covers only the one loss provoked below.
    QSignalSpy focusOut(edit, &QLineEditEx::focusOut);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(edit->styleSheet().isEmpty());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(focusOut.count(), 1);
    QCOMPARE(edit->styleSheet(), QStringLiteral("color:#000001;"));
}

void TestStyledControls::comboBoxDefaultsAndStates()
{
    QWidget window;
    auto* combo = new QComboBoxEx(&window);
    ShowActive(window, kWindowSize);
    // No sheet was set, so showing the box is enough to apply the built-in one.
    QCOMPARE(combo->styleSheet(), kDefaultCombo);

    // The order here is normal, hovered, disabled.
    combo->SetStyleSheets(QStringLiteral("QComboBox{color:#000001;}"),
                          QStringLiteral("QComboBox{color:#000002;}"),
                          QStringLiteral("QComboBox{color:#000003;}"));
    Enter(combo);
    QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox{color:#000002;}"));
    // A disabled box under the mouse shows the disabled look.
    combo->setEnabled(false);
    QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox{color:#000003;}"));
    // No new Enter is sent: the hover was remembered while disabled, so sheet 2 comes back, not
    // sheet 1.
    combo->setEnabled(true);
    QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox{color:#000002;}"));

    // Empty texts bring the built-in look back and forget the hover.
    combo->SetStyleSheets(QString(), QString(), QString());
    QCOMPARE(combo->styleSheet(), kDefaultCombo);
    combo->SetStyleSheets(QStringLiteral("QComboBox{color:#000001;}"),
                          QStringLiteral("QComboBox{color:#000002;}"), QString());
    // No Leave was sent since the last Enter, yet sheet 1 appears and not sheet 2, because the
    // reset above cleared the remembered hover.
    QCOMPARE(combo->styleSheet(), QStringLiteral("QComboBox{color:#000001;}"));
}

void TestStyledControls::checkBoxArrowSwitch()
{
    Recorder parent;
    auto* box = new QCheckBoxEx(&parent);
    ShowActive(parent, kWindowSize);
    QSignalSpy keys(box, &QCheckBoxEx::keyPressed);
    QSignalSpy clicked(box, &QCheckBox::clicked);

    // With the switch on, Right checks the box and Left unchecks it; pressing the same arrow again
    // changes nothing.
    box->SetArrowKeySwitch(true);
    QTest::keyClick(box, Qt::Key_Right);
    QVERIFY(box->isChecked());
    QTest::keyClick(box, Qt::Key_Right);
    QVERIFY(box->isChecked());
    // Two Right presses give one click, since the second found the box already checked. Neither is
    // reported through keyPressed, but both travel on to the parent.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(keys.count(), 0);
    QCOMPARE(parent.keys, (QList<int>{Qt::Key_Right, Qt::Key_Right}));

    QTest::keyClick(box, Qt::Key_Left);
    QVERIFY(!box->isChecked());
    QTest::keyClick(box, Qt::Key_Left);
    QVERIFY(!box->isChecked());
    // Two Right and two Left presses, all passed up, including those that changed nothing.
    QCOMPARE(parent.keys.size(), 4);

    // A partly checked box is changed by neither arrow.
    box->setTristate(true);
    // Needs the tristate mode set first, and must hold for both arrows, as either could otherwise
    // settle the box on one side.
    box->setCheckState(Qt::PartiallyChecked);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Left);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);

    // With the switch off the arrows take the toolkit's path and are reported.
    box->SetArrowKeySwitch(false);
    box->setCheckState(Qt::Unchecked);
    QTest::keyClick(box, Qt::Key_Right);
    QVERIFY(!box->isChecked());
    // The spy has counted since the start of the test, so exactly one shows that none of the
    // earlier arrows was reported.
    QCOMPARE(keys.count(), 1);
}

void TestStyledControls::treeConsumesReturnAndRefusesForeignDrags()
{
    Recorder parent;
    auto* tree = new QTreeWidgetEx(&parent);
    // The new item belongs to the tree, which deletes it.
    new QTreeWidgetItem(tree, QStringList{QStringLiteral("Group")});
    tree->setAcceptDrops(true);
    ShowActive(parent, kWindowSize);
    QSignalSpy entered(tree, &QTreeWidgetEx::dragEntered);

    QTest::keyClick(tree, Qt::Key_Return);
    // An unhandled Return would have reached the recording parent, so the empty list proves that
    // the tree kept it.
    QVERIFY(parent.keys.isEmpty());

    // A drag that did not start in the tree is refused without a signal.
    QMimeData data;
    data.setText(QStringLiteral("from elsewhere"));
    QDragEnterEvent drag(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The viewport is the target because a scroll area receives drags there and passes them on to
    // the view.
    QApplication::sendEvent(tree->viewport(), &drag);
    QVERIFY(!drag.isAccepted());
    QCOMPARE(entered.count(), 0);
}

void TestStyledControls::clickableLabel()
{
    Recorder parent;
    auto* first = new ClickableLabel(&parent);
    auto* second = new ClickableLabel(&parent);
    second->move(0, 40);
    ShowActive(parent, kWindowSize);

    QList<ClickableLabel*> senders;
    // A failed QCOMPARE inside the lambda leaves only the lambda, but it still marks the test as
    // failed and the sender is not recorded.
    auto record = [&](ClickableLabel* sender, QMouseEvent* event) {
        QCOMPARE(event->button(), Qt::LeftButton);
        senders << sender;
    };
    connect(first, &ClickableLabel::clicked, this, record);
    connect(second, &ClickableLabel::clicked, this, record);

    // Pressed in the reverse of creation order, so the list shows that each label names itself as
    // the sender.
    QTest::mousePress(second, Qt::LeftButton);
    QTest::mousePress(first, Qt::LeftButton);
    QCOMPARE(senders, (QList<ClickableLabel*>{second, first}));
    // No other button is reported, and no press reaches the parent.
    QTest::mousePress(first, Qt::RightButton);
    QCOMPARE(senders.size(), 2);
    // Covers all three presses, the unreported right one included: the labels consume them instead
    // of letting them rise to the parent.
    QCOMPARE(parent.mousePresses, 0);
}

void TestStyledControls::droppableLabelWithoutReceiver()
{
    QWidget window;
    auto* label = new DroppableLabel(&window);
    label->setAcceptDrops(true);
    ShowActive(window, kWindowSize);
    QSignalSpy dropped(label, &DroppableLabel::dropped);

    QMimeData data;
    data.setText(QStringLiteral("projector"));
    QDragEnterEvent drag(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drag);
    // A drag event starts out refused, and the label does not accept it on its own; the spy on
    // dropped does not accept anything either.
    QVERIFY(!drag.isAccepted());

    // A receiver that accepts takes the drag.
    connect(label, &DroppableLabel::dragEntered, this,
            [](QDragEnterEvent* event) { event->acceptProposedAction(); });
    // A fresh event, so that the outcome owes nothing to the first one. The slot runs directly
    // inside sendEvent, which is why the flag is already set when it returns. Both events only
    // point to data, which has to outlive them.
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &accepted);
    QVERIFY(accepted.isAccepted());
    // Accepting a drag that enters is not yet a drop, so no drop may have been signalled.
    QCOMPARE(dropped.count(), 0);
}

QTEST_MAIN(TestStyledControls)
#include "tst_styledcontrols.moc"
