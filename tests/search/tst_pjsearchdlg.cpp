/*
 * Drives the projector search dialog through real searches, clicks and key presses, and checks its
 * rows, buttons, questions and result. A Rig starts the responders before it creates and shows the
 * dialog; SearchAll then runs one broadcast search to its end, and CheckRow and SetManual make the
 * choices whose effect on the buttons is compared. Questions the dialog asks are answered by a
 * CScriptedPrompt, which must hold its answers before the click that raises them. The last test
 * does without a Rig, because there PJSearch brings up the dialog itself.
 */
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "NetNamespace.h"
#include "ScriptedPrompt.h"
#include "SearchTestSupport.h"
#include "pjsim/SearchResponder.h"
#include "search/AddressInput.h"
#include "search/PJSearch.h"
#include "search/PJSearchDlg.h"
#include "search/PJSearchUdp.h"
#include "widgets/LineEditForIPAddress.h"

// The search dialog offscreen, searching for real inside a network
// namespace of its own (main refuses to run outside one): loopback
// 127.0.0.2/8 is the one interface, three simulated projectors stand on
// 127.0.1.1-3 and take the broadcasts. The dialog's timers run on a test
// clock, moved once the answers of the loopback are in.

using namespace searchtest;

namespace {

// Looks a widget up by type and object name at any depth below the dialog. A miss ends the whole
// program through qFatal, so callers use the result without a null check.
template <typename T> T* Child(QWidget& dialog, const QString& name)
{
    T* child = dialog.findChild<T*>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

// Four requests 30 ms apart end a broadcast search after 120 ms, while ten polls of 30 ms reach
// 300 ms, so the poll limit leaves room for the whole search.
CSearchDialogSettings FastSettings()
{
    CSearchDialogSettings settings;
    settings.udp.resendIntervalMs = 30;
    settings.pollIntervalMs = 30;
    settings.pollLimit = 10;
    return settings;
}

struct Rig
{
    // The order of the members matters: they are destroyed from the last to the first, so the
    // dialog goes before the responders and before the clock its timers run on.
    platform::ScopedTestClock clock;
    CSearchDialogSettings settings;
    pjsim::SearchCluster cluster;
    QHostAddress range[2];
    std::unique_ptr<PJSearchDlg> dialog;
    // Belongs to the dialog and is valid only as long as the dialog lives.
    QTableWidget* table = nullptr;

    explicit Rig(int freeCount = 16, const QHostAddress& connected = QHostAddress(),
                 const CSearchDialogSettings& dialogSettings = FastSettings())
        : settings(dialogSettings)
    {
        if (!cluster.Start(QHostAddress(QStringLiteral("127.0.1.1")), 3, 5320,
                           QHostAddress(QStringLiteral("127.255.255.255"))))
            qFatal("responders cannot bind");
        for (int i = 0; i < 3; ++i)
            cluster.At(i)->Script().name = QByteArray("PJ-") + char('A' + i);
        dialog.reset(new PJSearchDlg(0x2000, connected, 0, range, nullptr, freeCount, settings));
        table = Child<QTableWidget>(*dialog, QStringLiteral("tableWidgetPJList"));
        dialog->show();
    }

    // A broadcast search from the update button to the listed rows.
    bool SearchAll()
    {
        // Accepts (command 5) add up over the life of the Rig, so the count before the click is
        // what tells this search's accept from those of earlier ones.
        const int acceptsBefore = cluster.At(0)->CountOf(5);
        dialog->on_pushButtonUpdate_clicked();
        return RunBroadcastSearch(clock.clock(), cluster, settings.udp.resendIntervalMs,
                                  acceptsBefore) &&
               RunClockUntil(clock.clock(), [this] {
                   // Both conditions are needed: in a repeated search the table may still have its
                   // three rows from the last one, and a search still running would overlap the
                   // next call.
                   return table->rowCount() == 3 && !dialog->SearchUdp()->IsSearching();
               });
    }
    void CheckRow(int row, bool on)
    {
        // Changing the item makes the table emit itemChanged, as a click on the box does. The row
        // must exist, so a search has to come first.
        table->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QPushButton* Button(const char* name)
    {
        return Child<QPushButton>(*dialog, QLatin1String(name));
    }
    void SetManual(int row, bool checked, const QString& address)
    {
        // The row is the number in the widget names, used here from 1, while table rows count from
        // 0. The box is set before the text, so for a moment a checked row shows its old address;
        // compare only after the call.
        Child<QCheckBox>(*dialog, QStringLiteral("checkBoxManual_%1").arg(row))
            ->setChecked(checked);
        auto* field =
            Child<CLineEditForIPAddress>(*dialog, QStringLiteral("lineEditManualIPv4_%1").arg(row));
        field->setText(address);
    }
};

} // namespace

class TestPJSearchDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAndCounts();
    void freeCountLimitsTheChoice();
    void okAsksBeforeAdding();
    void cancelAsksBeforeDiscarding();
    void silentSingleAddressIsListedAsFailed();
    void laterSearchesAreNotCutShort();
    void execReturnsTheChoice();
};

void TestPJSearchDlg::initTestCase()
{
    // QtTest skips the test functions when initTestCase fails, so the searches below are not run
    // outside the namespace.
    QVERIFY2(lumoratest::InFreshNetNamespace(), "searches only inside a fresh namespace");
}

void TestPJSearchDlg::rowsAndCounts()
{
    Rig rig(16, QHostAddress(QStringLiteral("127.0.1.2")));
    QVERIFY(rig.SearchAll());
    QCOMPARE(rig.table->item(0, 0)->text(), QStringLiteral("PJ-A"));
    QCOMPARE(rig.table->item(1, 1)->text(), QStringLiteral("127.0.1.2"));
    QCOMPARE(rig.table->item(1, 2)->text(), QStringLiteral("Connected"));
    QCOMPARE(rig.table->item(0, 2)->text(), QString());
    QCOMPARE(rig.Button("pushButtonAuto")->text(), QStringLiteral("Auto (0)"));
    QVERIFY(!rig.Button("pushButtonConnect")->isEnabled());

    rig.CheckRow(0, true);
    rig.CheckRow(2, true);
    QCOMPARE(rig.Button("pushButtonAuto")->text(), QStringLiteral("Auto (2)"));
    rig.SetManual(1, true, QStringLiteral("10.0.0.5"));
    // Filled in but not checked: the tab counts boxes, not addresses, and so shows 1.
    rig.SetManual(2, false, QStringLiteral("10.0.0.6"));
    QCOMPARE(rig.Button("pushButtonManual")->text(), QStringLiteral("Manual (1)"));
    QVERIFY(rig.Button("pushButtonConnect")->isEnabled());
    QVERIFY(rig.Button("pushButtonConnectManual")->isEnabled());

    // A checked row with an address the check refuses disables both OKs;
    // an unchecked one does not count.
    rig.SetManual(3, true, QStringLiteral("10.0.0.255"));
    QVERIFY(!rig.Button("pushButtonConnect")->isEnabled());
    QVERIFY(!rig.Button("pushButtonConnectManual")->isEnabled());
    rig.SetManual(3, false, QStringLiteral("10.0.0.255"));
    QVERIFY(rig.Button("pushButtonConnect")->isEnabled());
}

void TestPJSearchDlg::freeCountLimitsTheChoice()
{
    Rig rig(2);
    QVERIFY(rig.SearchAll());
    for (int row = 0; row < 3; ++row)
        rig.CheckRow(row, true);
    // Three checked rows exceed the two free places. The third box can still be checked; it is the
    // buttons that refuse. With row 1 cleared, two choices equal the limit and are allowed.
    QVERIFY(!rig.Button("pushButtonConnect")->isEnabled());
    QVERIFY(!rig.Button("pushButtonConnectManual")->isEnabled());
    rig.CheckRow(1, false);
    QVERIFY(rig.Button("pushButtonConnect")->isEnabled());
    QVERIFY(rig.Button("pushButtonConnectManual")->isEnabled());
}

void TestPJSearchDlg::okAsksBeforeAdding()
{
    Rig rig;
    QVERIFY(rig.SearchAll());
    rig.CheckRow(1, true);
    // The same address in a Manual row, with leading zeros, is listed once.
    rig.SetManual(1, true, QStringLiteral("127.000.001.002"));
    rig.SetManual(2, true, QStringLiteral("10.0.0.5"));
    CScriptedPrompt prompt;
    // The answers are used in order: Cancel for the first button, Ok for the second.
    prompt.AnswerMessage(QMessageBox::Cancel);
    prompt.AnswerMessage(QMessageBox::Ok);
    QSignalSpy finished(rig.dialog.get(), &QDialog::finished);

    rig.Button("pushButtonConnect")->click();
    QCOMPARE(prompt.messages.size(), 1);
    // Checked rows come before Manual ones, and the address found in both is kept as the Auto
    // entry.
    QCOMPARE(
        prompt.messages[0].message,
        QStringLiteral("Add the following projectors:\n- 127.0.1.2 (Auto)\n- 10.0.0.5 (Manual)"));
    QCOMPARE(prompt.messages[0].defaultButton, int(QMessageBox::Cancel));
    QVERIFY(rig.dialog->isVisible());
    QCOMPARE(rig.table->item(1, 0)->checkState(), Qt::Checked);

    // The button of the other tab acts on the same whole choice, including the row checked in the
    // table. It can be clicked while its tab is hidden, since click() only needs the button
    // enabled.
    rig.Button("pushButtonConnectManual")->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    const SelectIpList list = rig.dialog->GetSelectIpList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].address.toString(), QStringLiteral("127.0.1.2"));
    QCOMPARE(list[1].address.toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(list[1].port, QStringLiteral("7142"));
}

void TestPJSearchDlg::cancelAsksBeforeDiscarding()
{
    Rig rig;
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::No);
    prompt.AnswerMessage(QMessageBox::Yes);
    QSignalSpy finished(rig.dialog.get(), &QDialog::finished);
    // Nothing has been chosen yet, and the dialog asks all the same.
    rig.Button("pushButtonClose")->click();
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(
        prompt.messages[0].message,
        QStringLiteral("Cancel adding projectors and discard the entered information.\nIs it OK?"));
    QCOMPARE(prompt.messages[0].defaultButton, int(QMessageBox::No));
    QVERIFY(rig.dialog->isVisible());

    // Escape, Return and Enter in an address field stay in the field.
    rig.SetManual(1, true, QStringLiteral("10.0.0.5"));
    QWidget* field = Child<QWidget>(*rig.dialog, QStringLiteral("lineEditManualIPv4_1"));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(field, key);
    // The scripted Yes is still waiting here. Had one of the three keys reached the dialog, a
    // second message would have been counted and the dialog closed.
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(finished.count(), 0);

    QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(rig.dialog->result(), int(QDialog::Rejected));
}

void TestPJSearchDlg::silentSingleAddressIsListedAsFailed()
{
    Rig rig;
    QVERIFY(rig.SearchAll());
    // The address input, answered as a user would while it runs.
    QTimer::singleShot(0, this, [] {
        // Runs from the event loop, so it can act only once the input is open and that loop turns.
        // If no AddressInput is modal it does nothing, and the wait for a fourth row fails.
        auto* input = qobject_cast<AddressInput*>(QApplication::activeModalWidget());
        if (!input)
            return;
        Child<QLineEdit>(*input, QStringLiteral("txtLANIPv4Start"))
            ->setText(QStringLiteral("127.0.1.9"));
        input->accept();
    });
    QMetaObject::invokeMethod(rig.dialog.get(), "on_pushButtonInputAddress_clicked");
    QVERIFY(RunClockUntil(rig.clock.clock(), [&] { return rig.table->rowCount() == 4; }));
    QCOMPARE(rig.table->item(3, 1)->text(), QStringLiteral("127.0.1.9"));
    QCOMPARE(rig.table->item(3, 2)->text(), QStringLiteral("Search Failed"));
    QCOMPARE(rig.table->item(3, 0)->flags(), Qt::NoItemFlags);
    // Clearing the flags alone would still draw a disabled box; an item shows none only when it
    // has no check state at all.
    QVERIFY(!rig.table->item(3, 0)->data(Qt::CheckStateRole).isValid());
    int mode = -1;
    QHostAddress range[2];
    rig.dialog->GetAddressInput(&mode, range);
    QCOMPARE(mode, 0);
    QCOMPARE(range[0].toString(), QStringLiteral("127.0.1.9"));
}

void TestPJSearchDlg::laterSearchesAreNotCutShort()
{
    // A broadcast search runs four resend intervals of 40 ms, seven polls
    // of 20 ms while it runs (the eighth, due with its end, comes after
    // it); with a limit of nine polls, counting across searches would stop
    // the second one after two requests.
    CSearchDialogSettings settings = FastSettings();
    settings.udp.resendIntervalMs = 40;
    settings.pollIntervalMs = 20;
    settings.pollLimit = 9;
    Rig rig(16, QHostAddress(), settings);
    for (int search = 1; search <= 4; ++search) {
        QVERIFY(rig.SearchAll());
        // Command 2 is the broadcast request, and the count runs on over the searches: 4, 8, 12,
        // 16. A poll count carried over would leave 6 instead of 8 after the second.
        QCOMPARE(rig.cluster.At(0)->CountOf(2), 4 * search);
    }
}

void TestPJSearchDlg::execReturnsTheChoice()
{
    platform::ScopedTestClock clock;
    pjsim::SearchCluster cluster;
    QVERIFY(cluster.Start(QHostAddress(QStringLiteral("127.0.1.1")), 1, 5320,
                          QHostAddress(QStringLiteral("127.255.255.255"))));
    CScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Ok);
    PJSearch search;
    search.SetSettings(FastSettings());
    QList<QWidget*> parents;
    connect(&search, &PJSearch::HTMLViewerParentChangeSignal, this,
            [&](QWidget* widget) { parents << widget; });
    bool openedOnManual = false;
    // Has to be queued before Exec, which returns only when the dialog has closed. A failing
    // QVERIFY in here would leave just the lambda, so the tab is stored and checked afterwards.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<PJSearchDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        openedOnManual =
            Child<QTabWidget>(*dialog, QStringLiteral("tabWidgetPJSearchMain"))->currentIndex() ==
            1;
        auto* table = Child<QTableWidget>(*dialog, QStringLiteral("tableWidgetPJList"));
        // The search started at the show: its one responder had no accept
        // before.
        if (RunBroadcastSearch(clock.clock(), cluster, FastSettings().udp.resendIntervalMs))
            RunClockUntil(clock.clock(), [table] { return table->rowCount() == 1; });
        if (table->rowCount() == 1)
            table->item(0, 0)->setCheckState(Qt::Checked);
        Child<QPushButton>(*dialog, QStringLiteral("pushButtonConnect"))->click();
    });
    const QHostAddress range[2];
    QCOMPARE(search.Exec(0x2000, QHostAddress(), 0, range, nullptr, 4), 1);
    QVERIFY(openedOnManual);
    QCOMPARE(search.GetSelectedList().size(), 1);
    QCOMPARE(search.GetSelectedList()[0].address.toString(), QStringLiteral("127.0.1.1"));
    // The signal comes twice: with a widget while the dialog is there, then with null, so that a
    // receiver does not keep a parent that is gone.
    QCOMPARE(parents.size(), 2);
    QVERIFY(parents[0] != nullptr);
    QCOMPARE(parents[1], static_cast<QWidget*>(nullptr));
}

LUMORA_NETNS_TEST_MAIN(TestPJSearchDlg)
#include "tst_pjsearchdlg.moc"
