/*
 * Runs CIniFile over the shared rows of AddProfileRuleRows: the bytes of a row become a temporary
 * Profile.ini, from which one value and the presence of its section are compared with the row.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "ProfileRuleCases.h"
#include "model/IniFile.h"

// Lumora's reader of Profile.ini on the rows the tool's reader runs too
// (tests/warpline/model/tst_warpprofilerules.cpp).
class TestProfileRules : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheTool_data() { AddProfileRuleRows(); }
    void readsAsTheTool();
};

void TestProfileRules::readsAsTheTool()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, hasSection);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Profile.ini"));
    QVERIFY(WriteProfileRuleFile(path, file));
    const CIniFile lumora(path);
    // The fallback text tells a key that is not found from one with an empty value.
    QCOMPARE(lumora.GetValue(section, key, QStringLiteral("<none>")), value);
    QCOMPARE(lumora.HasSection(section), hasSection);
}

QTEST_GUILESS_MAIN(TestProfileRules)
#include "tst_profilerules.moc"
