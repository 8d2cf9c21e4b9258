/*
 * Drives a ProjectorListEditMenuAreaWidget through its child buttons and checks its layout, the
 * file dialogs it asks for and the signals it sends. The dialog tests put an answer into a
 * CScriptedPrompt, click a button, then compare the recorded request with the expected one and the
 * signal counts in MenuSpies. A cancelled dialog must send nothing; a chosen file must send one
 * signal that carries its path. The spies and the prompt have to exist before the click, since the
 * checks follow it without waiting. Children are looked up by object name, so renaming one in the
 * widget breaks these tests.
 */
#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>

#include "listedit/ProjectorListEditMenuAreaWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"

#include "ScriptedPrompt.h"

namespace {

// The area's three signals, recorded side by side.
struct MenuSpies
{
    // QSignalSpy starts recording when it is constructed, so a MenuSpies must be built before the
    // action under test.
    explicit MenuSpies(ProjectorListEditMenuAreaWidget* area)
        : back(area, &ProjectorListEditMenuAreaWidget::ClickBackButton),
          import(area, &ProjectorListEditMenuAreaWidget::ImportRequest),
          exportSpy(area, &ProjectorListEditMenuAreaWidget::ExportRequest)
    {
    }
    // A count of 1 on one spy together with a total of 1 proves that the other two signals stayed
    // silent.
    int Total() const { return back.count() + import.count() + exportSpy.count(); }

    QSignalSpy back;
    QSignalSpy import;
    // The word export is reserved in C++, so this member cannot be named after its signal the way
    // the other two are.
    QSignalSpy exportSpy;
};

// Searches the whole child tree by object name and type. The result is null if either does not
// match; form() checks that for the three buttons used here.
CustomStylePushButton* Button(const QWidget& area, const char* name)
{
    return area.findChild<CustomStylePushButton*>(QString::fromLatin1(name));
}

} // namespace

class TestProjectorListEditMenuArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void importDialog_data();
    void importDialog();
    void exportDialog_data();
    void exportDialog();
    void back();
    void firstShowStyles();
};

void TestProjectorListEditMenuArea::initTestCase()
{
    // Points QStandardPaths at test locations instead of the user's own folders. QtTest runs this
    // once, before the first test function.
    QStandardPaths::setTestModeEnabled(true);
}

void TestProjectorListEditMenuArea::form()
{
    ProjectorListEditMenuAreaWidget area;
    QCOMPARE(area.objectName(), QStringLiteral("ProjectorListEditMenuAreaWidget"));
    QCOMPARE(area.size(), QSize(1280, 41));
    QCOMPARE(area.findChild<QWidget*>(QStringLiteral("centralWidget"))->geometry(),
             QRect(0, 0, 1280, 41));
    auto* title = area.findChild<QLabel*>(QStringLiteral("labelGamenTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("  Projector List Editor"));
    QCOMPARE(title->font().pointSize(), 12);
    QVERIFY(title->font().bold());

    auto* import = Button(area, "pushButtonImport");
    auto* exportButton = Button(area, "pushButtonExport");
    auto* back = Button(area, "pushButtonBack");
    QVERIFY(import && exportButton && back);
    QCOMPARE(import->text(), QStringLiteral("Import..."));
    QCOMPARE(exportButton->text(), QStringLiteral("Export..."));
    QCOMPARE(back->text(), QStringLiteral("Back"));
    for (auto* button : {import, exportButton, back}) {
        QCOMPARE(button->font().pointSize(), 11);
        QVERIFY(button->font().bold());
        // The whole button has to lie inside the 1280 x 41 area, so a caption font that forces a
        // taller button shows up here.
        QVERIFY(area.rect().contains(button->geometry()));
    }
    // Import left of the middle, Export right of it, Back at the right end,
    // none over the title.
    QVERIFY(import->geometry().left() < 640);
    // QRect::right() is left() + width() - 1, so a button placed edge to edge with Import starts
    // one past that value and passes.
    QVERIFY(exportButton->geometry().left() >= import->geometry().right());
    QVERIFY(back->geometry().left() > exportButton->geometry().right());
    QVERIFY(back->geometry().right() > 1200);
    QVERIFY(!title->geometry().intersects(import->geometry()));
    // The focus chain links every widget of the window, including those that take no focus, so
    // equality means that nothing sits between the two buttons. The casts give QCOMPARE two
    // operands of one type.
    QCOMPARE(import->nextInFocusChain(), static_cast<QWidget*>(exportButton));
    QCOMPARE(exportButton->nextInFocusChain(), static_cast<QWidget*>(back));
}

void TestProjectorListEditMenuArea::importDialog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("chosenFilter");

    // A null answer plays the user closing the dialog without a choice.
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("list file") << QStringLiteral("/data/lists/hall.lst") << QString();
    // The area does not check the extension.
    QTest::newRow("all files, a text file")
        << QStringLiteral("/data/lists/hall.txt") << QStringLiteral("All files(*.*)");
}

void TestProjectorListEditMenuArea::importDialog()
{
    QFETCH(QString, answer);
    QFETCH(QString, chosenFilter);

    ProjectorListEditMenuAreaWidget area;
    MenuSpies spies(&area);
    CScriptedPrompt prompt;
    // The answer must be in place before the click, because the request is checked directly after
    // it.
    prompt.AnswerFile(answer, chosenFilter);
    QTest::mouseClick(Button(area, "pushButtonImport"), Qt::LeftButton);

    QCOMPARE(prompt.files.size(), 1);
    const CScriptedPrompt::FileAsked& asked = prompt.files.first();
    QVERIFY(!asked.save);
    QCOMPARE(asked.request.parent, static_cast<QWidget*>(&area));
    QCOMPARE(asked.request.caption, QStringLiteral("Import"));
    QCOMPARE(asked.request.path, QDir::homePath() + QStringLiteral("/layout.lst"));
    QCOMPARE(asked.request.filter, QStringLiteral("List files(*.lst);;All files(*.*)"));
    // The preselected filter has to repeat one entry of the ";;" list above letter for letter;
    // here it is the first.
    QCOMPARE(asked.request.selectedFilter, QStringLiteral("List files(*.lst)"));
    QVERIFY(asked.request.options.testFlag(QFileDialog::DontUseCustomDirectoryIcons));

    if (answer.isEmpty()) {
        QCOMPARE(spies.Total(), 0);
    } else {
        QCOMPARE(spies.import.count(), 1);
        // first() is the argument list of the first emission and at(0) its first argument, the
        // path.
        QCOMPARE(spies.import.first().at(0).toString(), answer);
        QCOMPARE(spies.Total(), 1);
    }
}

void TestProjectorListEditMenuArea::exportDialog_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("cancelled") << QString();
    QTest::newRow("new file") << QStringLiteral("/data/lists/new.lst");
}

void TestProjectorListEditMenuArea::exportDialog()
{
    QFETCH(QString, answer);

    ProjectorListEditMenuAreaWidget area;
    MenuSpies spies(&area);
    CScriptedPrompt prompt;
    prompt.AnswerFile(answer);
    QTest::mouseClick(Button(area, "pushButtonExport"), Qt::LeftButton);

    QCOMPARE(prompt.files.size(), 1);
    const CScriptedPrompt::FileAsked& asked = prompt.files.first();
    QVERIFY(asked.save);
    QCOMPARE(asked.request.caption, QStringLiteral("Export"));
    QCOMPARE(asked.request.path, QDir::homePath() + QStringLiteral("/layout.lst"));
    QCOMPARE(asked.request.filter, QStringLiteral("List files(*.lst)"));
    // With a single filter on offer there is nothing to preselect, unlike the import dialog.
    QVERIFY(asked.request.selectedFilter.isEmpty());
    QVERIFY(asked.request.options.testFlag(QFileDialog::DontUseCustomDirectoryIcons));
    // The save dialog keeps asking before it replaces a file.
    QVERIFY(!asked.request.options.testFlag(QFileDialog::DontConfirmOverwrite));

    if (answer.isEmpty()) {
        QCOMPARE(spies.Total(), 0);
    } else {
        QCOMPARE(spies.exportSpy.count(), 1);
        QCOMPARE(spies.exportSpy.first().at(0).toString(), answer);
        QCOMPARE(spies.Total(), 1);
    }
}

void TestProjectorListEditMenuArea::back()
{
    ProjectorListEditMenuAreaWidget area;
    MenuSpies spies(&area);
    // No answer is scripted: the prompt is here so that a dialog opened by mistake would be
    // recorded.
    CScriptedPrompt prompt;
    QTest::mouseClick(Button(area, "pushButtonBack"), Qt::LeftButton);
    QCOMPARE(spies.back.count(), 1);
    QCOMPARE(spies.Total(), 1);
    QVERIFY(prompt.files.isEmpty());
}

void TestProjectorListEditMenuArea::firstShowStyles()
{
    // Declared before the area, so it is destroyed after it; the area is handed a pointer to it.
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    ProjectorListEditMenuAreaWidget area;
    area.SetDesignStyle(&style);
    auto* title = area.findChild<QLabel*>(QStringLiteral("labelGamenTitle"));
    // Setting the design style alone changes nothing on the title. The style sheets arrive with
    // the first show.
    QVERIFY(title->styleSheet().isEmpty());
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(title->styleSheet(), style[CDesignStyle::LayoutEditTitleStyle]);
    QCOMPARE(area.findChild<QWidget*>(QStringLiteral("centralWidget"))->styleSheet(),
             style[CDesignStyle::LayoutEditMenuAreaCentralWidgetStyle]);
    // Only the beginning is compared, which leaves room for further rules after the shared button
    // style.
    QVERIFY(Button(area, "pushButtonBack")
                ->styleSheet()
                .startsWith(style[CDesignStyle::SubWindowButtonStyle]));
    QVERIFY(area.hasMouseTracking());
}

// Widgets need a QApplication, which QTEST_MAIN creates. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestProjectorListEditMenuArea)
#include "tst_projectorlisteditmenuarea.moc"
