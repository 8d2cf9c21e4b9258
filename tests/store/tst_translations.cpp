#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// The translation sources of Lumora: every text the code hands to tr() or
// translate() has a finished translation in each language, so a window
// never mixes English into another language.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    // The messages of a .ts file that are in use and lack a translation,
    // as "context: source"; the count of messages in use goes to *used.
    static QStringList Unfinished(const QString& path, int* used);
};

namespace {

QString SourceRoot()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../..");
}

} // namespace

QStringList TestTranslations::Unfinished(const QString& path, int* used)
{
    QStringList missing;
    *used = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            ++*used;
            if (type == QLatin1String("unfinished") || text.isEmpty())
                missing << context + QStringLiteral(": ") + source;
        }
    }
    if (xml.hasError())
        missing << path + QStringLiteral(": ") + xml.errorString();
    return missing;
}

void TestTranslations::everyTextTranslated_data()
{
    QTest::addColumn<QString>("culture");
    QTest::newRow("Japanese") << "ja-JP";
    QTest::newRow("Chinese") << "zh-CN";
    QTest::newRow("French") << "fr-FR";
}

// The file as it is holds no unfinished entry, and lupdate over the code
// (on a copy) finds no text that the file lacks.
void TestTranslations::everyTextTranslated()
{
    QFETCH(QString, culture);
    const QString ts =
        SourceRoot() + QStringLiteral("/lumora/store/translations/Lumora.%1.ts").arg(culture);
    int inFile = 0;
    QStringList missing = Unfinished(ts, &inFile);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QVERIFY(inFile > 0);

    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    if (lupdate.isEmpty())
        QSKIP("lupdate is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("Lumora.%1.ts").arg(culture));
    QVERIFY(QFile::copy(ts, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess run;
    run.setWorkingDirectory(SourceRoot());
    run.start(lupdate,
              {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
               QStringLiteral("lumora"), QStringLiteral("-ts"), copy});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    int inCode = 0;
    missing = Unfinished(copy, &inCode);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QVERIFY(inCode > 0);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
