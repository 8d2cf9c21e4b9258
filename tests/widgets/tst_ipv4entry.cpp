#include <QtTest>

#include "WidgetTestSupport.h"

#include "widgets/LineEditForIPAddress.h"

class TestIPv4Entry : public QObject
{
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void normalizeNeedsFourFields();
    void plainModeKeepsLineEdit();
    void maskedEntry();
    void periodMovesOnlyFromFilledField();
    void tabAndBacktabJumpFields();
};

void TestIPv4Entry::addressTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("characters");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("normalized");  // checked for valid texts

    QTest::newRow("empty") << "" << false << false << "";
    QTest::newRow("dots only") << "..." << false << false << "";
    QTest::newRow("prefix length") << "192.168.0.1/24" << false << false << "";
    QTest::newRow("dashes") << "10-0-0-1" << false << false << "";
    QTest::newRow("plain") << "192.168.0.1" << true << true << "192.168.0.1";
    QTest::newRow("highest unicast") << "223.255.255.254" << true << true << "223.255.255.254";
    QTest::newRow("lowest") << "1.0.0.1" << true << true << "1.0.0.1";
    QTest::newRow("multicast first field") << "224.0.0.1" << true << false << "";
    QTest::newRow("zero first field") << "0.1.2.3" << true << false << "";
    QTest::newRow("network address") << "10.0.0.0" << true << false << "";
    QTest::newRow("broadcast address") << "10.0.0.255" << true << false << "";
    QTest::newRow("middle above 255") << "10.256.0.1" << true << false << "";
    QTest::newRow("third above 255") << "10.0.256.1" << true << false << "";
    QTest::newRow("three fields") << "10.0.0" << true << false << "";
    QTest::newRow("five fields") << "10.0.0.1.5" << true << false << "";
    QTest::newRow("empty middle field") << "10..0.1" << true << true << "10.0.0.1";
    QTest::newRow("blanks around") << " 192.168.0.1 " << true << true << "192.168.0.1";
    QTest::newRow("masked text") << "192.   168.   000.   001" << true << true << "192.168.0.1";
    QTest::newRow("masked, empty second field") << "10.   .   0.   1" << true << true
                                                << "10.0.0.1";
    QTest::newRow("masked, all empty") << ".   .   .   " << false << false << "";
    QTest::newRow("leading zeros") << "010.001.002.003" << true << true << "10.1.2.3";
}

void TestIPv4Entry::addressTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, characters);
    QFETCH(bool, valid);
    QFETCH(QString, normalized);

    QCOMPARE(CheckIPv4Characters(text), characters);
    QCOMPARE(IsValidIPv4Text(text), valid);
    QCOMPARE(IsValidIPv4Text(text, 1), valid);
    if (valid)
        QCOMPARE(NormalizeIPv4Text(text), normalized);
}

void TestIPv4Entry::normalizeNeedsFourFields()
{
    // A text with fewer than four fields yields no address rather than
    // reading past its fields.
    QCOMPARE(NormalizeIPv4Text(QStringLiteral("10.0.1")), QString());
    QCOMPARE(NormalizeIPv4Text(QString()), QString());
    QCOMPARE(NormalizeIPv4Text(QStringLiteral("1.2.3.4.5")), QStringLiteral("1.2.3.4"));
}

void TestIPv4Entry::plainModeKeepsLineEdit()
{
    CLineEditForIPAddress edit;
    QCOMPARE(edit.m_nInputMode, 0);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(edit.inputMask().isEmpty());
    QTest::keyClicks(&edit, QStringLiteral("host.example"));
    QCOMPARE(edit.text(), QStringLiteral("host.example"));
}

namespace {

void ShowIPv4(CLineEditForIPAddress& edit)
{
    edit.m_nInputMode = CLineEditForIPAddress::ModeIPv4;
    ShowActive(edit, QSize(260, 30));
}

} // namespace

void TestIPv4Entry::maskedEntry()
{
    CLineEditForIPAddress edit;
    ShowIPv4(edit);
    // The toolkit reports the mask without its blank-character suffix.
    QVERIFY(CLineEditForIPAddress::IPv4InputMask().startsWith(edit.inputMask()));
    QCOMPARE(edit.inputMask().size(), 24);
    QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(edit.inputMethodHints(), Qt::ImhHiddenText);
    QCOMPARE(edit.echoMode(), QLineEdit::Normal);

    QTest::keyClicks(&edit, QStringLiteral("192.168.0.1"));
    QCOMPARE(edit.text(), QStringLiteral("192.   168.   0.   1"));
    QVERIFY(IsValidIPv4Text(edit.text()));
    QCOMPARE(NormalizeIPv4Text(edit.text()), QStringLiteral("192.168.0.1"));
}

void TestIPv4Entry::periodMovesOnlyFromFilledField()
{
    CLineEditForIPAddress edit;
    ShowIPv4(edit);
    edit.setCursorPosition(0);

    // A dot on an empty field is dropped.
    QTest::keyClick(&edit, '.');
    QCOMPARE(edit.cursorPosition(), 0);

    // Two digits and a dot: on to the second field.
    QTest::keyClicks(&edit, QStringLiteral("19"));
    QTest::keyClick(&edit, '.');
    QCOMPARE(edit.cursorPosition(), 7);

    // A full field already carries the cursor on; the dot then falls on the
    // empty field and is dropped, so no field is skipped.
    QTest::keyClicks(&edit, QStringLiteral("168"));
    QCOMPARE(edit.cursorPosition(), 14);
    QTest::keyClick(&edit, '.');
    QCOMPARE(edit.cursorPosition(), 14);
    QTest::keyClicks(&edit, QStringLiteral("5"));
    QCOMPARE(edit.text(), QStringLiteral("19.   168.   5.   "));
}

void TestIPv4Entry::tabAndBacktabJumpFields()
{
    CLineEditForIPAddress edit;
    ShowIPv4(edit);
    // Tab and Backtab reach the edit when Ctrl is held; plain Tab moves the
    // focus before the edit sees it.
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(edit.cursorPosition(), 7);
    QTest::keyClick(&edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(edit.cursorPosition(), 14);

    edit.setCursorPosition(15);
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit.cursorPosition(), 7);

    // In the first field Backtab, and in the last field Tab, are left to
    // the line edit, which does not move the cursor for them.
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit.cursorPosition(), 2);
    edit.setCursorPosition(22);
    QTest::keyClick(&edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(edit.cursorPosition(), 22);
}

QTEST_MAIN(TestIPv4Entry)
#include "tst_ipv4entry.moc"
