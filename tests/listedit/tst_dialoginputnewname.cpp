/*
 * Drives the name dialog through its setters, its text field and its buttons, and checks what it
 * shows, which messages it asks for and how it ends. CScriptedPrompt collects those messages, so
 * it has to exist before the click that causes one. Each test builds its own dialog and makes the
 * settings before show(), which applies them. The rules for accepting a name are in the rows of
 * confirm_data, run against the tree of NameTree.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "listedit/DialogInputNewName.h"
#include "widgets/DesignStyle.h"

#include "ScriptedPrompt.h"

namespace {

const QString kForbidden = QStringLiteral("forbidden");
const QString kDuplicate = QStringLiteral("duplicate");

// A tree as the editor shows it: every item's path in column 1.
//   Hall          Hall\Left      Hall\Left\Deep      Stage
struct NameTree
{
    // Each child is created under its parent item and belongs to it; the tree takes over the two
    // top items, so nothing is deleted by hand. Below the top level the name in column 0 differs
    // from the path, so a lookup in the wrong column shows up.
    NameTree()
    {
        auto* hall =
            new QTreeWidgetItem(QStringList{QStringLiteral("Hall"), QStringLiteral("Hall")});
        auto* left = new QTreeWidgetItem(
            hall, QStringList{QStringLiteral("Left"), QStringLiteral("Hall\\Left")});
        new QTreeWidgetItem(
            left, QStringList{QStringLiteral("Deep"), QStringLiteral("Hall\\Left\\Deep")});
        tree.setColumnCount(2);
        tree.addTopLevelItem(hall);
        tree.addTopLevelItem(
            new QTreeWidgetItem(QStringList{QStringLiteral("Stage"), QStringLiteral("Stage")}));
    }
    QTreeWidget tree;
};

QLineEdit* Edit(DialogInputNewName& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"));
}

QPushButton* Ok(DialogInputNewName& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("pushButtonOK"));
}

} // namespace

class TestDialogInputNewName : public QObject
{
    Q_OBJECT

private slots:
    void okNeedsText();
    void confirm_data();
    void confirm();
    void maxLength();
    void messageWindow();
    void showAppliesTextsFontAndStyle();
    void cancelRejects();
};

// An empty start disables OK; one character enables it, none again
// disables it.
void TestDialogInputNewName::okNeedsText()
{
    DialogInputNewName dialog;
    dialog.SetMode(1);
    dialog.show();
    QVERIFY(!Ok(dialog)->isEnabled());
    QTest::keyClicks(Edit(dialog), QStringLiteral("A"));
    QVERIFY(Ok(dialog)->isEnabled());
    QTest::keyClick(Edit(dialog), Qt::Key_Backspace);
    QVERIFY(!Ok(dialog)->isEnabled());

    // A name given before the show enables it at once.
    DialogInputNewName named;
    // No mode is set here, so the text alone has to enable OK.
    named.SetName(QStringLiteral("New Group"));
    named.show();
    QVERIFY(Ok(named)->isEnabled());
    QCOMPARE(Edit(named)->text(), QStringLiteral("New Group"));
}

// OK clicked once per typed text, in order: the messages shown, whether the
// dialog is still open, else its result and the name.
void TestDialogInputNewName::confirm_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("parentPath");
    QTest::addColumn<QString>("initialName");
    QTest::addColumn<QStringList>("tries");
    QTest::addColumn<QStringList>("messages");
    // When open is true, confirm() returns before comparing result and name, so the 0 and the
    // empty string in those rows don't mean a rejected dialog.
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");

    // Copied to int because Qt Test requires each value to have exactly the type its column was
    // declared with.
    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    // The text is also a path the tree holds, yet only the forbidden message comes: the backslash
    // test runs first and ends the attempt.
    QTest::newRow("new name with a backslash")
        << 1 << QString() << QStringLiteral("New Group") << QStringList{"Hall\\Left"}
        << QStringList{kForbidden} << true << 0 << QString();
    QTest::newRow("new name taken under its parent")
        << 1 << QStringLiteral("Hall") << QStringLiteral("New Group") << QStringList{"Left"}
        << QStringList{kDuplicate} << true << 0 << QString();
    QTest::newRow("taken at any depth")
        << 1 << QStringLiteral("Hall\\Left") << QString() << QStringList{"Deep"}
        << QStringList{kDuplicate} << true << 0 << QString();
    // The path is just Left. The tree has an item of that name, but its path is Hall\Left, so the
    // new one is free.
    QTest::newRow("top level tests the name alone")
        << 1 << QString() << QString() << QStringList{"Left"} << QStringList() << false << accepted
        << QStringLiteral("Left");
    QTest::newRow("taken at the top level")
        << 1 << QString() << QStringLiteral("Hall") << QStringList{"Hall"}
        << QStringList{kDuplicate} << true << 0 << QString();
    QTest::newRow("paths compare case-sensitively")
        << 1 << QString() << QString() << QStringList{"hall"} << QStringList() << false << accepted
        << QStringLiteral("hall");
    QTest::newRow("corrected after a message")
        << 1 << QStringLiteral("Hall") << QString() << QStringList{"Left", "Right"}
        << QStringList{kDuplicate} << false << accepted << QStringLiteral("Right");
    // Hall\Left is in the tree, but the comparison with the old name comes before the duplicate
    // test, so there is no message and the dialog closes as if canceled.
    QTest::newRow("rename unchanged rejects")
        << 2 << QStringLiteral("Hall") << QStringLiteral("Left") << QStringList{"Left"}
        << QStringList() << false << rejected << QStringLiteral("Left");
    // The refused text Le\ft becomes the one to compare with, so Left now counts as changed and
    // goes on to the tree test, where it meets the item's own path Hall\Left.
    QTest::newRow("rename compares with the last text tried")
        << 2 << QStringLiteral("Hall") << QStringLiteral("Left") << QStringList{"Le\\ft", "Left"}
        << QStringList{kForbidden, kDuplicate} << true << 0 << QString();
    QTest::newRow("rename to a free name")
        << 2 << QStringLiteral("Hall") << QStringLiteral("Left") << QStringList{"Right"}
        << QStringList() << false << accepted << QStringLiteral("Right");
    QTest::newRow("mode 0 takes any text")
        << 0 << QStringLiteral("Hall") << QString() << QStringList{"Le\\ft"} << QStringList()
        << false << accepted << QStringLiteral("Le\\ft");
    QTest::newRow("mode 0 takes a taken path")
        << 0 << QStringLiteral("Hall") << QString() << QStringList{"Left"} << QStringList() << false
        << accepted << QStringLiteral("Left");
}

void TestDialogInputNewName::confirm()
{
    QFETCH(int, mode);
    QFETCH(QString, parentPath);
    QFETCH(QString, initialName);
    QFETCH(QStringList, tries);
    QFETCH(QStringList, messages);
    QFETCH(bool, open);
    QFETCH(int, result);
    QFETCH(QString, name);

    CScriptedPrompt prompt;
    // A message without a scripted answer gets Ok, so a row needs to list only the texts it
    // expects.
    prompt.unscriptedAnswer = QMessageBox::Ok;
    // Declared before the dialog, which is given a pointer to the tree, so the tree is destroyed
    // after it.
    NameTree names;
    DialogInputNewName dialog;
    dialog.SetMode(mode);
    dialog.SetParentPath(parentPath);
    dialog.SetName(initialName);
    dialog.SetTree(&names.tree);
    dialog.SetMessages(kForbidden, kDuplicate);
    dialog.show();
    for (const QString& text : tries) {
        QVERIFY(dialog.isVisible());
        // setText replaces the last try, which stays in the field after a message; typed keys
        // would be added to it.
        Edit(dialog)->setText(text);
        QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    }

    QStringList shown;
    for (const CMessageRequest& request : qAsConst(prompt.messages))
        shown << request.message;
    QCOMPARE(shown, messages);
    QCOMPARE(dialog.isVisible(), open);
    if (open) {
        // The text stays as typed.
        QCOMPARE(Edit(dialog)->text(), tries.last());
        return;
    }
    QCOMPARE(dialog.result(), result);
    // An undeclared property would give an empty string, which no row that closes the dialog
    // expects.
    QCOMPARE(dialog.property("name").toString(), name);
}

// The editor's limit of 64: a 65th character is not taken.
void TestDialogInputNewName::maxLength()
{
    DialogInputNewName dialog;
    dialog.SetMaxLength(64);
    dialog.show();
    QCOMPARE(Edit(dialog)->maxLength(), 64);
    QTest::keyClicks(Edit(dialog), QString(65, QLatin1Char('x')));
    QCOMPARE(Edit(dialog)->text(), QString(64, QLatin1Char('x')));
}

// A message: the dialog as parent, its language and style, the title
// "Lumora", Ok alone and the warning icon.
void TestDialogInputNewName::messageWindow()
{
    CScriptedPrompt prompt;
    // Not loaded here, as only its address is compared below. Declared before the dialog, it
    // outlives the pointer the dialog is given.
    CDesignStyle style;
    DialogInputNewName dialog;
    // Mode 0 would take the backslash without a message. No tree is set, as the backslash is
    // refused without one.
    dialog.SetMode(1);
    dialog.SetLanguage(7);
    dialog.m_pDesignStyle = &style;
    dialog.SetMessages(kForbidden, kDuplicate);
    dialog.show();
    Edit(dialog)->setText(QStringLiteral("a\\b"));
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    // Ends the test here if there is no message, since first() needs a list that isn't empty.
    QCOMPARE(prompt.messages.size(), 1);
    const CMessageRequest& request = prompt.messages.first();
    QCOMPARE(request.parent, &dialog);
    QCOMPARE(request.title, QStringLiteral("Lumora"));
    QCOMPARE(request.message, kForbidden);
    QCOMPARE(request.buttons, int(QMessageBox::Ok));
    QCOMPARE(request.icon, int(QMessageBox::Warning));
    QCOMPARE(request.language, 7);
    QCOMPARE(request.style, &style);
    QVERIFY(dialog.isVisible());
}

// Every show sets title, prompt and text, the language's font family on
// every child with its own size and weight, and the style sheets.
void TestDialogInputNewName::showAppliesTextsFontAndStyle()
{
    CDesignStyle style;
    // Loads the project's data/DesignStyle.xml. If that failed unnoticed, the style sheet checks
    // below could compare empty with empty.
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/DesignStyle.xml")));
    DialogInputNewName dialog;
    QCOMPARE(dialog.size(), QSize(398, 131));
    // Equal minimum and maximum mean the user can't resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.windowTitle().isEmpty());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

    dialog.SetTitle(QStringLiteral("Add Group"));
    dialog.SetPrompt(QStringLiteral("Input new group name."));
    dialog.SetName(QStringLiteral("New Group"));
    dialog.SetLanguage(7);
    dialog.m_pDesignStyle = &style;
    dialog.show();
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("pushButtonCancel"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Group"));
    QCOMPARE(label->text(), QStringLiteral("Input new group name."));
    QCOMPARE(Edit(dialog)->text(), QStringLiteral("New Group"));
    // The casts are needed because a braced list in a range-for must have elements of one type.
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(Edit(dialog)),
                            static_cast<QWidget*>(Ok(dialog)), static_cast<QWidget*>(cancel)}) {
        QCOMPARE(widget->font().family(), QStringLiteral("Microsoft Yahei"));
        QCOMPARE(widget->font().pointSize(), 11);
    }
    QVERIFY(label->font().bold());
    QVERIFY(Ok(dialog)->font().bold());
    QVERIFY(!Edit(dialog)->font().bold());
    QCOMPARE(dialog.styleSheet(), style[CDesignStyle::SubWindowBackgroundStyle]);
    QCOMPARE(label->styleSheet(), style[CDesignStyle::SubWindowTextStyle]);
    QCOMPARE(Edit(dialog)->styleSheet(), style[CDesignStyle::DialogInputLineEditStyle]);
    QCOMPARE(Ok(dialog)->styleSheet(), style[CDesignStyle::SubWindowButtonStyle]);
    QCOMPARE(cancel->styleSheet(), style[CDesignStyle::SubWindowButtonStyle]);

    // The next show takes the new settings; another language, the other
    // family.
    dialog.hide();
    // Language 7 gave Microsoft Yahei and 3 gives Segoe UI, so the second show() has to set the
    // fonts again and not just the first.
    dialog.SetLanguage(3);
    dialog.SetName(QStringLiteral("Other"));
    dialog.show();
    QCOMPARE(Edit(dialog)->text(), QStringLiteral("Other"));
    QCOMPARE(label->font().family(), QStringLiteral("Segoe UI"));
}

void TestDialogInputNewName::cancelRejects()
{
    // Present only to show that Cancel brings no message.
    CScriptedPrompt prompt;
    DialogInputNewName dialog;
    dialog.SetName(QStringLiteral("x"));
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButtonCancel")),
                      Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(prompt.messages.isEmpty());
}

// Creates the QApplication the widgets need; the moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDialogInputNewName)
#include "tst_dialoginputnewname.moc"
