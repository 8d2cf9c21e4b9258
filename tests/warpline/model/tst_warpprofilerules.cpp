/*
 * Writes the file bytes of each shared row to a temporary Profile.ini, loads it with ProfileIni
 * and compares the value and the presence of the section with what the row expects.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "ProfileRuleCases.h"
#include "warpline/model/ProfileIni.h"

// The tool's reader of Profile.ini on the rows Lumora's reader runs too
// (tests/model/tst_profilerules.cpp).
class TestWarpProfileRules : public QObject
{
    Q_OBJECT

private slots:
    void readsAsLumora_data() { AddProfileRuleRows(); }
    void readsAsLumora();
};

void TestWarpProfileRules::readsAsLumora()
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
    ProfileIni tool;
    QVERIFY(tool.Load(path));
    // The default is a text of its own, so a missing key can be told from a key with an empty
    // value.
    QCOMPARE(tool.Value(section, key, QStringLiteral("<none>")), value);
    QCOMPARE(tool.HasSection(section), hasSection);
}

QTEST_GUILESS_MAIN(TestWarpProfileRules)
#include "tst_warpprofilerules.moc"
