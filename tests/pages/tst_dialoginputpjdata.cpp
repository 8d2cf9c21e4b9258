/*
 * Drives the projector edit dialog through its real widgets: values go in by the setters, show()
 * copies them to the fields, and the tests type, click and read the outcome. OK is enabled only
 * for input that can be used, and pressing it compares the fields with what was last shown. No
 * change ends as Rejected, and one change as Accepted with either the name or the address to
 * apply. A change of both raises a question, which CScriptedPrompt records and answers so that no
 * message box blocks the run.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ScriptedPrompt.h"
#include "pages/DialogInputPJData.h"
#include "widgets/DesignStyle.h"
#include "widgets/LineEditForIPAddress.h"

namespace {

// What the dialog starts with. The accept tests treat these two values as "unchanged".
const QString kShownName = QStringLiteral("Hall A");
const QString kShownAddress = QStringLiteral("192.168.1.10");

// Looks up a child by object name and by type. A missing one aborts the run with its name, which
// tells more than a crash on a null pointer later.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Types an address into the masked field, as a user would.
void TypeAddress(QLineEdit* edit, const QString& address)
{
    // Emptied first and typed from position 0, because in a masked field the cursor decides which
    // address part a digit lands in.
    edit->clear();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, address);
}

// The dialog as the list editor fills it, shown (not run), so that the
// test can edit it and press its buttons.
struct Fixture
{
    DialogInputPJData dialog;
    CDesignStyle style;
    // These three point to the dialog's own child widgets and are valid only while it lives.
    QLineEdit* name = nullptr;
    QLineEdit* address = nullptr;
    QPushButton* ok = nullptr;

    // The setters and the style come before show(), as the dialog takes its values over when it is
    // shown. Without addressGiven it gets a null QHostAddress, which disables the address field.
    Fixture(bool nameEditable, bool addressGiven)
    {
        dialog.SetTitle(QStringLiteral("Edit Projector"));
        dialog.SetNameLabel(QStringLiteral("Input new Projector name."));
        dialog.SetAddressLabel(QStringLiteral("Input IP Address."));
        dialog.SetNameMaxLength(16);
        dialog.SetName(kShownName);
        dialog.SetAddress(addressGiven ? QHostAddress(kShownAddress) : QHostAddress());
        dialog.SetNameEditable(nameEditable);
        dialog.SetLanguage(1);
        dialog.m_pDesignStyle = &style;
        name = Child<QLineEdit>(dialog, "textEdit");
        address = Child<QLineEdit>(dialog, "lineEditIPv4");
        ok = Child<QPushButton>(dialog, "pushButtonOK");
        dialog.show();
    }

    // A click on a disabled button does nothing, so a test that relies on the press should check
    // isEnabled() first.
    void PressOk() { QTest::mouseClick(ok, Qt::LeftButton); }
};

} // namespace

class TestDialogInputPJData : public QObject
{
    Q_OBJECT

private slots:
    void showFillsTheForm()
    {
        Fixture f(true, true);
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Edit Projector"));
        QCOMPARE(Child<QLabel>(f.dialog, "label")->text(),
                 QStringLiteral("Input new Projector name."));
        QCOMPARE(Child<QLabel>(f.dialog, "labelIP")->text(), QStringLiteral("Input IP Address."));
        QCOMPARE(f.name->text(), kShownName);
        QCOMPARE(f.name->maxLength(), 16);
        QVERIFY(f.name->isEnabled());
        QVERIFY(f.address->isEnabled());
        QVERIFY(!f.address->inputMask().isEmpty());
        // The masked field's text may hold padding, so it is normalized before it is compared.
        QCOMPARE(NormalizeIPv4Text(f.address->text()), kShownAddress);
        QVERIFY(f.ok->isEnabled());
        QCOMPARE(f.name->font().family(), QStringLiteral("Meiryo"));
        QCOMPARE(f.name->font().pointSize(), 11);
        QVERIFY(f.ok->font().bold());
        QVERIFY(!(f.dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(f.dialog.width(), 398);
        QCOMPARE(f.dialog.property("name").toString(), kShownName);
    }

    void okRule_data()
    {
        QTest::addColumn<bool>("nameEditable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("last field 255") << true << kShownName << "10.0.0.255" << false;
        QTest::newRow("first field 0") << true << kShownName << "0.1.2.3" << false;
        QTest::newRow("first field 224") << true << kShownName << "224.1.2.3" << false;
        QTest::newRow("highest host") << true << kShownName << "223.255.255.254" << true;
        // The fourth field stays blank, so the address is incomplete.
        QTest::newRow("three fields") << true << kShownName << "10.0.1" << false;
        QTest::newRow("empty name") << true << "" << kShownAddress << false;
        // An empty name blocks OK only when the user could fill it in.
        QTest::newRow("empty name, field disabled") << false << "" << kShownAddress << true;
    }

    void okRule()
    {
        QFETCH(bool, nameEditable);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, enabled);
        Fixture f(nameEditable, true);
        f.name->setText(name);
        TypeAddress(f.address, address);
        // No button is pressed: the state has to follow the typing by itself.
        QCOMPARE(f.ok->isEnabled(), enabled);
    }

    void acceptTable_data()
    {
        QTest::addColumn<bool>("nameEditable");
        QTest::addColumn<bool>("addressGiven");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("applyName");
        // Copied to int because the column is declared as int, and QTestData insists on the exact
        // type.
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        const QString newName = QStringLiteral("Hall B");
        const QString newAddress = QStringLiteral("10.0.0.9");
        // Edits of a disabled field do not count.
        QTest::newRow("both disabled")
            << false << false << newName << newAddress << rejected << false;
        QTest::newRow("name disabled, address same")
            << false << true << newName << kShownAddress << rejected << false;
        QTest::newRow("name disabled, address new")
            << false << true << newName << newAddress << accepted << false;
        // The typed address is ignored here, so an unchanged name is no change at all.
        QTest::newRow("address disabled, name same")
            << true << false << kShownName << newAddress << rejected << false;
        QTest::newRow("address disabled, name new")
            << true << false << newName << newAddress << accepted << true;
        QTest::newRow("nothing changed")
            << true << true << kShownName << kShownAddress << rejected << false;
        QTest::newRow("name changed")
            << true << true << newName << kShownAddress << accepted << true;
        QTest::newRow("address changed")
            << true << true << kShownName << newAddress << accepted << false;
        // Names are compared with regard to case, so "HALL A" is a new name.
        QTest::newRow("letter case of the name")
            << true << true << "HALL A" << kShownAddress << accepted << true;
        // Addresses are compared by value and not as text: 001 and 010 are read as decimal 1 and
        // 10.
        QTest::newRow("leading zeros are the same address")
            << true << true << kShownName << "192.168.001.010" << rejected << false;
    }

    void acceptTable()
    {
        QFETCH(bool, nameEditable);
        QFETCH(bool, addressGiven);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, result);
        QFETCH(bool, applyName);
        // Catches a question that should not come: with at most one change that counts, the dialog
        // has to close without asking.
        CScriptedPrompt prompt;
        Fixture f(nameEditable, addressGiven);
        QCOMPARE(f.name->isEnabled(), nameEditable);
        QCOMPARE(f.address->isEnabled(), addressGiven);
        f.name->setText(name);
        TypeAddress(f.address, address);
        QVERIFY(f.ok->isEnabled());

        f.PressOk();
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), result);
        QCOMPARE(prompt.messages.size(), 0);
        // After Rejected there is nothing to apply, so the result members are not looked at.
        if (result != QDialog::Accepted)
            return;
        // m_bApplyName tells which member holds the result: m_strName when true, m_address when
        // false. The two are never applied together.
        QCOMPARE(f.dialog.m_bApplyName, applyName);
        if (applyName)
            QCOMPARE(f.dialog.m_strName, name);
        else
            QCOMPARE(f.dialog.m_address, QHostAddress(NormalizeIPv4Text(address)));
    }

    // Both edited: the dialog asks whether to apply the address alone.
    void bothChangedAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(QMessageBox::Ok);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel);
        // An answer of 0 is neither button and must act like Cancel.
        QTest::newRow("closed") << 0;
    }

    void bothChangedAsks()
    {
        QFETCH(int, answer);
        CScriptedPrompt prompt;
        // The answer has to be queued before OK is pressed, since the question is asked and
        // answered within that click.
        prompt.AnswerMessage(answer);
        Fixture f(true, true);
        f.name->setText(QStringLiteral("Hall B"));
        // Typed with leading zeros; the result below is the plain 192.168.1.20.
        TypeAddress(f.address, QStringLiteral("192.168.001.020"));
        f.PressOk();

        QCOMPARE(prompt.messages.size(), 1);
        const CMessageRequest& asked = prompt.messages.first();
        QCOMPARE(asked.parent, &f.dialog);
        QCOMPARE(asked.title, QStringLiteral("Lumora"));
        QCOMPARE(asked.message, QStringLiteral("Cannot change the projector name and IP address at "
                                               "the same time.\nChange the IP address.\nProceed?"));
        QCOMPARE(asked.buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
        // Cancel is the default, so a hasty Enter does not give up the new name.
        QCOMPARE(asked.defaultButton, int(QMessageBox::Cancel));
        QCOMPARE(asked.icon, int(QMessageBox::Information));
        QCOMPARE(asked.language, 1);
        QCOMPARE(asked.style, &f.style);

        if (answer == QMessageBox::Ok) {
            QVERIFY(!f.dialog.isVisible());
            QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
            QVERIFY(!f.dialog.m_bApplyName);
            QCOMPARE(f.dialog.m_address, QHostAddress(QStringLiteral("192.168.1.20")));
            return;
        }
        // The edit dialog stays open with both edits; OK asks again.
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.name->text(), QStringLiteral("Hall B"));
        QCOMPARE(NormalizeIPv4Text(f.address->text()), QStringLiteral("192.168.1.20"));
        // The edits still differ from what was shown, so the second press asks again. This time OK
        // applies the address and leaves the name out.
        prompt.AnswerMessage(QMessageBox::Ok);
        f.PressOk();
        QCOMPARE(prompt.messages.size(), 2);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QVERIFY(!f.dialog.m_bApplyName);
    }

    void cancelRejects()
    {
        Fixture f(true, true);
        // The new name would make OK end as Accepted, so the Rejected below is the work of the
        // Cancel button.
        f.name->setText(QStringLiteral("Hall B"));
        QTest::mouseClick(Child<QPushButton>(f.dialog, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    }

    // Without a design style the dialog still shows and works.
    void noStyleIsNoCrash()
    {
        // Built by hand because Fixture always sets a style. Only name and address are given, and
        // OK must still come out enabled.
        DialogInputPJData dialog;
        dialog.SetName(kShownName);
        dialog.SetAddress(QHostAddress(kShownAddress));
        dialog.show();
        QVERIFY(dialog.isVisible());
        QVERIFY(Child<QPushButton>(dialog, "pushButtonOK")->isEnabled());
    }

    // Values set after a show count from the next show on.
    void comparesWithTheLastShow()
    {
        Fixture f(true, true);
        f.dialog.hide();
        f.dialog.SetName(QStringLiteral("Hall C"));
        f.dialog.show();
        QCOMPARE(f.name->text(), QStringLiteral("Hall C"));
        // "Hall C" became the value to compare with at the second show, so OK finds no change.
        // Compared with the first name, it would have been Accepted.
        f.PressOk();
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestDialogInputPJData)
#include "tst_dialoginputpjdata.moc"
