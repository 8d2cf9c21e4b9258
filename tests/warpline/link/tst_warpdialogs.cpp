// The tool's small dialogs offscreen: the communication settings (typing
// filters, the order of the OK checks), the mode dialog against the
// simulator (OK writes once, Cancel keeps the mode read), the dialog
// centring on a monitor, and the test pattern's layout.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../model/CorrectionTestSupport.h"
#include "../model/PromptRecorder.h"
#include "SendTestSupport.h"
#include "ShellTestSupport.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmsabout.h"
#include "warpline/link/Qmsapmode.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/Qmsview.h"

class tst_warpdialogs : public QObject
{
    Q_OBJECT

private slots:
    void settingsTyping();
    void settingsOkOrder_data();
    void settingsOkOrder();
    void settingsSerialStoresAsTyped();
    void modeCancelKeepsTheModeRead();
    void modeOkWritesOnce();
    void centring();
    void patternGeometry();
    void aboutVersions();
};

void tst_warpdialogs::settingsTyping()
{
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::Settings.ConnectDevice = 1;
    Qmsglobal::Settings.IPAddress = QStringLiteral("192.168.0.10");
    Qmsglobal::Settings.LANPort = QStringLiteral("7142");
    Qmsglobal::Settings.ComPort = 0;
    Qmsglobal::Settings.ComSpeed = 3;
    Qmsset dialog;
    QCOMPARE(dialog.Combo1->currentText(), QStringLiteral("COM1"));
    QCOMPARE(dialog.Combo1->count(), 256);
    QCOMPARE(dialog.Combo2->currentText(), QStringLiteral("38400bps"));
    QVERIFY(dialog.lan_option->isChecked());
    QVERIFY(dialog.Text1->isEnabled());
    QVERIFY(!dialog.Combo1->isEnabled());
    dialog.Text1->clear();
    QTest::keyClicks(dialog.Text1, QStringLiteral("10a.0-.0 .3"));
    QCOMPARE(dialog.Text1->text(), QStringLiteral("10.0.0.3"));
    // A pasted text with a letter: the stored address, not the text before.
    dialog.Text1->setText(QStringLiteral("10.0.0.3x"));
    QCOMPARE(dialog.Text1->text(), QStringLiteral("192.168.0.10"));
    dialog.edtLANPort->setText(QStringLiteral("71a"));
    QCOMPARE(dialog.edtLANPort->text(), QStringLiteral("7142"));
    dialog.edtLANPort->setText(QString());
    QCOMPARE(dialog.edtLANPort->text(), QStringLiteral("7142"));
    dialog.edtLANPort->clear();
    dialog.edtLANPort->setText(QStringLiteral("1"));
    QTest::keyClicks(dialog.edtLANPort, QStringLiteral("23456"));
    QCOMPARE(dialog.edtLANPort->text(), QStringLiteral("12345"));
    dialog.com_option->click();
    QVERIFY(dialog.Combo1->isEnabled());
    QVERIFY(!dialog.Text1->isEnabled());
    QVERIFY(!dialog.cmdLANAutoSearch->isEnabled());
}

void tst_warpdialogs::settingsOkOrder_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<quint32>("box"); // 0: accepted
    QTest::newRow("empty address first") << ""
                                         << "" << 162u;
    QTest::newRow("loopback refused") << "127.0.0.1"
                                      << "7142" << 162u;
    QTest::newRow("broadcast refused") << "10.0.0.255"
                                       << "7142" << 162u;
    QTest::newRow("empty port") << "10.0.0.3"
                                << "" << 240u;
    QTest::newRow("port too large") << "10.0.0.3"
                                    << "70000" << 240u;
    QTest::newRow("port 0 passes") << "10.0.0.3"
                                   << "0" << 0u;
}

void tst_warpdialogs::settingsOkOrder()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(quint32, box);
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::Settings.ConnectDevice = 1;
    Qmsglobal::Settings.IPAddress.clear();
    Qmsglobal::Settings.LANPort.clear();
    PromptRecorder prompt;
    Qmsset dialog;
    dialog.Text1->setText(address);
    dialog.edtLANPort->setText(port);
    dialog.okbutton_Click();
    if (box) {
        QCOMPARE(prompt.TextNumbers(), QVector<quint32>{box});
        QCOMPARE(dialog.RetValue(), 2);
        QVERIFY(Qmsglobal::Settings.IPAddress.isEmpty());
    } else {
        QVERIFY(prompt.TextNumbers().isEmpty());
        QCOMPARE(dialog.RetValue(), 1);
        QCOMPARE(Qmsglobal::Settings.IPAddress, address);
        QCOMPARE(Qmsglobal::Settings.LANPort, port);
        QCOMPARE(Qmscom::AnswerTimeOut, Qmsglobal::Settings.LANTimeOut);
    }
}

void tst_warpdialogs::settingsSerialStoresAsTyped()
{
    Qmsglobal::Settings = ToolSettings();
    Qmsglobal::Settings.ConnectDevice = 0;
    Qmsglobal::Settings.SerialTimeOut = 1234;
    PromptRecorder prompt;
    Qmsset dialog;
    QVERIFY(dialog.com_option->isChecked());
    dialog.Combo1->setCurrentIndex(4);
    dialog.Combo2->setCurrentIndex(1);
    dialog.Text1->setText(QStringLiteral("1.2"));
    dialog.okbutton_Click();
    QVERIFY(prompt.TextNumbers().isEmpty());
    QCOMPARE(dialog.RetValue(), 1);
    QCOMPARE(Qmsglobal::Settings.ConnectDevice, qint16(0));
    QCOMPARE(Qmsglobal::Settings.ComPort, qint16(4));
    QCOMPARE(Qmsglobal::Settings.ComSpeed, qint16(1));
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("1.2"));
    QCOMPARE(Qmscom::AnswerTimeOut, 1234);
}

void tst_warpdialogs::modeCancelKeepsTheModeRead()
{
    sendtest::Home();
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    bench.projector.State().warp.geometricMode = 3;
    Qmscom::CurrentCorrectionMode = 0;
    Qmsapmode dialog;
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(3));
    QVERIFY(dialog.Option1[3]->isChecked());
    QVERIFY(!dialog.applybutton->isEnabled());
    dialog.Option1[2]->click();
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(2));
    QVERIFY(dialog.applybutton->isEnabled());
    bench.projector.ClearReceived();
    dialog.cancelbutton->click();
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(3));
    QVERIFY(bench.projector.ReceivedFrames().isEmpty());
    QCOMPARE(bench.projector.State().warp.geometricMode, quint8(3));
}

void tst_warpdialogs::modeOkWritesOnce()
{
    sendtest::Home();
    ResetCorrectionModel(3);
    shelltest::Bench bench;
    sendtest::ModelFor(3);
    PromptRecorder prompt;
    bench.projector.State().warp.geometricMode = 0;
    {
        Qmsapmode dialog;
        dialog.Option1[2]->click();
        dialog.okbutton->click();
    }
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(2));
    QCOMPARE(bench.projector.State().warp.geometricMode, quint8(2));
    // Apply, then OK: the one write of Apply.
    {
        Qmsapmode dialog;
        dialog.Option1[1]->click();
        dialog.applybutton->click();
        QCOMPARE(bench.projector.State().warp.geometricMode, quint8(1));
        QVERIFY(!dialog.applybutton->isEnabled());
        bench.projector.ClearReceived();
        dialog.okbutton->click();
        QVERIFY(bench.projector.ReceivedFrames().isEmpty());
        // Cancel after an Apply keeps what was written.
    }
    QCOMPARE(Qmscom::CurrentCorrectionMode, qint16(1));
    QVERIFY(prompt.TextNumbers().isEmpty());
}

void tst_warpdialogs::centring()
{
    // A second monitor right of a first one, at 15 twips per pixel: the
    // monitor rectangle, halves cut toward zero.
    const QPoint p = EnumMonitors::CenteredPosition(QRect(1920, 0, 1280, 1024), 15, 15, 4501, 3001);
    QCOMPARE(p, QPoint(1920 * 15 + (9600 - 2250), 7680 - 1500));
}

void tst_warpdialogs::patternGeometry()
{
    const Qmsview::Geometry g = Qmsview::CalcGeometry(QSize(1920, 1080), 15, 15);
    QCOMPARE(g.width, qint64(28800));
    QCOMPARE(g.height, qint64(16200));
    QCOMPARE(g.cx, qint64(14400));
    QCOMPARE(g.cy, qint64(8100));
    QCOMPARE(g.sx, 36.0);
    QCOMPARE(g.sy, 27.0);
    const QImage pattern = Qmsview::Render(g, false);
    QCOMPARE(pattern.size(), QSize(1920, 1080));
    const QRgb grey = qRgb(127, 127, 127);
    // Between two horizontal lines (every 135 px): vertical lines every
    // 240 px, black between them.
    const int y = 200;
    for (int x = 240; x < 1920; x += 240)
        QCOMPARE(pattern.pixel(x, y), grey);
    QCOMPARE(pattern.pixel(120, y), qRgb(0, 0, 0));
    for (int row = 135; row < 1080; row += 135)
        QCOMPARE(pattern.pixel(60, row), grey);
    QCOMPARE(pattern.pixel(60, 67), qRgb(0, 0, 0));
    // No band lines in the drawing left after showing.
    const auto redPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };
    QCOMPARE(redPixels(pattern), 0);
}

void tst_warpdialogs::aboutVersions()
{
    QCOMPARE(Qmsabout::GetSetupVersion(QStringLiteral("2.1.0004")), QStringLiteral("2.1"));
    QCOMPARE(Qmsabout::GetSetupVersion(QStringLiteral("3")), QStringLiteral("3"));
    QCOMPARE(Qmsabout::GetSetupVersion(QString()), QStringLiteral("---"));
    QCOMPARE(Qmsabout::AppVersionText(1, 5), QStringLiteral("1.05"));
    QCOMPARE(Qmsabout::AppVersionText(2, 12), QStringLiteral("2.12"));
    // The box shows the project's version.
    Qmsabout box;
    QVERIFY(box.lblSetupVersion->text().startsWith(QStringLiteral("1.0")));
    QCOMPARE(box.lblAppVersion->text(), QStringLiteral("1.00"));
    QVERIFY(!box.lblProfileVersion->text().isEmpty());
}

QTEST_MAIN(tst_warpdialogs)
#include "tst_warpdialogs.moc"
