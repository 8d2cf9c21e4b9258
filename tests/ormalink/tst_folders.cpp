// The folder services on real folders in a temporary directory: the
// listing records, the directory-change watch on inotify and the file
// version read from the version records of built binaries.
#include <QtTest>

#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <ctime>

#include "libs/ormalink/OrmalinkTesting.h"
#include "libs/ormalink/ormalink.h"

namespace {

// Checks three groups of library calls by their return codes and by what they write into the
// caller's memory. A listing takes two steps: SearchFolderFiles returns the number of entries,
// then Fetch has GetSearchFolderFiles copy that many fixed-size records and decodes them. A watch
// is started, stopped and queried through PJNoticeDirectoryChange, and it raises an int of the
// caller that the tests poll through WaitFor and Counter. One watch runs at a time, and it must be
// stopped before its counter goes out of scope. The tests share one temporary directory, which
// keeps the folders of earlier tests.
struct Record
{
    int isFile = 0;
    QByteArray name;
    quint64 size = 0;
    QByteArray localTime;
    // The Windows FILETIME scale, 100 ns steps since 1601: Unix time 0 would read
    // 116444736000000000.
    quint64 fileTime = 0;
};

// Goes from the highest byte down, so p[0] ends up lowest: D2 04 and six zeros give 0x04D2, which
// is 1234. Reading single bytes also needs no alignment, and the time at offset 292 is not on a
// multiple of 8.
quint64 Le64(const unsigned char* p)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The count must be the one SearchFolderFiles has just returned, because GetSearchFolderFiles is
// told no buffer length. A refused fetch gives an empty list, so callers check the size before
// they index.
QList<Record> Fetch(int count)
{
    // A non-zero fill keeps a field that was not written from passing as 0 or as an empty name.
    QByteArray buffer(count * ORMALINK_FOLDER_RECORD_SIZE, '\xEE');
    QList<Record> records;
    if (GetSearchFolderFiles(buffer.data()) != 0)
        return records;
    for (int i = 0; i < count; ++i) {
        const auto* r = reinterpret_cast<const unsigned char*>(buffer.constData()) +
                        i * ORMALINK_FOLDER_RECORD_SIZE;
        Record record;
        record.isFile = r[0];
        // Reads up to the first zero byte, so the name must be terminated within the 260 bytes
        // before the size at 264.
        record.name = QByteArray(reinterpret_cast<const char*>(r + 4));
        record.size = Le64(r + 264);
        record.localTime = QByteArray(reinterpret_cast<const char*>(r + 272));
        record.fileTime = Le64(r + 292);
        records.append(record);
    }
    return records;
}

// True only if the whole size was accepted; a size of 0 makes an empty file and succeeds. The
// QFile closes on return, so the file is complete when the caller goes on.
bool WriteFile(const QString& path, int size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

// Tests the condition before the clock, so one that already holds returns at once. The 3000 ms are
// a ceiling for slow machines, not a delay.
template <typename Condition> bool WaitFor(Condition condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// The counter changes while the test only waits, so a plain read could be kept in a register and
// the loop would not see it move. Relaxed order is enough, as no other data depends on the number.
int Counter(const int& counter)
{
    return __atomic_load_n(&counter, __ATOMIC_RELAXED);
}

} // namespace

// QtTest runs the private slots in this order after initTestCase, and nothing is cleaned up
// between them, which is why the tests use differently named sub-folders.
class TestFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listing();
    void listingGrows();
    void listingErrors();
    void watchState();
    void watchCountsChanges();
    void watchSubtree();
    void watchReplaced();
    void watchEndsWhenFolderGoes();
    void fileVersion_data();
    void fileVersion();

private:
    QTemporaryDir m_Dir;
};

void TestFolders::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // The stop bound in watchCountsChanges, 30 * 5 + 500, is built on this 5; change them
    // together.
    OrmalinkTimingSet(ORMALINK_T_WATCH_POLL, 5);
}

void TestFolders::listing()
{
    const QString folder = m_Dir.filePath("list");
    QVERIFY(QDir().mkpath(folder + "/sub"));
    QVERIFY(WriteFile(folder + "/a.txt", 1234));
    // The count of 2 expected below shows that a name with a leading dot is left out.
    QVERIFY(WriteFile(folder + "/.hidden", 1));
    // A fixed modification time: 2031-02-03 04:05:06 local.
    struct tm local = {};
    // Years count from 1900 and months from 0, so 131 and 1 mean February 2031.
    local.tm_year = 131;
    local.tm_mon = 1;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 6;
    // Lets mktime find out whether summer time applies, so the hour stays 4 in the local zone.
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    struct utimbuf times = {when, when};
    QCOMPARE(utime(QFile::encodeName(folder + "/a.txt").constData(), &times), 0);

    // A trailing slash must make no difference. The search is repeated in each pass because a
    // fetch uses up the list.
    for (const QByteArray& path : {QFile::encodeName(folder), QFile::encodeName(folder + "/")}) {
        QCOMPARE(SearchFolderFiles(path.constData()), 2);
        QList<Record> records = Fetch(2);
        QCOMPARE(records.size(), 2);
        // No listing order is promised, so the records are sorted before they are checked by
        // index.
        std::sort(records.begin(), records.end(),
                  [](const Record& a, const Record& b) { return a.name < b.name; });
        QCOMPARE(records[0].name, QByteArray("a.txt"));
        QCOMPARE(records[0].isFile, 1);
        QCOMPARE(records[0].size, quint64(1234));
        QCOMPARE(records[0].localTime, QByteArray("31/02/03 04:05:06"));
        QCOMPARE(records[0].fileTime, (quint64(when) + 11644473600ULL) * 10000000ULL);
        QCOMPARE(records[1].name, QByteArray("sub"));
        QCOMPARE(records[1].isFile, 0);
    }
}

void TestFolders::listingGrows()
{
    const QString folder = m_Dir.filePath("many");
    QVERIFY(QDir().mkpath(folder));
    // The size of a file is its own number: f042 holds 42 bytes. That lets a record be checked
    // against its name, whatever its place in the list.
    for (int i = 0; i < 300; ++i)
        QVERIFY(WriteFile(folder + QString("/f%1").arg(i, 3, 10, QChar('0')), i));
    QCOMPARE(SearchFolderFiles(QFile::encodeName(folder).constData()), 300);
    const QList<Record> records = Fetch(300);
    QCOMPARE(records.size(), 300);
    QSet<QByteArray> names;
    for (const Record& r : records) {
        names.insert(r.name);
        QCOMPARE(r.size, quint64(r.name.mid(1).toInt()));
    }
    // 300 different names rule out a record that was repeated in place of another.
    QCOMPARE(names.size(), 300);
    // Fetched once only.
    QByteArray buffer(ORMALINK_FOLDER_RECORD_SIZE, '\0');
    QCOMPARE(GetSearchFolderFiles(buffer.data()), -1);
}

void TestFolders::listingErrors()
{
    QCOMPARE(SearchFolderFiles(nullptr), -9);
    QCOMPARE(SearchFolderFiles(""), -1);
    QCOMPARE(SearchFolderFiles(QFile::encodeName(m_Dir.filePath("missing")).constData()), -1);
    QByteArray buffer(ORMALINK_FOLDER_RECORD_SIZE, '\0');
    // The failed searches above left no list to fetch.
    QCOMPARE(GetSearchFolderFiles(buffer.data()), -1);
    // Earlier tests left folders here, so only the sign of the count is checked.
    QCOMPARE(SearchFolderFiles(QFile::encodeName(m_Dir.path()).constData()) >= 0, true);
    // A list is waiting now, so -9 comes from the null pointer and not from a missing search.
    QCOMPARE(GetSearchFolderFiles(nullptr), -9);
}

// The first argument selects the action: 0 starts, 1 stops, 2 asks and returns 1 while running or
// 2 when not. Failed starts must leave the state at 2, and a stop with nothing running still
// succeeds.
void TestFolders::watchState()
{
    QCOMPARE(PJNoticeDirectoryChange(2, nullptr, 0, nullptr), 2);
    QCOMPARE(PJNoticeDirectoryChange(7, nullptr, 0, nullptr), -9);
    int counter = 0;
    QCOMPARE(PJNoticeDirectoryChange(0, m_Dir.path().toUtf8().constData(), 0, nullptr), -9);
    QCOMPARE(
        PJNoticeDirectoryChange(0, m_Dir.filePath("missing").toUtf8().constData(), 0, &counter),
        -1);
    QCOMPARE(PJNoticeDirectoryChange(2, nullptr, 0, nullptr), 2);
    QCOMPARE(PJNoticeDirectoryChange(1, nullptr, 0, nullptr), 0);
}

void TestFolders::watchCountsChanges()
{
    const QString folder = m_Dir.filePath("watch");
    QVERIFY(QDir().mkpath(folder));
    int counter = 0;
    QCOMPARE(PJNoticeDirectoryChange(0, folder.toUtf8().constData(), 0, &counter), 0);
    QCOMPARE(PJNoticeDirectoryChange(2, nullptr, 0, nullptr), 1);
    QVERIFY(WriteFile(folder + "/new.txt", 10));
    // inotify can report several events for one written file, so the tests ask for growth and not
    // for an exact number.
    QVERIFY(WaitFor([&] { return Counter(counter) > 0; }));
    const int seen = Counter(counter);
    QVERIFY(QFile::remove(folder + "/new.txt"));
    QVERIFY(WaitFor([&] { return Counter(counter) > seen; }));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PJNoticeDirectoryChange(1, nullptr, 0, nullptr), 0);
    QVERIFY(timer.elapsed() < 30 * 5 + 500);
    QCOMPARE(PJNoticeDirectoryChange(2, nullptr, 0, nullptr), 2);
    // Stopped: no more counting.
    const int stopped = Counter(counter);
    QVERIFY(WriteFile(folder + "/late.txt", 1));
    QThread::msleep(50);
    QCOMPARE(Counter(counter), stopped);
}

void TestFolders::watchSubtree()
{
    const QString folder = m_Dir.filePath("tree");
    QVERIFY(QDir().mkpath(folder + "/a/b"));
    for (int subtree = 0; subtree <= 1; ++subtree) {
        int counter = 0;
        QCOMPARE(PJNoticeDirectoryChange(0, folder.toUtf8().constData(), subtree, &counter), 0);
        QVERIFY(WriteFile(folder + QString("/a/b/deep%1.txt").arg(subtree), 3));
        // Without the subtree flag nothing may arrive, and an absence can't be polled for, so both
        // passes wait a fixed time.
        QThread::msleep(100);
        QCOMPARE(Counter(counter) > 0, subtree == 1);
        if (subtree == 1) {
            // A folder made after the start is watched too.
            QVERIFY(QDir().mkpath(folder + "/later"));
            QVERIFY(WaitFor([&] { return Counter(counter) > 1; }));
            // inotify does not watch recursively: the new folder needs a watch of its own before
            // x.txt is written. The pause also lets the events of its creation settle before the
            // baseline is taken.
            QThread::msleep(50);
            const int before = Counter(counter);
            QVERIFY(WriteFile(folder + "/later/x.txt", 3));
            QVERIFY(WaitFor([&] { return Counter(counter) > before; }));
        }
        // The counter belongs to this pass of the loop, so the watch has to end before the pass
        // does.
        QCOMPARE(PJNoticeDirectoryChange(1, nullptr, 0, nullptr), 0);
    }
}

void TestFolders::watchReplaced()
{
    const QString first = m_Dir.filePath("first");
    const QString second = m_Dir.filePath("second");
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    int counter1 = 0;
    int counter2 = 0;
    QCOMPARE(PJNoticeDirectoryChange(0, first.toUtf8().constData(), 0, &counter1), 0);
    // Starting without a stop succeeds and takes over from the first watch. From here on only
    // counter2 may move.
    QCOMPARE(PJNoticeDirectoryChange(0, second.toUtf8().constData(), 0, &counter2), 0);
    QVERIFY(WriteFile(first + "/x", 1));
    QVERIFY(WriteFile(second + "/y", 1));
    QVERIFY(WaitFor([&] { return Counter(counter2) > 0; }));
    QThread::msleep(50);
    QCOMPARE(Counter(counter1), 0);
    QCOMPARE(PJNoticeDirectoryChange(1, nullptr, 0, nullptr), 0);
}

// Removing the watched folder ends the watch by itself: the state turns to 2 without a stop call,
// and a later stop still returns 0.
void TestFolders::watchEndsWhenFolderGoes()
{
    const QString folder = m_Dir.filePath("gone");
    QVERIFY(QDir().mkpath(folder));
    int counter = 0;
    QCOMPARE(PJNoticeDirectoryChange(0, folder.toUtf8().constData(), 0, &counter), 0);
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(WaitFor([] { return PJNoticeDirectoryChange(2, nullptr, 0, nullptr) == 2; }));
    QCOMPARE(PJNoticeDirectoryChange(1, nullptr, 0, nullptr), 0);
}

void TestFolders::fileVersion_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("version");
    QTest::newRow("Ormalink") << QByteArray(ORMALINK_FILE) << 0 << QByteArray(FOUR_PART_VERSION);
    QTest::newRow("conversion module")
        << QByteArray(ORMACONV_FILE) << 0 << QByteArray(FOUR_PART_VERSION);
    QTest::newRow("cut at 255") << QByteArray(LONG_VERSION_FILE) << 0
                                << QByteArray("0123456789").repeated(30).left(255);
    QTest::newRow("binary without a record") << QByteArray(ORMAWIRE_FILE) << -2 << QByteArray();
    QTest::newRow("text file") << QByteArray(__FILE__) << -2 << QByteArray();
    QTest::newRow("missing file") << QByteArray("/no/such/file.so") << -2 << QByteArray();
}

void TestFolders::fileVersion()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    QFETCH(QByteArray, version);
    // The 16 spare bytes and the Z fill show whether the call writes past ORMALINK_TEXT_SIZE: the
    // first byte beyond it must still be Z.
    char buffer[ORMALINK_TEXT_SIZE + 16];
    std::memset(buffer, 'Z', sizeof buffer);
    QCOMPARE(PJGetFileVersion(file.constData(), buffer), result);
    if (result == 0) {
        QCOMPARE(QByteArray(buffer), version);
        QCOMPARE(buffer[ORMALINK_TEXT_SIZE], 'Z');
    }
    // A null argument gives -1, apart from the -2 of a file that has no version to read.
    QCOMPARE(PJGetFileVersion(nullptr, buffer), -1);
    QCOMPARE(PJGetFileVersion(file.constData(), nullptr), -1);
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
