/*
 * Checks the texts read from the resource modules in the Tools folder: which module a language
 * code picks, what a number without a text gives, and how a small buffer cuts a text. Two further
 * tests use the English texts in widgets, as captions of the memory dialog and as the font of a
 * form. Language code, loaded module, settings and memory selection are static and outlast a test,
 * so the tests set what they rely on and put most of it back.
 */
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../model/PromptRecorder.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/frmModesel.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/inifile.h"

// The text modules of the build, the buffer cut, the form font of the
// texts and the memory dialog.
class tst_warptexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textModules_data();
    void textModules();
    void textCutToBuffer();
    void memoryDialog();
    void formFont();

private:
    // LUMORA_BIN_DIR has to be a string literal, because it is joined to "/Tools" at compile time.
    static QString Tools() { return QStringLiteral(LUMORA_BIN_DIR "/Tools"); }
    // The English module, as the start-up loads it by default.
    static bool LoadEnglish()
    {
        Qmsresource::LanguageCode = 0;
        return Qmsresource::LoadTextLibrary();
    }
};

// Qt Test calls this before each test function and again before each data row, so the three
// language rows all start from the same folder and default settings.
void tst_warptexts::init()
{
    Qmsresource::SetProgramFolder(Tools());
    inifile::SetDefaultSettings();
}

void tst_warptexts::textModules_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("text8");
    // English has an empty folder part, so its module lies directly in Tools, while Japanese gives
    // Tools/ja-JP/Warpline4.resources.so.
    QTest::newRow("English") << 0 << ""
                             << "Cancel";
    QTest::newRow("Japanese") << 1 << "ja-JP/" << QString::fromUtf8("キャンセル");
    QTest::newRow("Chinese") << 2 << "zh-CHS/" << QString::fromUtf8("取消");
}

void tst_warptexts::textModules()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(QString, text8);
    QCOMPARE(Qmsresource::TextLibraryPath(qint16(language)),
             Tools() + QLatin1Char('/') + folder + QStringLiteral("Warpline4.resources.so"));
    Qmsresource::LanguageCode = qint16(language);
    QVERIFY(Qmsresource::LoadTextLibrary());
    // Text 1 is the same in all three languages, so it shows that a module is loaded; text 8
    // differs and shows that it is the right one.
    QCOMPARE(Qmsresource::LoadText(1), QStringLiteral("Warpline 4"));
    QCOMPARE(Qmsresource::LoadText(8), text8);
    // Texts a language lacks come from the English table.
    QCOMPARE(Qmsresource::LoadText(156).isEmpty(), false);
    QVERIFY(!Qmsresource::LoadText(112).isEmpty());
    // A number the table does not hold, and 0, are empty.
    QVERIFY(Qmsresource::LoadText(99999).isEmpty());
    QVERIFY(Qmsresource::LoadText(0).isEmpty());
    QVERIFY(Qmsresource::FreeTextLibrary());
    QVERIFY(Qmsresource::LoadText(1).isEmpty());
    Qmsresource::LanguageCode = 0;
}

void tst_warptexts::textCutToBuffer()
{
    clsLoadString reader;
    // A reader without a module gives an empty text instead of failing.
    QCOMPARE(reader.LoadResString(1), QString());
    QVERIFY(reader.LoadResDll(Tools() + QStringLiteral("/Warpline4.resources.so")));
    // The size counts the end mark too: 5 leaves room for four characters, so "Warpline 4" comes
    // back as "Warp".
    reader.SetBufferSize(5);
    QCOMPARE(reader.LoadResString(1), QStringLiteral("Warp"));
    // A failed load keeps the module it had.
    QVERIFY(!reader.LoadResDll(Tools() + QStringLiteral("/missing.so")));
    reader.SetBufferSize(1024);
    QCOMPARE(reader.LoadResString(1), QStringLiteral("Warpline 4"));
}

void tst_warptexts::memoryDialog()
{
    PromptRecorder prompt;
    QVERIFY(LoadEnglish());
    // No projector: memory 1 stays chosen.
    Qmsglobal::Settings.DemoMode = 1;
    Qmsglobal::MemorySelection = 1;
    frmModesel dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Memory"));
    // Button names count from 0, captions and memories from 1: Option1_1 reads "2." and selects
    // memory 2.
    auto* second = dialog.findChild<QRadioButton*>(QStringLiteral("Option1_1"));
    QVERIFY(second);
    QCOMPARE(second->text(), QStringLiteral("&2."));
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The picture is saved just when the variable names a file; otherwise the run leaves none
    // behind.
    const QString shot = qEnvironmentVariable("WARPLINE_SCREENSHOT_MEMORY");
    if (!shot.isEmpty())
        dialog.grab().save(shot);
    second->click();
    dialog.findChild<QPushButton*>(QStringLiteral("okbutton"))->click();
    QVERIFY(dialog.Result());
    QCOMPARE(int(Qmsglobal::MemorySelection), 2);
    // Cancel leaves the choice.
    frmModesel cancelled;
    cancelled.findChild<QRadioButton*>(QStringLiteral("Option1_2"))->click();
    cancelled.findChild<QPushButton*>(QStringLiteral("cancelbutton"))->click();
    QVERIFY(!cancelled.Result());
    // Option1_2 would have given 3; the 2 stored by the first dialog shows that a click alone
    // changes nothing until OK.
    QCOMPARE(int(Qmsglobal::MemorySelection), 2);
    Qmsglobal::Settings.DemoMode = 0;
    Qmsresource::FreeTextLibrary();
}

void tst_warptexts::formFont()
{
    QVERIFY(LoadEnglish());
    QWidget form;
    auto* child = new QWidget(&form);
    Qmsresource::SetFormFont(&form);
    // Text 111 holds the font family, so the expected name comes from the loaded module and not
    // from a constant here.
    QCOMPARE(form.font().family(), Qmsresource::LoadText(111));
    QCOMPARE(form.font().pointSize(), 9);
    QCOMPARE(child->font().pointSize(), 9);
    QVERIFY(!child->font().bold());
    Qmsresource::FreeTextLibrary();
    // Without texts the size is not a number: the default size stays.
    QWidget other;
    // The default size depends on the platform, so it is read from the widget before the call.
    const int before = other.font().pointSize();
    Qmsresource::SetFormFont(&other);
    QCOMPARE(other.font().pointSize(), before);
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(tst_warptexts)
#include "tst_warptexts.moc"
