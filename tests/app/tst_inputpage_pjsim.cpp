#include <QtTest>

#include "PageTestRig.h"

#include "pages/InputTabWidget.h"
#include "pages/InputTerminalWidget.h"
#include "widgets/CustomStylePushButton.h"

// The input page in Lumora's window: a pick on the page switches the
// selected projectors (simulated ones, and the demo's, which apply the
// set-input command themselves), and the refresh after it marks the new
// input.
class TestInputPagePjsim : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pickSwitchesBothProjectors();
    void demoPickSwitchesInput();

private:
    std::unique_ptr<pagetest::PageTestRig> m_Rig;
};

namespace {

// The shown cell of that name, or -1.
int CellNamed(const InputTabWidget* page, const QString& name)
{
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        if (!page->Terminal(i)->isHidden() && page->Terminal(i)->Name() == name)
            return i;
    }
    return -1;
}

// The indexes of the marked cells that are shown.
QList<int> MarkedCells(const InputTabWidget* page)
{
    QList<int> marked;
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        if (!page->Terminal(i)->isHidden() && page->Terminal(i)->IsSelected())
            marked << i;
    }
    return marked;
}

// The set-input requests (command 3) that reached the request layer: their
// terminal codes and their targets, in order.
void InputRequests(const QList<CSentRequest>& sent, QList<QList<int>>* params, QList<int>* targets)
{
    for (const CSentRequest& request : sent) {
        if (request.command != 3)
            continue;
        *params << request.params;
        *targets << request.targets;
    }
}

} // namespace

void TestInputPagePjsim::cleanup()
{
    m_Rig.reset();
}

void TestInputPagePjsim::pickSwitchesBothProjectors()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>();
    QVERIFY(m_Rig->IsReady());
    // HL-E200 names code 06h VIDEO: input type 2, number 1.
    const int first = m_Rig->AddProjector(pagetest::models::kE200);
    const int second = m_Rig->AddProjector(pagetest::models::kE200);
    QVERIFY(first > 0 && second > 0);
    m_Rig->SelectProjectors({first, second});
    auto* page = m_Rig->Page<InputTabWidget>();
    QVERIFY(page);

    const int video = CellNamed(page, QStringLiteral("VIDEO"));
    QVERIFY(video >= 0);
    QCOMPARE(page->Terminal(video)->TerminalCode(), 6);
    QVERIFY(!page->Terminal(video)->IsSelected());

    m_Rig->ClearSent();
    page->Terminal(video)->Button()->click();
    // Marked at once, before any projector answered.
    QCOMPARE(MarkedCells(page), QList<int>{video});
    QVERIFY(m_Rig->WaitFor([&]() {
        return m_Rig->SimState(first).input.group == 2 && m_Rig->SimState(second).input.group == 2;
    }));
    QVERIFY(m_Rig->WaitForIdle());
    for (int id : {first, second}) {
        QCOMPARE(int(m_Rig->SimState(id).input.group), 2);
        QCOMPARE(int(m_Rig->SimState(id).input.terminal), 1);
    }
    QList<QList<int>> params;
    QList<int> targets;
    InputRequests(m_Rig->Sent(), &params, &targets);
    QVERIFY(!params.isEmpty());
    for (const QList<int>& values : qAsConst(params))
        QCOMPARE(values, QList<int>{6});
    std::sort(targets.begin(), targets.end());
    QCOMPARE(targets, (QList<int>{first, second}));

    // A refresh reads the new input back from both; the page marks it.
    QVERIFY(m_Rig->Refresh({first, second}));
    for (int id : {first, second}) {
        QCOMPARE(m_Rig->Record(id)->m_InputTerminalGroup.GetInt(), 2);
        QCOMPARE(m_Rig->Record(id)->m_InputTerminalNumber.GetInt(), 1);
    }
    QCOMPARE(MarkedCells(page), QList<int>{video});

    // One projector switched back on its own: the projectors disagree and
    // nothing is marked.
    m_Rig->SimState(second).input.group = 1;
    QVERIFY(m_Rig->Refresh({second}));
    QCOMPARE(MarkedCells(page), QList<int>());
}

void TestInputPagePjsim::demoPickSwitchesInput()
{
    m_Rig = std::make_unique<pagetest::PageTestRig>(true);
    QVERIFY(m_Rig->IsReady());
    const QList<int> ids = m_Rig->ProjectorIds();
    QVERIFY(ids.size() >= 2);
    QList<int> pair = {ids.at(0), ids.at(1)};
    // The demo answers at once, without the engine: no end to wait for.
    int key = 0;
    m_Rig->Window().f_RefreshProjectors(&pair, &key);
    for (int id : pair)
        QCOMPARE(m_Rig->Record(id)->m_ConnectionState, 3);
    m_Rig->SelectProjectors(pair);
    auto* page = m_Rig->Page<InputTabWidget>();
    QVERIFY(page);

    // A shown terminal that neither projector uses now.
    int pick = -1;
    for (int i = 0; i < InputTabWidget::kCells && pick < 0; ++i) {
        const InputTerminalWidget* cell = page->Terminal(i);
        if (cell->isHidden() || cell->TerminalCode() <= 0)
            continue;
        const int code = cell->TerminalCode();
        bool used = false;
        for (int id : pair)
            used = used || m_Rig->Record(id)->m_InputTerminalCode.GetInt() == code;
        if (!used)
            pick = i;
    }
    QVERIFY2(pick >= 0, "no terminal to switch to");
    const int code = page->Terminal(pick)->TerminalCode();

    page->Terminal(pick)->Button()->click();
    QVERIFY(m_Rig->WaitFor([&]() {
        for (int id : pair) {
            if (m_Rig->Record(id)->m_InputTerminalCode.GetInt() != code ||
                m_Rig->Record(id)->m_InputTerminalGroup.GetInt() != (code - 1) / 5 + 1 ||
                m_Rig->Record(id)->m_InputTerminalNumber.GetInt() != (code - 1) % 5 + 1)
                return false;
        }
        return true;
    }));
    m_Rig->UpdateView();
    QCOMPARE(MarkedCells(page), QList<int>{pick});
}

QTEST_MAIN(TestInputPagePjsim)
#include "tst_inputpage_pjsim.moc"
