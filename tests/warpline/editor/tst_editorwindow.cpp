// The correction editor's window offscreen at 15 twips per pixel: the
// layout of the view, the load and unload against the projector simulator,
// the projector switch and the reconnection.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include "../link/SendTestSupport.h"
#include "../link/ShellTestSupport.h"
#include "../model/PromptRecorder.h"
#include "EditorTestSupport.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"
#include "platform/winmsg/InProcessBackend.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/LumoraLink.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Qmsset.h"
#include "warpline/link/Qmsview.h"
#include "warpline/link/ShellState.h"
#include "warpline/link/Units.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/SaveCommands.h"
#include "warpline/model/Selection.h"

namespace winmsg = platform::winmsg;

namespace {

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The twips rectangle of a widget.
bool LoadEnglishTexts()
{
    // EDITOR_LANGUAGE (1 Japanese, 2 Chinese) for looking at the screenshots
    // in another language.
    Qmsresource::LanguageCode = qint16(qEnvironmentVariableIntValue("EDITOR_LANGUAGE"));
    return Qmsresource::LoadTextLibrary();
}

void SelectEntry(int id)
{
    Qmsglobal::ResolutionList.SetCurrentID(id);
    Qmsglobal::SelectResolution(id);
    Qmsglobal::InitCorrectionData();
}

QRect Twips(const QWidget* widget)
{
    const QRect r = widget->geometry();
    return QRect(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15);
}

} // namespace

class tst_editorwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void calcViewRect_data();
    void calcViewRect();
    void layoutKeepsFloor();
    void parameterPanelFits_data();
    void parameterPanelFits();
    void mainPanelSize_data();
    void mainPanelSize();
    void loadWithoutAddress();
    void loadFallsBackToDefaultEntry_data();
    void loadFallsBackToDefaultEntry();
    void redrawWaitsForLoad();
    void closeWritesTheEntryOfPanelAndGrid_data();
    void closeWritesTheEntryOfPanelAndGrid();
    void lumoraReachesOnlyLoadedWindow();
    void unloadStoresPlacement_data();
    void unloadStoresPlacement();
    void unloadLan2WithMarkers();
    void unloadSilentProjector();
    void switchFollowsAddressArrivedMeanwhile();
    void nonCanonicalAddressWritesNoWorkFile();
    void connectMutesOffOnlyUnchanged_data();
    void connectMutesOffOnlyUnchanged();
    void communicationSettingsOkWithoutChange();
    void communicationSettingsGiveProjector();
    void resizeWhileMinimised();

private:
    void ResetState();
    QTemporaryDir m_Home;
};

void tst_editorwindow::initTestCase()
{
    QVERIFY(m_Home.isValid());
    editortest::UseHome(m_Home.path());
    Units::SetFixedTwipsPerPixel(15);
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    QVERIFY(LoadEnglishTexts());
}

void tst_editorwindow::ResetState()
{
    Qmsglobal::ResetLink();
    Qmsglobal::BusyCount = 0;
    Qmsglobal::MarkerModeOn = false;
    Qmsglobal::Settings.ModelName = QStringLiteral("PJ-130");
    Qmsglobal::Settings.DialogWindowState = 0;
    Qmsglobal::Settings.TestPattern = 0;
    Qmsglobal::ResolutionList = clsResolutionList();
    SelectEntry(5);
}

void tst_editorwindow::init()
{
    // The text module is freed by every unload.
    QVERIFY(LoadEnglishTexts());
    inifile::SetDefaultSettings();
    shelltest::SetSingleModel();
    ResetState();
}

void tst_editorwindow::cleanup()
{
    Qmsglobal::SetEditor(nullptr);
    Qmsglobal::SetCorrectionSender(nullptr);
    Qmsglobal::SetLinkSecret(0);
    winmsg::SetBackend(nullptr);
}

void tst_editorwindow::calcViewRect_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("widthPx");
    QTest::addColumn<int>("heightPx");
    QTest::addColumn<QRect>("expected"); // left, top, right, bottom as x1 y1 x2 y2
    QTest::addColumn<double>("perTwip");
    // picSub 9000 x 6000 twips.
    QTest::newRow("1920x1200 height limits")
        << 5 << 600 << 400 << QRect(QPoint(900, 750), QPoint(8100, 5250)) << 1920.0 / 7200;
    QTest::newRow("4096x2176 width limits")
        << 7 << 600 << 400 << QRect(QPoint(750, 1008), QPoint(8250, 4992)) << 4096.0 / 7500;
    QTest::newRow("1024x768 height limits")
        << 3 << 600 << 400 << QRect(QPoint(1500, 750), QPoint(7500, 5250)) << 1024.0 / 6000;
    // 8700 x 6000: the room beyond the margins is 7200 x 4500, 1.6 as the
    // panel: the rectangle touches both side margins.
    QTest::newRow("room of the panel's shape")
        << 5 << 580 << 400 << QRect(QPoint(750, 750), QPoint(7950, 5250)) << 1920.0 / 7200;
}

void tst_editorwindow::calcViewRect()
{
    QFETCH(int, entry);
    QFETCH(int, widthPx);
    QFETCH(int, heightPx);
    QFETCH(QRect, expected);
    QFETCH(double, perTwip);
    SelectEntry(entry);
    frmImage form;
    form.Window()->picSub->resize(widthPx, heightPx);
    form.CalcViewRect();
    QCOMPARE(gViewAreaRight, widthPx * 15);
    QCOMPARE(gViewAreaBottom, heightPx * 15);
    QCOMPARE(
        QRect(QPoint(form.m_ViewLeft, form.m_ViewTop), QPoint(form.m_ViewRight, form.m_ViewBottom)),
        expected);
    // Not rounded.
    QCOMPARE(form.m_PixelsPerTwip, perTwip);
    // Without room beyond the margins the rectangle stays.
    form.Window()->picSub->resize(90, 400);
    form.CalcViewRect();
    QCOMPARE(form.m_ViewLeft, expected.left());
    QCOMPARE(form.m_PixelsPerTwip, perTwip);
}

void tst_editorwindow::layoutKeepsFloor()
{
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const int frameWidth = (window->frameGeometry().width() - window->Client()->width()) * 15;
    const int frameHeight = (window->frameGeometry().height() - window->Client()->height()) * 15;
    // A window below the floor: the panels keep the floor's size.
    window->resize(400, 300);
    QTRY_COMPARE(window->width(), 400);
    form.Resize();
    const QRect floor(2535, 0, 13500 - frameWidth - 2535, 9000 - frameHeight);
    QCOMPARE(Twips(window->picMain), floor);
    QCOMPARE(Twips(window->picSub), QRect(0, 0, floor.width(), floor.height()));
    const QRect rect(form.m_ViewLeft, form.m_ViewTop, form.m_ViewRight, form.m_ViewBottom);
    // Above the floor they follow the window.
    window->resize(1200, 800);
    QTRY_COMPARE(window->width(), 1200);
    form.Resize();
    QCOMPARE(Twips(window->picMain).width(), window->Client()->width() * 15 - 2535);
    QCOMPARE(Twips(window->picMain).height(), window->Client()->height() * 15);
    QCOMPARE(window->picSub->size(), window->picMain->size());
    QVERIFY(QRect(form.m_ViewLeft, form.m_ViewTop, form.m_ViewRight, form.m_ViewBottom) != rect);
    QVERIFY(window->HScrollPicture->isHidden());
    QCOMPARE(window->HScrollPicture->maximum(), 0);
    QVERIFY(window->picLabelTarget->isHidden());
    QCOMPARE(Twips(window->picLabelTarget), QRect(120, 8400, 2295, 375));
    QCOMPARE(Twips(window->picRESOLUTION), QRect(120, 8160, 2295, 420));
    form.Unload();
}

void tst_editorwindow::parameterPanelFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("below the floor") << QSize(700, 450);
    QTest::newRow("900 x 600") << QSize(900, 600);
    QTest::newRow("1000 x 700") << QSize(1000, 700);
    QTest::newRow("1280 x 800") << QSize(1280, 800);
    QTest::newRow("1920 x 1050") << QSize(1920, 1050);
}

void tst_editorwindow::parameterPanelFits()
{
    // At every size the whole panel lies inside the view area it opens
    // over, each value fits its label beside its title, and Escape closes
    // it (the bar, its other way out, is disabled while it is open).
    QFETCH(QSize, size);
    shelltest::Bench bench;
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    form.Resize();
    form.ShowParameterPanel();
    ParamPanel* panel = window->PicParam;
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->geometry(), window->picSub->geometry());
    const QRect room = panel->rect();
    QVERIFY(room.width() > 0 && room.height() > 0);
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->isHidden())
            continue;
        const QRect place(child->mapTo(panel, QPoint(0, 0)), child->size());
        QVERIFY2(room.contains(place), qPrintable(child->objectName()));
    }
    for (int e = 0; e < ParamPanel::Elements; ++e) {
        for (QLabel* value : {panel->lblHorizontal[size_t(e)], panel->lblVertical[size_t(e)]}) {
            const int text = value->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0"));
            QVERIFY2(text <= value->width(), qPrintable(value->objectName()));
        }
        QVERIFY(panel->lblHorizontalTitle[size_t(e)]->geometry().right() <
                std::min(panel->lblHorizontal[size_t(e)]->x(), panel->lblVertical[size_t(e)]->x()));
    }
    // Design size where there is room for it.
    if (window->picSub->width() * 15 >= ParamPanel::DesignWidth &&
        window->picSub->height() * 15 >= ParamPanel::DesignHeight)
        QCOMPARE(panel->LayoutScale(), 1.0);
    // Escape as the display hands it to the window (where the link
    // re-injects the user's key, its copy is the one the editor acts on).
    for (int i = 0; i < 2 && !panel->isHidden(); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &release);
    }
    QVERIFY(panel->isHidden());
    QVERIFY(!window->picSub->isHidden());
    form.Unload();
}

void tst_editorwindow::mainPanelSize_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSizeF>("expected"); // twips
    // The button column takes 2535 twips; the floor is 13500 x 9000 with
    // the frame.
    QTest::newRow("framed window")
        << QSize(1000, 700) << QSize(1010, 740) << QSize(1000, 720) << QSizeF(12465, 10500);
    QTest::newRow("below the floor")
        << QSize(400, 280) << QSize(400, 300) << QSize(400, 300) << QSizeF(10965, 8700);
    // Embedded in Lumora's page the frame read back can be a stale
    // 160 x 160: the panels must still fit the window.
    QTest::newRow("embedded, stale frame")
        << QSize(980, 610) << QSize(160, 160) << QSize(980, 630) << QSizeF(12165, 9150);
}

void tst_editorwindow::mainPanelSize()
{
    QFETCH(QSize, inner);
    QFETCH(QSize, frame);
    QFETCH(QSize, window);
    QFETCH(QSizeF, expected);
    QCOMPARE(frmImage::MainPanelSize(inner, frame, window), expected);
}

void tst_editorwindow::loadWithoutAddress()
{
    shelltest::Bench bench;
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    QCOMPARE(window->windowTitle(), QStringLiteral("<Warpline 4 Lumora>"));
    QVERIFY(!form.IsWindowEnabled());
    QVERIFY(!window->Client()->isEnabled());
    for (int i = 1; i <= 48; ++i)
        QCOMPARE(form.m_ButtonState[size_t(i)], 1);
    QCOMPARE(form.m_ButtonState[49], 0);
    QCOMPARE(form.m_TextColour.value(0), 0x808080u);
    QCOMPARE(form.m_TextColour.value(29), 0x808080u);
    // The menus go with the window; only the way to a projector stays.
    QVERIFY(!form.PopupMenu(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
    QVERIFY(!form.PopupMenu(QStringLiteral("mnuHelp"))->menuAction()->isEnabled());
    QVERIFY(!form.MenuAction(QStringLiteral("mnuTestPattern"))->isEnabled());
    QVERIFY(!form.MenuAction(QStringLiteral("mnuOptionModeSettings"))->isEnabled());
    QVERIFY(!form.MenuAction(QStringLiteral("mnuOptionReset"))->isEnabled());
    QVERIFY(form.PopupMenu(QStringLiteral("mnuOption"))->menuAction()->isEnabled());
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionCommunicationSettings"))->isEnabled());
    QCOMPARE(form.MenuAction(QStringLiteral("mnuFileExit"))->text(), QStringLiteral("E&xit"));
    // Opening the Option menu leaves Send Split disabled: no split changes
    // and no question without a projector.
    QMenu* option = form.PopupMenu(QStringLiteral("mnuOption"));
    QAction* split = form.PopupMenu(QStringLiteral("mnuOptionSendSplit"))->menuAction();
    option->popup(QPoint(0, 0));
    QVERIFY(option->isVisible());
    QVERIFY(!split->isEnabled());
    option->hide();
    // The view is drawn (the unshown window's start points lie about its
    // top left corner); nothing went to the projector.
    const QImage& view = form.SubImage();
    QCOMPARE(view.pixelColor(view.width() - 1, view.height() - 1), QColor(127, 127, 127));
    QTest::qWait(20);
    QCOMPARE(bench.projector.AcceptedCount(), 0);
    QVERIFY(!form.tmrReceive.isActive());
    QCOMPARE(form.tmrMarkerWait.interval(), 100);
    // The load's redraw shows the legend.
    QVERIFY(!form.Window()->lblSelectPoint->isHidden());
    // Every activation makes the next key release one to ignore.
    QVERIFY(!form.m_IgnoreKeyUp);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    QVERIFY(form.m_IgnoreKeyUp);
    form.Unload();
}

void tst_editorwindow::loadFallsBackToDefaultEntry_data()
{
    QTest::addColumn<qint32>("modelCode");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("entry");
    QTest::newRow("known model") << shelltest::kModelCode << "PJ-130" << 5;
    QTest::newRow("model code not in the profile") << 0x777777 << "PJ-130" << 3;
    QTest::newRow("empty model name") << shelltest::kModelCode << "" << 3;
    QTest::newRow("model name ---") << shelltest::kModelCode << "---" << 3;
}

void tst_editorwindow::loadFallsBackToDefaultEntry()
{
    QFETCH(qint32, modelCode);
    QFETCH(QString, modelName);
    QFETCH(int, entry);
    ToolSettings& s = Qmsglobal::Settings;
    s.IPAddress.clear();
    s.ModelCode = modelCode;
    s.ModelName = modelName;
    frmImage form;
    QVERIFY(form.Load());
    QCOMPARE(int(Qmsglobal::ResolutionList.CurrentID()), entry);
    if (entry == 3) {
        QCOMPARE(s.ResolutionID, qint16(3));
        QCOMPARE(Qmsglobal::CorrectionData->GridHorizontal(), 65);
        QCOMPARE(Qmsglobal::CorrectionData->GridVertical(), 49);
    }
    QCOMPARE(Qmsglobal::CurrentQuadrant, 1);
    form.Unload();
}

void tst_editorwindow::closeWritesTheEntryOfPanelAndGrid_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QSize>("writtenPanel");
    QTest::addColumn<int>("written");
    // The model's own image size is that of entry 9; the file names the
    // entry of the stored panel and the grid being edited all the same.
    QTest::newRow("empty model name: the default entry")
        << "" << QSize(1920, 1200) << 7 << QSize(1024, 768) << 3;
    QTest::newRow("known model on its entry")
        << "PJ-130" << QSize(1920, 1200) << 5 << QSize(1920, 1200) << 5;
    // No entry of that panel with the edited grid: the stored one stays.
    QTest::newRow("panel of no entry with this grid")
        << "PJ-130" << QSize(1280, 800) << 5 << QSize(1280, 800) << 5;
}

void tst_editorwindow::closeWritesTheEntryOfPanelAndGrid()
{
    QFETCH(QString, modelName);
    QFETCH(QSize, panel);
    QFETCH(int, stored);
    QFETCH(QSize, writtenPanel);
    QFETCH(int, written);
    ModelProfile& model = Profile::ModelTable.Entries.first();
    model.XImageSize = 2560;
    model.YImageSize = 1792;
    model.DotSpacing = 128;
    model.XGridDotSpace = 128;
    model.YGridDotSpace = 128;
    ToolSettings& s = Qmsglobal::Settings;
    s.IPAddress.clear();
    s.ModelCode = shelltest::kModelCode;
    s.ModelName = modelName;
    s.ResolutionX = qint16(panel.width());
    s.ResolutionY = qint16(panel.height());
    s.ResolutionID = qint16(stored);
    {
        frmImage form;
        QVERIFY(form.Load());
        form.Unload();
    }
    QFile file(inifile::SettingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Written as UTF-16 with its byte-order mark.
    const QString text = QTextCodec::codecForName("UTF-16")->toUnicode(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("\r\nResolutionID=%1\r\n").arg(written)),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\r\nResolutionX=%1\r\n").arg(writtenPanel.width())));
    QVERIFY(text.contains(QStringLiteral("\r\nResolutionY=%1\r\n").arg(writtenPanel.height())));
}

void tst_editorwindow::redrawWaitsForLoad()
{
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    form.Window()->picSub->resize(300, 200);
    form.Redraw();
    QVERIFY(form.SubImage().isNull());
    QVERIFY(!form.m_Initialized);
    QVERIFY(form.Load());
    QVERIFY(form.m_Initialized);
    QVERIFY(!form.SubImage().isNull());
    const QImage& image = form.SubImage();
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(127, 127, 127));
    form.Unload();
}

void tst_editorwindow::lumoraReachesOnlyLoadedWindow()
{
    shelltest::Bench bench;
    bench.projector.SetReplyDelay(30);
    frmImage form;
    bool duringConnect = true;
    // Checked while the first connection pumps the events.
    connect(&bench.projector, &pjsim::Projector::ClientConnected, this,
            [&]() { duringConnect = form.LinkInstalled(); });
    QVERIFY(!form.LinkInstalled());
    QVERIFY(form.Load());
    QVERIFY(bench.projector.AcceptedCount() > 0);
    QVERIFY(!duringConnect);
    QVERIFY(form.LinkInstalled());
    QCOMPARE(Qmsglobal::ToolWindow, winmsg::WindowHandle(form.Window()->winId()));
    form.Unload();
    QVERIFY(!form.LinkInstalled());
    QCOMPARE(Qmsglobal::ToolWindow, winmsg::WindowHandle(0));
}

void tst_editorwindow::unloadStoresPlacement_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("stored");
    QTest::newRow("normal") << int(Qt::WindowNoState) << 0;
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << 2;
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << 1;
}

void tst_editorwindow::unloadStoresPlacement()
{
    QFETCH(int, state);
    QFETCH(int, stored);
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->setGeometry(40, 60, 1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The corner stored is the frame's, where the next start puts it.
    const QPoint corner = window->frameGeometry().topLeft();
    window->setWindowState(Qt::WindowStates(state));
    QTRY_COMPARE(int(window->windowState()), state);
    form.Unload();
    const ToolSettings& s = Qmsglobal::Settings;
    QCOMPARE(int(s.DialogWindowState), stored);
    // The normal window's place and size, in twips.
    QCOMPARE(s.DialogSizeW, 1000 * 15);
    QCOMPARE(s.DialogSizeH, 700 * 15);
    QCOMPARE(s.DialogPosX, corner.x() * 15);
    QCOMPARE(s.DialogPosY, corner.y() * 15);
}

void tst_editorwindow::unloadLan2WithMarkers()
{
    shelltest::Bench bench;
    shelltest::SetSingleModel().Lan2 = 1;
    frmImage form;
    QVERIFY(form.Load());
    Qmsglobal::MarkerModeOn = true;
    form.tmrMarkerWait.start();
    bench.projector.ClearReceived();
    int textsAtMarkerFrame = -1;
    connect(&bench.projector, &pjsim::Projector::FrameReceived, this, [&](const QByteArray& frame) {
        if (frame.startsWith(QByteArray::fromHex("03d2")))
            textsAtMarkerFrame = bench.projector.ReceivedTexts().size();
    });
    form.Unload();
    QCOMPARE(bench.projector.ReceivedTexts(), QList<QByteArray>{"op cust.wp.send = 0"});
    QStringList frames;
    for (const QByteArray& frame : bench.projector.ReceivedFrames())
        frames << Hex(frame);
    QVERIFY2(frames.contains(QStringLiteral("03 d2 00 00 02 00 00 d7")),
             qPrintable(frames.join('|')));
    // The text command went first.
    QCOMPARE(textsAtMarkerFrame, 1);
    QVERIFY(!Qmsglobal::MarkerModeOn);
    QVERIFY(!form.tmrMarkerWait.isActive());
}

void tst_editorwindow::unloadSilentProjector()
{
    // The projector went away: nothing opens, the close goes on.
    shelltest::Bench bench;
    shelltest::SetSingleModel().Lan2 = 1;
    frmImage form;
    QVERIFY(form.Load());
    Qmsglobal::MarkerModeOn = true;
    form.tmrMarkerWait.start();
    bench.projector.StopListening();
    bench.projector.CloseConnections();
    bench.projector.ClearReceived();
    QElapsedTimer clock;
    clock.start();
    form.Unload();
    QVERIFY(clock.elapsed() < 5000);
    // Neither the text command nor the marker mode went out.
    QVERIFY(bench.projector.ReceivedTexts().isEmpty());
    for (const QByteArray& frame : bench.projector.ReceivedFrames())
        QVERIFY2(!frame.startsWith(QByteArray::fromHex("03d2")), qPrintable(Hex(frame)));
    // The close ends; the marker mode stays recorded as the projector has
    // it, as nothing reached the projector.
    QVERIFY(Qmsglobal::MarkerModeOn);
    QVERIFY(!form.LinkInstalled());
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
}

void tst_editorwindow::switchFollowsAddressArrivedMeanwhile()
{
    shelltest::Bench bench;
    pjsim::Projector second;
    QVERIFY(second.Listen(QHostAddress(QStringLiteral("127.0.0.3")), bench.projector.Port()));
    second.State() = bench.projector.State();
    winmsg::InProcessBackend backend;
    winmsg::SetBackend(&backend);
    const winmsg::WindowHandle lumora = backend.AddWindow(QStringLiteral("Lumora"), {}, 4242);
    Qmsglobal::SetLinkSecret(0x5EC2E75EC2E7ull);
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    Qmsglobal::VisibleFlag = true;
    const auto wrp4 = [&](const char* address) {
        winmsg::Message message;
        message.window = Qmsglobal::ToolWindow;
        message.message = Qmsglobal::LinkMessages.Wrp4;
        message.wParam = Qmsglobal::IpTextToNumber(QLatin1String(address));
        message.lParam = lumora;
        message.secret = Qmsglobal::LinkSecret();
        QVERIFY(Qmsglobal::MainWindowProc(message));
    };
    // The parameter panel is open: the switch brings back the view.
    form.Window()->PicParam->show();
    form.Window()->picSub->hide();
    platform::ScopedTestClock clock;
    wrp4("127.0.0.2");
    QVERIFY(form.tmrReceive.isActive());
    // The first projector answers slowly; while the switch waits for it
    // Lumora selects the second.
    bench.projector.SetReplyDelay(300);
    bool sent = false;
    connect(&bench.projector, &pjsim::Projector::FrameReceived, this, [&]() {
        if (!sent) {
            sent = true;
            wrp4("127.0.0.3");
        }
    });
    clock.Advance(100);
    QVERIFY(sent);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    // The switch worked on its own address and left the timer on.
    QVERIFY(form.tmrReceive.isActive());
    QVERIFY(second.ReceivedFrames().isEmpty());
    clock.Advance(100);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.3"));
    QVERIFY(!form.tmrReceive.isActive());
    QVERIFY(!second.ReceivedFrames().isEmpty());
    QVERIFY(form.IsWindowEnabled());
    QVERIFY(form.Window()->PicParam->isHidden());
    QVERIFY(!form.Window()->picSub->isHidden());
    // The work of the first was kept for its return.
    QVERIFY(QFile::exists(Qmsglobal::WorkFilePath(QStringLiteral("127.0.0.2"))));
    form.Unload();
}

void tst_editorwindow::nonCanonicalAddressWritesNoWorkFile()
{
    // The address of a settings file written by hand, never checked: the
    // same projector as 10.0.0.2, or no address at all.
    shelltest::Bench bench;
    winmsg::InProcessBackend backend;
    winmsg::SetBackend(&backend);
    const winmsg::WindowHandle lumora = backend.AddWindow(QStringLiteral("Lumora"), {}, 4242);
    Qmsglobal::SetLinkSecret(0x5EC2E75EC2E7ull);
    Qmsglobal::Settings.IPAddress = QStringLiteral("010.0.0.2");
    Qmsglobal::Settings.ConnectDevice = 0;
    frmImage form;
    QVERIFY(form.Load());
    QVERIFY(Qmsglobal::WorkFilePath(QStringLiteral("010.0.0.2")).isEmpty());
    QVERIFY(Qmsglobal::WorkFilePath(QStringLiteral("../x")).isEmpty());
    QVERIFY(Qmsglobal::WorkFilePath(QStringLiteral(" 10.0.0.2")).isEmpty());
    QVERIFY(!Qmsglobal::WorkFilePath(QStringLiteral("10.0.0.2")).isEmpty());
    QTemporaryDir probeDir;
    const QString probe = probeDir.filePath(QStringLiteral("probe.wr4"));
    const auto fingerprint = [&probe]() {
        QString copy = probe;
        Qmsglobal::SaveDataFiles(copy);
        return sendtest::ReadAll(probe);
    };
    sendtest::ShapeCorrection();

    // Leaving it for a projector of Lumora writes no work file.
    Qmsglobal::Settings.ConnectDevice = 1;
    Qmsglobal::VisibleFlag = true;
    winmsg::Message message;
    message.window = Qmsglobal::ToolWindow;
    message.message = Qmsglobal::LinkMessages.Wrp4;
    message.wParam = Qmsglobal::IpTextToNumber(QStringLiteral("127.0.0.2"));
    message.lParam = lumora;
    message.secret = Qmsglobal::LinkSecret();
    platform::ScopedTestClock clock;
    QVERIFY(Qmsglobal::MainWindowProc(message));
    clock.Advance(100);
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QCOMPARE(QDir(Qmsglobal::WorkFolder()).entryList(QDir::Files), QStringList());
    // The new projector starts from the reset correction.
    const QByteArray reset = fingerprint();
    Qmsglobal::SaveProjectorWork(QStringLiteral("../x"));
    QVERIFY(!QFile::exists(QDir(platform::ToolsUserFolder()).filePath(QStringLiteral("x.wr4"))));

    // Nothing is loaded under such a name, not even the file of the
    // canonical address: the correction resets.
    sendtest::ShapeCorrection();
    QVERIFY(fingerprint() != reset);
    Qmsglobal::SaveProjectorWork(QStringLiteral("10.0.0.2"));
    QVERIFY(QFile::exists(Qmsglobal::WorkFilePath(QStringLiteral("10.0.0.2"))));
    Qmsglobal::LoadProjectorWork(QStringLiteral("010.0.0.2"));
    QCOMPARE(fingerprint(), reset);
    form.Unload();
}

void tst_editorwindow::connectMutesOffOnlyUnchanged_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("muteOff");
    // The projector's panel is that of entry 5.
    QTest::newRow("same entry: picture mute off") << 5 << false << true;
    QTest::newRow("entry changed (result 1): no mute") << 0 << true << false;
}

void tst_editorwindow::connectMutesOffOnlyUnchanged()
{
    QFETCH(int, entry);
    QFETCH(bool, changed);
    QFETCH(bool, muteOff);
    shelltest::Bench bench;
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    SelectEntry(entry);
    bench.projector.ClearReceived();
    form.ChangePJConnect(0);
    QCOMPARE(Qmsglobal::ResolutionList.CurrentID() != entry, changed);
    QStringList frames;
    for (const QByteArray& frame : bench.projector.ReceivedFrames())
        frames << Hex(frame);
    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.contains(QStringLiteral("02 11 00 00 00 13")), muteOff);
    // Refreshed either way.
    QCOMPARE(gViewAreaRight, form.Window()->picSub->width() * 15);
    QCOMPARE(Qmsglobal::BusyCount, qint16(0));
    form.Unload();
}

void tst_editorwindow::communicationSettingsOkWithoutChange()
{
    shelltest::Bench bench;
    frmImage form;
    QVERIFY(form.Load());
    bench.projector.ClearReceived();
    QTimer::singleShot(0, this, []() {
        auto* dialog = qobject_cast<Qmsset*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->okbutton->click();
    });
    form.ShowQmssetFrm(-1);
    const QList<QByteArray> frames = bench.projector.ReceivedFrames();
    QVERIFY(frames.size() > 1);
    QCOMPARE(Hex(frames.last()), QStringLiteral("02 11 00 00 00 13"));
    QVERIFY(form.IsWindowEnabled());
}

void tst_editorwindow::communicationSettingsGiveProjector()
{
    // Started alone: no Lumora, no address. The user names a projector in
    // the communication settings and gets a connected editor.
    shelltest::Bench bench;
    const QString port = Qmsglobal::Settings.LANPort;
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    QVERIFY(!form.IsWindowEnabled());
    // EDITOR_SCREENSHOTS names a folder for the pictures of the steps.
    const QString shots = qEnvironmentVariable("EDITOR_SCREENSHOTS");
    const auto grab = [&shots](QWidget* widget, const char* name) {
        if (shots.isEmpty())
            return;
        QTest::qWait(100);
        QScreen* screen = widget->screen();
        screen->grabWindow(0).save(shots + QLatin1Char('/') + QLatin1String(name));
    };
    if (!shots.isEmpty()) {
        form.Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.Window()));
        grab(form.Window(), "1-alone.png");
    }
    QAction* settings = form.MenuAction(QStringLiteral("mnuOptionCommunicationSettings"));
    QTimer::singleShot(0, this, [port, &grab]() {
        auto* dialog = qobject_cast<Qmsset*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->lan_option->setChecked(true);
        dialog->Text1->setText(QStringLiteral("127.0.0.2"));
        dialog->edtLANPort->setText(port);
        grab(dialog, "2-settings.png");
        dialog->okbutton->click();
    });
    settings->trigger();
    grab(form.Window(), "3-connected.png");
    QCOMPARE(Qmsglobal::Settings.IPAddress, QStringLiteral("127.0.0.2"));
    QVERIFY(bench.projector.AcceptedCount() > 0);
    QVERIFY(form.IsWindowEnabled());
    QVERIFY(form.Window()->Client()->isEnabled());
    QVERIFY(form.PopupMenu(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
    QVERIFY(form.MenuAction(QStringLiteral("mnuOptionReset"))->isEnabled());
    // What was disabled before the window was stays so.
    QVERIFY(!form.MenuAction(QStringLiteral("mnuOptionCorrectionAreaUL"))->isEnabled());
    // With the projector Send Split follows its model again.
    QMenu* option = form.PopupMenu(QStringLiteral("mnuOption"));
    option->popup(QPoint(0, 0));
    QVERIFY(form.PopupMenu(QStringLiteral("mnuOptionSendSplit"))->menuAction()->isEnabled());
    option->hide();
    // The bar works: the split of the correction is the active one.
    QCOMPARE(form.m_ButtonState[1], 2);
    QCOMPARE(form.m_ButtonState[6], 0);
    if (!shots.isEmpty()) {
        // The tooltip of the user density and a focus mark.
        form.picImage_MouseMove(41);
        form.tmrTooltip_timer();
        form.picImage_GotFocus(9);
        grab(form.Window(), "4-tooltip.png");
        form.PutTooltipAway();
        // The Option menu open, then the send split popup at its button.
        QMenu* option = form.PopupMenu(QStringLiteral("mnuOption"));
        option->popup(form.Window()->mapToGlobal(QPoint(60, 20)));
        grab(form.Window(), "5-option-menu.png");
        option->hide();
        QMenu* split = form.PopupMenu(QStringLiteral("mnuPopupSendSplit"));
        split->popup(form.Window()->picImage[45]->mapToGlobal(QPoint(0, 0)));
        grab(form.Window(), "6-split-popup.png");
        split->hide();
    }
    form.Unload();
}

void tst_editorwindow::resizeWhileMinimised()
{
    Qmsglobal::Settings.IPAddress.clear();
    frmImage form;
    QVERIFY(form.Load());
    EditorWindow* window = form.Window();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    form.SetWindowEnabled(true);
    form.MenuAction(QStringLiteral("mnuTestPattern"))->trigger();
    QVERIFY(form.TestPatternWindow() && form.TestPatternWindow()->isVisible());
    const QRect before = window->picMain->geometry();
    window->setWindowState(Qt::WindowMinimized);
    window->resize(1400, 900);
    form.Resize();
    QVERIFY(!form.TestPatternWindow()->isVisible());
    QCOMPARE(window->picMain->geometry(), before);
    window->setWindowState(Qt::WindowNoState);
    window->resize(1400, 900);
    QTRY_COMPARE(window->width(), 1400);
    form.Resize();
    QCOMPARE(window->picMain->width(), window->Client()->width() - 169);
    QCOMPARE(window->picSub->size(), window->picMain->size());
    QCOMPARE(gViewAreaRight, window->picSub->width() * 15);
    // The setting asks for the pattern: it comes back.
    QVERIFY(form.TestPatternWindow()->isVisible());
    form.Unload();
}

QTEST_MAIN(tst_editorwindow)
#include "tst_editorwindow.moc"
