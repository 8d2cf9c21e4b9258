/*
 * Checks how the program's version record turns into text and how that text, with the fixed
 * product strings, ends up as properties of the application object. The record is first compared
 * with the project version from the build, and its text then serves as the expected value for the
 * version rows of the table. Each row sets the properties anew before reading one back by name.
 * The application object is shared by all the tests, so values set by one test are still there in
 * the next.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QRegularExpression>

#include "app/VersionInfo.h"
#include "app/VersionRecord.h"

class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    // The record is the project version in four parts.
    void programRecordIsTheProjectVersion()
    {
        const CVersionRecord* record = f_ProgramVersionRecord();
        QVERIFY(record);
        const QString text = f_VersionText(*record);
        // A failed check returns from the test here, so the loop below can index four parts
        // without a range check.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                     .match(text)
                     .hasMatch(),
                 qPrintable(text));
        // The project version may have fewer than four parts; the missing ones are expected as 0,
        // so 3.1 has to give 3.1.0.0.
        const QStringList project = QStringLiteral(LUMORA_PROJECT_VERSION).split(QLatin1Char('.'));
        const QStringList parts = text.split(QLatin1Char('.'));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(parts[i], i < project.size() ? project[i] : QStringLiteral("0"));
    }

    void versionTextIsDecimal()
    {
        // 65535 is the top of the unsigned 16-bit range: read as signed it would print as -1, in
        // hexadecimal as ffff.
        const CVersionRecord record{{1, 2, 65535, 0}};
        QCOMPARE(f_VersionText(record), QStringLiteral("1.2.65535.0"));
    }

    // Qt Test calls this before table() and runs that test once per row; the row name only labels
    // the result, the property column is what gets looked up.
    void table_data()
    {
        const QString version = f_VersionText(*f_ProgramVersionRecord());
        const QString copyright = QString::fromLatin1(kLumoraCopyrightLine);
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("FileDescription") << QByteArray("FileDescription") << "Lumora";
        QTest::newRow("FileVersion") << QByteArray("FileVersion") << version;
        QTest::newRow("LegalCopyright") << QByteArray("LegalCopyright") << copyright;
        QTest::newRow("OriginalFilename") << QByteArray("OriginalFilename") << "Lumora";
        QTest::newRow("ProductVersion") << QByteArray("ProductVersion") << version;
        QTest::newRow("ProductName") << QByteArray("ProductName") << "Lumora";
        QTest::newRow("InternalName") << QByteArray("InternalName") << "Lumora";
        QTest::newRow("CompanyName") << QByteArray("CompanyName") << "Halvane";
        QTest::newRow("CFBundleGetInfoString") << QByteArray("CFBundleGetInfoString") << version;
        QTest::newRow("CFBundleInfoDictionaryVersion")
            << QByteArray("CFBundleInfoDictionaryVersion") << copyright;
        QTest::newRow("CFBundleExecutable") << QByteArray("CFBundleExecutable") << "Lumora";
        QTest::newRow("CFBundleName") << QByteArray("CFBundleName") << "Lumora";
        QTest::newRow("CFBundlePackageType") << QByteArray("CFBundlePackageType") << "APPL";
        QTest::newRow("CFBundleSignature") << QByteArray("CFBundleSignature") << "Halvane";
        QTest::newRow("NOTE") << QByteArray("NOTE") << "";
    }

    void table()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, value);
        f_SetVersionInfo();
        const QVariant set = QCoreApplication::instance()->property(property.constData());
        // An unset property gives an invalid variant, whose text is empty too; the type check is
        // what tells the empty NOTE value from one never set.
        QCOMPARE(set.userType(), int(QMetaType::QString));
        QCOMPARE(set.toString(), value);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Lumora"));
        QCOMPARE(QCoreApplication::applicationVersion(), f_VersionText(*f_ProgramVersionRecord()));
    }

    void copyrightNamesTheMakerWithoutYear()
    {
        const QString line = QString::fromLatin1(kLumoraCopyrightLine);
        QVERIFY(line.contains(QStringLiteral("Halvane")));
        QVERIFY(!line.contains(QRegularExpression(QStringLiteral("\\d"))));
    }

    // A program without a version record has an empty version text; the
    // other properties are set as ever.
    void noRecordGivesEmptyVersion()
    {
        // In a full run the table rows have already left a version in the application, so the
        // empty texts below also show that the old one is overwritten.
        f_SetVersionInfo(nullptr);
        QCOMPARE(QCoreApplication::applicationVersion(), QString());
        QCOMPARE(QCoreApplication::instance()->property("FileVersion").toString(), QString());
        QCOMPARE(QCoreApplication::instance()->property("ProductVersion").toString(), QString());
        QCOMPARE(QCoreApplication::instance()->property("ProductName").toString(), QStringLiteral("Lumora"));
        QCOMPARE(QCoreApplication::instance()->property("CompanyName").toString(), QStringLiteral("Halvane"));
    }
};

// The properties need an application object but no window, so a QCoreApplication is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
