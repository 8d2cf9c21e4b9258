// The main area and the button area offscreen: the page buttons, the
// selected look of the current page's button, the widths, the logo's
// address, the forwarding of the pages' signals, the edge-blending
// page's size and when the pages are polished.
#include <QPointer>

#include <algorithm>

#include "StoreTestSupport.h"
#include "app/ButtonAreaWidget.h"
#include "app/MainAreaWidget.h"
#include "autoadjust/AutoAdjustTabWidget.h"
#include "pages/EdgeBlendingTabWidget.h"
#include "pages/GammaTabWidget.h"
#include "pages/InputTabWidget.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"

#include <QFile>
#include <QLocale>
#include <QScrollArea>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestMainArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonsEmitTheirPage_data();
    void buttonsEmitTheirPage();
    void currentPageButtonLooksSelected();
    void widthsFollowTheLanguageTable();
    void buttonsFitTheirTexts_data();
    void buttonsFitTheirTexts();
    void logoOpensOnlyWebAddresses_data();
    void logoOpensOnlyWebAddresses();
    void logoPointsOnlyWithAnAddress_data();
    void logoPointsOnlyWithAnAddress();
    void pagesSignalsAreForwarded();
    void edgeBlendingPageSize_data();
    void edgeBlendingPageSize();
    void pagesArePolishedAtTheFirstShow_data();
    void pagesArePolishedAtTheFirstShow();
    void unopenedPagesGoWithTheArea();

private:
    QTemporaryDir m_Dir;
    CDesignStyle m_Style;
};

void TestMainArea::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    const QString path = m_Dir.filePath(QStringLiteral("DesignStyle.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<LumoraStyle>"
               "<FunctionButtonStyle>QPushButton{color:#101010;}</FunctionButtonStyle>"
               "<FunctionSelectedButtonStyle>QPushButton{color:#202020;}"
               "</FunctionSelectedButtonStyle>"
               "<FunctionButtonStylePressed>QPushButton{color:#303030;}"
               "</FunctionButtonStylePressed>"
               "</LumoraStyle>");
    file.close();
    QVERIFY(m_Style.Load(path));
    // No tool is started offscreen.
    CCorrectionToolSetup setup;
    setup.program = m_Dir.filePath(QStringLiteral("no-such-tool"));
    MainAreaWidget::SetToolSetup(setup);
}

void TestMainArea::buttonsEmitTheirPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("Input") << "pushButtonInput" << 0;
    QTest::newRow("Picture") << "pushButtonPicture" << 1;
    QTest::newRow("Lens") << "pushButtonLens" << 2;
    QTest::newRow("Uniformity") << "pushButtonUniformity" << 4;
    QTest::newRow("Edge Blending") << "pushButtonEdgeBlending" << 3;
    QTest::newRow("Gamma") << "pushButtonGamma" << 5;
    QTest::newRow("Auto Adjust") << "pushButtonAutoAdjust" << 7;
    QTest::newRow("Geometric Correction") << "pushButtonWrp" << 6;
}

void TestMainArea::buttonsEmitTheirPage()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    ButtonAreaWidget area;
    QSignalSpy spy(&area, &ButtonAreaWidget::OnTabChangeButtonClicked);
    auto* pushButton = area.findChild<CustomStylePushButton*>(button);
    QVERIFY(pushButton);
    QCOMPARE(area.Button(page), pushButton);
    pushButton->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), page);
}

void TestMainArea::currentPageButtonLooksSelected()
{
    auto store = MakeStore();
    ButtonAreaWidget area;
    area.SetData(store.get());
    area.SetDesignStyle(&m_Style);
    store->m_CurrentMainTab = 6;
    area.UpdateView();
    for (int page = 0; page < 8; ++page) {
        const QString expected = page == 6 ? QStringLiteral("QPushButton{color:#202020;}")
                                           : QStringLiteral("QPushButton{color:#101010;}");
        QCOMPARE(area.Button(page)->styleSheet(), expected);
    }
    store->m_CurrentMainTab = 0;
    area.UpdateView();
    QCOMPARE(area.Button(0)->styleSheet(), QStringLiteral("QPushButton{color:#202020;}"));
    QCOMPARE(area.Button(6)->styleSheet(), QStringLiteral("QPushButton{color:#101010;}"));
}

void TestMainArea::widthsFollowTheLanguageTable()
{
    // The English texts as the program shows them (the long ones on two
    // lines), which all fit the table's widths.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Lumora.en-US.qm")));
    QCoreApplication::installTranslator(&english);
    auto store = MakeStore();
    ButtonAreaWidget area;
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(area.Button(6)->minimumWidth(), 171);
    QCOMPARE(area.Button(0)->minimumWidth(), 73);
    area.SetData(store.get());
    area.SetDesignStyle(&m_Style);
    area.show();
    // The table's widths are floors; a text in a wider font may raise them.
    for (int page = 0; page < 8; ++page)
        QVERIFY(area.Button(page)->minimumWidth() >= (page < 3 ? 82 : 127));
    QVERIFY(area.Button(0)->minimumWidth() < 127);
    QCOMPARE(area.LogoLabel()->size(), QSize(96, 41));
}

void TestMainArea::buttonsFitTheirTexts_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << "/E"
                             << ":/translations/Lumora.en-US.qm";
    QTest::newRow("Japanese") << "/J" << LUMORA_BIN_DIR "/ja-JP/Lumora.ja-JP.qm";
    QTest::newRow("Chinese") << "/L=CHI" << LUMORA_BIN_DIR "/zh-CN/Lumora.zh-CN.qm";
    // French has no command-line code: the locale of France chooses it.
    QTest::newRow("French") << "fr_FR" << LUMORA_BIN_DIR "/fr-FR/Lumora.fr-FR.qm";
}

// In every language each page button is at least as wide as the widest
// line of its translated text and its padding, and the eight buttons still
// end before the logo: no text is clipped.
void TestMainArea::buttonsFitTheirTexts()
{
    QFETCH(QString, argument);
    QFETCH(QString, translation);
    QTranslator translator;
    QVERIFY(translator.load(translation));
    QCoreApplication::installTranslator(&translator);
    auto store =
        MakeStore(argument.startsWith(QLatin1Char('/')) ? QStringList{argument} : QStringList());
    if (!argument.startsWith(QLatin1Char('/')))
        store->m_LanguageInfo.ChooseLanguage(QString(), QLocale(argument));
    ButtonAreaWidget area;
    area.SetData(store.get());
    area.SetDesignStyle(&m_Style);
    area.resize(982, 41);
    area.show();
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&translator);
    if (argument != QLatin1String("/E"))
        QVERIFY(area.Button(3)->text() != QLatin1String("Edge Blending"));
    int right = 0;
    for (int page = 0; page < 8; ++page) {
        const CustomStylePushButton* button = area.Button(page);
        const QFontMetrics metrics(button->font());
        for (const QString& line : button->text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) + 20 <= button->width(), qPrintable(line));
        right = qMax(right, button->geometry().right());
    }
    QVERIFY2(right < area.LogoLabel()->geometry().left(), qPrintable(QString::number(right)));
}

void TestMainArea::logoOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://example.org/lumora"
                           << "https://example.org/lumora";
    QTest::newRow("http, spaces") << " http://example.org "
                                  << "http://example.org";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    QTest::newRow("no host") << "http://"
                             << "";
}

void TestMainArea::logoOpensOnlyWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QCOMPARE(ButtonAreaWidget::ParseLogoUrl(text).toString(), opened);
    // The built-in address is empty: the logo opens nothing.
    QVERIFY(ButtonAreaWidget::LogoUrl().isEmpty());
}

namespace {

// Gives the logo's built-in address a translation, as a language's file may.
class LogoAddressTranslator : public QTranslator
{
public:
    explicit LogoAddressTranslator(const QString& address)
        : m_Address(address)
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "ButtonAreaWidget") == 0 && sourceText && !*sourceText)
            return m_Address;
        return QString();
    }

private:
    QString m_Address;
};

} // namespace

void TestMainArea::logoPointsOnlyWithAnAddress_data()
{
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("shape");
    QTest::newRow("built-in, empty") << false << "" << int(Qt::ArrowCursor);
    QTest::newRow("web address") << true << "https://example.org/lumora"
                                 << int(Qt::PointingHandCursor);
    QTest::newRow("not a web address") << true << "file:///etc/passwd" << int(Qt::ArrowCursor);
}

// The pointing hand is shown only over a logo that opens a page; otherwise
// the logo has no cursor of its own and shows the one of the area.
void TestMainArea::logoPointsOnlyWithAnAddress()
{
    QFETCH(bool, translated);
    QFETCH(QString, address);
    QFETCH(int, shape);
    LogoAddressTranslator translator(address);
    if (translated)
        QCoreApplication::installTranslator(&translator);
    auto store = MakeStore();
    ButtonAreaWidget area;
    area.SetData(store.get());
    area.SetDesignStyle(&m_Style);
    area.show();
    if (translated)
        QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ButtonAreaWidget::ParseLogoUrl(address).isValid(), shape == Qt::PointingHandCursor);
    QCOMPARE(int(area.LogoLabel()->cursor().shape()), shape);
    QCOMPARE(area.LogoLabel()->testAttribute(Qt::WA_SetCursor), shape == Qt::PointingHandCursor);
}

void TestMainArea::pagesSignalsAreForwarded()
{
    MainAreaWidget area;
    QList<int> targets{1};
    int key = 0;
    QSignalSpy input(&area, SIGNAL(PJSetInputRequest(QList<int>*, int, int*)));
    emit static_cast<InputTabWidget*>(area.Page(0))->PJSetInputRequest(&targets, 3, &key);
    QCOMPARE(input.count(), 1);
    QCOMPARE(input[0][1].toInt(), 3);
    // The page's own signals only: the input page emits no zoom.
    QSignalSpy zoom(&area, SIGNAL(PJSetZoomRequest(QList<int>*, int, int*)));
    emit area.Page(0)->PJSetZoomRequest(&targets, 3, &key);
    QCOMPARE(zoom.count(), 0);
    emit area.Page(2)->PJSetZoomRequest(&targets, 3, &key);
    QCOMPARE(zoom.count(), 1);

    // The multi-screen page forwards the three-integer black level, not
    // the two-integer one; the edge-blending page forwards both.
    QSignalSpy three(&area,
                     SIGNAL(PJSetEdgeBlendingBlackLevelRequest(QList<int>*, int, int, int, int*)));
    QSignalSpy two(&area, SIGNAL(PJSetEdgeBlendingBlackLevelRequest(QList<int>*, int, int, int*)));
    LumoraSubWidget* multi = area.Page(7);
    emit multi->PJSetEdgeBlendingBlackLevelRequest(&targets, 1, 2, 3, &key);
    emit multi->PJSetEdgeBlendingBlackLevelRequest(&targets, 1, 2, &key);
    QCOMPARE(three.count(), 1);
    QCOMPARE(two.count(), 0);
    emit area.Page(3)->PJSetEdgeBlendingBlackLevelRequest(&targets, 1, 2, 3, &key);
    emit area.Page(3)->PJSetEdgeBlendingBlackLevelRequest(&targets, 1, 2, &key);
    QCOMPARE(three.count(), 2);
    QCOMPARE(two.count(), 1);
    // Each signal is forwarded once: one emission, one forwarded signal.
    QSignalSpy pattern(&area, SIGNAL(PJSetTestPatternModeRequest(QList<int>*, int, int*)));
    for (int page : {3, 4, 5, 7})
        emit area.Page(page)->PJSetTestPatternModeRequest(&targets, 1, &key);
    QCOMPARE(pattern.count(), 4);
    QCOMPARE(area.Page(6), nullptr);
}

void TestMainArea::edgeBlendingPageSize_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("compact, small") << true << QSize(900, 700) << QSize(960, 855);
    QTest::newRow("tall, small") << false << QSize(900, 700) << QSize(960, 1020);
    QTest::newRow("compact, large") << true << QSize(1200, 900) << QSize(1200, 900);
}

void TestMainArea::edgeBlendingPageSize()
{
    QFETCH(bool, compact);
    QFETCH(QSize, viewport);
    QFETCH(QSize, expected);
    auto store = MakeStore();
    MainAreaWidget area;
    area.SetData(store.get());
    EdgeBlendingTabWidget* page = area.EdgeBlendingPage();
    QVERIFY(page->IsCompactLayout());
    page->SetCompactLayout(compact);
    area.ScrollArea(3)->viewport()->resize(viewport);
    area.UpdateView();
    QCOMPARE(page->size(), expected);
    QCOMPARE(page->minimumHeight(), compact ? 855 : 1020);
}

void TestMainArea::pagesArePolishedAtTheFirstShow_data()
{
    QTest::addColumn<bool>("styled");
    QTest::newRow("with a style") << true;
    QTest::newRow("without a style") << false;
}

// A page polished before the sheets above it are set is polished again by
// each of them, and a page in the tree is polished with the window, shown
// or not: until the first show no page is polished; the first show polishes
// the current page (and the tool's) in its scroll area, and every other page
// only once its tab first becomes current.
void TestMainArea::pagesArePolishedAtTheFirstShow()
{
    QFETCH(bool, styled);
    auto store = MakeStore();
    MainAreaWidget area;
    area.SetData(store.get());
    if (styled)
        area.SetDesignStyle(&m_Style);
    area.UpdateView();
    for (int i = 0; i < 8; ++i) {
        if (QWidget* page = area.Page(i))
            QVERIFY2(!page->testAttribute(Qt::WA_WState_Polished), qPrintable(page->objectName()));
    }
    area.resize(982, 632);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.CurrentPageIndex(), 0);
    QTabWidget* tabs = area.findChild<QTabWidget*>(QStringLiteral("tabWidgetControlArea"));
    QVERIFY(tabs);
    for (int i = 0; i < 8; ++i) {
        QScrollArea* scroll = area.ScrollArea(i);
        if (i == 0 || i == 6) {
            QVERIFY(scroll->widget());
            QVERIFY(scroll->widget()->testAttribute(Qt::WA_WState_Polished));
        } else {
            QWidget* page = area.Page(i);
            QVERIFY2(!page->testAttribute(Qt::WA_WState_Polished), qPrintable(page->objectName()));
            QVERIFY(scroll->widget() != page);
        }
    }
    for (int i : {3, 1, 7, 2, 5, 4, 6, 0}) {
        tabs->setCurrentIndex(i);
        QCOMPARE(area.CurrentPageIndex(), i);
        QScrollArea* scroll = area.ScrollArea(i);
        QVERIFY(scroll->widget());
        if (i != 6)
            QCOMPARE(scroll->widget(), static_cast<QWidget*>(area.Page(i)));
        QVERIFY(scroll->widget()->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(scroll->widget()->isVisible());
        QCOMPARE(scroll->widget()->size(), scroll->viewport()->size().expandedTo(
                                               scroll->widget()->minimumSize()));
    }
}

// The pages that were never shown are not in the tree yet; they are
// deleted with the area all the same, as the shown ones are.
void TestMainArea::unopenedPagesGoWithTheArea()
{
    auto store = MakeStore();
    QList<QPointer<QWidget>> pages;
    {
        MainAreaWidget area;
        area.SetData(store.get());
        area.SetDesignStyle(&m_Style);
        area.UpdateView();
        area.resize(982, 632);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        for (int i = 0; i < 8; ++i) {
            if (QWidget* page = area.Page(i))
                pages << page;
        }
        QVERIFY(pages.size() >= 7);
        QVERIFY(std::any_of(pages.cbegin(), pages.cend(),
                            [](const QPointer<QWidget>& page) { return !page->parent(); }));
    }
    for (const QPointer<QWidget>& page : pages)
        QVERIFY(page.isNull());
}

QTEST_MAIN(TestMainArea)
#include "tst_mainarea.moc"
