// The uniformity page through the main window against simulated projectors:
// what its edits leave in the projector's cells, and what the refresh then
// shows.
#include "PageTestRig.h"

#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"
#include "pages/UniformityTabWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"

#include <QAbstractButton>
#include <QLineEdit>

using pagetest::PageTestRig;

namespace {

const int kColumns = 16;
const int kRows = 10;

// The value a cell of the simulator starts with, per colour.
int StartValue(int colour, int cell)
{
    return (cell * (colour + 3)) % 41 - 20;
}

} // namespace

class UniformityPagePjsimTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void adjusterTapersIntoCells();
    void resetZeroesEveryCell();
    void loadClearsUndoAndRedo();
    void gridPatternColour();
    void twoProjectorsSendNothing();

private:
    // A projector with uniformity on, 16 x 10 cells of known values and a
    // 1920 x 1200 panel, read and selected; the page shown.
    int f_AddProjector();
    int f_Cell(int id, int colour, int column, int row)
    {
        return m_Rig->SimState(id).uniformity.values.value(
            pjsim::ProjectorState::UniformityKey(0, quint8(colour), row * kColumns + column));
    }
    void f_SelectCells(int c0, int r0, int c1, int r1)
    {
        UniformityGridWidget* grid = f_Grid();
        UniformityGridScene* scene = grid->Scene();
        grid->SelectRange(scene->CellCenter(r0, c0), scene->CellCenter(r1, c1));
    }
    template <class T> T* f_Find(const char* name)
    {
        return m_Page->findChild<T*>(QLatin1String(name));
    }
    QAbstractButton* f_Button(const char* name) { return f_Find<QAbstractButton>(name); }
    UniformityGridWidget* f_Grid() { return f_Find<UniformityGridWidget>("widgetUniformityGrid"); }
    // The requests of a command since the last ClearSent.
    QList<CSentRequest> f_Sent(int command) const
    {
        QList<CSentRequest> list;
        for (const CSentRequest& sent : m_Rig->Sent())
            if (sent.command == command)
                list << sent;
        return list;
    }

    std::unique_ptr<PageTestRig> m_Rig;
    UniformityTabWidget* m_Page = nullptr;
};

void UniformityPagePjsimTest::init()
{
    m_Rig = std::make_unique<PageTestRig>();
    QVERIFY(m_Rig->IsReady());
    m_Page = m_Rig->Page<UniformityTabWidget>();
    QVERIFY(m_Page);
    // The grid lays its blocks out over the size it is shown at.
    m_Rig->Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_Rig->Window()));
    m_Rig->Window().OnTabChangeButtonClicked(4);
    QTRY_VERIFY(m_Page->isVisible());
}

void UniformityPagePjsimTest::cleanup()
{
    m_Page = nullptr;
    m_Rig.reset();
}

int UniformityPagePjsimTest::f_AddProjector()
{
    const int id = m_Rig->AddProjector(pagetest::models::kU900);
    if (id < 0)
        return -1;
    pjsim::ProjectorState::Uniformity& u = m_Rig->SimState(id).uniformity;
    u.mode = 1;
    u.columns = kColumns;
    u.rows = kRows;
    for (int colour = 0; colour < 3; ++colour)
        for (int cell = 0; cell < kColumns * kRows; ++cell)
            u.values[pjsim::ProjectorState::UniformityKey(0, quint8(colour), cell)] =
                qint16(StartValue(colour, cell));
    m_Rig->SimState(id).installation.panelWidth = 1920;
    m_Rig->SimState(id).installation.panelHeight = 1200;
    if (!m_Rig->Refresh({id}))
        return -1;
    m_Rig->SelectProjectors({id});
    return id;
}

// +10 on red over three columns and two rows away from the edges: the
// middle column of the lower row takes the full offset, its neighbours
// half, the upper row nothing (an even taper starts at 0); green and blue
// stay. The refresh then shows the new medians, and Undo puts the old
// values back.
void UniformityPagePjsimTest::adjusterTapersIntoCells()
{
    const int id = f_AddProjector();
    QVERIFY(id > 0);
    QCOMPARE(f_Grid()->GetColumnCount(), kColumns);
    QCOMPARE(m_Rig->Record(id)->m_PanelResolutionV.GetInt(), 1200);
    QCOMPARE(f_Grid()->Scene()->BlockHeight(), 33.75);
    f_SelectCells(2, 2, 4, 3);
    m_Rig->ClearSent();

    emit f_Find<AdjustmentPlusMinusWidget>("widgetAdjustmentRed")->ControlConfirmed(10);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(f_Sent(121).size(), 1);
    const int offsets[2][3] = {{0, 0, 0}, {5, 10, 5}};
    for (int row = 2; row <= 3; ++row) {
        for (int column = 2; column <= 4; ++column) {
            const int cell = row * kColumns + column;
            QCOMPARE(f_Cell(id, 0, column, row),
                     StartValue(0, cell) + offsets[row - 2][column - 2]);
            QCOMPARE(f_Cell(id, 1, column, row), StartValue(1, cell));
        }
    }
    // Nothing outside the selection moved.
    QCOMPARE(f_Cell(id, 0, 1, 3), StartValue(0, 3 * kColumns + 1));
    QCOMPARE(f_Cell(id, 0, 5, 3), StartValue(0, 3 * kColumns + 5));

    QVERIFY(m_Rig->Refresh({id}));
    QList<int> red;
    for (int row = 2; row <= 3; ++row)
        for (int column = 2; column <= 4; ++column)
            red << f_Cell(id, 0, column, row);
    std::sort(red.begin(), red.end());
    QCOMPARE(f_Find<QLineEdit>("lineEditRed")->text(), QString::number(red.at(3)));
    QVERIFY(f_Button("pushButtonUndo")->isEnabled());

    QTest::mouseClick(f_Button("pushButtonUndo"), Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    for (int row = 2; row <= 3; ++row)
        for (int column = 2; column <= 4; ++column)
            QCOMPARE(f_Cell(id, 0, column, row), StartValue(0, row * kColumns + column));
    QVERIFY(f_Button("pushButtonRedo")->isEnabled());
}

// Reset, once the user agreed, sets every cell of all three colours to 0.
void UniformityPagePjsimTest::resetZeroesEveryCell()
{
    const int id = f_AddProjector();
    QVERIFY(id > 0);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    QTest::mouseClick(f_Button("pushButtonReset"), Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(f_Sent(122).size(), 1);
    for (int colour = 0; colour < 3; ++colour)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                QCOMPARE(f_Cell(id, colour, column, row), 0);
    QVERIFY(m_Rig->Refresh({id}));
    f_SelectCells(0, 0, kColumns - 1, kRows - 1);
    QCOMPARE(f_Find<QLineEdit>("lineEditBlue")->text(), QStringLiteral("0"));
    QVERIFY(f_Button("pushButtonUndo")->isEnabled());
}

// Loading a memory reads the projector's values again and forgets the
// edits: after the refresh neither Undo nor Redo is offered.
void UniformityPagePjsimTest::loadClearsUndoAndRedo()
{
    const int id = f_AddProjector();
    QVERIFY(id > 0);
    f_SelectCells(5, 5, 6, 6);
    auto* green = f_Find<AdjustmentPlusMinusWidget>("widgetAdjustmentGreen");
    emit green->ControlConfirmed(4);
    emit green->ControlConfirmed(-2);
    QVERIFY(m_Rig->WaitForIdle());
    QTest::mouseClick(f_Button("pushButtonUndo"), Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(f_Button("pushButtonUndo")->isEnabled());
    QVERIFY(f_Button("pushButtonRedo")->isEnabled());

    QTest::mouseClick(f_Button("radioButtonMemory2"), Qt::LeftButton);
    m_Rig->Prompt().AnswerMessage(QMessageBox::Ok);
    m_Rig->ClearSent();
    QTest::mouseClick(f_Button("pushButtonMemoryLoad"), Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(f_Sent(124).size(), 1);
    QCOMPARE(m_Rig->SimState(id).uniformity.table, quint8(1));
    QCOMPARE(m_Rig->Record(id)->m_UniformityUndo.Count(), 0);
    QVERIFY(m_Rig->Refresh({id}));
    QVERIFY(!f_Button("pushButtonUndo")->isEnabled());
    QVERIFY(!f_Button("pushButtonRedo")->isEnabled());
    QVERIFY(f_Button("radioButtonMemory2")->isChecked());
}

// The colour chosen while the grid pattern is off goes out with the
// switch-on: yellow as FF FF 02.
void UniformityPagePjsimTest::gridPatternColour()
{
    const int id = f_AddProjector();
    QVERIFY(id > 0);
    m_Rig->ClearSent();
    QTest::mouseClick(f_Button("pushButtonYellow"), Qt::LeftButton);
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
    QTest::mouseClick(f_Button("checkBoxGrid"), Qt::LeftButton);
    QVERIFY(m_Rig->WaitForIdle());
    QCOMPARE(f_Sent(125).size(), 1);
    const std::array<quint8, 3> yellow = {{0xFF, 0xFF, 0x02}};
    QVERIFY(m_Rig->SimState(id).uniformity.gridColour == yellow);
}

// With two projectors selected the page offers nothing, and nothing it is
// made to do reaches a projector.
void UniformityPagePjsimTest::twoProjectorsSendNothing()
{
    const int first = f_AddProjector();
    QVERIFY(first > 0);
    const int second = f_AddProjector();
    QVERIFY(second > 0);
    m_Rig->SelectProjectors({first, second});
    QVERIFY(!f_Grid()->isEnabled());
    QCOMPARE(f_Grid()->GetColumnCount(), 0);
    m_Rig->ClearSent();
    m_Rig->Prompt().unscriptedAnswer = QMessageBox::Ok;
    QVERIFY(QMetaObject::invokeMethod(m_Page, "on_checkBoxMode_clicked", Qt::DirectConnection,
                                      Q_ARG(bool, false)));
    for (const char* slot :
         {"on_pushButtonMemorySave_clicked", "on_pushButtonMemoryLoad_clicked",
          "on_pushButtonReset_clicked", "on_pushButtonUndo_clicked", "on_checkBoxGrid_clicked"})
        QVERIFY(QMetaObject::invokeMethod(m_Page, slot, Qt::DirectConnection));
    emit f_Find<AdjustmentPlusMinusWidget>("widgetAdjustmentBlue")->ControlConfirmed(3);
    QVERIFY(m_Rig->WaitForIdle());
    QVERIFY(m_Rig->SentWithoutRefreshes().isEmpty());
    QCOMPARE(m_Rig->SimState(first).uniformity.mode, quint8(1));
    QCOMPARE(m_Rig->SimState(second).uniformity.mode, quint8(1));
}

QTEST_MAIN(UniformityPagePjsimTest)
#include "tst_uniformitypage_pjsim.moc"
