// The settings dialog, offscreen: what a show puts in the controls, what OK,
// Cancel and Escape give back, the language font and the toggles' keys.
// The program runs again with /DEBUG (a second test of the same program,
// LUMORA_TEST_DEBUG set), since the dialog reads the command line.

#include "FakeAutoAdjustHost.h"
#include "FocusChain.h"

#include "autoadjust/DialogAutoAdjustSelect.h"
#include "model/ProjectorData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"
#include "widgets/QRadioButtonEx.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Reads the arguments of the application object, so it needs the QApplication that main builds.
// The switch is fixed there, so the answer stays the same for the whole run.
bool DebugRun()
{
    return QCoreApplication::arguments().contains(QStringLiteral("/DEBUG"));
}

// A dialog as the page makes it: the page's defaults, the two HL-U950
// records of the fake host as targets.
struct Fixture
{
    // Member order matters. The targets point at records inside host, so host is built first. On
    // the way out the dialog goes first, while the style, the list and the records it was given
    // still exist.
    FakeAutoAdjustHost host;
    QList<CProjectorData*> targets{&host.Record(0), &host.Record(1)};
    CDesignStyle style;
    std::unique_ptr<DialogAutoAdjustSelect> dialog = std::make_unique<DialogAutoAdjustSelect>();

    Fixture()
    {
        dialog->m_pDesignStyle = &style;
        dialog->SetProjectorNumbers(1, 2);
        dialog->SetTargetList(&targets);
    }
    // Matches both object name and type, and gives null if either differs. Callers use the result
    // directly, so an object name changed in the form must be changed in these tests too.
    template <class T> T* Child(const char* name) const
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    QCheckBoxEx* Box(const char* name) const { return Child<QCheckBoxEx>(name); }
    // exec() with `act` run once the dialog is shown.
    int Exec(std::function<void()> act)
    {
        // Queued before exec() and run by the dialog's own event loop, so act meets a visible,
        // modal dialog. act has to end the dialog, by a button or Escape, or exec() does not
        // return.
        QTimer::singleShot(0, dialog.get(), [this, act]() {
            QVERIFY(dialog->isVisible());
            act();
        });
        return dialog->exec();
    }
};

} // namespace

// Each test function builds its own Fixture, so no dialog state passes from one to the next and
// their order does not matter. Qt Test pairs a slot with its _data slot by name and runs it once
// per row.
class TestDialogAutoAdjustSelect : public QObject
{
    Q_OBJECT

private slots:
    void freshShow();
    void formSizeAndTexts();
    void results_data();
    void results();
    void unknownPresetShowsFirstItem();
    void numbersOutsideTheLayout();
    void languageFont_data();
    void languageFont();
    void arrowKeysSwitchToggles();
    void rasterRangeAndValue();
};

void TestDialogAutoAdjustSelect::freshShow()
{
    Fixture f;
    f.dialog->show();
    QVERIFY(f.Child<QRadioButtonEx>("radioButtonPJ_Auto")->isChecked());
    QVERIFY(f.Box("checkBoxWhiteBalance")->isChecked());
    QVERIFY(f.Box("checkBoxGammaTone")->isChecked());
    QVERIFY(!f.Box("checkBoxBlackLevel")->isChecked());
    QVERIFY(!f.Box("checkBoxUniformity")->isChecked());
    QVERIFY(!f.Box("checkBoxLightAdjust")->isChecked());
    QCOMPARE(f.Child<AdjustmentSliderWidget>("widgetAdjustmentRaster")->Value(), 30);
    QComboBoxEx* presets = f.Child<QComboBoxEx>("comboBoxPreset");
    QCOMPARE(presets->currentData().toInt(), 5);
    QCOMPARE(presets->currentText(), QStringLiteral("sRGB"));
    QCOMPARE(f.Child<QRadioButtonEx>("radioButtonPJ_1")->text(), QStringLiteral("1"));
    // Asks the dialog rather than the application for the focus, so the check does not depend on
    // the offscreen window being active.
    QCOMPARE(f.dialog->focusWidget(), f.Child<QWidget>("pushButtonOK"));
    const bool debug = DebugRun();
    // isVisible() is also false while a parent is hidden, so this works only after show(). These
    // switches must be visible with /DEBUG and hidden without it, while their checked states
    // further down are the same in both runs.
    for (const char* name : {"checkBoxPreset", "checkBoxGammaCorrection", "checkBoxImageLog"})
        QCOMPARE(f.Box(name)->isVisible(), debug);
    QCOMPARE(f.Child<QLabel>("labelImageLogTitle")->isVisible(), debug);
    QVERIFY(f.Box("checkBoxPreset")->isChecked());
    QVERIFY(f.Box("checkBoxGammaCorrection")->isChecked());
    QVERIFY(!f.Box("checkBoxImageLog")->isChecked());
}

void TestDialogAutoAdjustSelect::formSizeAndTexts()
{
    Fixture f;
    f.dialog->show();
    QCOMPARE(f.dialog->size(), QSize(520, 505));
    QVERIFY(f.dialog->windowTitle().isEmpty());
    QVERIFY(!(f.dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(f.dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(f.Child<QLabel>("labelAutoAdjustProjectorTitle")->text(),
             QStringLiteral("Target Projector"));
    QCOMPARE(f.Child<QLabel>("labelLightAdjustOff")->text(), QStringLiteral("Default"));
    QCOMPARE(f.Child<QLabel>("labelLightAdjustOn")->text(), QStringLiteral("100%"));
    QWidget* central = f.Child<QWidget>("centralWidget");
    QVERIFY(central);
    // Direct children only, because geometry() is relative to the parent and deeper widgets would
    // be measured from another origin. Edges count as inside: a child 111 wide at x 409 ends at
    // 519 and fits, at x 410 it does not.
    for (QWidget* child : central->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(0, 0, 520, 505).contains(child->geometry()),
                 qPrintable(child->objectName()));
    QWidget* ok = f.Child<QWidget>("pushButtonOK");
    QVERIFY(ok->width() >= 111 && ok->height() >= 31);
    QVERIFY(ok->x() < f.Child<QWidget>("pushButtonCancel")->x());
    // The tab order of the form, from the Auto button.
    const QStringList order = {
        "radioButtonPJ_Auto",   "radioButtonPJ_1",         "radioButtonPJ_2",
        "checkBoxWhiteBalance", "checkBoxBlackLevel",      "checkBoxGammaTone",
        "checkBoxUniformity",   "widgetAdjustmentRaster",  "comboBoxPreset",
        "checkBoxPreset",       "checkBoxGammaCorrection", "pushButtonOK",
        "pushButtonCancel"};
    // The list includes checkBoxPreset and checkBoxGammaCorrection, which show only with /DEBUG,
    // yet the same order is expected in both runs.
    QCOMPARE(FocusOrder(f.Child<QWidget>("radioButtonPJ_Auto"), order), order);
}

void TestDialogAutoAdjustSelect::results_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // The three ways out give three different results, so Cancel and Escape can be told apart even
    // though both discard the changes.
    QTest::newRow("OK") << "ok" << 1024;
    QTest::newRow("Cancel") << "cancel" << 0x00400000;
    QTest::newRow("Escape") << "escape" << 0;
}

void TestDialogAutoAdjustSelect::results()
{
    QFETCH(QString, how);
    Fixture f;
    // One click flips each switch from its default: light adjust, black level and uniformity go
    // on, white balance and gamma tone go off. That is why the expected values below are ok for
    // the first three and !ok for the other two.
    const int result = f.Exec([&]() {
        // Every switch and the reference changed before the end.
        for (const char* name : {"checkBoxLightAdjust", "checkBoxWhiteBalance",
                                 "checkBoxBlackLevel", "checkBoxGammaTone", "checkBoxUniformity"})
            f.Box(name)->click();
        f.Child<QRadioButtonEx>("radioButtonPJ_2")->click();
        f.Child<AdjustmentSliderWidget>("widgetAdjustmentRaster")->SetValue(64);
        QComboBoxEx* presets = f.Child<QComboBoxEx>("comboBoxPreset");
        // findData looks up the row by preset number, as rows and numbers differ once a number is
        // skipped.
        presets->setCurrentIndex(presets->findData(1));
        if (how == QLatin1String("ok"))
            f.Child<QPushButton>("pushButtonOK")->click();
        else if (how == QLatin1String("cancel"))
            f.Child<QPushButton>("pushButtonCancel")->click();
        else
            QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    });
    QTEST(result, "result");
    const bool ok = how == QLatin1String("ok");
    QCOMPARE(f.dialog->IsLightAdjustEnabled(), ok);
    QCOMPARE(f.dialog->IsWhiteBalanceEnabled(), !ok);
    QCOMPARE(f.dialog->IsBlackLevelEnabled(), ok);
    QCOMPARE(f.dialog->IsGammaToneEnabled(), !ok);
    QCOMPARE(f.dialog->IsUniformityEnabled(), ok);
    QCOMPARE(f.dialog->GetReferenceProjector(), ok ? 2 : 0);
    QCOMPARE(f.dialog->GetRasterLevel(), ok ? 64 : 30);
    // The getter gives the preset number, not the row: the default is 5 in a list of four entries.
    QCOMPARE(f.dialog->GetPresetIndex(), ok ? 1 : 5);
    // The hidden switches keep their values.
    QVERIFY(f.dialog->IsPresetEnabled());
    QVERIFY(f.dialog->IsGammaCorrectionEnabled());
    QVERIFY(!f.dialog->IsImageLogEnabled());
}

void TestDialogAutoAdjustSelect::unknownPresetShowsFirstItem()
{
    Fixture f;
    f.dialog->SetPresetIndex(2); // HL-U950 has 00h, 01h, 03h, 05h
    const int result = f.Exec([&]() {
        QCOMPARE(f.Child<QComboBoxEx>("comboBoxPreset")->currentIndex(), 0);
        f.Child<QPushButton>("pushButtonOK")->click();
    });
    QCOMPARE(result, 1024);
    // OK stores what the list shows, so the unknown 2 is replaced by preset 0 of the first row.
    QCOMPARE(f.dialog->GetPresetIndex(), 0);

    // A model without the preset capability: an empty list, preset 0.
    Fixture g;
    // Only record 0 loses its profile, and before the show. That alone empties the list, and the
    // preset falls from 5 to 0 without an OK.
    g.host.Record(0).m_ModelProfile = nullptr;
    g.dialog->show();
    QCOMPARE(g.Child<QComboBoxEx>("comboBoxPreset")->count(), 0);
    QCOMPARE(g.dialog->GetPresetIndex(), 0);
}

void TestDialogAutoAdjustSelect::numbersOutsideTheLayout()
{
    Fixture f;
    f.dialog->SetProjectorNumbers(0, 4);
    // The reference names the button, not the projector number on it: 1 checks the first button
    // although its text is 0.
    f.dialog->SetReferenceProjector(1);
    f.dialog->show();
    QCOMPARE(f.Child<QRadioButtonEx>("radioButtonPJ_1")->text(), QStringLiteral("0"));
    QCOMPARE(f.Child<QRadioButtonEx>("radioButtonPJ_2")->text(), QStringLiteral("4"));
    QVERIFY(f.Child<QRadioButtonEx>("radioButtonPJ_1")->isChecked());
}

void TestDialogAutoAdjustSelect::languageFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("English") << 0 << "Segoe UI";
    QTest::newRow("Japanese") << 1 << "Meiryo";
    QTest::newRow("French") << 3 << "Segoe UI";
    QTest::newRow("Chinese") << 7 << "Microsoft Yahei";
}

void TestDialogAutoAdjustSelect::languageFont()
{
    QFETCH(int, language);
    Fixture f;
    QLabel* label = f.Child<QLabel>("labelExplanation");
    // Taken before the language is set, so the last check proves that only the family changes and
    // the point size stays.
    const qreal size = label->font().pointSizeF();
    f.dialog->SetLanguage(language);
    f.dialog->show();
    // family() returns the requested name, so the fonts need not be installed.
    QTEST(label->font().family(), "family");
    QTEST(f.Child<QWidget>("pushButtonOK")->font().family(), "family");
    QCOMPARE(label->font().pointSizeF(), size);
}

void TestDialogAutoAdjustSelect::arrowKeysSwitchToggles()
{
    Fixture f;
    const int result = f.Exec([&]() {
        QCheckBoxEx* black = f.Box("checkBoxBlackLevel");
        black->setFocus();
        // Right switches on and Left switches off. Black level starts off and gamma tone on, so
        // each key has to cause a real change.
        QTest::keyClick(black, Qt::Key_Right);
        QVERIFY(black->isChecked());
        QCheckBoxEx* gamma = f.Box("checkBoxGammaTone");
        gamma->setFocus();
        QTest::keyClick(gamma, Qt::Key_Left);
        QVERIFY(!gamma->isChecked());
        f.Child<QPushButton>("pushButtonOK")->click();
    });
    QCOMPARE(result, 1024);
    QVERIFY(f.dialog->IsBlackLevelEnabled());
    QVERIFY(!f.dialog->IsGammaToneEnabled());
}

void TestDialogAutoAdjustSelect::rasterRangeAndValue()
{
    Fixture f;
    f.dialog->show();
    AdjustmentSliderWidget* raster = f.Child<AdjustmentSliderWidget>("widgetAdjustmentRaster");
    QCOMPARE(raster->focusPolicy(), Qt::StrongFocus);
    QSlider* slider = raster->findChild<QSlider*>();
    QVERIFY(slider);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), 100);
}

int main(int argc, char** argv)
{
    // The /DEBUG run: the application sees the switch, the test library
    // does not.
    QStringList extra;
    // Being set is enough; the value of the variable is not read.
    if (qEnvironmentVariableIsSet("LUMORA_TEST_DEBUG"))
        extra << QStringLiteral("/DEBUG");
    // Owns the bytes of the added arguments. appArgv holds bare pointers into it, so it has to
    // outlive the application.
    QList<QByteArray> storage;
    QVector<char*> appArgv;
    for (int i = 0; i < argc; ++i)
        appArgv << argv[i];
    for (const QString& arg : extra) {
        storage << arg.toLocal8Bit();
        appArgv << storage.last().data();
    }
    // Counted before the closing null is added: a program name plus /DEBUG gives 2, with three
    // entries in the vector. QApplication keeps a reference to this variable, so it must live as
    // long as app.
    int appArgc = appArgv.size();
    appArgv << nullptr;
    QApplication app(appArgc, appArgv.data());
    TestDialogAutoAdjustSelect test;
    // Gets the original arguments, since Qt Test would take /DEBUG for the name of a test function
    // and fail.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogautoadjustselect.moc"
