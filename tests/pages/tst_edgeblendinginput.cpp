/*
 * Checks the input panel of one blending side, alone and wired to the drawing widget. The panel
 * keeps on/off, range and position in projector pixels, and a scale turns them into drawing pixels
 * and back. Changes come in from SetValues, from its own controls or from a drag through
 * OnDrawWidgetChanged. They go out as DispValueChangedEvent in drawing pixels for the picture and
 * as ValueChangedEvent in projector pixels once a value is committed. Nothing is emitted until
 * SetSideCode has named a side, and the display signal also needs a usable scale, so tests set the
 * side first and the values next.
 */
#include <QtTest>

#include <cmath>
#include <limits>

#include <QLabel>
#include <QMouseEvent>

#include "pages/EdgeBlendingDrawWidget.h"
#include "pages/EdgeBlendingInputWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QLineEditEx.h"

using namespace EdgeBlending;

namespace {

// Drawing pixels per projector pixel for top and bottom: a drawing 265 high for a panel of 1200
// rows. Left and right use 430.0 / 1920 in the tests below.
const double kScaleV = 265.0 / 1200;

// Finds the panel's child controls by object name, so the strings must match the names in the form
// letter for letter, odd spelling included. A name that is not found gives a null pointer, which
// valid() reports. The pointers belong to the widget and must not be used after it is gone.
struct Parts
{
    explicit Parts(EdgeBlendingInputWidget& w)
        : title(w.findChild<QLabel*>(QStringLiteral("labelTitle"))),
          checkBox(w.findChild<QCheckBoxEx*>(QStringLiteral("checkBox"))),
          range(w.findChild<AdjustmentPlusMinusWidget*>(QStringLiteral("buttonRangeWidget"))),
          position(w.findChild<AdjustmentPlusMinusWidget*>(QStringLiteral("buttonPosionWidget")))
    {
    }
    bool valid() const { return title && checkBox && range && position; }
    // Reads the text the user sees, which can differ from the side's values while placeholders are
    // shown. The search starts at the given control because range and position each contain a line
    // edit of this name.
    static QString Field(AdjustmentPlusMinusWidget* input)
    {
        return input->findChild<QLineEditEx*>(QStringLiteral("lineEditAdjustmentValue"))->text();
    }
    QString RangeText() const { return Field(range); }
    QString PositionText() const { return Field(position); }

    QLabel* title;
    QCheckBoxEx* checkBox;
    AdjustmentPlusMinusWidget* range;
    AdjustmentPlusMinusWidget* position;
};

// Collects the debug lines written while it lives.
class LogCapture
{
public:
    // Replaces the process-wide message handler, so messages written meanwhile are collected and
    // not printed. The list is cleared first because it is static and would still hold the lines
    // of an earlier capture.
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::Handler);
    }
    // Puts back the handler that was active before; without this, later messages would keep
    // disappearing into the list.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList Lines(const QString& start) const
    {
        QStringList found;
        for (const QString& line : s_lines) {
            if (line.startsWith(start))
                found << line;
        }
        return found;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_lines << text;
    }
    // Static because Qt takes a plain function as handler and passes it no object. Captures that
    // overlap would therefore share this list.
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList LogCapture::s_lines;

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Expected arguments of either signal. Both have the same five, but DispValueChangedEvent carries
// range and position in drawing pixels and ValueChangedEvent in projector pixels.
QList<QVariant> Args(int ctl, int kind, bool on, int range, int position)
{
    return {ctl, kind, on, range, position};
}

} // namespace

class TestEdgeBlendingInput : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sideCodeBySetter();
    void titleSetsTextAndStyleOnly();
    void withoutSideCodeNothingIsEmitted();
    void setValuesShowsAndConverts();
    void setValuesRaisesRangeToOne();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for every row the slot adds.
    void updateLimits_data();
    void updateLimits();
    void committedStepsReport();
    void switchReports();
    void inputDisabledShowsPlaceholders();
    void dragClamping_data();
    void dragClamping();
    void positionBeyondLimitLogsOnce();
    void unusableScale_data();
    void unusableScale();
    void dragOnTheDrawing();
};

void TestEdgeBlendingInput::construction()
{
    EdgeBlendingInputWidget w;
    Parts p(w);
    QVERIFY(p.valid());
    QCOMPARE(w.size(), QSize(434, 117));
    QCOMPARE(w.SideCode(), 0);
    // The range has a lower bound of 1 even before any values arrive, while position starts at 0.
    // The scale of 0 counts as unusable and keeps the display signal silent.
    QCOMPARE(w.Range(), 1);
    QCOMPARE(w.RangeMaximum(), 1);
    QCOMPARE(w.Position(), 0);
    QCOMPARE(w.PositionMaximum(), 0);
    QCOMPARE(w.Limit(), 0);
    QCOMPARE(w.Scale(), 0.0);
    QVERIFY(!w.IsSideOn());
    // The title shows the bottom side although the side code is still 0, so the text does not tell
    // whether a side has been set.
    QCOMPARE(p.title->text(), QStringLiteral("Control Bottom"));
    QCOMPARE(w.SideTitle(Top), QStringLiteral("Control Top"));
    QCOMPARE(w.SideTitle(Bottom), QStringLiteral("Control Bottom"));
    QCOMPARE(w.SideTitle(Right), QStringLiteral("Control Right"));
    QCOMPARE(w.SideTitle(Left), QStringLiteral("Control Left"));
    QVERIFY(w.SideTitle(0).isEmpty());
}

void TestEdgeBlendingInput::sideCodeBySetter()
{
    EdgeBlendingInputWidget top;
    top.SetSideCode(Top);
    QCOMPARE(top.SideCode(), int(Top));
    QCOMPARE(Parts(top).title->text(), QStringLiteral("Control Top"));
    QCOMPARE(top.size(), QSize(434, 117)); // top and bottom keep the form

    EdgeBlendingInputWidget left;
    left.SetSideCode(Left);
    Parts p(left);
    QCOMPARE(left.SideCode(), int(Left));
    QCOMPARE(p.title->text(), QStringLiteral("Control Left"));
    // The left and right panels switch to a narrow, tall layout with labels above their inputs, in
    // place of the wide form of 434 x 117.
    QCOMPARE(left.size(), QSize(260, 265));
    // The title has a row of its own: it never wraps and lies clear of
    // the switch row, whatever its language.
    QVERIFY(!p.title->wordWrap());
    const QLabel* off = left.findChild<QLabel*>(QStringLiteral("labelOff"));
    const QLabel* on = left.findChild<QLabel*>(QStringLiteral("labelOn"));
    for (const QWidget* item : {static_cast<const QWidget*>(off), static_cast<const QWidget*>(on),
                                static_cast<const QWidget*>(p.checkBox)})
        QVERIFY(!p.title->geometry().intersects(item->geometry()));
    QVERIFY(off->geometry().right() < p.checkBox->x());
    QVERIFY(p.checkBox->geometry().right() < on->x());
    for (const QString& title : {QStringLiteral("Control Right"), QStringLiteral("Contrôle gauche"),
                                 QStringLiteral("Contrôle droite")}) {
        // Set directly on the label so that longer translations are measured against the width the
        // layout has given it.
        p.title->setText(title);
        QVERIFY2(p.title->fontMetrics().horizontalAdvance(title) <= p.title->width(),
                 qPrintable(title));
    }
    QCOMPARE(left.findChild<QLabel*>(QStringLiteral("labelRange"))->pos(), QPoint(20, 87));
    QCOMPARE(p.range->pos(), QPoint(20, 120));
    QCOMPARE(left.findChild<QLabel*>(QStringLiteral("labelPosition"))->pos(), QPoint(20, 160));
    QCOMPARE(p.position->pos(), QPoint(20, 194));

    EdgeBlendingInputWidget right;
    right.SetSideCode(Right);
    QCOMPARE(right.size(), QSize(260, 265));
    // Codes outside 1 to 4 are refused.
    right.SetSideCode(0);
    right.SetSideCode(5);
    QCOMPARE(right.SideCode(), int(Right));
}

void TestEdgeBlendingInput::titleSetsTextAndStyleOnly()
{
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_BIN_DIR "/DesignStyle.xml")));
    // Makes sure the style text is there; otherwise the comparison below could succeed with two
    // empty strings.
    QVERIFY(!style[CDesignStyle::CmnLabelStyle].isEmpty());

    EdgeBlendingInputWidget w;
    w.SetTitle(w.SideTitle(Top), &style);
    QCOMPARE(w.SideCode(), 0); // the title does not choose the side
    Parts p(w);
    QCOMPARE(p.title->text(), QStringLiteral("Control Top"));
    QCOMPARE(p.title->styleSheet(), style[CDesignStyle::CmnLabelStyle]);
    QCOMPARE(p.checkBox->styleSheet(), style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet]);

    // The arrow keys switch the box from now on.
    w.SetSideCode(Top);
    // The side starts off, so the right arrow key has something to switch on.
    w.SetValues(false, 100, 500, 50, 500, kScaleV);
    w.SetInputEnabled(true);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);
    QTest::keyClick(p.checkBox, Qt::Key_Right);
    QCOMPARE(committed.count(), 1);
    // The signal carries the stored 100 and 50, even though a side that is off may show 1 and 0 in
    // its inputs.
    QCOMPARE(committed.at(0), Args(Top, KindOnOff, true, 100, 50));

    // Without a style only the text changes.
    EdgeBlendingInputWidget plain;
    plain.SetTitle(QStringLiteral("Side"), nullptr);
    QCOMPARE(Parts(plain).title->text(), QStringLiteral("Side"));
    QVERIFY(Parts(plain).title->styleSheet().isEmpty());
}

void TestEdgeBlendingInput::withoutSideCodeNothingIsEmitted()
{
    EdgeBlendingInputWidget w;
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);
    // From here on each way to cause a signal is tried in turn: new values, a new limit, the
    // switch, a confirmed step and a committed drag. With side code 0 all of them must stay
    // silent.
    w.SetValues(true, 100, 500, 50, 500, kScaleV);
    w.SetLimit(1000);
    w.SetInputEnabled(true);
    Parts(w).checkBox->click();
    emit Parts(w).range->ControlConfirmed(120);
    w.OnDrawWidgetChanged(0, KindPosition, 20, true);
    QCOMPARE(display.count(), 0);
    QCOMPARE(committed.count(), 0);
}

void TestEdgeBlendingInput::setValuesShowsAndConverts()
{
    EdgeBlendingInputWidget w;
    w.SetSideCode(Top);
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    // Arguments are on, range, its maximum, position, its maximum and scale. One call gives one
    // display signal of KindAll, so the picture is updated in a single step.
    w.SetValues(true, 240, 500, 60, 400, kScaleV);
    QCOMPARE(display.count(), 1);
    // 240 x 265 / 1200 = 53.0, 60 x 265 / 1200 = 13.25.
    QCOMPARE(display.at(0), Args(Top, KindAll, true, 53, 13));
    Parts p(w);
    QVERIFY(p.checkBox->isChecked());
    QCOMPARE(p.range->Minimum(), 1);
    QCOMPARE(p.range->Maximum(), 500);
    QCOMPARE(p.position->Minimum(), 0);
    QCOMPARE(p.position->Maximum(), 400);
    QCOMPARE(p.RangeText(), QStringLiteral("240"));
    QCOMPARE(p.PositionText(), QStringLiteral("60"));
    QVERIFY(p.range->isEnabled());
    QVERIFY(p.position->isEnabled());

    // A side that is off shows 1 and 0 until the page allows it.
    w.SetValues(false, 240, 500, 60, 400, kScaleV);
    QCOMPARE(display.at(1), Args(Top, KindAll, false, 53, 13));
    QVERIFY(!p.checkBox->isChecked());
    QCOMPARE(p.RangeText(), QStringLiteral("1"));
    QCOMPARE(p.PositionText(), QStringLiteral("0"));
    QVERIFY(!p.range->isEnabled());
    w.SetInputEnabled(true);
    QCOMPARE(p.RangeText(), QStringLiteral("240"));
    QCOMPARE(p.PositionText(), QStringLiteral("60"));
    QVERIFY(!p.range->isEnabled()); // off: shown, not editable
}

void TestEdgeBlendingInput::setValuesRaisesRangeToOne()
{
    EdgeBlendingInputWidget w;
    w.SetSideCode(Bottom);
    // The maximum of -4 is raised as well as the range of 0. The input's minimum is 1, and a lower
    // maximum would leave it no valid value.
    w.SetValues(true, 0, -4, 5, 100, kScaleV);
    QCOMPARE(w.Range(), 1);
    QCOMPARE(w.RangeMaximum(), 1);
    QCOMPARE(Parts(w).range->Value(), 1);
    QCOMPARE(Parts(w).range->Maximum(), 1);
}

void TestEdgeBlendingInput::updateLimits_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rangeMax");
    QTest::addColumn<int>("positionMax");
    // Each maximum is the smaller of its own 500 and the limit less the other value. With 1000
    // that leaves 950 and 900, so 500 holds for both; with 400 it leaves 400 - 50 = 350 for the
    // range and 400 - 100 = 300 for the position.
    QTest::newRow("limit 1000") << 1000 << 500 << 500;
    QTest::newRow("limit 400") << 400 << 350 << 300;
}

void TestEdgeBlendingInput::updateLimits()
{
    QFETCH(int, limit);
    EdgeBlendingInputWidget w;
    w.SetSideCode(Left);
    w.SetValues(true, 100, 500, 50, 500, 430.0 / 1920);
    w.SetLimit(limit);
    Parts p(w);
    QTEST(p.range->Maximum(), "rangeMax");
    QTEST(p.position->Maximum(), "positionMax");
    // The values themselves stay, in the members and in the inputs.
    QCOMPARE(w.Limit(), limit);
    QCOMPARE(w.Range(), 100);
    QCOMPARE(w.Position(), 50);
    QCOMPARE(p.range->Value(), 100);
    QCOMPARE(p.position->Value(), 50);
}

void TestEdgeBlendingInput::committedStepsReport()
{
    EdgeBlendingInputWidget w;
    w.SetSideCode(Right);
    w.SetValues(true, 100, 500, 50, 500, 430.0 / 1920);
    w.SetLimit(400);
    w.SetInputEnabled(true);
    w.show();
    // The window has to be on screen for the real mouse click at the end of the test.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Parts p(w);
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);

    // SetValue followed by the confirmation signal stands in for a finished step of the control.
    // Qt signals are public functions, so the test can emit it directly.
    p.range->SetValue(120);
    emit p.range->ControlConfirmed(120);
    QCOMPARE(w.Range(), 120);
    QCOMPARE(p.position->Maximum(), 280); // 400 - 120
    QCOMPARE(committed.at(0), Args(Right, KindRange, true, 120, 50));
    // 120 x 430 / 1920 = 26.875 gives 27, so the conversion rounds and does not cut off. The other
    // value is converted along with it: 50 becomes 11.
    QCOMPARE(display.at(0), Args(Right, KindRange, true, 27, 11));

    p.position->SetValue(70);
    emit p.position->ControlConfirmed(70);
    QCOMPARE(w.Position(), 70);
    QCOMPARE(p.range->Maximum(), 330); // 400 - 70
    QCOMPARE(committed.at(1), Args(Right, KindPosition, true, 120, 70));
    QCOMPARE(display.at(1), Args(Right, KindPosition, true, 27, 16));

    // A real click on plus, confirmed after the (shortened) delay.
    p.range->SetTimings(500, 100, 0);
    QTest::mouseClick(p.range->findChild<QWidget*>(QStringLiteral("pushButtonAdjustmentPlus")),
                      Qt::LeftButton);
    // Runs the event loop until the confirmation arrives or the macro's timeout passes; a plain
    // comparison here would come too early, as the control confirms from a timer.
    QTRY_COMPARE(committed.count(), 3);
    QCOMPARE(committed.at(2), Args(Right, KindRange, true, 121, 70));
}

void TestEdgeBlendingInput::switchReports()
{
    EdgeBlendingInputWidget w;
    w.SetSideCode(Bottom);
    w.SetValues(true, 100, 500, 50, 500, kScaleV);
    w.SetInputEnabled(true);
    Parts p(w);
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);
    p.checkBox->click();
    QVERIFY(!w.IsSideOn());
    QVERIFY(!p.range->isEnabled());
    // Switching off sends the unchanged range and position along with the new state, 22 and 11 for
    // the drawing and 100 and 50 for the page. Receivers can keep drawing or storing them while
    // the side is off.
    QCOMPARE(display.at(0), Args(Bottom, KindOnOff, false, 22, 11));
    QCOMPARE(committed.at(0), Args(Bottom, KindOnOff, false, 100, 50));
    p.checkBox->click();
    QVERIFY(w.IsSideOn());
    QVERIFY(p.range->isEnabled());
    // Back on, the inputs show the side's values, not the placeholders.
    QCOMPARE(p.RangeText(), QStringLiteral("100"));
    QCOMPARE(p.PositionText(), QStringLiteral("50"));
    QCOMPARE(committed.at(1), Args(Bottom, KindOnOff, true, 100, 50));
}

void TestEdgeBlendingInput::inputDisabledShowsPlaceholders()
{
    EdgeBlendingInputWidget input;
    EdgeBlendingDrawWidget drawing;
    input.SetSideCode(Top);
    // Connected before SetValues so that the drawing receives the real values first. Any
    // placeholder sent afterwards would overwrite them and show up in the state checks below.
    connect(&input, &EdgeBlendingInputWidget::DispValueChangedEvent, &drawing,
            &EdgeBlendingDrawWidget::OnControlChanged);
    input.SetValues(true, 240, 500, 60, 400, kScaleV);
    input.SetLimit(1000);
    input.SetInputEnabled(false);

    Parts p(input);
    QCOMPARE(p.RangeText(), QStringLiteral("1"));
    QCOMPARE(p.PositionText(), QStringLiteral("0"));
    QVERIFY(!p.checkBox->isChecked());
    QVERIFY(!p.checkBox->isEnabled());
    QVERIFY(!p.range->isEnabled());
    QVERIFY(!p.position->isEnabled());
    // The members and the drawing keep the projector's values.
    QVERIFY(input.IsSideOn());
    QCOMPARE(input.Range(), 240);
    QCOMPARE(input.Position(), 60);
    QCOMPARE(drawing.State().side[Top].on, true);
    QCOMPARE(drawing.State().side[Top].range, 53);
    QCOMPARE(drawing.State().side[Top].position, 13);

    // Allowed again, the real values come back; a step starts from them.
    input.SetInputEnabled(true);
    // The placeholders were only shown and never stored, so nothing has to be read again to
    // restore the inputs.
    QCOMPARE(p.RangeText(), QStringLiteral("240"));
    QCOMPARE(p.PositionText(), QStringLiteral("60"));
    QVERIFY(p.range->isEnabled());
    QCOMPARE(p.range->Value(), 240);
}

void TestEdgeBlendingInput::dragClamping_data()
{
    QTest::addColumn<int>("valType");
    QTest::addColumn<int>("val");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("position");
    // Range 100, position 50, maxima 500; scale 265 / 1200.
    QTest::newRow("range to 0") << 2 << 0 << 1000 << 1 << 50;
    QTest::newRow("range below 0") << 2 << -8 << 1000 << 1 << 50;
    QTest::newRow("range within") << 2 << 53 << 1000 << 240 << 50;
    QTest::newRow("range beyond the limit") << 2 << 90 << 400 << 350 << 50;
    QTest::newRow("range beyond its maximum") << 2 << 200 << 5000 << 500 << 50;
    QTest::newRow("position beyond the limit") << 3 << 80 << 400 << 100 << 300;
    // Limit 60 less range 100 would be -40, so the upper bound is below zero and the position has
    // to end at 0, not at a negative value.
    QTest::newRow("position, limit under the range") << 3 << 10 << 60 << 100 << 0;
    QTest::newRow("position below 0") << 3 << -5 << 1000 << 100 << 0;
    QTest::newRow("position beyond its maximum") << 3 << 200 << 5000 << 100 << 500;
    QTest::newRow("other kind changes nothing") << 1 << 80 << 1000 << 100 << 50;
}

void TestEdgeBlendingInput::dragClamping()
{
    QFETCH(int, valType);
    QFETCH(int, val);
    QFETCH(int, limit);
    EdgeBlendingInputWidget w;
    w.SetSideCode(Top);
    w.SetValues(true, 100, 500, 50, 500, kScaleV);
    w.SetLimit(limit);
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);
    // While the mouse is moving the value is taken over, clamped and sent for display, but not
    // reported as committed. A kind other than range or position changes nothing yet still
    // produces the display signal.
    w.OnDrawWidgetChanged(Top, valType, val, false);
    QTEST(w.Range(), "range");
    QTEST(w.Position(), "position");
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.at(0).at(1).toInt(), valType);
    // The display values are worked out from the clamped numbers, so the drawn line stops at the
    // bound even if the mouse goes further.
    QCOMPARE(display.at(0).at(3).toInt(), f_EdgeBlendingToDrawing(kScaleV, w.Range()));
    QCOMPARE(display.at(0).at(4).toInt(), f_EdgeBlendingToDrawing(kScaleV, w.Position()));
    QCOMPARE(committed.count(), 0);
    Parts p(w);
    QCOMPARE(p.range->Value(), w.Range());
    QCOMPARE(p.position->Value(), w.Position());
    QCOMPARE(p.RangeText(), QString::number(w.Range()));
    QCOMPARE(p.PositionText(), QString::number(w.Position()));

    // The same value again, now as the end of the drag. Clamping gives the same result as before,
    // and this time the page is told.
    w.OnDrawWidgetChanged(Top, valType, val, true);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0), Args(Top, valType, true, w.Range(), w.Position()));
}

void TestEdgeBlendingInput::positionBeyondLimitLogsOnce()
{
    EdgeBlendingInputWidget w;
    w.SetSideCode(Top);
    w.SetValues(true, 100, 500, 50, 500, kScaleV);
    w.SetLimit(400);
    LogCapture log;
    // The bound is 400 - 100 = 300, so 362 is cut and logged. The line still shows position 50,
    // which means it is written before the new value is stored.
    w.OnDrawWidgetChanged(Top, KindPosition, 80, false); // t = 362
    QCOMPARE(log.Lines(QStringLiteral("p ran=")),
             QStringList{QStringLiteral("p ran={100} posi={50} Oppo={400}")});
    QCOMPARE(w.Position(), 300);
    w.OnDrawWidgetChanged(Top, KindPosition, 40, false); // t = 181, inside
    // The count stays at 1 because a value inside the bounds writes no line.
    QCOMPARE(log.Lines(QStringLiteral("p ran=")).count(), 1);
}

void TestEdgeBlendingInput::unusableScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("no values yet") << 0.0;
    // Volatile keeps the compiler from working out the division by zero in advance. At run time
    // the floating point result is infinity, the scale a panel size of 0 would give.
    volatile double noPanel = 0.0;
    QTest::newRow("panel size 0") << 430.0 / noPanel;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestEdgeBlendingInput::unusableScale()
{
    QFETCH(double, scale);
    EdgeBlendingInputWidget w;
    w.SetSideCode(Left);
    QSignalSpy display(&w, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&w, &EdgeBlendingInputWidget::ValueChangedEvent);
    // The values are stored even with an unusable scale; only the display signal is held back,
    // since no drawing pixels can be computed.
    w.SetValues(true, 100, 500, 50, 500, scale);
    w.SetLimit(1000);
    // Turning a drag into projector pixels means dividing by the scale, so without a usable one
    // even a committed drag is dropped without a change or a signal.
    w.OnDrawWidgetChanged(Left, KindRange, 30, true);
    w.OnDrawWidgetChanged(Left, KindPosition, 30, true);
    QCOMPARE(w.Range(), 100);
    QCOMPARE(w.Position(), 50);
    QCOMPARE(display.count(), 0);
    QCOMPARE(committed.count(), 0);
    // A committed step is in projector pixels and still reaches the page.
    emit Parts(w).range->ControlConfirmed(120);
    QCOMPARE(display.count(), 0);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0), Args(Left, KindRange, true, 120, 50));
}

void TestEdgeBlendingInput::dragOnTheDrawing()
{
    // The page's wiring of one side: drags go to the input, which answers
    // with the clamped values for display.
    EdgeBlendingInputWidget input;
    EdgeBlendingDrawWidget drawing;
    drawing.resize(431, 266);
    input.SetSideCode(Top);
    connect(&drawing, &EdgeBlendingDrawWidget::TopContChangedEvent, &input,
            &EdgeBlendingInputWidget::OnDrawWidgetChanged);
    connect(&input, &EdgeBlendingInputWidget::DispValueChangedEvent, &drawing,
            &EdgeBlendingDrawWidget::OnControlChanged);
    input.SetValues(true, 100, 500, 50, 500, kScaleV); // drawing: range 22, position 11
    input.SetLimit(400);
    input.SetInputEnabled(true);
    drawing.SetDrawEnabled(true);
    QImage image(drawing.size(), QImage::Format_RGB32);
    // Painting sets up the line rectangles; without it the press below would find no line and no
    // drag would begin.
    drawing.render(&image);

    QSignalSpy display(&input, &EdgeBlendingInputWidget::DispValueChangedEvent);
    QSignalSpy committed(&input, &EdgeBlendingInputWidget::ValueChangedEvent);
    // Press on the range line (y = 11 + 22), drag it down past the limit.
    SendMouse(&drawing, QEvent::MouseButtonPress, QPoint(200, 33), Qt::LeftButton, Qt::LeftButton);
    // The range is measured from the position line: 44 - 11 = 33 drawing pixels, and 33 x 1200 /
    // 265 is about 149.4.
    SendMouse(&drawing, QEvent::MouseMove, QPoint(200, 44), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(input.Range(), 149); // 33 / scale
    SendMouse(&drawing, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(input.Range(), 350); // limit 400 - position 50
    // 350 x 265 / 1200 is about 77.3. The drawing holds this clamped answer and not the 189 pixels
    // the mouse is away from the position line, because the input's display signal writes the
    // value back.
    QCOMPARE(drawing.State().side[Top].range, 77);
    QCOMPARE(committed.count(), 0);
    SendMouse(&drawing, QEvent::MouseButtonRelease, QPoint(200, 200), Qt::LeftButton, Qt::NoButton);
    // Two moves and the release each send one display signal; the press sends none. Only the
    // release commits.
    QCOMPARE(display.count(), 3);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.at(0), Args(Top, KindRange, true, 350, 50));
    QCOMPARE(Parts(input).RangeText(), QStringLiteral("350"));
}

QTEST_MAIN(TestEdgeBlendingInput)
#include "tst_edgeblendinginput.moc"
