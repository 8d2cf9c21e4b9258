/*
 * Runs LUMORA_DEBUG under different logging rules and compares the captured lines with those of
 * plain qDebug calls. The message handler and Computed() record into two globals, which init()
 * resets before each data row.
 */
#include <QLoggingCategory>
#include <QtTest>

#include "base/DebugLog.h"

// The program's debug lines: printed exactly as qDebug prints them when
// the default category is on, and neither formatted nor their arguments
// computed when it is off.
namespace {

QStringList g_Lines;
int g_Computed = 0;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category goes into the line, so a message logged under another category fails the
    // comparison.
    if (type == QtDebugMsg)
        g_Lines << QString::fromLatin1(context.category) + QLatin1Char('|') + message;
}

int Computed(int value)
{
    ++g_Computed;
    return value;
}

} // namespace

class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesOnlyWhenOn_data();
    void linesOnlyWhenOn();
};

void TestDebugLog::init()
{
    g_Lines.clear();
    g_Computed = 0;
    qInstallMessageHandler(Collect);
}

void TestDebugLog::cleanup()
{
    // Handler and filter rules are process-wide and would otherwise outlast the row.
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

void TestDebugLog::linesOnlyWhenOn_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << QStringLiteral("default.debug=false") << false;
    QTest::newRow("on") << QStringLiteral("default.debug=true") << true;
    QTest::newRow("every category off") << QStringLiteral("*.debug=false") << false;
}

void TestDebugLog::linesOnlyWhenOn()
{
    QFETCH(QString, rules);
    QFETCH(bool, on);
    QLoggingCategory::setFilterRules(rules);

    LUMORA_DEBUG("value[%d] text[%s]", Computed(7), "x");
    LUMORA_DEBUG() << "streamed" << Computed(8);
    // Without braces, this also checks that the macro is a single statement and does not capture
    // the else.
    if (on)
        LUMORA_DEBUG("branch");
    else
        LUMORA_DEBUG("never");

    if (!on) {
        QCOMPARE(g_Computed, 0);
        QCOMPARE(g_Lines, QStringList());
        return;
    }
    // One call each from Computed(7) and Computed(8).
    QCOMPARE(g_Computed, 2);
    // Kept aside because the qDebug reference lines are collected in the same list.
    const QStringList ours = g_Lines;
    g_Lines.clear();
    qDebug("value[%d] text[%s]", 7, "x");
    qDebug() << "streamed" << 8;
    qDebug("branch");
    QCOMPARE(ours, g_Lines);
    QCOMPARE(ours.first(), QStringLiteral("default|value[7] text[x]"));
}

QTEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
