/*
 * Drives real AddressInput dialogs through key events and button clicks, then compares what they
 * show and return. The widgets are looked up by object name through Child(), and Type() replaces
 * the text of a field. check() runs once for each row of check_data(), while the other tests build
 * their own dialogs from given addresses. Mode 0 stands for a single address and mode 1 for a
 * range. No dialog outlives its test, so the tests can run in any order.
 */
#include <QtTest>

#include <QPushButton>
#include <QRadioButton>

#include "ScriptedPrompt.h"
#include "search/AddressInput.h"
#include "widgets/LineEditForIPAddress.h"

// The address input dialog, shown offscreen: which inputs it accepts, what
// it hands back, and how the end field follows the start.

namespace {

// Never returns null: a missing name, or a child of another type than T, ends the whole run
// through qFatal, so callers use the pointer unchecked.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Sends keys instead of calling setText(), because QLineEdit emits textEdited only for user edits.
// An empty address just clears the field.
void Type(QLineEdit* edit, const QString& address)
{
    edit->setFocus();
    edit->selectAll();
    edit->del();
    // Clearing a masked field leaves its separators, so the cursor is put back before the first
    // number.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, address);
}

// Compared as a whole with the recorded message, so the dialog's wording and this text must change
// together.
const QString kInvalid = QStringLiteral("An invalid address is being used.");

} // namespace

class TestAddressInput : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void singleAddressResult();
    void switchingToRangeFillsAnEmptyEnd();
    void typingTheStartMovesTheEnd();
    void keyboardMovesBetweenNumbers();
};

void TestAddressInput::check_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("one address") << 0 << "192.168.0.10"
                                 << "" << true;
    QTest::newRow("range") << 1 << "192.168.0.10"
                           << "192.168.0.20" << true;
    QTest::newRow("multicast start") << 0 << "224.0.0.1"
                                     << "" << true;
    // The first octet 0 is refused as a start further down, so passing here shows that mode 0 does
    // not check the end.
    QTest::newRow("one address ignores the end") << 0 << "192.168.0.10"
                                                 << "0.0.0.0" << true;
    // Start and end may be equal; only an end below the start counts as backwards.
    QTest::newRow("range of one") << 1 << "10.1.2.3"
                                  << "10.1.2.3" << true;
    QTest::newRow("backwards range") << 1 << "192.168.0.20"
                                     << "192.168.0.10" << false;
    // The end is above the start, so order alone would pass it; it is refused because the third
    // octet goes from 0 to 1.
    QTest::newRow("range leaving the block") << 1 << "192.168.0.10"
                                             << "192.168.1.20" << false;
    QTest::newRow("loopback") << 0 << "127.0.0.1"
                              << "" << false;
    QTest::newRow("first octet 0") << 0 << "0.1.2.3"
                                   << "" << false;
    QTest::newRow("limited broadcast") << 0 << "255.255.255.255"
                                       << "" << false;
    QTest::newRow("empty start") << 0 << ""
                                 << "" << false;
    QTest::newRow("loopback end") << 1 << "10.0.0.1"
                                  << "127.0.0.1" << false;
}

void TestAddressInput::check()
{
    QFETCH(int, mode);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, accepted);

    // Has to live through the click on Add, since the refused rows read the warning from its
    // messages.
    CScriptedPrompt prompt;
    const QHostAddress none[2];
    AddressInput dialog(mode, none);
    dialog.show();
    auto* startField = Child<CLineEditForIPAddress>(dialog, "txtLANIPv4Start");
    auto* endField = Child<CLineEditForIPAddress>(dialog, "txtLANIPv4End");
    Type(startField, start);
    // In mode 0 the end field is disabled and cannot take typed keys, so its text is set directly.
    if (mode == 1)
        Type(endField, end);
    else
        endField->setText(end);
    QSignalSpy accepts(&dialog, &QDialog::accepted);
    Child<QPushButton>(dialog, "pushButtonAdd")->click();

    QCOMPARE(accepts.count(), accepted ? 1 : 0);
    // An accepted dialog closes, a refused one stays open for correction.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QVERIFY(prompt.messages.isEmpty());
        int outMode = -1;
        QHostAddress out[2];
        dialog.GetResult(&outMode, out);
        QCOMPARE(outMode, mode);
        // The comparison is on text, so the rows must write addresses as toString() does, without
        // leading zeros.
        QCOMPARE(out[0].toString(), start);
        if (mode == 1)
            QCOMPARE(out[1].toString(), end);
    } else {
        // Checked before the indexing below: QCOMPARE leaves the test on a mismatch, so
        // messages[0] is not read from an empty list.
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].message, kInvalid);
        QCOMPARE(prompt.messages[0].title, QStringLiteral("Lumora"));
        QCOMPARE(prompt.messages[0].icon, int(QMessageBox::Warning));
        QCOMPARE(prompt.messages[0].buttons, int(QMessageBox::Ok));
    }
}

void TestAddressInput::singleAddressResult()
{
    const QHostAddress given[2] = {QHostAddress(QStringLiteral("192.168.0.10")),
                                   QHostAddress(QStringLiteral("192.168.0.99"))};
    AddressInput dialog(0, given);
    dialog.show();
    QVERIFY(!Child<CLineEditForIPAddress>(dialog, "txtLANIPv4End")->isEnabled());
    Child<QPushButton>(dialog, "pushButtonAdd")->click();
    int mode = -1;
    QHostAddress out[2] = {QHostAddress(), QHostAddress(QStringLiteral("10.0.0.1"))};
    QCOMPARE(dialog.GetResult(&mode, out), 0);
    QCOMPARE(mode, 0);
    QCOMPARE(out[0].toString(), QStringLiteral("192.168.0.10"));
    // The end is left as it was.
    QCOMPARE(out[1].toString(), QStringLiteral("10.0.0.1"));
}

void TestAddressInput::switchingToRangeFillsAnEmptyEnd()
{
    {
        const QHostAddress given[2] = {QHostAddress(QStringLiteral("192.168.0.10")),
                                       QHostAddress()};
        AddressInput dialog(0, given);
        dialog.show();
        Child<QRadioButton>(dialog, "radioButtonInputIpRange")->setChecked(true);
        auto* endField = Child<CLineEditForIPAddress>(dialog, "txtLANIPv4End");
        QVERIFY(endField->isEnabled());
        QCOMPARE(f_AddressOfField(endField->text()).toString(), QStringLiteral("192.168.0.10"));
    }
    {
        // With an end already given, the same switch must keep .30 and not copy .10 over it.
        const QHostAddress given[2] = {QHostAddress(QStringLiteral("192.168.0.10")),
                                       QHostAddress(QStringLiteral("192.168.0.30"))};
        AddressInput dialog(0, given);
        dialog.show();
        Child<QRadioButton>(dialog, "radioButtonInputIpRange")->setChecked(true);
        QCOMPARE(f_AddressOfField(Child<CLineEditForIPAddress>(dialog, "txtLANIPv4End")->text())
                     .toString(),
                 QStringLiteral("192.168.0.30"));
    }
}

void TestAddressInput::typingTheStartMovesTheEnd()
{
    const QHostAddress given[2] = {QHostAddress(QStringLiteral("192.168.0.10")),
                                   QHostAddress(QStringLiteral("192.168.0.30"))};
    AddressInput dialog(1, given);
    dialog.show();
    auto* endField = Child<CLineEditForIPAddress>(dialog, "txtLANIPv4End");
    QCOMPARE(f_AddressOfField(endField->text()).toString(), QStringLiteral("192.168.0.30"));
    Type(Child<CLineEditForIPAddress>(dialog, "txtLANIPv4Start"), QStringLiteral("10.20.30.40"));
    QCOMPARE(f_AddressOfField(endField->text()).toString(), QStringLiteral("10.20.30.40"));
}

void TestAddressInput::keyboardMovesBetweenNumbers()
{
    const QHostAddress none[2];
    AddressInput dialog(0, none);
    dialog.show();
    // hasFocus() is true only in the active window, so the dialog is activated before focus is
    // checked.
    QApplication::setActiveWindow(&dialog);
    auto* start = Child<CLineEditForIPAddress>(dialog, "txtLANIPv4Start");
    start->setFocus();
    start->setCursorPosition(0);
    // Tab goes to the next number inside the field, not to the next widget.
    QTest::keyClick(start, Qt::Key_Tab);
    // The first digit of the second number ("000.   000..."), past the
    // mask's blanks.
    QCOMPARE(start->cursorPosition(), 7);
    QVERIFY(start->hasFocus());
    // Backtab on Add goes to the last number of the start field (the end
    // field is off in mode 0).
    auto* add = Child<QPushButton>(dialog, "pushButtonAdd");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(start->hasFocus());
    // A dot is followed by three blanks, so the first digit is four places on: the first dot at 3
    // gives 7, and the last dot gives the last number in the same way.
    QCOMPARE(start->cursorPosition(), start->inputMask().lastIndexOf(QLatin1Char('.')) + 4);
}

QTEST_MAIN(TestAddressInput)
#include "tst_addressinput.moc"
