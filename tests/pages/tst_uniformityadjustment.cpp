// The cell adjustment of the uniformity page: taper windows, the values a
// confirmed offset sends and records, the medians, Reset, Undo and Redo.
#include "model/ProjectorData.h"
#include "pages/LumoraSubWidget.h"
#include "pages/UniformityAdjustment.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// One uniformity set as the page received it.
struct Sent
{
    // Tells the three overloads of the set request apart, so a test can check which one was chosen
    // and not just what it carried.
    int form = 0; // 1 one colour, 2 one list for all, 3 three lists
    QList<int> targets;
    int plane = -1;
    // Stays -1 for forms 2 and 3, whose signals have no colour argument.
    int color = -1;
    int x = 0, y = 0, width = 0, height = 0;
    // Forms 1 and 2 put their single list in red, whatever colour it is for; an offset on green is
    // therefore read from red, with color at 1. Form 3 alone fills all three.
    QList<int> red, green, blue;
};

// The page: records every uniformity set it emits and every redraw.
class RecordingPage : public LumoraSubWidget
{
public:
    // The request signal is overloaded, so each connection needs a cast to name the signature it
    // listens to. Sender and receiver are the same object in one thread, so the lambdas run inside
    // the emit.
    RecordingPage()
    {
        using ColourForm =
            void (LumoraSubWidget::*)(QList<int>*, int, int, int, int, int, int, QList<int>*, int*);
        using OneListForm =
            void (LumoraSubWidget::*)(QList<int>*, int, int, int, int, int, QList<int>*, int*);
        using ThreeListForm = void (LumoraSubWidget::*)(
            QList<int>*, int, int, int, int, int, QList<int>*, QList<int>*, QList<int>*, int*);
        connect(this, static_cast<ColourForm>(&LumoraSubWidget::PJSetUniformityParamRequest), this,
                [this](QList<int>* targetList, int plane, int color, int x, int y, int width,
                       int height, QList<int>* value, int*) {
                    // The lists arrive as pointers, so their contents are copied while the signal
                    // is being delivered. The record then does not depend on how long the sender
                    // keeps them.
                    sent.append(
                        Sent{1, *targetList, plane, color, x, y, width, height, *value, {}, {}});
                });
        connect(
            this, static_cast<OneListForm>(&LumoraSubWidget::PJSetUniformityParamRequest), this,
            [this](QList<int>* targetList, int plane, int x, int y, int width, int height,
                   QList<int>* value, int*) {
                sent.append(Sent{2, *targetList, plane, -1, x, y, width, height, *value, {}, {}});
            });
        connect(this, static_cast<ThreeListForm>(&LumoraSubWidget::PJSetUniformityParamRequest),
                this,
                [this](QList<int>* targetList, int plane, int x, int y, int width, int height,
                       QList<int>* red, QList<int>* green, QList<int>* blue, int*) {
                    sent.append(
                        Sent{3, *targetList, plane, -1, x, y, width, height, *red, *green, *blue});
                });
    }
    // Counts the redraws asked for, so a test can tell an action that redraws the page, such as
    // Undo, from one that does not, such as an offset.
    void UpdateView() override { ++updates; }

    QList<Sent> sent;
    int updates = 0;
};

// A projector with a grid of blocks, its values set by a function of the
// block index, shown on the page's 540 x 540 grid with the page's controls.
struct Rig
{
    // The adjustment gets the addresses of grid and page, so both must be declared before it:
    // members are built in declaration order and destroyed in reverse. The counts are set first,
    // so the grid has its blocks before any test selects some.
    Rig(int columns, int rows)
        : projector(nullptr, 1),
          adjustment(&grid, &page)
    {
        SetCounts(columns, rows);
        for (int i = 0; i < 3; ++i) {
            adjusters[i] = new AdjustmentPlusMinusWidget(&parent);
            adjusters[i]->SetButtonOnlyMode(true);
            medians[i] = new QLineEdit(&parent);
        }
        adjustment.SetAdjusters(adjusters[0], adjusters[1], adjusters[2]);
        adjustment.SetMedianFields(medians[0], medians[1], medians[2]);
        undo = new QPushButton(&parent);
        redo = new QPushButton(&parent);
        adjustment.SetUndoRedoButtons(undo, redo);
        grid.resize(542, 542);
        grid.show();
    }
    // Keeps the projector's counts, its three value lists and the drawn grid in step. Resizing
    // keeps old values by list index, not by cell: index 8 is column 0 of row 1 with 8 columns,
    // but column 3 of row 1 with 5. The grid drops its selection here, so select again afterwards
    // if the test needs one.
    void SetCounts(int columns, int rows)
    {
        projector.m_UniformityColumns.SetInt(columns);
        projector.m_UniformityRows.SetInt(rows);
        for (QVector<CVariantParameter>* values :
             {&projector.m_UniformityR, &projector.m_UniformityG, &projector.m_UniformityB})
            values->resize(columns * rows);
        grid.SetGridSize(columns, rows);
    }
    // Fills the list at its present size, so a list shortened beforehand stays short. Blocks are
    // numbered row by row: with 8 columns, column 2 of row 3 has index 3 * 8 + 2 = 26. Any colour
    // other than 0 or 1 means blue.
    void SetValues(int color, const std::function<int(int)>& value)
    {
        QVector<CVariantParameter>& values = color == 0   ? projector.m_UniformityR
                                             : color == 1 ? projector.m_UniformityG
                                                          : projector.m_UniformityB;
        for (int i = 0; i < values.size(); ++i)
            values[i].SetInt(value(i));
    }
    // Takes inclusive cells, column before row, while CellCenter wants the row first. Aiming at
    // the centres keeps both points away from the block borders, where the cell hit could depend
    // on rounding.
    void Select(int c0, int r0, int c1, int r1)
    {
        UniformityGridScene* scene = grid.Scene();
        grid.SelectRange(scene->CellCenter(r0, c0), scene->CellCenter(r1, c1));
    }
    // The newest record, found by Count() and not by the Index() that Undo and Redo move. With an
    // empty history the position would be -1, so something must have been recorded first.
    const UNIFORMITY_UNDO_INFO& Last() const
    {
        return projector.m_UniformityUndo.At(projector.m_UniformityUndo.Count() - 1);
    }

    // Owns the adjusters, fields and buttons made in the constructor. As the first member it is
    // destroyed last, so these widgets outlive the adjustment that was given pointers to them.
    QWidget parent;
    UniformityGridWidget grid;
    RecordingPage page;
    CProjectorData projector;
    CUniformityAdjustment adjustment;
    AdjustmentPlusMinusWidget* adjusters[3];
    QLineEdit* medians[3];
    QPushButton* undo;
    QPushButton* redo;
    // One target with the number 7, not seven targets: the braces choose the initializer list.
    const QList<int> targets{7};
};

using Weights = QVector<double>;

// Compares with a tolerance of 1e-9, because the weights are computed in floating point. The size
// check comes first, as it keeps at(i) within both lists. A failure returns from this helper only:
// the test is marked failed, but its caller runs on.
void CompareWeights(const Weights& actual, const Weights& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        if (std::abs(actual.at(i) - expected.at(i)) > 1e-9)
            QFAIL(qPrintable(QStringLiteral("weight %1: %2, expected %3")
                                 .arg(i)
                                 .arg(actual.at(i), 0, 'g', 17)
                                 .arg(expected.at(i), 0, 'g', 17)));
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds each one from the _data slot of
// the same name, if there is one. Tests that need a page build their own Rig, so no history or
// selection passes from one test to the next.
class TestUniformityAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void taper_data();
    void taper();
    void windows_data();
    void windows();
    void offsetOverSelection();
    void limits_data();
    void limits();
    void weightsCachedPerRectangle();
    void nothingWithoutSelectionOrTargets();
    void median_data();
    void median();
    void adjustersShowMedians();
    void resetSendsZeros();
    void undoRedoOfOffset();
    void undoRedoOfReset();
    void undoAfterCountsChanged();
    void undoAfterBlocksReshaped();
    void undoRefusesDamagedRecord();
};

// The expected weights follow a raised cosine that peaks at 1. For odd n, weight i is (1 - cos(2 *
// pi * (i + 1) / (n + 1))) / 2, so n = 5 starts with (1 - cos 60°) / 2 = 0.25. An even length is
// the next shorter odd window with a 0 in front.
void TestUniformityAdjustment::taper_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<Weights>("weights");
    QTest::newRow("1") << 1 << Weights{1};
    QTest::newRow("2: even lengths start at 0") << 2 << Weights{0, 1};
    QTest::newRow("3") << 3 << Weights{0.5, 1, 0.5};
    QTest::newRow("5") << 5 << Weights{0.25, 0.75, 1, 0.75, 0.25};
}

void TestUniformityAdjustment::taper()
{
    QFETCH(int, length);
    QFETCH(Weights, weights);
    CompareWeights(CUniformityAdjustment::TaperWindow(length), weights);
}

// Cells are inclusive, and each axis has its own window. An axis touching one grid edge keeps
// weight 1 at that edge and falls off inward. An axis spanning the grid is flat if the other axis
// touches just one edge; otherwise it tapers like a selection inside the grid.
void TestUniformityAdjustment::windows_data()
{
    QTest::addColumn<int>("c0");
    QTest::addColumn<int>("r0");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("r1");
    QTest::addColumn<Weights>("columns");
    QTest::addColumn<Weights>("rows");

    // On a grid of 8 x 6 blocks.
    const Weights taper8{0, 0.14644660940672624, 0.5, 0.85355339059327373,
                         1, 0.85355339059327373, 0.5, 0.14644660940672624};
    const Weights taper6{0, 0.25, 0.75, 1, 0.75, 0.25};
    const Weights flat8(8, 1.0);
    const Weights flat6(6, 1.0);
    // Touches all four edges, so both axes taper. The full offset lands on column 4, row 3, while
    // column 0 and row 0 get nothing.
    QTest::newRow("whole grid") << 0 << 0 << 7 << 5 << taper8 << taper6;
    // Three rows at the top take the falling half of the window of length 2 * 3 - 1 = 5, which is
    // 1, 0.75, 0.25. Across the width the change is even.
    QTest::newRow("full width at the top") << 0 << 0 << 7 << 2 << flat8 << Weights{1, 0.75, 0.25};
    QTest::newRow("full width at the bottom")
        << 0 << 3 << 7 << 5 << flat8 << Weights{0.25, 0.75, 1};
    // Touches left and right but neither top nor bottom, so the columns taper instead of staying
    // flat. Two rows give 0 and 1, which leaves row 2 unchanged.
    QTest::newRow("full width inside") << 0 << 2 << 7 << 3 << taper8 << Weights{0, 1};
    QTest::newRow("full height at the left") << 0 << 0 << 2 << 5 << Weights{1, 0.75, 0.25} << flat6;
    QTest::newRow("full height at the right")
        << 5 << 0 << 7 << 5 << Weights{0.25, 0.75, 1} << flat6;
    QTest::newRow("full height inside") << 2 << 0 << 4 << 5 << Weights{0.5, 1, 0.5} << taper6;
    // Both axes touch one edge, so the corner block gets the full offset, its two neighbours half
    // and the diagonal one 0.5 * 0.5 = 0.25.
    QTest::newRow("top-left corner") << 0 << 0 << 1 << 1 << Weights{1, 0.5} << Weights{1, 0.5};
    QTest::newRow("bottom-right corner") << 6 << 4 << 7 << 5 << Weights{0.5, 1} << Weights{0.5, 1};
    QTest::newRow("inside") << 2 << 2 << 4 << 3 << Weights{0.5, 1, 0.5} << Weights{0, 1};
    QTest::newRow("one block inside") << 3 << 3 << 3 << 3 << Weights{1} << Weights{1};
    QTest::newRow("one block in the corner") << 0 << 0 << 0 << 0 << Weights{1} << Weights{1};
}

void TestUniformityAdjustment::windows()
{
    QFETCH(int, c0);
    QFETCH(int, r0);
    QFETCH(int, c1);
    QFETCH(int, r1);
    QFETCH(Weights, columns);
    QFETCH(Weights, rows);

    Weights wx, wy;
    // The last four numbers before the outputs are the grid's inclusive bounds: columns 0 to 7 and
    // rows 0 to 5.
    CUniformityAdjustment::SelectionWeights(c0, r0, c1, r1, 0, 0, 7, 5, wx, wy);
    CompareWeights(wx, columns);
    CompareWeights(wy, rows);
    // The single-block calculation agrees with the weights, truncating
    // toward zero either way.
    for (int offset : {100, -100, 7}) {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                // The negative offset tells truncation from rounding down: on the whole grid,
                // block 1,1 gets -100 * 0.1464 * 0.25 = -3.66, which must become -3 and not -4.
                const int expected = int(std::trunc(offset * columns.at(c - c0) * rows.at(r - r0)));
                // Starting from value 0 makes the result the block's share of the offset alone,
                // and offsets up to 100 stay clear of the limits at -128 and 127.
                QCOMPARE(CUniformityAdjustment::CalcAdjustedValue(0, offset, c, r, c0, r0, c1, r1,
                                                                  0, 0, 7, 5),
                         expected);
            }
        }
    }
}

void TestUniformityAdjustment::offsetOverSelection()
{
    Rig rig(8, 6);
    // A different value in each block shows up any mix-up of rows, columns or order in the lists
    // sent. Green and blue get other patterns, so a colour mix-up shows too.
    rig.SetValues(0, [](int i) { return i; });
    rig.SetValues(1, [](int i) { return -i; });
    rig.SetValues(2, [](int) { return 3; });
    rig.Select(2, 2, 4, 3);
    // The selection lies inside the grid, so the column weights are 0.5, 1, 0.5 and the row
    // weights 0, 1. The change is sent as the new values of the whole rectangle, unchanged blocks
    // included.
    QVERIFY(rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 10));

    QCOMPARE(rig.page.sent.size(), 1);
    const Sent& s = rig.page.sent.at(0);
    QCOMPARE(s.form, 1);
    QCOMPARE(s.targets, rig.targets);
    QCOMPARE(s.plane, 0);
    QCOMPARE(s.color, 0);
    QCOMPARE(QList<int>({s.x, s.y, s.width, s.height}), QList<int>({2, 2, 3, 2}));
    // Row 2 keeps its values (weight 0); row 3 gets +5, +10, +5.
    QCOMPARE(s.red, QList<int>({18, 19, 20, 26 + 5, 27 + 10, 28 + 5}));

    QCOMPARE(rig.projector.m_UniformityUndo.Count(), 1);
    const UNIFORMITY_UNDO_INFO& record = rig.Last();
    // The record holds all three colours before and after, though only red was sent. For the
    // colours not edited, both lists are equal.
    QCOMPARE(record.BeforeR, QList<int>({18, 19, 20, 26, 27, 28}));
    QCOMPARE(record.AfterR, s.red);
    QCOMPARE(record.BeforeG, QList<int>({-18, -19, -20, -26, -27, -28}));
    QCOMPARE(record.AfterG, record.BeforeG);
    QCOMPARE(record.AfterB, QVector<int>(6, 3).toList());
    QCOMPARE(record.Color, 0);
    QVERIFY(!record.AllColors);
    // Both the points and the cells of the selection are kept: the points can come to lie over
    // other blocks when the grid is laid out anew, the cells cannot.
    QCOMPARE(record.StartPoint, rig.grid.GetSelectionStart());
    QCOMPARE(record.EndPoint, rig.grid.GetSelectionEnd());
    QCOMPARE(QList<int>({record.FirstColumn, record.FirstRow, record.LastColumn, record.LastRow}),
             QList<int>({2, 2, 4, 3}));
    // Undo and Redo need the counts of the grid the record was made on, to refuse it once the
    // projector reports others.
    QCOMPARE(record.GridColumns, 8);
    QCOMPARE(record.GridRows, 6);
    QVERIFY(rig.undo->isEnabled());
    QVERIFY(!rig.redo->isEnabled());
    QCOMPARE(rig.page.updates, 0); // the adjuster went back to 0 by itself
}

void TestUniformityAdjustment::limits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    QTest::newRow("120 + 20 stops at 127") << 120 << 20 << 127;
    QTest::newRow("-128 - 1 stays") << -128 << -1 << -128;
    QTest::newRow("-3 on green") << 10 << -3 << 7;
}

void TestUniformityAdjustment::limits()
{
    QFETCH(int, value);
    QFETCH(int, offset);
    QFETCH(int, expected);

    Rig rig(8, 6);
    rig.SetValues(1, [value](int) { return value; });
    // A single block has weight 1 on both axes, so the whole offset reaches it and the result
    // shows the limits alone.
    rig.Select(3, 3, 3, 3);
    QVERIFY(rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 1, offset));
    // Sent and recorded even when nothing changed.
    QCOMPARE(rig.page.sent.size(), 1);
    // The green values are in red because this is form 1, which carries one list.
    QCOMPARE(rig.page.sent.at(0).red, QList<int>{expected});
    QCOMPARE(rig.Last().BeforeG, QList<int>{value});
    QCOMPARE(rig.Last().AfterG, QList<int>{expected});
    QCOMPARE(rig.Last().AfterR, rig.Last().BeforeR);
    QCOMPARE(rig.Last().AfterB, rig.Last().BeforeB);
}

// The windows depend on the selected rectangle and the grid counts, not on colour or offset.
// WeightBuildCount() shows when they were really computed again.
void TestUniformityAdjustment::weightsCachedPerRectangle()
{
    Rig rig(8, 6);
    rig.Select(2, 2, 4, 3);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 1);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 2, -1);
    // The second offset had another colour and another sign but the same rectangle, so the first
    // windows were used again.
    QCOMPARE(rig.adjustment.WeightBuildCount(), 1);
    CompareWeights(rig.adjustment.ColumnWeights(), Weights{0.5, 1, 0.5});
    rig.Select(0, 0, 7, 5);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 1);
    QCOMPARE(rig.adjustment.WeightBuildCount(), 2);
    QCOMPARE(rig.adjustment.ColumnWeights().size(), 8);

    // The same cells of another grid are other windows: 2..4 of 5 columns
    // touches the right edge.
    rig.SetCounts(5, 6);
    // The new counts dropped the selection, so the same cells must be selected again. A cache that
    // compared the rectangle alone would wrongly keep 0.5, 1, 0.5 here.
    rig.Select(2, 2, 4, 3);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 1);
    QCOMPARE(rig.adjustment.WeightBuildCount(), 3);
    CompareWeights(rig.adjustment.ColumnWeights(), Weights{0.25, 0.75, 1});
}

void TestUniformityAdjustment::nothingWithoutSelectionOrTargets()
{
    Rig rig(8, 6);
    QVERIFY(!rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 5)); // no selection
    rig.Select(1, 1, 2, 2);
    QVERIFY(!rig.adjustment.ApplyOffset(&rig.projector, {}, 0, 5));
    QVERIFY(!rig.adjustment.ApplyOffset(nullptr, rig.targets, 0, 5));
    // Colours run from 0 to 2, so 3 is refused although selection, targets and projector are all
    // in order.
    QVERIFY(!rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 3, 5));
    QVERIFY(!rig.adjustment.Reset(&rig.projector, {}));
    QVERIFY(!rig.adjustment.Undo(&rig.projector, rig.targets)); // empty history
    QVERIFY(!rig.adjustment.Redo(&rig.projector, rig.targets));
    // A refused call must leave no trace: nothing sent and nothing added to the history.
    QVERIFY(rig.page.sent.isEmpty());
    QCOMPARE(rig.projector.m_UniformityUndo.Count(), 0);
}

void TestUniformityAdjustment::median_data()
{
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("median");
    QTest::newRow("odd") << QVector<int>{5, -3, 9, 0, 2} << 2;
    // Sorted this is -7, 1, 3, 4, and the element at size / 2 = 2 is taken. The two middle values
    // are not averaged, so the median is always a value that occurs in the list.
    QTest::newRow("even: the upper middle") << QVector<int>{4, 1, -7, 3} << 3;
    QTest::newRow("one") << QVector<int>{-128} << -128;
    QTest::newRow("repeats") << QVector<int>{1, 1, 2, 2, 2, 1} << 2;
}

void TestUniformityAdjustment::median()
{
    QFETCH(QVector<int>, values);
    QFETCH(int, median);
    QCOMPARE(CUniformityAdjustment::Median(values), median);
}

void TestUniformityAdjustment::adjustersShowMedians()
{
    Rig rig(8, 6);
    rig.SetValues(0, [](int i) { return i % 8; }); // column number
    rig.SetValues(1, [](int i) { return -(i / 8); }); // minus the row
    // Shortened before SetValues, which then writes 9 to indexes 0 to 9 only.
    rig.projector.m_UniformityB.resize(10); // short list: missing blocks read 0
    rig.SetValues(2, [](int) { return 9; });

    rig.adjustment.UpdateAdjusters(&rig.projector);
    QVERIFY(rig.medians[0]->text().isEmpty());
    QCOMPARE(rig.adjusters[0]->ReferenceValue(), 0);

    rig.Select(1, 0, 4, 1); // columns 1..4, rows 0..1: eight blocks
    rig.adjustment.UpdateAdjusters(&rig.projector);
    // Red holds 1, 2, 3, 4 twice; sorted, the fifth of the eight is 3. Green holds four times -1
    // and four times 0, so its fifth is 0.
    QCOMPARE(rig.medians[0]->text(), QStringLiteral("3"));
    QCOMPARE(rig.medians[1]->text(), QStringLiteral("0"));
    QCOMPARE(rig.medians[2]->text(),
             QStringLiteral("9")); // blocks 1..4 and 9 read 9; 10..12 lie beyond the list
    // The median goes to the field and the adjuster's reference; the adjuster's own value is the
    // offset still to be applied and stays 0.
    QCOMPARE(rig.adjusters[1]->Value(), 0);

    rig.Select(3, 2, 3, 4); // three blocks of column 3
    rig.adjustment.UpdateAdjusters(&rig.projector);
    QCOMPARE(rig.medians[1]->text(), QStringLiteral("-3"));
    // Blocks 19, 27 and 35 all lie beyond the ten blue values, so each reads 0.
    QCOMPARE(rig.medians[2]->text(), QStringLiteral("0"));

    rig.grid.SetGridSize(8, 6); // the layout drops the selection
    rig.adjustment.UpdateAdjusters(&rig.projector);
    QVERIFY(rig.medians[0]->text().isEmpty());
    QVERIFY(rig.medians[2]->text().isEmpty());
}

void TestUniformityAdjustment::resetSendsZeros()
{
    Rig rig(8, 6);
    rig.SetValues(0, [](int i) { return i; });
    // Nothing is selected: Reset works on the whole grid and needs only a projector and targets.
    QVERIFY(rig.adjustment.Reset(&rig.projector, rig.targets));
    QCOMPARE(rig.page.sent.size(), 1);
    const Sent& s = rig.page.sent.at(0);
    // One list of zeros serves all three colours, so the form without a colour is used.
    QCOMPARE(s.form, 2);
    QCOMPARE(QList<int>({s.plane, s.x, s.y, s.width, s.height}), QList<int>({0, 0, 0, 8, 6}));
    QCOMPARE(s.red, QVector<int>(48, 0).toList());
    QCOMPARE(rig.page.updates, 1);
    QVERIFY(rig.undo->isEnabled());

    const UNIFORMITY_UNDO_INFO& record = rig.Last();
    QVERIFY(record.AllColors);
    QCOMPARE(record.BeforeR.size(), 48);
    QCOMPARE(record.BeforeR.at(47), 47);
    QCOMPARE(record.AfterG, QVector<int>(48, 0).toList());
    const QRectF rect = rig.grid.GetGridRect();
    // With no selection to copy, the record takes the corners of the whole grid, so that Undo can
    // select all of it.
    QCOMPARE(record.StartPoint, rect.topLeft());
    QCOMPARE(record.EndPoint, QPointF(rect.left() + rect.width(), rect.top() + rect.height()));

    // All values already 0: sent and recorded all the same.
    rig.SetValues(0, [](int) { return 0; });
    QVERIFY(rig.adjustment.Reset(&rig.projector, rig.targets));
    QCOMPARE(rig.page.sent.size(), 2);
    QCOMPARE(rig.projector.m_UniformityUndo.Count(), 2);
}

void TestUniformityAdjustment::undoRedoOfOffset()
{
    Rig rig(8, 6);
    rig.SetValues(2, [](int i) { return i; });
    rig.Select(2, 2, 4, 3);
    const QPointF start = rig.grid.GetSelectionStart();
    const QPointF end = rig.grid.GetSelectionEnd();
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 2, 10);
    // Moves the selection away, so the checks after Undo prove that it is restored from the record
    // and not just left as it was.
    rig.Select(0, 0, 0, 0); // the user moves on

    QVERIFY(rig.adjustment.Undo(&rig.projector, rig.targets));
    int c0, r0, c1, r1;
    rig.grid.GetSelectedCells(c0, r0, c1, r1);
    QCOMPARE(QList<int>({c0, r0, c1, r1}), QList<int>({2, 2, 4, 3}));
    QCOMPARE(rig.grid.GetSelectionStart(), start);
    QCOMPARE(rig.grid.GetSelectionEnd(), end);
    QCOMPARE(rig.page.updates, 1);
    QCOMPARE(rig.page.sent.size(), 2);
    const Sent& undone = rig.page.sent.at(1);
    // Undoing an offset sends back only the colour that was edited, in the same form as the offset
    // itself.
    QCOMPARE(undone.form, 1);
    QCOMPARE(undone.color, 2);
    QCOMPARE(QList<int>({undone.x, undone.y, undone.width, undone.height}),
             QList<int>({2, 2, 3, 2}));
    QCOMPARE(undone.red, QList<int>({18, 19, 20, 26, 27, 28}));
    QVERIFY(!rig.undo->isEnabled());
    QVERIFY(rig.redo->isEnabled());

    QVERIFY(rig.adjustment.Redo(&rig.projector, rig.targets));
    // Row 3 is 26 + 5, 27 + 10 and 28 + 5 again. Redo sends the recorded values and does not apply
    // the offset a second time.
    QCOMPARE(rig.page.sent.at(2).red, QList<int>({18, 19, 20, 31, 37, 33}));
    // Index() is the number of records in effect: 1 after the offset, 0 after Undo and 1 again
    // after Redo.
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 1);
    QVERIFY(!rig.redo->isEnabled());
}

void TestUniformityAdjustment::undoRedoOfReset()
{
    Rig rig(8, 6);
    rig.SetValues(0, [](int i) { return i; });
    rig.SetValues(1, [](int i) { return i - 40; });
    rig.SetValues(2, [](int) { return -5; });
    rig.adjustment.Reset(&rig.projector, rig.targets);
    rig.Select(3, 3, 3, 3);

    QVERIFY(rig.adjustment.Undo(&rig.projector, rig.targets));
    int c0, r0, c1, r1;
    rig.grid.GetSelectedCells(c0, r0, c1, r1);
    QCOMPARE(QList<int>({c0, r0, c1, r1}), QList<int>({0, 0, 7, 5}));
    const Sent& s = rig.page.sent.last();
    // Before the Reset the colours had different values, so one shared list cannot bring them back
    // and three are sent. Redo uses this form too, though its lists are all zeros.
    QCOMPARE(s.form, 3);
    QCOMPARE(QList<int>({s.plane, s.x, s.y, s.width, s.height}), QList<int>({0, 0, 0, 8, 6}));
    QCOMPARE(s.red.size(), 48);
    QCOMPARE(s.red.at(9), 9);
    QCOMPARE(s.green.at(9), -31);
    QCOMPARE(s.blue, QVector<int>(48, -5).toList());

    QVERIFY(rig.adjustment.Redo(&rig.projector, rig.targets));
    QCOMPARE(rig.page.sent.last().form, 3);
    QCOMPARE(rig.page.sent.last().green, QVector<int>(48, 0).toList());
}

void TestUniformityAdjustment::undoAfterCountsChanged()
{
    Rig rig(8, 6);
    rig.Select(2, 2, 4, 3);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 10);
    rig.adjustment.Reset(&rig.projector, rig.targets);
    // Noted after the offset and the Reset, so the refused Undo below can be shown to send and
    // redraw nothing.
    const int sent = rig.page.sent.size();
    const int updates = rig.page.updates;

    // The projector now reports another grid: neither record fits it.
    rig.SetCounts(10, 8);
    // The 8 x 6 rectangle of the Reset record would fit into 10 x 8, so a check of the bounds
    // alone would let it through; the counts themselves must match.
    QVERIFY(!rig.adjustment.Undo(&rig.projector, rig.targets));
    QCOMPARE(rig.page.sent.size(), sent);
    QCOMPARE(rig.page.updates, updates);
    // A refused Undo leaves the position alone, so the same record can still be undone once the
    // counts fit again.
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 2);

    // A smaller grid: the Reset record's rectangle lies outside it.
    rig.SetCounts(4, 3);
    QVERIFY(!rig.adjustment.Undo(&rig.projector, rig.targets));
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 2);

    // Back to the old counts the history works again.
    rig.SetCounts(8, 6);
    QVERIFY(rig.adjustment.Undo(&rig.projector, rig.targets));
    QVERIFY(rig.adjustment.Undo(&rig.projector, rig.targets));
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 0);
    rig.SetCounts(8, 5);
    // The next record to redo is the offset on columns 2 to 4 and rows 2 to 3. It would fit into 8
    // x 5, but is refused because it was made with 6 rows.
    QVERIFY(!rig.adjustment.Redo(&rig.projector, rig.targets));
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 0);
}

void TestUniformityAdjustment::undoAfterBlocksReshaped()
{
    // The blocks change shape when the panel resolution arrives: the
    // recorded points then lie over other blocks, but the cells edited are
    // the ones sent and shown.
    Rig rig(16, 10);
    // The remainder keeps the 160 blocks below 100, so adding 4 cannot reach the limit at 127.
    rig.SetValues(0, [](int i) { return i % 100; });
    rig.Select(3, 1, 5, 2);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 4);

    rig.grid.SetPanelResolution(1920, 1200);
    // Lays the blocks out again with the same counts, so the record still fits, although its
    // points were taken on the old layout.
    rig.grid.SetGridSize(16, 10);
    QVERIFY(rig.adjustment.Undo(&rig.projector, rig.targets));
    const Sent& s = rig.page.sent.last();
    QCOMPARE(QList<int>({s.x, s.y, s.width, s.height}), QList<int>({3, 1, 3, 2}));
    // Row 1 starts at index 16 and row 2 at 32, so columns 3 to 5 are blocks 19 to 21 and 35 to
    // 37.
    QCOMPARE(s.red, QList<int>({19, 20, 21, 35, 36, 37}));
    int c0, r0, c1, r1;
    rig.grid.GetSelectedCells(c0, r0, c1, r1);
    QCOMPARE(QList<int>({c0, r0, c1, r1}), QList<int>({3, 1, 5, 2}));
}

void TestUniformityAdjustment::undoRefusesDamagedRecord()
{
    Rig rig(8, 6);
    rig.Select(1, 1, 2, 2);
    rig.adjustment.ApplyOffset(&rig.projector, rig.targets, 0, 3);
    // A record whose lists do not fill its rectangle, and one whose colour
    // is unknown, are left where they are.
    UNIFORMITY_UNDO_INFO shortList = rig.Last();
    // Leaves three values for a rectangle of 2 x 2 blocks; sending them would not cover the
    // rectangle.
    shortList.BeforeR.removeLast();
    rig.projector.m_UniformityUndo.Push(shortList);
    QVERIFY(!rig.adjustment.Undo(&rig.projector, rig.targets));
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 2);

    UNIFORMITY_UNDO_INFO badColour = rig.Last();
    // Last() is now the short record, so its list is made whole again from the first one. That
    // leaves the colour as the only reason to refuse.
    badColour.BeforeR = rig.projector.m_UniformityUndo.At(0).BeforeR;
    badColour.Color = 3;
    rig.projector.m_UniformityUndo.Push(badColour);
    QVERIFY(!rig.adjustment.Undo(&rig.projector, rig.targets));
    QCOMPARE(rig.projector.m_UniformityUndo.Index(), 3);
    // The one set sent is the offset at the start; neither damaged record reached the page.
    QCOMPARE(rig.page.sent.size(), 1);
}

// The tests create widgets, which need a QApplication; this macro sets one up before running the
// class.
QTEST_MAIN(TestUniformityAdjustment)
#include "tst_uniformityadjustment.moc"
