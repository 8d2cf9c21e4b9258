#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>

#include "TestHelpers.h"

#include "core/TransportLog.h"
#include "core/TransportLogItem.h"
#include "platform/UserFolders.h"

namespace {

const char* const kWriteError = "An error occurred while writing the file.";

// Stands where the device access stands: the same signals, connected to the
// log the way the main window connects them.
class FrameSource : public QObject
{
    Q_OBJECT

signals:
    void SendCompleted(QDateTime time, QString target, QByteArray data, int nTargetID);
    void Received(QDateTime time, QString target, QByteArray data, int nTargetID);
    void ConnectCompleted(QDateTime time, QString target, QString msg, int nTargetID);
    void DisconnectCompleted(QDateTime time, QString target, QString msg, int nTargetID);
    void ConnectCheck(QDateTime time, QString target, QString msg, int nTargetID);
};

QDateTime At(int year, int month, int day, int h, int m, int s, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms));
}

// The bytes of an ASCII text in UTF-16 little-endian, built by hand so that
// the check does not lean on the codec the log uses.
QByteArray Utf16Le(const QByteArray& ascii)
{
    QByteArray out;
    for (char c : ascii) {
        out.append(c);
        out.append('\0');
    }
    return out;
}

const QByteArray kBom("\xFF\xFE", 2);

// The lines of a log file, without the mark and the CR LF ends.
QStringList Lines(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    if (!bytes.startsWith(kBom))
        return {QStringLiteral("<no byte-order mark>")};
    QString text = QTextCodec::codecForName("UTF-16LE")->toUnicode(bytes.mid(2));
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no CR LF at the end>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// A log switched on, writing into a fresh temporary folder.
struct LogFixture
{
    LogFixture()
    {
        log.SetLogPath(dir.path());
        log.SetLogEnabled(true);
    }
    QString PathOf(const QDate& date) const
    {
        return dir.filePath(CTransportLog::LogFileName(date));
    }

    QTemporaryDir dir;
    CTransportLog log;
};

} // namespace

class TestTransportLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connectionSessionMatchesGoldenFile();
    void payload_data();
    void payload();
    void noticeTextIsWrittenAsIs();
    void entriesAcrossMidnightGoToTwoFiles();
    void byteOrderMarkOnlyAtStartOfFile();
    void nothingWrittenWhenOff_data();
    void nothingWrittenWhenOff();
    void startsOffInUserFolder();
    void missingFolderIsCreatedWithParents();
    void unwritableFolder_data();
    void unwritableFolder();
    void failedWriteIsReported();
    void itemSetClearsOtherKind();
};

void TestTransportLog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QTextCodec::codecForName("UTF-16LE"));
}

// One connection as the device access reports it, through its signals, byte
// for byte. The test runs in a locale with other digits (see CMakeLists.txt),
// so the golden file also shows that stamps and file names stay ASCII.
void TestTransportLog::connectionSessionMatchesGoldenFile()
{
    LogFixture f;
    FrameSource source;
    QSignalSpy errors(&f.log, &CTransportLog::ErrorOccurred);
    // The main window connects by name; both forms must find the slots.
    QVERIFY(QObject::connect(&source, SIGNAL(SendCompleted(QDateTime, QString, QByteArray, int)),
                             &f.log, SLOT(AddTxLog(QDateTime, QString, QByteArray, int))));
    QVERIFY(QObject::connect(&source, &FrameSource::Received, &f.log, &CTransportLog::AddRxLog));
    QVERIFY(QObject::connect(&source, SIGNAL(ConnectCompleted(QDateTime, QString, QString, int)),
                             &f.log, SLOT(AddFreeLog(QDateTime, QString, QString, int))));
    QVERIFY(QObject::connect(&source, &FrameSource::DisconnectCompleted, &f.log,
                             &CTransportLog::AddFreeLog));
    QVERIFY(QObject::connect(&source, &FrameSource::ConnectCheck, &f.log,
                             &CTransportLog::AddFreeLog));

    const QString target = QStringLiteral("192.168.0.10");
    emit source.ConnectCheck(At(2024, 3, 5, 13, 7, 2, 998), target, QStringLiteral("Connect Start"), 4);
    emit source.ConnectCompleted(At(2024, 3, 5, 13, 7, 3, 1), target, QStringLiteral("Connected."), 4);
    emit source.SendCompleted(At(2024, 3, 5, 13, 7, 3, 45), target,
                              QByteArray("\x00\x85\x00\x00\x01\x00\x86", 7), 4);
    emit source.Received(At(2024, 3, 5, 13, 7, 3, 112), target,
                         QByteArray("\x20\x85\x01\x02\x02\x00\xFF\xA9", 8), 4);
    emit source.DisconnectCompleted(At(2024, 3, 5, 13, 7, 3, 650), target,
                                    QStringLiteral("Disconnected."), 4);

    QCOMPARE(CTransportLog::LogFileName(QDate(2024, 3, 5)), QStringLiteral("COMM20240305.txt"));
    const QByteArray golden = ReadBytes(QStringLiteral(LUMORA_TEST_DATA_DIR "/transportlog/COMM20240305.txt"));
    QVERIFY(!golden.isEmpty());
    QCOMPARE(ReadBytes(f.PathOf(QDate(2024, 3, 5))), golden);
    QCOMPARE(errors.count(), 0);
}

void TestTransportLog::payload_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("tail");

    const QByteArray edges("\x00\x7F\x80\x81\xFF", 5);
    QTest::newRow("edge byte values") << 1 << edges << 5 << QByteArray(",Tx,00,7F,80,81,FF");
    QTest::newRow("length shorter than data") << 2 << edges << 2 << QByteArray(",Rx,00,7F");
    QTest::newRow("length longer than data") << 1 << edges << 40 << QByteArray(",Tx,00,7F,80,81,FF");
    QTest::newRow("negative length") << 1 << edges << -1 << QByteArray(",Tx,");
    QTest::newRow("no data") << 2 << QByteArray() << 0 << QByteArray(",Rx,");
    QTest::newRow("kind without a name") << 3 << QByteArray("\x0A\x0D", 2) << 2 << QByteArray(",,0A,0D");
}

// The request layer's entries carry their own kind and length.
void TestTransportLog::payload()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(int, length);
    QFETCH(QByteArray, tail);

    LogFixture f;
    CTransportLogItem item;
    item.Set(At(2024, 3, 5, 0, 0, 0, 0), kind, QStringLiteral("pj"), data, length);
    f.log.AddLog(item);

    QCOMPARE(ReadBytes(f.PathOf(QDate(2024, 3, 5))),
             kBom + Utf16Le("2024/03/05 00:00:00.000,pj" + tail + "\r\n"));
}

void TestTransportLog::noticeTextIsWrittenAsIs()
{
    LogFixture f;
    f.log.AddFreeLog(At(2024, 3, 5, 8, 0, 0, 5), QStringLiteral("10.0.0.7"),
                     QStringLiteral("Proxy(0) Code(-1001):a, b\nc"), 2);
    // No quoting: the comma stays, the line break becomes CR LF like every
    // line end on disk.
    QCOMPARE(Lines(f.PathOf(QDate(2024, 3, 5))),
             QStringList({QStringLiteral("2024/03/05 08:00:00.005,10.0.0.7,Ex,Proxy(0) Code(-1001):a, b"),
                          QStringLiteral("c")}));
}

void TestTransportLog::entriesAcrossMidnightGoToTwoFiles()
{
    LogFixture f;
    const QByteArray frame("\x20\x81\x01", 3);
    f.log.AddTxLog(At(2024, 12, 31, 23, 59, 59, 999), QStringLiteral("pj"), frame, 1);
    f.log.AddRxLog(At(2025, 1, 1, 0, 0, 0, 0), QStringLiteral("pj"), frame, 1);

    QCOMPARE(ReadBytes(f.PathOf(QDate(2024, 12, 31))),
             kBom + Utf16Le("2024/12/31 23:59:59.999,pj,Tx,20,81,01\r\n"));
    QCOMPARE(ReadBytes(f.PathOf(QDate(2025, 1, 1))),
             kBom + Utf16Le("2025/01/01 00:00:00.000,pj,Rx,20,81,01\r\n"));

    // A late entry of the old day, written after midnight, goes to its own day.
    f.log.AddFreeLog(At(2024, 12, 31, 23, 59, 59, 999), QStringLiteral("pj"),
                     QStringLiteral("Disconnected."), 1);
    QCOMPARE(Lines(f.PathOf(QDate(2024, 12, 31))).size(), 2);
    QCOMPARE(Lines(f.PathOf(QDate(2025, 1, 1))).size(), 1);
}

void TestTransportLog::byteOrderMarkOnlyAtStartOfFile()
{
    LogFixture f;
    const QString path = f.PathOf(QDate(2024, 3, 5));
    // An empty file, as a failed first write leaves it, still gets the mark.
    {
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    f.log.AddFreeLog(At(2024, 3, 5, 1, 0, 0, 0), QStringLiteral("a"), QStringLiteral("one"), 0);
    f.log.AddFreeLog(At(2024, 3, 5, 2, 0, 0, 0), QStringLiteral("b"), QStringLiteral("two"), 0);

    QCOMPARE(ReadBytes(path), kBom + Utf16Le("2024/03/05 01:00:00.000,a,Ex,one\r\n"
                                           "2024/03/05 02:00:00.000,b,Ex,two\r\n"));
}

void TestTransportLog::nothingWrittenWhenOff_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("emptyFolder");
    QTest::newRow("switched off") << false << false;
    QTest::newRow("empty folder") << true << true;
}

void TestTransportLog::nothingWrittenWhenOff()
{
    QFETCH(bool, enabled);
    QFETCH(bool, emptyFolder);

    LogFixture f;
    QSignalSpy errors(&f.log, &CTransportLog::ErrorOccurred);
    f.log.SetLogEnabled(enabled);
    if (emptyFolder)
        f.log.SetLogPath(QString());

    f.log.AddTxLog(QDateTime::currentDateTime(), QStringLiteral("pj"), QByteArray("\x01", 1), 0);
    f.log.AddFreeLog(QDateTime::currentDateTime(), QStringLiteral("pj"), QStringLiteral("Connected."), 0);
    const CTransportLogItem item = CTransportLogItem::Stamped();
    f.log.AddLog(item);

    QVERIFY(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(errors.count(), 0);

    // Switched back on, the same log writes again, a frame's line with the
    // frame's own time.
    f.log.SetLogPath(f.dir.path());
    f.log.SetLogEnabled(true);
    f.log.AddLog(item);
    QVERIFY(QFile::exists(f.PathOf(item.GetTime().date())));
    f.log.AddRxLog(At(2023, 7, 1, 6, 5, 4, 321), QStringLiteral("pj"), QByteArray("\x02", 1), 0);
    QCOMPARE(Lines(f.PathOf(QDate(2023, 7, 1))),
             QStringList({QStringLiteral("2023/07/01 06:05:04.321,pj,Rx,02")}));
}

void TestTransportLog::startsOffInUserFolder()
{
    const QString userFolder = platform::LumoraUserFolder();
    QVERIFY(!userFolder.isEmpty());
    const QDate today = QDate::currentDate();
    const QString path = QDir(userFolder).filePath(CTransportLog::LogFileName(today));
    QFile::remove(path);

    CTransportLog log;
    QCOMPARE(log.GetLogPath(), userFolder);
    QVERIFY(!log.IsLogEnabled());
    log.AddTxLog(QDateTime(today, QTime(12, 0)), QStringLiteral("pj"), QByteArray("\x01", 1), 0);
    QVERIFY(!QFile::exists(path));

    log.SetLogEnabled(true);
    log.AddTxLog(QDateTime(today, QTime(12, 0)), QStringLiteral("pj"), QByteArray("\x01", 1), 0);
    QVERIFY(QFile::exists(path));
    QFile::remove(path);
}

void TestTransportLog::missingFolderIsCreatedWithParents()
{
    LogFixture f;
    const QString folder = f.dir.filePath(QStringLiteral("a/b/c"));
    f.log.SetLogPath(folder);
    f.log.AddFreeLog(At(2024, 3, 5, 1, 2, 3, 4), QStringLiteral("pj"), QStringLiteral("Connected."), 0);
    QCOMPARE(ReadBytes(QDir(folder).filePath(QStringLiteral("COMM20240305.txt"))),
             kBom + Utf16Le("2024/03/05 01:02:03.004,pj,Ex,Connected.\r\n"));
}

void TestTransportLog::unwritableFolder_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("blockerIsFolder");
    // Both hold for root too, which may write into any folder.
    QTest::newRow("folder below a file") << "blocker" << "blocker/logs" << false;
    QTest::newRow("file name taken by a folder") << "logs/COMM20240305.txt" << "logs" << true;
}

// A write that fails reports the notice and loses the entry, and nothing
// else: the settings stay, and the log writes again once the folder can be
// used or another folder is set.
void TestTransportLog::unwritableFolder()
{
    QFETCH(QString, blocker);
    QFETCH(QString, folder);
    QFETCH(bool, blockerIsFolder);

    LogFixture f;
    QSignalSpy errors(&f.log, &CTransportLog::ErrorOccurred);
    const QString good = f.dir.filePath(QStringLiteral("good"));
    const QString bad = f.dir.filePath(folder);
    const QString blockerPath = f.dir.filePath(blocker);
    if (blockerIsFolder) {
        QVERIFY(QDir().mkpath(blockerPath));
    } else {
        QFile file(blockerPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QDate day(2024, 3, 5);
    const QString name = CTransportLog::LogFileName(day);

    f.log.SetLogPath(good);
    f.log.AddFreeLog(At(2024, 3, 5, 9, 0, 0, 0), QStringLiteral("pj"), QStringLiteral("A"), 0);

    f.log.SetLogPath(bad);
    f.log.AddFreeLog(At(2024, 3, 5, 9, 0, 0, 1), QStringLiteral("pj"), QStringLiteral("B"), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QString::fromLatin1(kWriteError));
    QCOMPARE(errors.at(0).at(1).toInt(), int(CTransportLog::ErrorOpen));
    QCOMPARE(f.log.GetLogPath(), bad);
    QVERIFY(f.log.IsLogEnabled());

    // The folder becomes usable: the next entry goes there, with its mark.
    if (blockerIsFolder)
        QVERIFY(QDir(blockerPath).removeRecursively());
    else
        QVERIFY(QFile::remove(blockerPath));
    f.log.AddFreeLog(At(2024, 3, 5, 9, 0, 0, 2), QStringLiteral("pj"), QStringLiteral("C"), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(Lines(QDir(bad).filePath(name)),
             QStringList({QStringLiteral("2024/03/05 09:00:00.002,pj,Ex,C")}));

    // Back in the first folder, its file goes on where it stopped.
    f.log.SetLogPath(good);
    f.log.AddFreeLog(At(2024, 3, 5, 9, 0, 0, 3), QStringLiteral("pj"), QStringLiteral("D"), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(Lines(QDir(good).filePath(name)),
             QStringList({QStringLiteral("2024/03/05 09:00:00.000,pj,Ex,A"),
                          QStringLiteral("2024/03/05 09:00:00.003,pj,Ex,D")}));
}

// A file that opens but does not take the bytes (a full disk) is reported
// with the write code.
void TestTransportLog::failedWriteIsReported()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    LogFixture f;
    QSignalSpy errors(&f.log, &CTransportLog::ErrorOccurred);
    const QString path = f.PathOf(QDate(2024, 3, 5));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    // Opening a device for appending makes Qt try to seek to its end.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot call seek on a sequential device")));

    f.log.AddTxLog(At(2024, 3, 5, 9, 0, 0, 0), QStringLiteral("pj"), QByteArray("\x01", 1), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QString::fromLatin1(kWriteError));
    QCOMPARE(errors.at(0).at(1).toInt(), int(CTransportLog::ErrorWrite));

    QVERIFY(QFile::remove(path));
    f.log.AddTxLog(At(2024, 3, 5, 9, 0, 0, 1), QStringLiteral("pj"), QByteArray("\x01", 1), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(Lines(path), QStringList({QStringLiteral("2024/03/05 09:00:00.001,pj,Tx,01")}));
}

void TestTransportLog::itemSetClearsOtherKind()
{
    // A new entry reads no clock; a stamped one has the time it was made.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(CTransportLogItem::Stamped().GetTime() >= before);
    CTransportLogItem item;
    QVERIFY(item.GetTime().isNull());
    QCOMPARE(item.GetKind(), int(CTransportLogItem::KindFreeText));

    item.SetFreeText(At(2024, 1, 1, 0, 0, 0, 0), QStringLiteral("pj"), QStringLiteral("note"));
    item.Set(At(2024, 1, 2, 0, 0, 0, 0), 2, QStringLiteral("pj2"), QByteArray("\x01\x02", 2), 2);
    QCOMPARE(item.GetText(), QString());
    QCOMPARE(item.GetKind(), 2);

    CTransportLogItem copy(item);
    copy.SetFreeText(At(2024, 1, 3, 0, 0, 0, 0), QStringLiteral("pj3"), QStringLiteral("again"));
    QCOMPARE(copy.GetKind(), 0);
    QCOMPARE(copy.GetData(), QByteArray());
    QCOMPARE(copy.GetLength(), 0);
    QCOMPARE(item.GetData(), QByteArray("\x01\x02", 2));
}

QTEST_GUILESS_MAIN(TestTransportLog)
#include "tst_transportlog.moc"
