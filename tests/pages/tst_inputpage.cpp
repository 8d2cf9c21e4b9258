// The input page and its terminal button, offscreen: the grid built from
// model profiles on disk (a profile file of our own), the order of the
// correction tool's message and the input request, and the cell's looks
// and keys.

#include "StoreTestSupport.h"

#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "pages/InputTabWidget.h"
#include "pages/InputTerminalWidget.h"
#include "platform/winmsg/InProcessBackend.h"
#include "store/LumoraData.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace winmsg = platform::winmsg;

namespace {

// The path is built from a compile-time definition, so the tests do not depend on the directory
// they are started in.
QString InputProfilePath()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/pages/input_profile.ini");
}

// The model codes of the profile file's models.
int ModelCode(const QString& model)
{
    // The codes must agree with those in input_profile.ini. A model added there needs an entry
    // here before a test can name it.
    static const QMap<QString, int> codes = {
        {QStringLiteral("Example"), 0x01000001}, {QStringLiteral("Video"), 0x01000002},
        {QStringLiteral("Twin"), 0x01000003},    {QStringLiteral("Spaced"), 0x01000004},
        {QStringLiteral("Mixed"), 0x01000005},   {QStringLiteral("Wide"), 0x01000006},
        {QStringLiteral("Wider"), 0x01000007},
    };
    // An unknown model gives 0, for which Profile() finds no entry and returns null. Build() turns
    // that into a failure that prints the offending row.
    return codes.value(model, 0);
}

// A store over the input profile with projectors and a selection built by
// the tests.
class InputStore
{
public:
    // Loads the model profiles from the test's own file and starts without projectors; the tests
    // add those through AddProjector() or Build().
    InputStore()
        : store(MakeStore(QStringList(), InputProfilePath()))
    {
    }

    // The profile stays in the store's list, so the pointer must not outlive the store. The result
    // is null for a model the list does not have.
    CModelProfile* Profile(const QString& model) const
    {
        return store->m_ProfileList->m_Profiles->value(ModelCode(model), nullptr);
    }

    // A projector of that model in that connection state on that input
    // (terminal code), entered in the selection and the laid-out list.
    CProjectorData* AddProjector(const QString& model, int state, int input)
    {
        // Ids count up from 1 in the order of adding. The expected logs rely on it: "[1,2]" means
        // the first and the second projector of the selection.
        const int id = m_NextId++;
        CProjectorData* record = store->CreateProjector(id);
        if (!record)
            return nullptr;
        record->m_ModelProfile = Profile(model);
        record->m_ConnectionState = state;
        // Splits the terminal code into a group of five and a place inside it, both counted from
        // 1. Code 6 becomes group 2, number 1; code 33 becomes group 7, number 3.
        record->m_InputTerminalGroup.SetInt((input - 1) / 5 + 1);
        record->m_InputTerminalNumber.SetInt((input - 1) % 5 + 1);
        record->m_InputTerminalCode.SetInt(input);
        SelectEntry(0, id);
        store->m_LayoutedProjectors.append(id);
        return record;
    }

    // Appends a selection entry of kind 0 for a projector or kind 1 for a layout. The list index
    // is read before the append, so it is the position the entry will get.
    void SelectEntry(int kind, int id)
    {
        PJ_LIST_SELECTION_INFO entry;
        entry.listIndex = store->m_ProjectorListSelection.size();
        entry.kind = kind;
        entry.id = id;
        entry.groupId = 1;
        store->m_ProjectorListSelection.append(entry);
    }

    // Builds the selection from rows of "Model state input", "@layout" (a
    // layout entry) and "!missing" (a projector entry without record).
    void Build(const QStringList& rows)
    {
        // A failed check in this loop returns from Build() alone and not from the test that called
        // it. The function has to stay void, since the check macros use a plain return.
        for (const QString& row : rows) {
            if (row == QLatin1String("@layout")) {
                SelectEntry(1, 1);
            } else if (row == QLatin1String("!missing")) {
                // Id 2000 lies far above the ids handed out from 1, so no record exists for it in
                // these tests.
                SelectEntry(0, 2000);
            } else {
                const QStringList parts = row.split(QLatin1Char(' '));
                QVERIFY2(parts.size() == 3, qPrintable(row));
                QVERIFY2(Profile(parts.at(0)), qPrintable(row));
                QVERIFY(AddProjector(parts.at(0), parts.at(1).toInt(), parts.at(2).toInt()));
            }
        }
    }

    // Tests hand the raw pointer to the page, so the fixture is declared before the page and is
    // destroyed after it.
    std::unique_ptr<CLumoraData> store;

private:
    int m_NextId = 1;
};

// The picture a cell shows: the connector name of its image style, "-" for
// none.
QString PictureOf(const InputTerminalWidget* cell)
{
    // Takes the part between "con_" and "_off.png": ":/picture/con_hdmi_off.png" gives "hdmi". A
    // sheet without an image does not match and yields "-".
    static const QRegularExpression file(QStringLiteral(":/picture/con_(.+)_off\\.png"));
    const QRegularExpressionMatch match = file.match(cell->ImageLabel()->styleSheet());
    return match.hasMatch() ? match.captured(1) : QStringLiteral("-");
}

// Every visible cell as "row,column name picture", "*" appended when marked.
QStringList Grid(const InputTabWidget& page)
{
    QStringList cells;
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        // isHidden() reports whether the cell itself was hidden. isVisible() would be false for
        // every cell of a page that has not been shown, and several tests read the grid without
        // showing the page.
        const InputTerminalWidget* cell = page.Terminal(i);
        if (cell->isHidden())
            continue;
        QString text =
            QStringLiteral("%1,%2 %3 %4").arg(i / 5).arg(i % 5).arg(cell->Name(), PictureOf(cell));
        if (cell->IsSelected())
            text += QLatin1String(" *");
        cells << text;
    }
    return cells;
}

// A backend that writes every post into the log the request spy shares.
class LoggingBackend : public winmsg::InProcessBackend
{
public:
    // The object registers itself as the backend for as long as it lives, and the destructor sets
    // the backend back to null. The log is not owned and has to outlive it, so tests declare the
    // list first.
    explicit LoggingBackend(QStringList* log)
        : m_Log(log)
    {
        winmsg::SetBackend(this);
    }
    ~LoggingBackend() override { winmsg::SetBackend(nullptr); }

    bool Post(winmsg::WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
              winmsg::WindowHandle sender, quint64 secret) override
    {
        *m_Log << QStringLiteral("post %1 %2 %3 to %4")
                      .arg(QString::fromLatin1(NameOf(message)))
                      .arg(wParam)
                      .arg(lParam)
                      .arg(target);
        // Hands the post on to the base class after logging it, so the normal in-process handling
        // and its return value are kept.
        return InProcessBackend::Post(target, message, wParam, lParam, sender, secret);
    }

private:
    QStringList* m_Log;
};

// Logs every input request and frees its list, as the main window does.
void SpyRequests(InputTabWidget* page, QStringList* log)
{
    // The receiver of the signal owns the target list, so exactly one such spy may be connected to
    // a page; a second one would delete the list again. Logging into the list that LoggingBackend
    // also uses is what makes the order of post and request visible.
    QObject::connect(page, &LumoraSubWidget::PJSetInputRequest, page,
                     [log](QList<int>* targets, int value, int* ackKey) {
                         QStringList ids;
                         for (int id : *targets)
                             ids << QString::number(id);
                         *log << QStringLiteral("request %1 [%2]%3")
                                     .arg(value)
                                     .arg(ids.join(QLatin1Char(',')))
                                     .arg(ackKey ? QStringLiteral(" with key") : QString());
                         delete targets;
                     });
}

// Returns the index of the first shown cell with that name, or -1. Since the layout depends on the
// selection, tests look cells up by name instead of fixing their positions.
int IndexOfName(const InputTabWidget& page, const QString& name)
{
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        if (!page.Terminal(i)->isHidden() && page.Terminal(i)->Name() == name)
            return i;
    }
    return -1;
}

// A translation of some terminal names, for the name table.
class NameTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself as empty; this override states that there
    // is something to translate.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "InputTabWidget") == 0 && qstrcmp(sourceText, "COMPUTER") == 0)
            return QStringLiteral("ORDI");
        // A null string means "no translation", so Qt falls back to the source text. Names other
        // than COMPUTER thus keep their English form.
        return QString();
    }
};

// Records the keys that reach it.
class KeyParent : public QWidget
{
public:
    // Filled in the order of arrival. A key press gets here when the child with the focus does not
    // accept it and Qt passes it up to the parent.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Distinct sheets per style slot, so a test can tell which one a child has.
QString Sheet(const char* colour)
{
    return QStringLiteral("background-color:%1;").arg(QLatin1String(colour));
}

void SendFocus(QWidget* widget, QEvent::Type type)
{
    // The event is delivered directly and synchronously, so the look with focus can be tested on a
    // cell that is not shown and has no active window.
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

void SendHover(InputTerminalWidget* cell, QEvent::Type type)
{
    QEvent event(type);
    // Enter and leave go to the cell's button, not to the cell: the button covers the cell's
    // content, so the pointer is over the button when the user hovers.
    QApplication::sendEvent(cell->Button(), &event);
}

} // namespace

// The first tests drive a whole page, most of them over an InputStore. Those whose names begin
// with "cell" test a terminal button without a page, giving it styles, code and language directly.
class TestInputPage : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void pictures();
    void layout_data();
    void layout();
    void overflowDropsCells();
    void refreshReplacesGrid();
    void nameTableIsTranslated();
    void clickOrder_data();
    void clickOrder();
    void clickMovesMarkAtOnce();
    void firstShowStyles();
    void firstShowWithoutStyle();

    void cellStyle_data();
    void cellStyle();
    void cellFocusLeavesHoverStays();
    void cellKeys_data();
    void cellKeys();
    void cellClick();
    void cellFont_data();
    void cellFont();
    void cellBuiltInStyles();
};

// Fixes the geometry and order of the 45 cells on a page that has no data, then checks that the
// central widget follows a resize.
void TestInputPage::form()
{
    InputTabWidget page;
    QCOMPARE(page.size(), QSize(982, 702));
    QCOMPARE(page.CentralWidget()->geometry(), QRect(0, 0, 982, 702));
    // Valid cell numbers run from 0 to 44; outside that range the lookup returns null.
    QVERIFY(!page.Terminal(-1));
    QVERIFY(!page.Terminal(45));
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 5; ++column) {
            InputTerminalWidget* cell = page.Terminal(row * 5 + column);
            QCOMPARE(cell->objectName(),
                     QStringLiteral("widgetTerminal_%1_%2").arg(row).arg(column));
            QCOMPARE(cell->parentWidget(), page.CentralWidget());
            // The cells are 180 x 72 but stand 178 and 70 apart, so neighbours overlap by two
            // pixels. Row 1, column 2 starts at 8 + 356 = 364 and 14 + 70 = 84.
            QCOMPARE(cell->geometry(), QRect(8 + 178 * column, 14 + 70 * row, 180, 72));
            // Blank until the first refresh.
            QVERIFY(cell->isHidden());
            QCOMPARE(cell->TerminalCode(), 0);
        }
    }
    // The tab order runs row by row.
    QList<int> order;
    QWidget* widget = page.Terminal(0);
    // The focus chain is a ring, so the walk needs a limit: a cell missing from it would otherwise
    // keep the loop running for good. Widgets that are not cells are stepped over and not counted.
    for (int steps = 0; steps < 2000 && order.size() < 45; ++steps) {
        if (auto* cell = qobject_cast<InputTerminalWidget*>(widget))
            order << page.CentralWidget()->children().indexOf(cell);
        widget = widget->nextInFocusChain();
    }
    QList<int> expected;
    for (int i = 0; i < 45; ++i)
        expected << page.CentralWidget()->children().indexOf(page.Terminal(i));
    QCOMPARE(order, expected);

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.resize(1200, 800);
    QTRY_COMPARE(page.CentralWidget()->size(), QSize(1200, 800));
}

void TestInputPage::pictures()
{
    // Every picture the table names is a resource that loads.
    for (int i = 0; i < 12; ++i) {
        const QString file = InputTabWidget::PictureFile(i);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file));
        // 161 x 32 is the size of the cell's image label, so a picture within these bounds fits
        // without being cut or scaled down.
        QVERIFY(image.width() <= 161 && image.height() <= 32);
        QCOMPARE(
            InputTabWidget::PictureStyle(i),
            QStringLiteral("background:transparent; border-style:none; image:url(%1);").arg(file));
    }
    QCOMPARE(InputTabWidget::PictureFile(0), QStringLiteral(":/picture/con_hdmi_off.png"));
    QCOMPARE(InputTabWidget::PictureFile(10), QStringLiteral(":/picture/con_rj45_off.png"));
    // An index outside the table gives the plain label style without an image. -1, the result for
    // an unknown name, can thus be passed on without a check.
    QCOMPARE(InputTabWidget::PictureStyle(-1),
             QStringLiteral("background:transparent; border-style:none;"));
    QCOMPARE(InputTabWidget::PictureStyle(12), InputTabWidget::PictureStyle(-1));

    InputTabWidget page;
    struct Case
    {
        const char* name;
        int picture;
        int category;
    };
    // Names must match exactly, number included: HDMI4 is known and HDMI5 is not, and lower case
    // or an inserted space is enough to miss. An unknown name gives -1 for both the picture and
    // the category. The category decides which row of the grid a terminal goes to.
    const Case cases[] = {
        {"HDMI", 0, 0},      {"HDMI4", 0, 0},    {"DisplayPort2", 1, 0}, {"DVI-D1", 2, 0},
        {"COMPUTER3", 3, 1}, {"S-VIDEO", 5, 2},  {"BNC(Y/C)2", 6, 2},    {"USB-B", 8, 3},
        {"APPS1", 9, 3},     {"HDBaseT", 10, 3}, {"SLOT2", 11, 4},       {"HDMI5", -1, -1},
        {"hdmi1", -1, -1},   {"HDMI 1", -1, -1}, {"", -1, -1},
    };
    for (const Case& c : cases) {
        QCOMPARE(page.PictureIndexOf(QLatin1String(c.name)), c.picture);
        QCOMPARE(page.CategoryOf(QLatin1String(c.name)), c.category);
    }
}

// A selection row reads "model state input", so "Example 3 6" is an Example projector in state 3
// (connected) on terminal code 6. The expected grid lists the shown cells by row and column, and
// "*" marks the current input.
void TestInputPage::layout_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("laidOut");
    QTest::addColumn<QStringList>("grid");

    // Each category begins a new row, and a category without terminals takes none. LAN therefore
    // sits in row 2 here, but moves to row 3 in the rows below where a VIDEO terminal comes in
    // between.
    QTest::newRow("one projector, rows by category")
        << QStringList{"Example 3 6"} << true
        << QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15 *",
                       "2,0 LAN rj45"};
    // Five cells fill a row, so the sixth and seventh video terminals go to row 1, and the next
    // category starts in row 2 instead of using the three places left.
    QTest::newRow("seven of one category take two rows")
        << QStringList{"Video 3 31"} << true
        << QStringList{"0,0 VIDEO1 video", "0,1 VIDEO2 video", "0,2 S-VIDEO s-video",
                       "0,3 SDI bnc",      "0,4 BNC bnc",      "1,0 BNC(CV) bnc",
                       "1,1 BNC(Y/C) bnc", "2,0 USB-A usb_a *"};
    // When a name stands for two codes, the code is appended in hexadecimal to tell the cells
    // apart. The extended name is no longer in the name table, so the picture is lost, but the
    // cell stays in the row of its category.
    QTest::newRow("one name under two codes")
        << QStringList{"Example 3 6", "Twin 3 6"} << true
        << QStringList{"0,0 HDMI1(01) -", "0,1 HDMI2 hdmi", "0,2 HDMI1(1A) -",
                       "1,0 COMPUTER1 dsub15 *", "2,0 LAN rj45"};
    // Input 26 is code 0x1A. Both projectors have that terminal, and it gets one cell under the
    // name the first one in the selection gives it.
    QTest::newRow("one code under two names: the first projector names it")
        << QStringList{"Twin 3 26", "Spaced 3 26"} << true << QStringList{"0,0 HDMI1 hdmi *"};
    // The same pair in reverse order. The name now comes from the model whose name for the
    // terminal is not in the table, so it has no category, no row and no cell.
    QTest::newRow("one code under two names: an unknown first name hides it")
        << QStringList{"Spaced 3 26", "Twin 3 26"} << true << QStringList();
    // A mark needs one input shared by the selected projectors. With inputs 1 and 6 there is none,
    // while the terminals of both models are still merged, one cell per code.
    QTest::newRow("two inputs: nothing marked, each code once")
        << QStringList{"Example 3 1", "Mixed 3 6"} << true
        << QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15",
                       "2,0 VIDEO video", "3,0 LAN rj45"};
    QTest::newRow("same input on two projectors is marked")
        << QStringList{"Example 3 1", "Mixed 3 1"} << true
        << QStringList{"0,0 HDMI1 hdmi *", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15",
                       "2,0 VIDEO video", "3,0 LAN rj45"};
    // The VIDEO cell of the Mixed model is gone because that projector is not connected. Both are
    // on input 6, yet nothing is marked: a single projector without a connection is enough to drop
    // the mark.
    QTest::newRow("one not connected: its terminals left out, nothing marked")
        << QStringList{"Example 3 6", "Mixed 1 6"} << true
        << QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15", "2,0 LAN rj45"};
    QTest::newRow("not connected first")
        << QStringList{"Mixed 0 6", "Example 3 6"} << true
        << QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15", "2,0 LAN rj45"};
    // Input 33 is code 0x21, the LAN terminal. The entry without a record and the layout entry
    // neither stop the grid nor take the mark away.
    QTest::newRow("a projector entry without record is skipped")
        << QStringList{"!missing", "Example 3 33", "@layout"} << true
        << QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15",
                       "2,0 LAN rj45 *"};
    QTest::newRow("empty laid-out list hides everything")
        << QStringList{"Example 3 6"} << false << QStringList();
    QTest::newRow("no projector entry") << QStringList{"@layout"} << true << QStringList();
}

void TestInputPage::layout()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, laidOut);
    QFETCH(QStringList, grid);

    InputStore fixture;
    fixture.Build(selection);
    // A failed check inside Build() leaves just that helper, so the test has to stop here itself
    // before it compares a half-built selection.
    if (QTest::currentTestFailed())
        return;
    // Rows made of layout entries alone add no projector and so leave the laid-out list empty. An
    // id is put in for them, so that their empty grid comes from the missing projector and not
    // from the empty list.
    if (!laidOut)
        fixture.store->m_LayoutedProjectors.clear();
    else if (fixture.store->m_LayoutedProjectors.isEmpty())
        fixture.store->m_LayoutedProjectors << 1;

    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();
    QCOMPARE(Grid(page), grid);
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        const InputTerminalWidget* cell = page.Terminal(i);
        // A shown cell takes the focus, a blank one carries nothing.
        QCOMPARE(cell->focusPolicy(), cell->isHidden() ? Qt::NoFocus : Qt::StrongFocus);
        if (cell->isHidden()) {
            QCOMPARE(cell->TerminalCode(), 0);
            QCOMPARE(cell->Name(), QString());
            QCOMPARE(PictureOf(cell), QStringLiteral("-"));
        }
    }
}

void TestInputPage::overflowDropsCells()
{
    InputStore fixture;
    // Both models are on input 1, which is why the first cell is marked although its name carries
    // a code.
    fixture.Build({"Wide 3 1", "Wider 3 1"});
    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();

    // 35 HDMI cells (one name under 35 codes: no pictures) fill seven rows;
    // the VIDEO row begins at row 7 and only ten of its 35 fit.
    const QStringList grid = Grid(page);
    QCOMPARE(grid.size(), 45);
    QCOMPARE(grid.first(), QStringLiteral("0,0 HDMI(01) - *"));
    // The code in brackets is hexadecimal: 0x23 is 35, the last of the HDMI codes that start at
    // 0x01.
    QCOMPARE(grid.at(34), QStringLiteral("6,4 HDMI(23) -"));
    QCOMPARE(grid.at(35), QStringLiteral("7,0 VIDEO(40) -"));
    QCOMPARE(grid.last(), QStringLiteral("8,4 VIDEO(49) -"));
    // Two rows remain for VIDEO, ten cells from 0x40 to 0x49. The terminals after that get no cell
    // and cause no error.
    QCOMPARE(page.Terminal(44)->TerminalCode(), 0x49);
}

// Refreshes one page three times with changing data. Cells are reused, so a refresh has to clear
// what the earlier grid left behind as well as fill in the new one.
void TestInputPage::refreshReplacesGrid()
{
    InputStore fixture;
    CProjectorData* video = fixture.AddProjector(QStringLiteral("Video"), 3, 6);
    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();
    // Seven video terminals and USB-A.
    QCOMPARE(Grid(page).size(), 8);

    // Another model in the same record: the old cells go, the new input is
    // marked.
    video->m_ModelProfile = fixture.Profile(QStringLiteral("Example"));
    // Group 1, number 2 is terminal code (1 - 1) x 5 + 2 = 2, the HDMI2 cell. The separate code
    // field still holds 6, so the expected mark shows that the page works from group and number.
    video->m_InputTerminalGroup.SetInt(1);
    video->m_InputTerminalNumber.SetInt(2);
    page.UpdateView();
    QCOMPARE(Grid(page), (QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi *", "1,0 COMPUTER1 dsub15",
                                      "2,0 LAN rj45"}));
    // Cell 5 is row 1, column 0 and cell 10 is row 2, column 0. Their codes must be the new ones,
    // since a click reports the code stored in the cell.
    QCOMPARE(page.Terminal(5)->TerminalCode(), 6);
    QCOMPARE(page.Terminal(10)->TerminalCode(), 0x21);

    // Nothing laid out any more.
    fixture.store->m_LayoutedProjectors.clear();
    page.UpdateView();
    QCOMPARE(Grid(page), QStringList());
}

// The translator is installed just while the page is being constructed. That the translated names
// still work after its removal shows that the table is built once, in the constructor. The
// numbered forms are translated with their base, so "ORDI2" is known and "COMPUTER1" no longer is.
void TestInputPage::nameTableIsTranslated()
{
    NameTranslator translator;
    QCoreApplication::installTranslator(&translator);
    InputTabWidget page;
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(page.PictureIndexOf(QStringLiteral("ORDI2")), 3);
    QCOMPARE(page.CategoryOf(QStringLiteral("ORDI")), 1);
    QCOMPARE(page.PictureIndexOf(QStringLiteral("COMPUTER1")), -1);
    QCOMPARE(page.PictureIndexOf(QStringLiteral("HDMI1")), 0);
}

void TestInputPage::clickOrder_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<bool>("laidOut");
    QTest::addColumn<bool>("toolWindow");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("log");

    // The log line names the message, its two parameters, both 0, and the target window 4711 set
    // by clickOrder(). The post has to come before the request.
    const QString post = QStringLiteral("post WRP4_InputChange 0 0 to 4711");
    QTest::newRow("post, then one request for all")
        << QStringList{"Example 3 1", "Example 3 1"} << true << true << 6
        << QStringList{post, "request 6 [1,2]"};
    // Sending is less strict than drawing the grid: projector 2, which is not connected, and id
    // 2000, which has no record, are targets as well. The layout entry is left out. Code 0x21
    // appears as 33 because the log is decimal.
    QTest::newRow("every projector entry is a target, connected or not")
        << QStringList{"@layout", "Example 3 1", "Mixed 0 1", "!missing"} << true << true << 0x21
        << QStringList{post, "request 33 [1,2,2000]"};
    // An empty laid-out list hides the grid but does not stop a request.
    QTest::newRow("nothing laid out: still sent")
        << QStringList{"Example 3 1", "Mixed 1 1"} << false << true << 6
        << QStringList{post, "request 6 [1,2]"};
    // Window handle 0 means that no correction tool is there to be told, so the post drops out and
    // the request goes alone.
    QTest::newRow("no tool window: request only")
        << QStringList{"Example 3 1"} << true << false << 2 << QStringList{"request 2 [1]"};
    // 0 is the code of a blank cell, so it must not reach a projector as an input.
    QTest::newRow("code 0 sends nothing")
        << QStringList{"Example 3 1"} << true << true << 0 << QStringList();
    QTest::newRow("negative code sends nothing")
        << QStringList{"Example 3 1"} << true << true << -3 << QStringList();
    QTest::newRow("no projector entry sends nothing")
        << QStringList{"@layout"} << true << true << 6 << QStringList();
}

// Post and request are written to one shared list, so a single comparison covers content, number
// and order.
void TestInputPage::clickOrder()
{
    QFETCH(QStringList, selection);
    QFETCH(bool, laidOut);
    QFETCH(bool, toolWindow);
    QFETCH(int, code);
    QFETCH(QStringList, log);

    InputStore fixture;
    fixture.Build(selection);
    if (!laidOut)
        fixture.store->m_LayoutedProjectors.clear();
    fixture.store->m_CorrectionToolWindow = toolWindow ? 4711 : 0;
    QStringList shared;
    LoggingBackend backend(&shared);

    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();
    SpyRequests(&page, &shared);
    // The slot is called directly because codes such as -3 belong to no cell and could not be
    // clicked.
    page.OnClick(code);
    QCOMPARE(shared, log);
    if (!toolWindow)
        QVERIFY(backend.posted.isEmpty());
}

void TestInputPage::clickMovesMarkAtOnce()
{
    InputStore fixture;
    fixture.Build({"Example 3 6"});
    fixture.store->m_CorrectionToolWindow = 99;
    QStringList shared;
    LoggingBackend backend(&shared);
    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();
    SpyRequests(&page, &shared);
    const int hdmi2 = IndexOfName(page, QStringLiteral("HDMI2"));
    const int computer = IndexOfName(page, QStringLiteral("COMPUTER1"));
    QVERIFY(page.Terminal(computer)->IsSelected());

    // A click on the cell's button: the mark moves before anything answers.
    page.Terminal(hdmi2)->Button()->click();
    // There has been no UpdateView since the click, so it is the click itself that moved the mark.
    QVERIFY(page.Terminal(hdmi2)->IsSelected());
    QVERIFY(!page.Terminal(computer)->IsSelected());
    QCOMPARE(shared, (QStringList{"post WRP4_InputChange 0 0 to 99", "request 2 [1]"}));

    // A blank cell reports 0: the marks of the shown cells go, nothing is
    // sent.
    shared.clear();
    emit page.Terminal(44)->clickedTerminal(0);
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        if (!page.Terminal(i)->isHidden())
            QVERIFY(!page.Terminal(i)->IsSelected());
    }
    QCOMPARE(shared, QStringList());

    // The next refresh marks what the record says.
    page.UpdateView();
    // The record still says input 6, as no projector answered. The refresh therefore puts the mark
    // back on COMPUTER1: the mark set by a click is provisional until the record confirms it.
    QVERIFY(page.Terminal(computer)->IsSelected());
}

// Checks what the first show applies: language, fonts and design styles go to the 45 cells, hidden
// ones included, while the pictures set by the earlier refresh are kept.
void TestInputPage::firstShowStyles()
{
    InputStore fixture;
    fixture.Build({"Example 3 6"});
    fixture.store->m_LanguageInfo.m_nLanguage = 7;
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));

    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.SetDesignStyle(&style);
    page.UpdateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(page.CentralWidget()->styleSheet(),
             style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    QVERIFY(page.hasMouseTracking());
    for (int i = 0; i < InputTabWidget::kCells; ++i) {
        InputTerminalWidget* cell = page.Terminal(i);
        QCOMPARE(cell->Language(), 7);
        QCOMPARE(cell->NameLabel()->font().family(), QStringLiteral("Microsoft Yahei"));
        // Showing the window may give one cell the focus, so the expected border is chosen by the
        // cell's own state and not fixed.
        QCOMPARE(cell->BorderBox()->styleSheet(), cell->IsFocused()
                                                      ? style[CDesignStyle::InputBorderStyleFocused]
                                                      : style[CDesignStyle::InputBorderStyle]);
        QCOMPARE(cell->BackgroundBox()->styleSheet(),
                 cell->IsSelected() ? style[CDesignStyle::InputBackgroundStyleSelected]
                                    : style[CDesignStyle::InputBackgroundStyle]);
        QCOMPARE(cell->NameLabel()->styleSheet(), style[CDesignStyle::InputLableNameStyle]);
        // The image style from the design is checked on blank cells alone; a shown cell carries
        // its picture in that same sheet, and overwriting it would remove the picture.
        if (cell->isHidden())
            QCOMPARE(cell->ImageLabel()->styleSheet(), style[CDesignStyle::InputLableImageStyle]);
    }
    // The pictures of the grid filled before the first show stay.
    QCOMPARE(Grid(page), (QStringList{"0,0 HDMI1 hdmi", "0,1 HDMI2 hdmi", "1,0 COMPUTER1 dsub15 *",
                                      "2,0 LAN rj45"}));

    // A cell that was blank at the first show and is shown later keeps the
    // page's border and background styles.
    fixture.AddProjector(QStringLiteral("Video"), 3, 6);
    page.UpdateView();
    const int usb = IndexOfName(page, QStringLiteral("USB-A"));
    // Cell 0 belongs to HDMI1, so an index above 0 means that USB-A was found and sits further
    // down the grid.
    QVERIFY(usb > 0);
    QCOMPARE(PictureOf(page.Terminal(usb)), QStringLiteral("usb_a"));
    QCOMPARE(page.Terminal(usb)->BorderBox()->styleSheet(), style[CDesignStyle::InputBorderStyle]);

    // Later shows change nothing.
    page.Terminal(0)->SetNameStyle(QStringLiteral("color:red;"));
    page.hide();
    page.show();
    QCOMPARE(page.Terminal(0)->NameLabel()->styleSheet(), QStringLiteral("color:red;"));
}

// The first show also works without a design style: the central widget stays unstyled and the
// cells keep their built-in looks. The first show counts as used up even so, which is why a style
// given afterwards has no effect on the next show.
void TestInputPage::firstShowWithoutStyle()
{
    InputStore fixture;
    fixture.Build({"Example 3 6"});
    InputTabWidget page;
    page.SetData(fixture.store.get());
    page.UpdateView();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.CentralWidget()->styleSheet(), QString());
    QVERIFY(page.hasMouseTracking());

    // A style given after the first show is not applied by a later show.
    CDesignStyle style;
    page.SetDesignStyle(&style);
    page.hide();
    page.show();
    InputTerminalWidget* cell = page.Terminal(0);
    QCOMPARE(cell->BackgroundBox()->styleSheet(), QString());
    // This is the cell's built-in name style, so the design set later has not replaced it.
    QCOMPARE(cell->NameLabel()->styleSheet(),
             QStringLiteral("QLabel{border-style:none;background-color:transparent;color:white;}"));
    QCOMPARE(PictureOf(cell), QStringLiteral("hdmi"));
}

// The eight rows are the full set of combinations of three flags. The border depends on focus
// alone, the background on hover and selection together, so the two can be read separately.
void TestInputPage::cellStyle_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("background");

    // These sheets must be the ones cellStyle() passes to the cell, where the order is normal,
    // focused for the border and normal, selected, hover, hover and selected for the background.
    const QString bn = Sheet("#000001"), bf = Sheet("#000002");
    const QString n = Sheet("#000010"), s = Sheet("#000020"), nh = Sheet("#000030"),
                  sh = Sheet("#000040");
    QTest::newRow("plain") << false << false << false << bn << n;
    QTest::newRow("selected") << false << false << true << bn << s;
    QTest::newRow("hover") << false << true << false << bn << nh;
    QTest::newRow("hover selected") << false << true << true << bn << sh;
    QTest::newRow("focused") << true << false << false << bf << n;
    QTest::newRow("focused selected") << true << false << true << bf << s;
    QTest::newRow("focused hover") << true << true << false << bf << nh;
    QTest::newRow("focused hover selected") << true << true << true << bf << sh;
}

void TestInputPage::cellStyle()
{
    QFETCH(bool, focused);
    QFETCH(bool, hover);
    QFETCH(bool, selected);
    QFETCH(QString, border);
    QFETCH(QString, background);

    InputTerminalWidget cell;
    cell.SetBorderStyles(Sheet("#000001"), Sheet("#000002"));
    cell.SetBackgroundStyles(Sheet("#000010"), Sheet("#000020"), Sheet("#000030"),
                             Sheet("#000040"));
    cell.SetSelected(selected);
    // Selected is only a flag until the owner restyles.
    QCOMPARE(cell.BackgroundBox()->styleSheet(), Sheet("#000010"));
    // Needed for the rows without focus or hover, where no event follows that would restyle the
    // cell.
    cell.UpdateStyle();
    if (focused)
        SendFocus(&cell, QEvent::FocusIn);
    if (hover)
        SendHover(&cell, QEvent::Enter);
    QCOMPARE(cell.IsFocused(), focused);
    QCOMPARE(cell.IsHovered(), hover);
    QCOMPARE(cell.BorderBox()->styleSheet(), border);
    QCOMPARE(cell.BackgroundBox()->styleSheet(), background);
}

// Focus and hover are kept apart: losing the focus restores the border but leaves the hover
// background, which goes when the pointer leaves.
void TestInputPage::cellFocusLeavesHoverStays()
{
    InputTerminalWidget cell;
    cell.SetBorderStyles(Sheet("#000001"), Sheet("#000002"));
    cell.SetBackgroundStyles(Sheet("#000010"), Sheet("#000020"), Sheet("#000030"),
                             Sheet("#000040"));
    SendHover(&cell, QEvent::Enter);
    SendFocus(&cell, QEvent::FocusIn);
    QCOMPARE(cell.BorderBox()->styleSheet(), Sheet("#000002"));
    SendFocus(&cell, QEvent::FocusOut);
    QCOMPARE(cell.BorderBox()->styleSheet(), Sheet("#000001"));
    QCOMPARE(cell.BackgroundBox()->styleSheet(), Sheet("#000030"));
    SendHover(&cell, QEvent::Leave);
    QCOMPARE(cell.BackgroundBox()->styleSheet(), Sheet("#000010"));
}

// An empty list in the last column means that no signal is sent. Return and keypad Enter report
// the cell's code, and a blank cell reports 0, which the page then ignores. Space is included
// because it presses an ordinary push button.
void TestInputPage::cellKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("emitted");

    QTest::newRow("Return") << 6 << int(Qt::Key_Return) << 0 << QList<int>{6};
    QTest::newRow("keypad Enter") << 0x21 << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << QList<int>{0x21};
    QTest::newRow("blank cell reports 0") << 0 << int(Qt::Key_Return) << 0 << QList<int>{0};
    QTest::newRow("Space does nothing") << 6 << int(Qt::Key_Space) << 0 << QList<int>();
    QTest::newRow("letter does nothing") << 6 << int(Qt::Key_A) << 0 << QList<int>();
}

void TestInputPage::cellKeys()
{
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, emitted);

    KeyParent parent;
    parent.resize(200, 100);
    // The cell belongs to the parent and is deleted with it.
    auto* cell = new InputTerminalWidget(&parent);
    cell->setFocusPolicy(Qt::StrongFocus);
    cell->SetTerminalCode(code);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QApplication::setActiveWindow(&parent);
    cell->setFocus();
    // The key must not be sent before the cell has taken the focus, which can need a turn of the
    // event loop.
    QTRY_VERIFY(cell->IsFocused());

    // Created after the set-up, so it records what the key press causes and nothing from showing
    // or focusing the cell.
    QSignalSpy spy(cell, &InputTerminalWidget::clickedTerminal);
    QTest::keyClick(cell, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QList<int> codes;
    for (const QList<QVariant>& arguments : spy)
        codes << arguments.at(0).toInt();
    QCOMPARE(codes, emitted);
    // The key reaches the parent too.
    QCOMPARE(parent.keys, QList<int>{key});
}

void TestInputPage::cellClick()
{
    InputTerminalWidget cell;
    cell.SetTerminalCode(0x1A);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    QSignalSpy spy(&cell, &InputTerminalWidget::clickedTerminal);
    // The transparent button covers the labels and takes the click.
    QTest::mouseClick(cell.Button(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0x1A);
    // childAt() takes positions in the cell, while the label's geometry is relative to the
    // background box, which lies at (9, 2). The label's centre (80, 23) therefore becomes (89,
    // 25), and the button has to be the topmost child there.
    QCOMPARE(cell.childAt(cell.ImageLabel()->geometry().center() + QPoint(9, 2)),
             static_cast<QWidget*>(cell.Button()));
    // Clicking the cell changes no mark.
    QVERIFY(!cell.IsSelected());
}

void TestInputPage::cellFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("English") << 0 << QStringLiteral("Segoe UI");
    QTest::newRow("Japanese") << 1 << QStringLiteral("Meiryo");
    QTest::newRow("French") << 3 << QStringLiteral("Segoe UI");
    QTest::newRow("Chinese") << 7 << QStringLiteral("Microsoft Yahei");
}

// The two labels are treated differently. The name label gets a complete font of its own, while
// the image label takes over just the family and keeps size, weight and slant.
void TestInputPage::cellFont()
{
    QFETCH(int, language);
    QFETCH(QString, family);

    InputTerminalWidget cell;
    QFont italic = cell.ImageLabel()->font();
    italic.setItalic(true);
    // A fractional size shows whether the size survives: 9.5 would be lost if it were carried over
    // as a whole number of points.
    italic.setPointSizeF(9.5);
    italic.setWeight(QFont::Bold);
    cell.ImageLabel()->setFont(italic);
    const QFont ownFont = cell.font();

    cell.SetLanguage(language);
    cell.ApplyFont();
    const QFont name = cell.NameLabel()->font();
    QCOMPARE(name.family(), family);
    QCOMPARE(name.pointSize(), 11);
    // 50 is the normal weight on the scale of Qt 5.
    QCOMPARE(name.weight(), 50);
    QVERIFY(!name.italic());
    const QFont image = cell.ImageLabel()->font();
    QCOMPARE(image.family(), family);
    QCOMPARE(image.pointSizeF(), 9.5);
    QCOMPARE(image.weight(), int(QFont::Bold));
    QVERIFY(image.italic());
    QCOMPARE(cell.BorderBox()->font().family(), family);
    // The cell's own font stays as it was. A font set on the cell would also spread to children
    // that have not set those properties themselves.
    QCOMPARE(cell.font(), ownFont);
}

void TestInputPage::cellBuiltInStyles()
{
    InputTerminalWidget cell;
    QCOMPARE(cell.objectName(), QStringLiteral("InputTerminalWidget"));
    QCOMPARE(cell.size(), QSize(180, 72));
    // The button must not take the focus, so that Tab and the keys go to the cell, which draws the
    // focus border and handles Return.
    QCOMPARE(cell.Button()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(cell.NameLabel()->geometry(), QRect(0, 42, 161, 21));
    QCOMPARE(cell.ImageLabel()->geometry(), QRect(0, 8, 161, 32));
    QCOMPARE(cell.BackgroundBox()->geometry(), QRect(9, 2, 161, 67));

    // The built-in sheets are checked after the first show of a cell that was given no styles.
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    QVERIFY(cell.hasMouseTracking());
    QVERIFY(
        cell.BorderBox()->styleSheet().startsWith(QLatin1String("QGroupBox{border-color:black;")));
    QCOMPARE(cell.NameLabel()->styleSheet(),
             QStringLiteral("QLabel{border-style:none;background-color:transparent;color:white;}"));
    QCOMPARE(cell.Button()->styleSheet(),
             QStringLiteral("QPushButton{border-style:none;background-color:transparent;}"));

    // Empty design entries: the next restyle leaves both boxes without a
    // sheet, the built-in border does not last.
    cell.SetBorderStyles(QString(), QString());
    cell.SetBackgroundStyles(QString(), QString(), QString(), QString());
    // Empty strings are applied like other styles and do not mean "keep the current one".
    QCOMPARE(cell.BorderBox()->styleSheet(), QString());
    QCOMPARE(cell.BackgroundBox()->styleSheet(), QString());
}

QTEST_MAIN(TestInputPage)
#include "tst_inputpage.moc"
