#include <QtTest>

#include <QStandardPaths>

#include "model/ProfileList.h"
#include "store/LumoraData.h"

#include "StoreTestSupport.h"

// The store's language choice at construction. CTest runs this program
// once per system locale (LC_ALL) and names the language index that the
// locale's country selects in LUMORA_TEST_COUNTRY_LANGUAGE.
class TestStoreLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chooseLanguage_data();
    void chooseLanguage();

private:
    int m_CountryLanguage = -1;
};

void TestStoreLanguage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    bool ok = false;
    m_CountryLanguage = qEnvironmentVariable("LUMORA_TEST_COUNTRY_LANGUAGE").toInt(&ok);
    QVERIFY2(ok, "LUMORA_TEST_COUNTRY_LANGUAGE names the index of the system country");
}

void TestStoreLanguage::chooseLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // -1: the index of the system country.
    QTest::addColumn<int>("language");

    QTest::newRow("no switch") << QStringList() << -1;
    QTest::newRow("/L=JP") << QStringList{QStringLiteral("/L=JP")} << 1;
    QTest::newRow("/J") << QStringList{QStringLiteral("/J")} << 1;
    QTest::newRow("-E") << QStringList{QStringLiteral("-E")} << 0;
    QTest::newRow("/L=EN") << QStringList{QStringLiteral("/L=EN")} << 0;
    QTest::newRow("/L=CHI") << QStringList{QStringLiteral("/L=CHI")} << 7;
    QTest::newRow("/l=chi") << QStringList{QStringLiteral("/l=chi")} << 7;
    QTest::newRow("later wins") << QStringList{QStringLiteral("/E"), QStringLiteral("/L=JP")} << 1;
    QTest::newRow("unknown code") << QStringList{QStringLiteral("/L=FRA")} << -1;
    QTest::newRow("other switches only") << QStringList{QStringLiteral("/DEMO"), QStringLiteral("/LOG")}
                                         << -1;
}

void TestStoreLanguage::chooseLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, language);
    if (language < 0)
        language = m_CountryLanguage;

    const auto store = MakeStore(arguments);
    QCOMPARE(store->m_LanguageInfo.m_nLanguage, language);
    QVERIFY(store->m_LanguageInfo.m_bTranslatorReady);
    // The profile set that the main window loads is in the same language.
    QCOMPARE(store->m_ProfileList->m_LanguageIndex, language);

    // Asked again, the store chooses the same.
    store->m_LanguageInfo.m_nLanguage = 5;
    store->ChooseLanguage();
    QCOMPARE(store->m_LanguageInfo.m_nLanguage, language);
}

QTEST_GUILESS_MAIN(TestStoreLanguage)
#include "tst_storelanguage.moc"
