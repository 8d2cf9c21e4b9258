/*
 * Builds the About box and checks its labels, geometry, picture, window flags and help signal. The
 * shown texts come from the application version and from dynamic properties on qApp, which outlive
 * a test, so tests that depend on them set them before the box is built. Widgets are reached by
 * object name through Child and Text. The opener is tested inside its own modal loop, and one test
 * puts a Japanese catalogue in place for this box and three other dialogs and takes it out again.
 */
#include <QtTest>

#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>

#include "StoreTestSupport.h"
#include "app/About.h"
#include "app/DialogPowerOnWait.h"
#include "app/DialogProjectorPowerOn.h"
#include "app/VersionInfo.h"
#include "model/ProfileList.h"
#include "pages/DialogInputPJData.h"
#include "store/LanguageInfo.h"
#include "widgets/DesignStyle.h"

namespace {

// The lookup matches name and type, so lblLine has to be asked for as QFrame. A miss ends the
// whole test program through qFatal, which is why callers use the result without a null check.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

QString Text(QWidget& dialog, const char* label)
{
    return Child<QLabel>(dialog, label)->text();
}

// All four parameters are strings, so a swap still compiles: the version comes before the extra
// text here, while the columns of setAndProfileVersions run setup, extra, profile.
void SetProfileProperties(const QString& setup, const QString& version, const QString& extra,
                          const QString& year)
{
    qApp->setProperty("SetupVersion", setup);
    qApp->setProperty("ProfileVersion", version);
    qApp->setProperty("ProfileExtraVersion", extra);
    qApp->setProperty("ProfileCopyrightYear", year);
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and again before each row of a data table.
    void init() { f_SetVersionInfo(); }

    void applicationVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four parts") << "1.2.5.48"
                                    << "1.2.5.48";
        QTest::newRow("leading zero") << "1.02.5.48"
                                      << "1.2.5.48";
        QTest::newRow("three parts") << "1.2.5"
                                     << "";
        QTest::newRow("not a number") << "1.2.x.4"
                                      << "";
        QTest::newRow("fifth part dropped") << "1.2.3.4.5"
                                            << "1.2.3.4";
        QTest::newRow("empty part") << "1..3.4"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void applicationVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        // The formatter is checked alone first, so a failure here is told apart from a box that
        // fails to show its result.
        QCOMPARE(About::f_FormatApplicationVersion(version), shown);
        QCoreApplication::setApplicationVersion(version);
        About box;
        box.show();
        QCOMPARE(Text(box, "lblAppVer"), shown);
    }

    void setAndProfileVersions_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("shownSetup");
        QTest::addColumn<QString>("shownProfile");
        QTest::newRow("with extra") << "1.2"
                                    << "beta"
                                    << "1.00.001"
                                    << "1.2 beta"
                                    << "1.00.001";
        // The setup label joins version and extra text with a blank even when the extra text is
        // empty, hence the trailing blank in "--- ". The profile label takes no extra text and
        // reads plain "---".
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "--- "
                                   << "---";
        QTest::newRow("extra alone") << ""
                                     << "beta"
                                     << "2"
                                     << "--- beta"
                                     << "2";
    }

    void setAndProfileVersions()
    {
        QFETCH(QString, setup);
        QFETCH(QString, extra);
        QFETCH(QString, profile);
        QFETCH(QString, shownSetup);
        QFETCH(QString, shownProfile);
        SetProfileProperties(setup, profile, extra, QStringLiteral("2025"));
        About box;
        box.show();
        QCOMPARE(Text(box, "lblSetupVer"), shownSetup);
        QCOMPARE(Text(box, "lblProfileVer"), shownProfile);
        QCOMPARE(Text(box, "lblCopyright"),
                 QString::fromLatin1(kLumoraCopyrightLine) + QStringLiteral(" 2025"));
        QCOMPARE(Text(box, "lblProductName"), QStringLiteral("Lumora"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Lumora"));
    }

    // The help row goes, the line and the copyright move up 40 pixels and
    // the box keeps its new size; a second show changes nothing more.
    void helpRowHiddenAndSizeFixed()
    {
        About box;
        // The box has its full height until it is shown: the cut to 228 - 40 = 188 belongs to the
        // show, not to the constructor.
        QCOMPARE(box.size(), QSize(462, 228));
        box.show();
        // A child of a hidden window is never visible, so these two checks mean something only
        // after show().
        QVERIFY(!Child<QPushButton>(box, "cmdHelp")->isVisible());
        QVERIFY(!Child<QLabel>(box, "lblHelp")->isVisible());
        QCOMPARE(Child<QFrame>(box, "lblLine")->y(), 150);
        QCOMPARE(Child<QLabel>(box, "lblCopyright")->y(), 160);
        QCOMPARE(box.size(), QSize(462, 188));
        // Equal minimum and maximum sizes are what keep the user from resizing the box.
        QCOMPARE(box.minimumSize(), QSize(462, 188));
        QCOMPARE(box.maximumSize(), QSize(462, 188));
        // If the second show moved things again, the line would stand at 110 and the height would
        // be 148.
        box.hide();
        box.show();
        QCOMPARE(Child<QFrame>(box, "lblLine")->y(), 150);
        QCOMPARE(box.size(), QSize(462, 188));
    }

    void pictureAndIcon()
    {
        About box;
        auto* view = Child<QGraphicsView>(box, "gvAppIcon");
        QVERIFY(view->scene());
        const QList<QGraphicsItem*> items = view->scene()->items();
        QCOMPARE(items.size(), 1);
        // The cast gives null for any other kind of graphics item, so the next check also proves
        // the item's type.
        auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(items.first());
        QVERIFY(pixmap);
        QCOMPARE(pixmap->pixmap().size(), QSize(48, 48));
        QCOMPARE(view->frameShape(), QFrame::NoFrame);
        QVERIFY(!box.windowIcon().isNull());
    }

    // The opener's steps: the profile header of the store goes into the
    // properties, a missing profile version reads "---".
    void profilePropertiesFromTheStore()
    {
        auto store = MakeStore();
        f_SetProfileVersionProperties(store->m_ProfileList);
        QCOMPARE(qApp->property("SetupVersion").toString(), store->m_ProfileList->m_SetupVersion);
        QCOMPARE(qApp->property("ProfileVersion").toString(), QStringLiteral("1.00.001"));
        QCOMPARE(qApp->property("ProfileCopyrightYear").toString(), QStringLiteral("2025"));
        // An unset property also reads as an empty string, so this check accepts both.
        QCOMPARE(qApp->property("ProfileExtraVersion").toString(), QString());

        // Called after the store's values are in place, so a null list is seen to replace them
        // instead of leaving them standing.
        f_SetProfileVersionProperties(nullptr);
        QCOMPARE(qApp->property("ProfileVersion").toString(), QStringLiteral("---"));
        QCOMPARE(qApp->property("SetupVersion").toString(), QString());
    }

    // Open runs the box modally in the store's language and style; OK
    // closes it.
    void openAndClose()
    {
        auto store = MakeStore();
        store->m_LanguageInfo.m_nLanguage = 1;
        CDesignStyle style;
        QWidget opener;
        QString family;
        bool modal = false;
        Qt::WindowFlags flags;
        // Open blocks in its own event loop until the box closes, so the inspection is queued
        // beforehand and runs inside that loop. Results go into locals and are checked after Open
        // returns, because a failing check in the lambda would leave only the lambda.
        QTimer::singleShot(0, &opener, [&] {
            auto* box = qobject_cast<About*>(QApplication::activeModalWidget());
            if (!box)
                return;
            modal = box->isModal() && box->parentWidget() == &opener;
            flags = box->windowFlags();
            family = Child<QLabel>(*box, "lblApp")->font().family();
            // The click comes last because it ends the box whose values were just read.
            QTest::mouseClick(Child<QPushButton>(*box, "btnOK"), Qt::LeftButton);
        });
        About::Open(&opener, store.get(), &style);
        QVERIFY(modal);
        QCOMPARE(family, QStringLiteral("Meiryo"));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(qApp->property("ProfileVersion").toString(), QStringLiteral("1.00.001"));
    }

    // The shell's texts come from the language's catalogue beside the
    // program, each in the context of its class.
    void japaneseTexts()
    {
        QObject owner;
        CLanguageInfo info(CLanguageInfo::kJapanese);
        info.LoadTranslator(&owner, QStringLiteral(LUMORA_BIN_DIR), QStringLiteral("Lumora"));
        QVERIFY(info.m_pTranslator && !info.m_pTranslator->isEmpty());
        // The catalogue is installed before the dialogs are built, so their first translation
        // already finds it.
        QVERIFY(QCoreApplication::installTranslator(info.m_pTranslator));

        About box;
        box.show();
        QCOMPARE(box.windowTitle(), QStringLiteral("Lumoraのバージョン情報"));
        QCOMPARE(Text(box, "lblApp"), QStringLiteral("アプリケーション"));
        DialogProjectorPowerOn delay;
        QCOMPARE(Text(delay, "labelSecond"), QStringLiteral("(秒)"));
        DialogPowerOnWait wait;
        QCOMPARE(Child<QPushButton>(wait, "pushButtonForceStop")->text(),
                 QStringLiteral("強制停止"));
        DialogInputPJData edit;
        QCOMPARE(Child<QPushButton>(edit, "pushButtonCancel")->text(),
                 QStringLiteral("キャンセル(&C)"));
        // translate returns the source text when there is no entry, so this holds with an
        // unchanged entry or with none.
        QCOMPARE(QCoreApplication::translate("DialogInputPJData", "Lumora"),
                 QStringLiteral("Lumora"));
        // The translator is global to the application and would otherwise still be there for the
        // next test.
        QCoreApplication::removeTranslator(info.m_pTranslator);
    }

    void helpRequest()
    {
        About box;
        QSignalSpy spy(&box, &About::on_f_HelpRevision);
        // The slot is called by name, without the button, which is hidden once the box shows. A
        // name that matched nothing would leave the spy's count at 0.
        QMetaObject::invokeMethod(&box, "on_cmdHelp_pressed");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("_RESOURCE/html/helpversion.htm"));
        QCOMPARE(spy.at(0).at(1).value<QWidget*>(), static_cast<QWidget*>(&box));
    }
};

// The macro creates the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
