// The uniformity page over records of its own: which controls a selection
// and a record enable, what each control sends, the grid-pattern colours,
// the tooltip, the replaced panel resolution, the angle, the confirmations
// and the radio groups' Tab stop.
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "pages/UniformityAdjustment.h"
#include "pages/UniformityGridScene.h"
#include "pages/UniformityGridWidget.h"
#include "pages/UniformityTabWidget.h"
#include "widgets/AdjustmentPlusMinusWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QRadioButtonEx.h"

#include <QButtonGroup>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QToolTip>
#include <QtTest>

#include <memory>

#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

namespace {

// One request the page emitted.
struct Sent
{
    // A tag given by Record, not a signal name: "mode", "save", "load", "grid", "colour", "all" or
    // "rgb". The last three tell apart the overloads of one signal, which could not be
    // distinguished by name.
    QString name;
    // Copied out of the list the signal points to, so a test can read it after the emission is
    // over.
    QList<int> targets;
    // The plain integers of the signal in parameter order, without the targets and the trailing
    // int pointer. A colour request reads plane, colour, x, y, w, h.
    QList<int> args;
    // The block values of the request; empty for mode, save, load and grid, which carry none.
    QList<int> values;
};

// The selection entries the projector list pane gives.
PJ_LIST_SELECTION_INFO ProjectorEntry(int id, int groupId)
{
    // Kind 0 marks a projector and kind 1, in GroupEntry, a group. The name has to be set before
    // the path, which is built from it: id 3 gives "PJ-3" and "Hall\PJ-3".
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 0;
    entry.id = id;
    entry.groupId = groupId;
    entry.name = QStringLiteral("PJ-%1").arg(id);
    entry.path = QStringLiteral("Hall\\") + entry.name;
    return entry;
}

PJ_LIST_SELECTION_INFO GroupEntry(int groupId)
{
    // A group carries its own id in both id and groupId, while a projector entry names the group
    // it sits in.
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 1;
    entry.id = groupId;
    entry.groupId = groupId;
    entry.name = QStringLiteral("Hall");
    entry.path = QStringLiteral("Hall");
    return entry;
}

// A store with one layout of two connected projectors whose model has the
// whole uniformity function, 8 x 6 blocks, mode on, memory 0; the page
// shown at its size, the first projector selected.
struct PageFixture
{
    // With styled false the design style is still loaded but never handed to the page, which is
    // how firstShow gets an unstyled page to compare.
    explicit PageFixture(bool styled = true)
        : store(MakeStore())
    {
        style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml"));
        // Switches on each listed flag through a pointer to member. Apply later takes single flags
        // away, so a case differs from this full set by one flag.
        for (bool CModelProfile::*flag :
             {&CModelProfile::UniformityFunctions, &CModelProfile::ReqUniformityBlockInformation,
              &CModelProfile::ReqUniformityParameter, &CModelProfile::SetUniformityParameter,
              &CModelProfile::StoreUniformityParameter, &CModelProfile::ReqUniformityTableSelect,
              &CModelProfile::SetUniformityTableSelect, &CModelProfile::ReqUniformityMode,
              &CModelProfile::SetUniformityMode, &CModelProfile::ReqPanelResolution})
            profile.*flag = true;
        groupId = store->AddGroup(QStringLiteral("Hall"));
        for (int i = 0; i < 2; ++i) {
            CProjectorData* p =
                store->AddProjector(QString(), 0, 1, QStringLiteral("192.168.0.%1").arg(11 + i),
                                    QStringLiteral("7142"), true, QString());
            store->AddProjectorToGroup(p->m_SettingNumber, groupId);
            // Both projectors point at the same profile, so a flag or replacement size changed in
            // a test counts for both of them.
            p->m_ModelProfile = &profile;
            // State 3 is the one in which the controls work; the NotConnected case puts 1 here and
            // expects them all disabled.
            p->m_ConnectionState = 3;
            p->m_PowerSaveStandby.SetBool(false);
            p->m_UniformityMode.SetInt(1);
            p->m_UniformityTable.SetInt(0);
            p->m_PanelResolutionH.SetInt(1920);
            p->m_PanelResolutionV.SetInt(1080);
            SetCounts(p, 8, 6);
            ids << p->m_SettingNumber;
        }
        // The layout list is separate from the selection: the NothingLaidOut case empties it,
        // leaves the selection alone and still expects every control off.
        store->m_LayoutedProjectors = ids;
        Select({ProjectorEntry(ids.at(0), groupId)});

        page.SetData(store.get());
        if (styled)
            page.SetDesignStyle(&style);
        page.resize(982, 632);
        // Connected before the page is shown, so a request sent by merely showing or refreshing it
        // would be in the list and upset the counts the tests compare.
        Record();
        page.show();
        page.UpdateView();
    }

    // Sizes the three colour lists to columns x rows, one entry per block, row by row: with 8
    // columns, row 1, column 2 is entry 1 * 8 + 2 = 10. Resizing keeps old entries at their flat
    // index, so after a change of columns a value belongs to another block. A count of 0 empties
    // the lists.
    static void SetCounts(CProjectorData* p, int columns, int rows)
    {
        p->m_UniformityColumns.SetInt(columns);
        p->m_UniformityRows.SetInt(rows);
        for (QVector<CVariantParameter>* values :
             {&p->m_UniformityR, &p->m_UniformityG, &p->m_UniformityB})
            values->resize(columns * rows);
    }

    // Replaces the selection in the store only. The page takes it up at the next UpdateView, so a
    // test calls Refresh afterwards.
    void Select(const QList<PJ_LIST_SELECTION_INFO>& entries)
    {
        store->m_ProjectorListSelection = entries;
    }
    void Refresh() { page.UpdateView(); }

    // Looks the record up by its setting number at each call; i has to be 0 or 1, the two
    // projectors made above.
    CProjectorData* P(int i = 0) const { return store->GetProjector(ids.at(i)); }

    // Ends the whole test run when the child is missing instead of returning null, so callers may
    // use the result unchecked. A control renamed in the page therefore shows up here by name.
    template <class T> T* Find(const char* name) const
    {
        T* child = page.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    QAbstractButton* Button(const char* name) const { return Find<QAbstractButton>(name); }
    UniformityGridWidget* Grid() const
    {
        return Find<UniformityGridWidget>("widgetUniformityGrid");
    }
    // Colours are numbered 0 red, 1 green, 2 blue, the same number the "colour" request carries.
    // The index is not checked, so it must stay within 0 to 2.
    AdjustmentPlusMinusWidget* Adjuster(int color) const
    {
        static const char* names[3] = {"widgetAdjustmentRed", "widgetAdjustmentGreen",
                                       "widgetAdjustmentBlue"};
        return Find<AdjustmentPlusMinusWidget>(names[color]);
    }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
    bool Checked(const char* name) const { return Button(name)->isChecked(); }
    // Takes column before row, while CellCenter takes row before column, hence the swapped
    // arguments. SelectCells(2, 1, 2, 1) selects the single block in row 1, column 2, both counted
    // from 0.
    void SelectCells(int c0, int r0, int c1, int r1)
    {
        UniformityGridScene* scene = Grid()->Scene();
        Grid()->SelectRange(scene->CellCenter(r0, c0), scene->CellCenter(r1, c1));
    }

    // Every request signal the page emits for its controls.
    void Record()
    {
        // Builds a slot for the signals that carry just one integer. The outer lambda binds the
        // tag, the inner one runs at each emission and copies the targets. The tag is kept as a
        // bare pointer, so it must be a string literal or live as long as the page.
        auto one = [this](const char* name) {
            return [this, name](QList<int>* targets, int value, int*) {
                sent << Sent{QLatin1String(name), *targets, {value}, {}};
            };
        };
        QObject::connect(&page, &LumoraSubWidget::PJSetUniformityModeRequest, &page, one("mode"));
        QObject::connect(&page, &LumoraSubWidget::PJSaveUniformityRequest, &page, one("save"));
        QObject::connect(&page, &LumoraSubWidget::PJLoadUniformityRequest, &page, one("load"));
        QObject::connect(&page, &LumoraSubWidget::PJSetUniformityGridRequest, &page,
                         [this](QList<int>* targets, int mode, int color, int*) {
                             sent << Sent{QStringLiteral("grid"), *targets, {mode, color}, {}};
                         });
        // Three overloads share the name PJSetUniformityParamRequest, so the full parameter list
        // is needed to pick one. This one sets a single colour and has the colour number after the
        // plane.
        QObject::connect(
            &page,
            QOverload<QList<int>*, int, int, int, int, int, int, QList<int>*, int*>::of(
                &LumoraSubWidget::PJSetUniformityParamRequest),
            &page,
            [this](QList<int>* targets, int plane, int color, int x, int y, int w, int h,
                   QList<int>* values, int*) {
                sent << Sent{
                    QStringLiteral("colour"), *targets, {plane, color, x, y, w, h}, *values};
            });
        // The same without a colour number: one value list, recorded as "all". Reset is expected
        // to use this form.
        QObject::connect(
            &page,
            QOverload<QList<int>*, int, int, int, int, int, QList<int>*, int*>::of(
                &LumoraSubWidget::PJSetUniformityParamRequest),
            &page,
            [this](QList<int>* targets, int plane, int x, int y, int w, int h, QList<int>* values,
                   int*) {
                sent << Sent{QStringLiteral("all"), *targets, {plane, x, y, w, h}, *values};
            });
        // Here each colour has its own list. They are joined red, green, blue, so for a 2 x 1 area
        // entries 0 and 1 are red, 2 and 3 green, 4 and 5 blue.
        QObject::connect(
            &page,
            QOverload<QList<int>*, int, int, int, int, int, QList<int>*, QList<int>*, QList<int>*,
                      int*>::of(&LumoraSubWidget::PJSetUniformityParamRequest),
            &page,
            [this](QList<int>* targets, int plane, int x, int y, int w, int h, QList<int>* red,
                   QList<int>* green, QList<int>* blue, int*) {
                sent << Sent{
                    QStringLiteral("rgb"), *targets, {plane, x, y, w, h}, *red + *green + *blue};
            });
    }

    // Members are destroyed in reverse order, which matters here: the page goes before the store
    // and the style it was given, and the store with its records goes before the profile they
    // point to. Keep that order when adding members.
    CModelProfile profile;
    CDesignStyle style;
    std::unique_ptr<CLumoraData> store;
    int groupId = -1;
    QList<int> ids;
    UniformityTabWidget page;
    QList<Sent> sent;
};

// Each value but One stands for a single departure from the fixture's state, so a control that
// changes in a row can be put down to that one fact.
enum class Setup {
    One,
    Two,
    GroupAndProjector,
    DeepSleep,
    NoModeRequest,
    NotConnected,
    NoBlocks,
    ModeOff,
    NoParameters,
    NoMemories,
    NothingLaidOut,
};

// Changes the selection, the layout, the profile or the first projector's record, and leaves the
// page untouched until the caller refreshes. That lets a test set up a block selection first and
// then see what the change does to it.
void Apply(PageFixture& f, Setup setup)
{
    CProjectorData* p = f.P();
    switch (setup) {
    case Setup::One: break;
    case Setup::Two:
        f.Select({ProjectorEntry(f.ids.at(0), f.groupId), ProjectorEntry(f.ids.at(1), f.groupId)});
        break;
    case Setup::GroupAndProjector:
        f.Select({GroupEntry(f.groupId), ProjectorEntry(f.ids.at(0), f.groupId)});
        break;
    case Setup::DeepSleep: p->m_PowerSaveStandby.SetBool(true); break;
    case Setup::NoModeRequest: f.profile.ReqUniformityMode = false; break;
    case Setup::NotConnected: p->m_ConnectionState = 1; break;
    case Setup::NoBlocks: PageFixture::SetCounts(p, 0, 6); break;
    case Setup::ModeOff: p->m_UniformityMode.SetInt(0); break;
    case Setup::NoParameters: f.profile.ReqUniformityParameter = false; break;
    case Setup::NoMemories: f.profile.StoreUniformityParameter = false; break;
    case Setup::NothingLaidOut: f.store->m_LayoutedProjectors.clear(); break;
    }
}

} // namespace

// Lets Setup travel through a QVariant, as the columns of a data table and QFETCH require. The
// macro has to stand at global scope, so it follows the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class UniformityPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Turns off debug output of the default logging category for the whole run; warnings are still
    // printed.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
    // Runs before each test function and each data row. The tooltip belongs to the application and
    // not to a fixture, so one left over from an earlier row could be taken for the next one's;
    // hiding may take a moment, hence the wait.
    void init()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Qt Test calls the private slots in the order declared here and pairs a function with the one
    // of the same name ending in _data, so the two names must change together.
    void enabling_data();
    void enabling();
    void noTargetSendsNothing_data();
    void noTargetSendsNothing();
    void modeAndMemories();
    void loadClearsHistory();
    void confirmationsAsked();
    void gridColors_data();
    void gridColors();
    void colourRemembered();
    void gridPatternNeedsPanel();
    void adjustersSend();
    void resetAfterConfirmation();
    void tooltip_data();
    void tooltip();
    void tooltipOutside();
    void replacedResolution();
    void angle();
    void firstShow();
    void radioGroupTabStop();
};

// Which controls a selection and a record leave enabled: mode, memory,
// Save, angle, Reset, the grid, the grid pattern, the adjusters; and the
// counts of the grid.
void UniformityPageTest::enabling_data()
{
    QTest::addColumn<Setup>("setup");
    // Eight flags read by index in enabling(). Load shares index 2 with Save, and the yellow
    // button stands in for the colours at index 6 beside the grid-pattern switch.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<int>("columns");
    const QList<bool> all{true, true, true, true, true, true, true, true};
    const QList<bool> none{false, false, false, false, false, false, false, false};
    QTest::newRow("one projector") << Setup::One << all << 8;
    // Showing and sending follow different rules: with this selection the controls are enabled,
    // yet noTargetSendsNothing expects the same selection to send nothing.
    QTest::newRow("group and projector entry shows it") << Setup::GroupAndProjector << all << 8;
    QTest::newRow("two projectors") << Setup::Two << none << 0;
    QTest::newRow("nothing laid out") << Setup::NothingLaidOut << none << 0;
    QTest::newRow("deep sleep") << Setup::DeepSleep << none << 0;
    QTest::newRow("no mode request") << Setup::NoModeRequest << none << 0;
    QTest::newRow("not connected") << Setup::NotConnected << none << 0;
    QTest::newRow("no blocks") << Setup::NoBlocks << none << 0;
    // The mode switch has to stay usable here, as otherwise the mode could not be turned on again
    // from the page.
    QTest::newRow("mode off: only the mode switch")
        << Setup::ModeOff << QList<bool>{true, false, false, false, false, false, false, false}
        << 0;
    // Without the block values there is nothing to show or edit, so the angle, Reset, the grid and
    // the adjusters go off. The memories and the grid pattern do not depend on those values and
    // stay on.
    QTest::newRow("no parameter request: no grid")
        << Setup::NoParameters << QList<bool>{true, true, true, false, false, false, true, false}
        << 0;
    // The counterpart of the row above: losing the store function takes away the memory buttons,
    // Save and Load, and the block editing goes on with all 8 columns.
    QTest::newRow("no memories") << Setup::NoMemories
                                 << QList<bool>{true, false, false, true, true, true, true, true}
                                 << 8;
}

void UniformityPageTest::enabling()
{
    QFETCH(Setup, setup);
    QFETCH(QList<bool>, enabled);
    QFETCH(int, columns);
    PageFixture f;
    // Blocks are selected before the setup is applied, and the next line proves the adjusters were
    // on. Without it a disabled adjuster could just mean that nothing was selected.
    f.SelectCells(1, 1, 2, 2);
    QVERIFY(f.Enabled("widgetAdjustmentRed"));
    Apply(f, setup);
    f.Refresh();

    QCOMPARE(f.Enabled("checkBoxMode"), enabled.at(0));
    for (const char* name : {"radioButtonMemory1", "radioButtonMemory2", "radioButtonMemory3"})
        QCOMPARE(f.Enabled(name), enabled.at(1));
    QCOMPARE(f.Enabled("pushButtonMemorySave"), enabled.at(2));
    QCOMPARE(f.Enabled("pushButtonMemoryLoad"), enabled.at(2));
    for (const char* name :
         {"radioButtonAngle0", "radioButtonAngle90", "radioButtonAngle180", "radioButtonAngle270"})
        QCOMPARE(f.Enabled(name), enabled.at(3));
    QCOMPARE(f.Enabled("pushButtonReset"), enabled.at(4));
    QCOMPARE(f.Grid()->isEnabled(), enabled.at(5));
    QCOMPARE(f.Enabled("checkBoxGrid"), enabled.at(6));
    QCOMPARE(f.Enabled("pushButtonYellow"), enabled.at(6));
    for (int color = 0; color < 3; ++color)
        QCOMPARE(f.Adjuster(color)->isEnabled(), enabled.at(7));
    QCOMPARE(f.Grid()->GetColumnCount(), columns);
    // The rows follow the columns: a grid is either 8 x 6 or wholly empty. The NoBlocks case has 0
    // columns but 6 rows in the record and must still show 0 rows.
    QCOMPARE(f.Grid()->GetRowCount(), columns ? 6 : 0);
    // No history yet: Undo and Redo stay off in every case.
    QVERIFY(!f.Enabled("pushButtonUndo"));
    QVERIFY(!f.Enabled("pushButtonRedo"));
    // A disabled adjuster must not keep showing the old block: its text is blank and its range
    // collapses, where an enabled one reaches 127.
    if (!enabled.at(7)) {
        QVERIFY(f.Find<QLineEdit>("lineEditRed")->text().isEmpty());
        QCOMPARE(f.Adjuster(0)->Maximum(), 0);
    }
    // The record may still say that the mode is on, as in the deep sleep row; with the switch
    // disabled the page must not show it checked.
    if (!enabled.at(0))
        QVERIFY(!f.Checked("checkBoxMode"));
}

// In the first row the controls are disabled, in the second they are enabled, so the second one
// tests the check inside the slots themselves.
void UniformityPageTest::noTargetSendsNothing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::newRow("two projectors") << Setup::Two;
    QTest::newRow("group and projector entry") << Setup::GroupAndProjector;
}

// Every control, with Ok to every question: nothing leaves the page, and
// no edit is recorded.
void UniformityPageTest::noTargetSendsNothing()
{
    QFETCH(Setup, setup);
    PageFixture f;
    // Blocks are selected and the grid pattern is marked as on while the page still has a target.
    // Thus neither a missing selection nor a pattern that is off can be the reason why nothing is
    // sent.
    f.SelectCells(0, 0, 1, 1);
    f.P()->m_MarkerMode.SetInt(1);
    Apply(f, setup);
    f.Refresh();
    CScriptedPrompt prompt;
    prompt.unscriptedAnswer = QMessageBox::Ok;
    // Disabled controls take no clicks; the slots still must not send.
    QVERIFY(QMetaObject::invokeMethod(&f.page, "on_checkBoxMode_clicked", Qt::DirectConnection,
                                      Q_ARG(bool, true)));
    // Builds the slot names from the object names, "pushButtonReset" giving
    // "on_pushButtonReset_clicked". Calling by name works whether or not the button is enabled,
    // and invokeMethod returns false if no such slot exists, which fails the test.
    for (const char* name :
         {"pushButtonMemorySave", "pushButtonMemoryLoad", "checkBoxGrid", "pushButtonGreen",
          "pushButtonReset", "pushButtonUndo", "pushButtonRedo"}) {
        QVERIFY(QMetaObject::invokeMethod(
            &f.page, (QByteArray("on_") + name + "_clicked").constData(), Qt::DirectConnection));
    }
    // The signal is emitted directly, so it reaches the page even from a disabled adjuster.
    for (int color = 0; color < 3; ++color)
        emit f.Adjuster(color)->ControlConfirmed(5);
    QCOMPARE(f.sent.size(), 0);
    QCOMPARE(f.P()->m_UniformityUndo.Count(), 0);
    // Only Reset asks before it looks at the selection.
    QCOMPARE(prompt.messages.size(), 1);
}

// The mode switch sends at once; the memory the projector reports is the
// one Save and Load use, until the user picks another.
void UniformityPageTest::modeAndMemories()
{
    PageFixture f;
    CScriptedPrompt prompt;
    prompt.unscriptedAnswer = QMessageBox::Ok;
    // The fixture starts with the mode on, so the click unchecks the box and the request carries
    // 0. The prompt would answer Ok, but this switch is expected to send straight away.
    QTest::mouseClick(f.Button("checkBoxMode"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.at(0).name, QStringLiteral("mode"));
    QCOMPARE(f.sent.at(0).targets, QList<int>{f.ids.at(0)});
    QCOMPARE(f.sent.at(0).args, QList<int>{0});

    // Memories count from 0 in the record and from 1 in the button names, so table 2 is
    // radioButtonMemory3, and Save sends 2.
    f.P()->m_UniformityTable.SetInt(2);
    f.Refresh();
    QVERIFY(f.Checked("radioButtonMemory3"));
    QCOMPARE(f.page.Memory(), 2);
    QTest::mouseClick(f.Button("pushButtonMemorySave"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent.at(1).name, QStringLiteral("save"));
    QCOMPARE(f.sent.at(1).args, QList<int>{2});

    // The record still says 2 at this point. Load sending 0 shows that the user's choice is used
    // rather than the reported table.
    QTest::mouseClick(f.Button("radioButtonMemory1"), Qt::LeftButton);
    QCOMPARE(f.page.Memory(), 0);
    QTest::mouseClick(f.Button("pushButtonMemoryLoad"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 3);
    QCOMPARE(f.sent.at(2).name, QStringLiteral("load"));
    QCOMPARE(f.sent.at(2).args, QList<int>{0});

    // A memory number the page has no button for checks none and keeps
    // the memory.
    f.P()->m_UniformityTable.SetInt(7);
    // Table 7 matches none of the three buttons. Memory() must stay at 0, the last valid choice,
    // and not pass 7 on to a later Save or Load.
    f.Refresh();
    QCOMPARE(f.page.Memory(), 0);

    // Cancel sends nothing.
    prompt.unscriptedAnswer = QMessageBox::Cancel;
    // Both buttons ask and are refused, so the count stays at the 3 requests made above.
    QTest::mouseClick(f.Button("pushButtonMemorySave"), Qt::LeftButton);
    QTest::mouseClick(f.Button("pushButtonMemoryLoad"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 3);
}

// Loading a memory forgets the edits; a cancelled load keeps them.
void UniformityPageTest::loadClearsHistory()
{
    PageFixture f;
    f.SelectCells(2, 2, 3, 3);
    // Two edits and one undo leave the history in the middle: one step to undo and one to redo.
    // Clearing it must then remove both directions.
    emit f.Adjuster(0)->ControlConfirmed(4);
    emit f.Adjuster(1)->ControlConfirmed(-2);
    QVERIFY(f.Enabled("pushButtonUndo"));
    QTest::mouseClick(f.Button("pushButtonUndo"), Qt::LeftButton);
    // Undo moves the position in the history and drops no entry, so the count is still 2 and the
    // undone edit can be redone.
    QCOMPARE(f.P()->m_UniformityUndo.Count(), 2);
    QVERIFY(f.P()->m_UniformityUndo.CanRedo());

    CScriptedPrompt prompt;
    // Queues the answer for the next question. It has to be set before the click, because the page
    // asks while handling it.
    prompt.AnswerMessage(QMessageBox::Cancel);
    QTest::mouseClick(f.Button("pushButtonMemoryLoad"), Qt::LeftButton);
    QCOMPARE(f.P()->m_UniformityUndo.Count(), 2);

    prompt.AnswerMessage(QMessageBox::Ok);
    QTest::mouseClick(f.Button("pushButtonMemoryLoad"), Qt::LeftButton);
    QCOMPARE(f.sent.last().name, QStringLiteral("load"));
    QCOMPARE(f.P()->m_UniformityUndo.Count(), 0);
    // The history is already empty after the click; the refresh makes the page read it again
    // before the two buttons are checked.
    f.Refresh();
    QVERIFY(!f.Enabled("pushButtonUndo"));
    QVERIFY(!f.Enabled("pushButtonRedo"));
    // The other projector's history is its own.
    QCOMPARE(f.P(1)->m_UniformityUndo.Count(), 0);
}

// Save, Load and Reset ask with Ok and Cancel, Cancel first, the warning
// icon, the product name as title, the store's language and the style.
void UniformityPageTest::confirmationsAsked()
{
    PageFixture f;
    // A value put in here just to be recognised again in the recorded requests below.
    f.store->m_LanguageInfo.m_nLanguage = 7;
    CScriptedPrompt prompt;
    // No answer is scripted, so the three questions are only recorded. The empty request list at
    // the end shows that none of them counts as an Ok.
    for (const char* name : {"pushButtonMemorySave", "pushButtonMemoryLoad", "pushButtonReset"})
        QTest::mouseClick(f.Button(name), Qt::LeftButton);
    QCOMPARE(prompt.messages.size(), 3);
    // In the order of the buttons clicked above, as the loop pairs text i with message i.
    const QStringList texts{
        QStringLiteral("Saves the current adjustment value.\nIs it OK?"),
        QStringLiteral("Discards the current adjustment value and reads the adjustment "
                       "value.\nIs it OK?\nThis operation clears the [Undo] and [Redo] memories."),
        QStringLiteral("Resets the uniformity adjustment value to 0.\nIs it OK?")};
    for (int i = 0; i < 3; ++i) {
        const CMessageRequest& m = prompt.messages.at(i);
        QCOMPARE(m.message, texts.at(i));
        QCOMPARE(m.title, QStringLiteral("Lumora"));
        QCOMPARE(m.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
        QCOMPARE(m.defaultButton, int(QMessageBox::Cancel));
        QCOMPARE(m.icon, int(QMessageBox::Warning));
        QCOMPARE(m.language, 7);
        QCOMPARE(m.style, &f.style);
        QCOMPARE(m.parent, static_cast<QWidget*>(&f.page));
    }
    QCOMPARE(f.sent.size(), 0);
}

void UniformityPageTest::gridColors_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("checked");
    QTest::newRow("yellow is FFFF02") << 0xFFFF02 << "pushButtonYellow";
    // A value with no matching button falls back to red. Yellow differs from it only in the lowest
    // byte, so the comparison has to be exact: 0xFFFF02 checks yellow and 0xFFFF00 checks red.
    QTest::newRow("FFFF00 is no colour of the table") << 0xFFFF00 << "pushButtonRed";
    QTest::newRow("white") << 0xFFFFFF << "pushButtonWhite";
    QTest::newRow("light blue") << 0x00FFFF << "pushButtonLightBlue";
    QTest::newRow("black") << 0x000000 << "pushButtonBlack";
    QTest::newRow("magenta") << 0xFF00FF << "pushButtonMagenta";
}

// Goes from the record to the page, the opposite way to colourRemembered: the record gets a
// colour, and the refresh has to check the matching button.
void UniformityPageTest::gridColors()
{
    QFETCH(int, color);
    QFETCH(QString, checked);
    PageFixture f;
    // Another colour first, so that the refresh has to move the check.
    f.P()->m_UniformityGridColor.SetInt(0x0000FF);
    f.Refresh();
    QVERIFY(f.Checked("pushButtonBlue"));
    f.P()->m_UniformityGridColor.SetInt(color);
    f.P()->m_MarkerMode.SetInt(1);
    f.Refresh();
    QVERIFY(f.Checked(qPrintable(checked)));
    QVERIFY(f.Checked("checkBoxGrid"));
    int count = 0;
    // Adds up the checked buttons of the whole group, each counting 1. The sum must be 1, so the
    // earlier blue has been unchecked as well.
    for (QAbstractButton* button : f.Button("pushButtonWhite")->group()->buttons())
        count += button->isChecked();
    QCOMPARE(count, 1);
}

// With the grid pattern off a colour is only remembered in the record;
// switching the pattern on sends it, and while it is on a colour goes out
// at once.
void UniformityPageTest::colourRemembered()
{
    PageFixture f;
    QVERIFY(!f.Checked("checkBoxGrid"));
    // The record is written at the click although no request goes out. That stored value is what
    // the pattern switch sends two steps later.
    QTest::mouseClick(f.Button("pushButtonYellow"), Qt::LeftButton);
    QCOMPARE(f.P()->m_UniformityGridColor.GetInt(), 0xFFFF02);
    QCOMPARE(f.sent.size(), 0);

    QTest::mouseClick(f.Button("checkBoxGrid"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.at(0).name, QStringLiteral("grid"));
    QCOMPARE(f.sent.at(0).targets, QList<int>{f.ids.at(0)});
    // The arguments are the pattern's state, 1 for on, followed by the colour.
    QCOMPARE(f.sent.at(0).args, (QList<int>{1, 0xFFFF02}));

    QTest::mouseClick(f.Button("pushButtonMagenta"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent.at(1).args, (QList<int>{1, 0xFF00FF}));

    // Switching off still carries the current colour, so the request is 0 with magenta and not 0
    // with an empty colour.
    QTest::mouseClick(f.Button("checkBoxGrid"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 3);
    QCOMPARE(f.sent.at(2).args, (QList<int>{0, 0xFF00FF}));
    // A refresh shows the remembered colour.
    f.Refresh();
    QVERIFY(f.Checked("pushButtonMagenta"));
}

// The grid pattern is drawn from the panel size: without one nothing goes.
void UniformityPageTest::gridPatternNeedsPanel()
{
    PageFixture f;
    // Only the height is missing and the width is still 1920: one absent dimension is enough to
    // hold the request back.
    f.P()->m_PanelResolutionV.SetInt(0);
    f.Refresh();
    QTest::mouseClick(f.Button("checkBoxGrid"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 0);
}

// An adjuster's confirmed offset goes out over the selected blocks to the
// one projector, in the colour of the adjuster.
void UniformityPageTest::adjustersSend()
{
    PageFixture f;
    CProjectorData* p = f.P();
    // Row 1, column 2 of 8 columns is entry 10. Starting from 7 instead of 0 shows that the offset
    // is added to the value in the record.
    p->m_UniformityG[1 * 8 + 2].SetInt(7);
    f.SelectCells(2, 1, 2, 1);
    QCOMPARE(f.Find<QLineEdit>("lineEditGreen")->text(), QStringLiteral("7"));
    emit f.Adjuster(1)->ControlConfirmed(3);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.at(0).name, QStringLiteral("colour"));
    QCOMPARE(f.sent.at(0).targets, QList<int>{f.ids.at(0)});
    // Plane 0, colour 1 for green, x 2, y 1 and an area of 1 x 1.
    QCOMPARE(f.sent.at(0).args, (QList<int>{0, 1, 2, 1, 1, 1}));
    // The request carries the resulting value, 7 + 3 = 10, and not the offset 3.
    QCOMPARE(f.sent.at(0).values, QList<int>{10});
    QVERIFY(f.Enabled("pushButtonUndo"));
    QVERIFY(!f.Enabled("pushButtonRedo"));

    QTest::mouseClick(f.Button("pushButtonUndo"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 2);
    QCOMPARE(f.sent.at(1).args, (QList<int>{0, 1, 2, 1, 1, 1}));
    // Undo sends the old value 7 over the same area, again as an absolute value, and redo sends 10
    // once more.
    QCOMPARE(f.sent.at(1).values, QList<int>{7});
    QVERIFY(f.Enabled("pushButtonRedo"));
    QTest::mouseClick(f.Button("pushButtonRedo"), Qt::LeftButton);
    QCOMPARE(f.sent.at(2).values, QList<int>{10});

    // No block selected: nothing.
    f.Grid()->SetGridSize(8, 6);
    // Laying out the grid, even with the same 8 x 6 counts, drops the block selection. The count
    // stays at the 3 requests of the edit, its undo and its redo.
    emit f.Adjuster(0)->ControlConfirmed(3);
    QCOMPARE(f.sent.size(), 3);
}

// Reset asks first and then sets every block of the grid to 0 in one set.
void UniformityPageTest::resetAfterConfirmation()
{
    PageFixture f;
    // One block differs from 0 and no block is selected, so the request for the full area must
    // come from the grid and not from a selection.
    f.P()->m_UniformityR[0].SetInt(9);
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Cancel);
    QTest::mouseClick(f.Button("pushButtonReset"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 0);
    prompt.AnswerMessage(QMessageBox::Ok);
    QTest::mouseClick(f.Button("pushButtonReset"), Qt::LeftButton);
    QCOMPARE(f.sent.size(), 1);
    QCOMPARE(f.sent.at(0).name, QStringLiteral("all"));
    QCOMPARE(f.sent.at(0).args, (QList<int>{0, 0, 0, 8, 6}));
    // One list of 8 x 6 = 48 zeros serves all three colours, since the "all" request has no colour
    // number. Three lists of 48 would be the "rgb" form.
    QCOMPARE(f.sent.at(0).values, QList<int>(QVector<int>(48, 0).toList()));
    QVERIFY(f.Enabled("pushButtonUndo"));
}

void UniformityPageTest::tooltip_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("listLength");
    QTest::addColumn<QString>("text");
    // The indexes in the table count from 0, the tooltip from 1: row 0, column 0 is R1C1. The
    // literals turn into QString when they are streamed into the row.
    QTest::newRow("top-left block") << 0 << 0 << 48 << "[R1C1]RGB(5,-3,0)";
    QTest::newRow("row 3, column 6") << 2 << 5 << 48 << "[R3C6]RGB(-128,127,1)";
    // Row 5, column 7 is entry 5 * 8 + 7 = 47, but lists of 47 entries end at 46. The missing red
    // and blue values must read as 0.
    QTest::newRow("beyond the lists") << 5 << 7 << 47 << "[R6C8]RGB(0,0,0)";
}

// The tooltip names the block under the mouse and its three values, also
// on a turned view.
void UniformityPageTest::tooltip()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, listLength);
    QFETCH(QString, text);
    PageFixture f;
    CProjectorData* p = f.P();
    p->m_UniformityR[0].SetInt(5);
    p->m_UniformityG[0].SetInt(-3);
    p->m_UniformityR[2 * 8 + 5].SetInt(-128);
    p->m_UniformityG[2 * 8 + 5].SetInt(127);
    p->m_UniformityB[2 * 8 + 5].SetInt(1);
    // Only red and blue are cut, so the three lists can differ in length and each has to be
    // checked by itself. With length 48 nothing changes.
    for (QVector<CVariantParameter>* values : {&p->m_UniformityR, &p->m_UniformityB})
        values->resize(listLength);

    // Rotation counts quarter turns, so 2 is 180 degrees, where the block's place in the view is a
    // different one but the text must be the same.
    for (int angle : {0, 2}) {
        f.Grid()->SetRotation(angle);
        QWidget* viewport = f.Grid()->viewport();
        const QPointF centre = f.Grid()->Scene()->CellCenter(row, column);
        // mapFromScene takes the view's turn into account, so the point follows the block around
        // and lands on it at either angle.
        const QPoint local = f.Grid()->mapFromScene(centre);
        QHelpEvent event(QEvent::ToolTip, local, viewport->mapToGlobal(local));
        // The event goes to the viewport, the widget of a graphics view that lies under the mouse,
        // and its position is in viewport coordinates.
        QApplication::sendEvent(viewport, &event);
        QTRY_COMPARE(QToolTip::text(), text);
        // Hidden again before the second angle, as the old text would otherwise satisfy the
        // comparison without a new tooltip.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

// Beside the blocks, or with no projector shown, there is no tooltip.
void UniformityPageTest::tooltipOutside()
{
    PageFixture f;
    QWidget* viewport = f.Grid()->viewport();
    // 8 x 6 blocks of the 16:9 panel leave a margin above the blocks.
    const QRectF blocks = f.Grid()->GetGridRect();
    // Ensures that y = 2, used for the next point, really lies above the first row of blocks.
    QVERIFY(blocks.top() > 10);
    const QPoint margin = f.Grid()->mapFromScene(QPointF(blocks.center().x(), 2));
    QHelpEvent outside(QEvent::ToolTip, margin, viewport->mapToGlobal(margin));
    QApplication::sendEvent(viewport, &outside);
    QVERIFY(!outside.isAccepted());
    QVERIFY(!QToolTip::isVisible());

    // Taken while the grid still has blocks: with two projectors selected it has 0 columns after
    // the refresh, and the block's centre could no longer be asked for.
    const QPoint block = f.Grid()->mapFromScene(f.Grid()->Scene()->CellCenter(0, 0));
    Apply(f, Setup::Two);
    f.Refresh();
    QHelpEvent none(QEvent::ToolTip, block, viewport->mapToGlobal(block));
    QApplication::sendEvent(viewport, &none);
    QVERIFY(!QToolTip::isVisible());
}

// A model that names its real panel size has it written into the record
// at every refresh, and the blocks take its shape.
void UniformityPageTest::replacedResolution()
{
    PageFixture f;
    f.profile.ReplaceResolutionH = 1920;
    f.profile.ReplaceResolutionV = 1200;
    CProjectorData* p = f.P();
    PageFixture::SetCounts(p, 16, 10);
    f.Refresh();
    QCOMPARE(p->m_PanelResolutionH.GetInt(), 1920);
    QCOMPARE(p->m_PanelResolutionV.GetInt(), 1200);
    // A 1920 x 1200 panel split into 16 x 10 has square blocks, 120 by 120 panel pixels each. At
    // 33.75 the whole grid is 540 x 337.5, the same 1.6 ratio as the panel.
    QCOMPARE(f.Grid()->Scene()->BlockWidth(), 33.75);
    QCOMPARE(f.Grid()->Scene()->BlockHeight(), 33.75);

    // Stands for a projector reporting another size later on. The next refresh must put the
    // model's size back, so writing it once at the start would not do.
    p->m_PanelResolutionH.SetInt(1024);
    p->m_PanelResolutionV.SetInt(768);
    f.Refresh();
    QCOMPARE(p->m_PanelResolutionH.GetInt(), 1920);
    QCOMPARE(p->m_PanelResolutionV.GetInt(), 1200);

    // Only both values replace the panel.
    f.profile.ReplaceResolutionV = 0;
    p->m_PanelResolutionH.SetInt(1024);
    p->m_PanelResolutionV.SetInt(768);
    // With one replacement value at 0 the reported 1024 x 768 stays as it is; not even the width
    // alone is replaced.
    f.Refresh();
    QCOMPARE(p->m_PanelResolutionH.GetInt(), 1024);
    QCOMPARE(p->m_PanelResolutionV.GetInt(), 768);
}

// The angle turns the view only; a new layout of the grid turns it back.
void UniformityPageTest::angle()
{
    PageFixture f;
    QVERIFY(f.Checked("radioButtonAngle0"));
    f.SelectCells(1, 1, 1, 1);
    QTest::mouseClick(f.Button("radioButtonAngle90"), Qt::LeftButton);
    QCOMPARE(f.Grid()->GetRotation(), 1);
    // Subtracting the mapped origin removes any shift and leaves the turn alone. The step (1, 0)
    // becomes (0, 1), which is a quarter turn clockwise because y grows downwards.
    const QPointF turned =
        f.Grid()->transform().map(QPointF(1, 0)) - f.Grid()->transform().map(QPointF(0, 0));
    QVERIFY(qAbs(turned.x()) < 1e-9 && qAbs(turned.y() - 1) < 1e-9);
    QCOMPARE(f.sent.size(), 0);
    // A refresh with the same counts keeps the angle and the selection.
    f.Refresh();
    QCOMPARE(f.Grid()->GetRotation(), 1);
    QVERIFY(f.Checked("radioButtonAngle90"));
    // The adjuster being enabled is the sign that the block is still selected.
    QVERIFY(f.Adjuster(0)->isEnabled());

    // Mode off and on again: the grid is laid out anew at 0 degrees.
    f.P()->m_UniformityMode.SetInt(0);
    // This refresh is needed in between: it empties the grid, so the next one finds other counts
    // and lays the grid out anew. Setting the mode off and on without it would change nothing for
    // the page.
    f.Refresh();
    f.P()->m_UniformityMode.SetInt(1);
    f.Refresh();
    QCOMPARE(f.Grid()->GetRotation(), 0);
    QVERIFY(f.Checked("radioButtonAngle0"));
    QVERIFY(f.Grid()->transform().isIdentity());

    // Another projector of other counts likewise.
    QTest::mouseClick(f.Button("radioButtonAngle270"), Qt::LeftButton);
    QCOMPARE(f.Grid()->GetRotation(), 3);
    PageFixture::SetCounts(f.P(1), 10, 4);
    // The second projector has 10 x 4 blocks against 8 x 6, so showing it changes the counts and
    // with them resets the angle from 270 to 0.
    f.Select({ProjectorEntry(f.ids.at(1), f.groupId)});
    f.Refresh();
    QCOMPARE(f.Grid()->GetColumnCount(), 10);
    QCOMPARE(f.Grid()->GetRotation(), 0);
    QVERIFY(f.Checked("radioButtonAngle0"));
}

// The first show styles the page from the design style and makes the
// adjusters button-only offsets.
void UniformityPageTest::firstShow()
{
    PageFixture f;
    QCOMPARE(f.Grid()->styleSheet(), f.style[CDesignStyle::UniformityGridStyle]);
    QCOMPARE(f.Find<QWidget>("widgetColorPallete")->styleSheet(),
             f.style[CDesignStyle::UniformityPalleteStyle]);
    QCOMPARE(f.Find<QWidget>("pushButtonYellow")->styleSheet(),
             f.style[CDesignStyle::UniformityPushButtonYellowStyle]);
    QCOMPARE(f.Find<QWidget>("radioButtonAngle270")->styleSheet(),
             f.style[CDesignStyle::UniformityRadioButtonAngle180Style]);
    // The memory buttons wear the gamma page's level look, focused too.
    const QString level = f.style[CDesignStyle::GammaRadioButtonLevel20Style];
    // An empty style would make the comparisons below pass on unstyled buttons, so the text is
    // checked first.
    QVERIFY(!level.isEmpty());
    for (const char* name : {"radioButtonMemory1", "radioButtonMemory2", "radioButtonMemory3"})
        QCOMPARE(f.Find<QWidget>(name)->styleSheet(), level);
    f.page.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focused look cannot be
    // tested before this.
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    f.Find<QWidget>("radioButtonMemory2")->setFocus();
    QTRY_COMPARE(f.Find<QWidget>("radioButtonMemory2")->styleSheet(),
                 f.style[CDesignStyle::GammaRadioButtonLevel20StyleFocused]);
    QCOMPARE(f.Find<QWidget>("radioButtonMemory1")->styleSheet(), level);
    QCOMPARE(f.Find<QWidget>("lineEditRed")->styleSheet(),
             f.style[CDesignStyle::CmnTextboxStyleSheet]);
    QVERIFY(!f.Enabled("lineEditRed"));
    QVERIFY(f.page.hasMouseTracking());
    QCOMPARE(f.Find<QWidget>("centralWidget")->size(), f.page.size());

    // Button-only: each commit is the steps since the last one, so the
    // block (still 0 in the record) gets 1 both times.
    f.SelectCells(3, 3, 3, 3);
    AdjustmentPlusMinusWidget* red = f.Adjuster(0);
    // The full offset range applies once a block is selected; without a usable selection the
    // maximum is 0, as enabling() checks.
    QCOMPARE(red->Minimum(), -128);
    QCOMPARE(red->Maximum(), 127);
    red->SetTimings(1000, 1000, 1);
    auto* plus = red->findChild<QAbstractButton*>(QStringLiteral("pushButtonAdjustmentPlus"));
    QVERIFY(plus);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(plus, Qt::LeftButton);
        // The commit may come some time after the click, so the test waits for the request before
        // it reads its value.
        QTRY_COMPARE(f.sent.size(), i + 1);
        QCOMPARE(f.sent.at(i).values, QList<int>{1});
        // Back at 0 after each commit. If the steps were kept, the second click would give 2
        // instead of 1.
        QCOMPARE(red->Value(), 0);
    }

    // Without a style the page keeps the toolkit's look but still adjusts
    // in offsets.
    PageFixture plain(false);
    QVERIFY(plain.Grid()->styleSheet().isEmpty());
    QVERIFY(plain.page.hasMouseTracking());
    plain.SelectCells(3, 3, 3, 3);
    QCOMPARE(plain.Adjuster(1)->Maximum(), 127);
}

// Tab enters a radio group at its checked button, from either side.
void UniformityPageTest::radioGroupTabStop()
{
    PageFixture f;
    // Checks the second memory button. The first one in the group would get the focus by plain Tab
    // order too, and so would prove nothing.
    f.P()->m_UniformityTable.SetInt(1);
    f.Refresh();
    f.page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.page));

    f.Button("checkBoxMode")->setFocus();
    QTRY_VERIFY(f.Button("checkBoxMode")->hasFocus());
    // Keys are sent to whatever has the focus and not to the page, as they would come from a
    // keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(f.Button("radioButtonMemory2")->hasFocus());
    // Leaving the group goes on as usual.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(f.Button("pushButtonMemorySave")->hasFocus());
    // Backwards the group is entered from its far end, and the third memory button must be passed
    // over for the checked one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_VERIFY(f.Button("radioButtonMemory2")->hasFocus());

    // Into the angle group from the last adjuster.
    QTest::mouseClick(f.Button("radioButtonAngle180"), Qt::LeftButton);
    auto* bluePlus = f.Adjuster(2)->findChild<QWidget*>(QStringLiteral("pushButtonAdjustmentPlus"));
    // Needed for the focus: the adjusters are enabled only with blocks selected, and a disabled
    // button cannot take it.
    f.SelectCells(1, 1, 1, 1);
    bluePlus->setFocus();
    QTRY_VERIFY(bluePlus->hasFocus());
    QTest::keyClick(bluePlus, Qt::Key_Tab);
    QTRY_VERIFY(f.Button("radioButtonAngle180")->hasFocus());
}

// Creates the application object and runs the slots. The moc output is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(UniformityPageTest)
#include "tst_uniformitypage.moc"
