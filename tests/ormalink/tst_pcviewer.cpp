// The PC viewer transfer against the projector simulator on 127.0.0.1 (a
// small viewer taught to its command table), through the shipped
// conversion module and the scripted dialog module; window capture of a
// real window under X11.
#include <QtTest>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>

#include "OrmalinkTestSupport.h"
#include "pjsim/Projector.h"

using namespace ormalinktest;

namespace {

// Sends pictures to a simulated viewer with PJSetPcViewerFile and checks the return code, the
// frames that arrived and the calls made to the progress dialog. Viewer answers the commands for
// availability, size, header and blocks from its fields, and records what it gets. The library
// keeps an unfinished transfer between calls: the same file and slot carry on at the next block,
// another slot begins with a new header. The dialog module lives for the whole run, while
// simulator, viewer and connection are made for each test. The last test captures a window on the
// screen and needs no projector.
int OpenLan(const pjsim::Projector& projector)
{
    const QByteArray port = QByteArray::number(projector.Port());
    return PJCommDevOpen(ORMALINK_KIND_LAN, "127.0.0.1", port.constData(), 1);
}

QByteArray Le16(int v)
{
    QByteArray b;
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
    return b;
}

// Without the casts, a signed char of 0x80 or more would overwrite the high byte with ones. 1920
// is 0x0780 and arrives as 80 07.
int ReadLe16(const QByteArray& d, int at)
{
    return static_cast<quint8>(d.at(at)) | (static_cast<quint8>(d.at(at + 1)) << 8);
}

int ReadLe32(const QByteArray& d, int at)
{
    return ReadLe16(d, at) | (ReadLe16(d, at + 2) << 16);
}

// The viewer of the simulated projector.
struct Viewer
{
    bool available = true;
    // Reported to the library as the screen size and also used as the limit above which a header
    // is refused.
    int width = 1920;
    int height = 1200;
    int hasFile = 0; // byte 0 of the header answer
    int refusal = 0; // byte 1
    int refuseBlock = -1; // refused once
    QList<QByteArray> headers;
    QList<int> blockNumbers;
    QByteArray received;
    int aborts = 0;
    int clears = 0;

    // The handlers point back to this object, so it has to live longer than the simulator that
    // owns the table. They look at the fields for each command, so changes made after init take
    // effect.
    void Install(pjsim::CommandTable& table)
    {
        using pjsim::Frame;
        using pjsim::ProjectorState;
        using pjsim::Reply;
        table.Add(0x01, 0xA0, [this](const Frame& r, ProjectorState&) {
            // One command serves two purposes: a first byte of 2 clears the cache and is counted,
            // anything else asks whether the viewer is available.
            if (r.data.size() > 0 && r.data.at(0) == 2) {
                ++clears;
                return Reply::Accepted(QByteArray(1, '\0'));
            }
            return Reply::Accepted(QByteArray(1, available ? '\1' : '\0'));
        });
        table.Add(0x01, 0xA1, [this](const Frame&, ProjectorState&) {
            // 11 and 22 differ from each other and from the sizes, so viewerInformation can tell
            // which value ended up where.
            return Reply::Accepted(Le16(11) + Le16(22) + Le16(width) + Le16(height));
        });
        table.Add(0x01, 0xA2, [this](const Frame& r, ProjectorState&) {
            // Recorded before any refusal, so headers also counts those that were turned down and
            // the requests to show a file.
            headers.append(r.data);
            // A header starting with 1 asks for a stored file to be shown. It must be answered
            // before the division below, because it carries a block size of 0.
            if (r.data.size() > 0 && r.data.at(0) == 1)
                return Reply::Accepted(QByteArray(1, '\1'));
            // This refusal reaches the library as -161 and makes it shrink the picture and try
            // again.
            if (ReadLe16(r.data, 13) > width || ReadLe16(r.data, 15) > height)
                return Reply::Refused(0x05, 0x01);
            const int size = ReadLe32(r.data, 1);
            const int blockSize = ReadLe16(r.data, 17);
            QByteArray answer(16, '\0');
            answer[0] = static_cast<char>(hasFile);
            answer[1] = static_cast<char>(refusal);
            // Rounds up: 9001 bytes in blocks of 4000 make 3. The count travels in the last two of
            // the 16 bytes, low byte first.
            const QByteArray count = Le16((size + blockSize - 1) / blockSize);
            answer[14] = count[0];
            answer[15] = count[1];
            return Reply::Accepted(answer);
        });
        table.Add(0x01, 0xA3, [this](const Frame& r, ProjectorState&) {
            // Number FFFF with length 0 is the abort. It is sorted out first so that it is not
            // recorded as block 65535.
            if (r.data.left(4) == QByteArray::fromHex("FFFF0000")) {
                ++aborts;
                return Reply::Accepted(r.data.left(4));
            }
            const int number = ReadLe16(r.data, 0);
            if (number == refuseBlock) {
                // Cleared first, so the block is accepted on the next attempt; the refused one is
                // not recorded.
                refuseBlock = -1;
                return Reply::Refused(0x04, 0x03);
            }
            blockNumbers.append(number);
            received.append(r.data.mid(4, ReadLe16(r.data, 2)));
            return Reply::Accepted(r.data.left(4));
        });
    }
};

// One plain colour over the whole area gives the capture test a known pixel wherever it looks.
class FilledWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), QColor(200, 30, 40));
    }
};

} // namespace

class TestPcViewer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order of this list, so unavailableViewer must stay the first
    // test: once a viewer is found, its missing answer can't be tested any more.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void unavailableViewer();
    void blockSize_data();
    void blockSize();
    void badArguments_data();
    void badArguments();
    void transfer_data();
    void transfer();
    void failureMidwayResumes();
    void otherSlotStartsAfresh();
    void cancelSendsAbort();
    void projectorHasFile();
    void refusedFile();
    void largeImageFitted();
    void missingConversionModule();
    void viewerInformation();
    void progressDialog();
    void progressDialogCancel();
    void dialogExports();
    void capture();

private:
    QString WriteJpeg(const QString& name, int width, int height);
    QByteArray Bytes(const QString& path);

    QTemporaryDir m_Dir;
    ScriptedDialog* m_pDialog = nullptr;
    pjsim::Projector* m_pProjector = nullptr;
    Viewer* m_pViewer = nullptr;
    int m_Handle = -1;
};

// The seed is fixed, so the picture is the same in every run. A name ending in .png is written as
// PNG and others as JPEG; a failed save gives an empty path.
QString TestPcViewer::WriteJpeg(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Noise keeps the file large enough for several blocks.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    }
    const QString path = m_Dir.filePath(name);
    return image.save(path, name.endsWith(".png") ? "PNG" : "JPEG", 95) ? path : QString();
}

QByteArray TestPcViewer::Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPcViewer::initTestCase()
{
    UseShortWaits();
    QVERIFY(m_Dir.isValid());
    m_pDialog = new ScriptedDialog;
    QVERIFY(m_pDialog->IsValid());
}

void TestPcViewer::cleanupTestCase()
{
    delete m_pDialog;
}

void TestPcViewer::init()
{
    RestoreSettings();
    // The block size takes no handle and stays set from test to test; blockSize and transfer
    // change it, while other tests count on 4000.
    PJSetPcViewerBlockSize(4000);
    // Drops the call counts and scripted answers of the test before.
    m_pDialog->Reset();
    m_pProjector = new pjsim::Projector(this);
    QVERIFY(m_pProjector->Listen());
    m_pViewer = new Viewer;
    m_pViewer->Install(m_pProjector->Commands());
    m_Handle = OpenLan(*m_pProjector);
    QVERIFY(m_Handle >= 0);
}

// A test can end with the dialog open, so that is closed first. The viewer is deleted after the
// simulator, whose handlers point to it.
void TestPcViewer::cleanup()
{
    PJCommDevClosePcViewerDialog();
    PJCommDevClose(m_Handle);
    delete m_pProjector;
    m_pProjector = nullptr;
    delete m_pViewer;
    m_pViewer = nullptr;
}

void TestPcViewer::unavailableViewer()
{
    // First: the viewer found on a handle stays found for the library's
    // life.
    m_pViewer->available = false;
    const QString path = WriteJpeg("a.jpg", 64, 64);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -20);
    unsigned short values[4] = {};
    QCOMPARE(PJGetPcViewerInformation(m_Handle, &values[0], &values[1], &values[2], &values[3]),
             -20);
    // The size is filled in although the call reports -20.
    QCOMPARE(values[2], static_cast<unsigned short>(1920));
    QCOMPARE(PJClearPcViewerCacheFile(m_Handle), -20);
    // The clear command must not be sent to a viewer that is not available.
    QCOMPARE(m_pViewer->clears, 0);
}

// Sizes from 1 to 4000 are accepted, judged by the low 16 bits alone: 0x10064 counts as 100 and
// passes, 0x10000 counts as 0 and fails.
void TestPcViewer::blockSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("4001") << 4001 << -1;
    QTest::newRow("4000") << 4000 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("low 16 bits") << (0x10000 | 100) << 0;
    QTest::newRow("low 16 bits 0") << 0x10000 << -1;
}

void TestPcViewer::blockSize()
{
    QFETCH(int, size);
    QFETCH(int, result);
    QCOMPARE(PJSetPcViewerBlockSize(size), result);
}

void TestPcViewer::badArguments_data()
{
    QTest::addColumn<int>("handle"); // 0: the open one
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("result");
    QTest::newRow("handle -1") << -1 << QByteArray("/x.jpg") << 0 << 0 << -2;
    QTest::newRow("slot 4") << 0 << QByteArray("/x.jpg") << 0 << 4 << -9;
    QTest::newRow("mode 5") << 0 << QByteArray("/x.jpg") << 5 << 0 << -9;
    QTest::newRow("empty path") << 0 << QByteArray() << 0 << 0 << -10;
    // This file does not exist either, so -14 instead of -10 shows that the length is checked
    // before the file is looked for.
    QTest::newRow("full path of 256") << 0 << "/" + QByteArray(255, 'p') << 0 << 0 << -14;
    QTest::newRow("no such file") << 0 << QByteArray("/no/such/file.jpg") << 0 << 0 << -10;
}

void TestPcViewer::badArguments()
{
    QFETCH(int, handle);
    QFETCH(QByteArray, path);
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(int, result);
    QCOMPARE(PJSetPcViewerFile(handle == 0 ? m_Handle : handle, path.constData(), mode, 0, slot, 0),
             result);
    // Bad arguments are caught before anything about the file reaches the projector.
    QVERIFY(m_pViewer->headers.isEmpty());
}

void TestPcViewer::transfer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("blockSize");
    QTest::newRow("all blocks") << 0 << 0 << 4000;
    QTest::newRow("one block per call") << 1 << 1 << 4000;
    QTest::newRow("small blocks, slot 3") << 3 << 3 << 1000;
}

void TestPcViewer::transfer()
{
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(int, blockSize);
    QCOMPARE(PJSetPcViewerBlockSize(blockSize), 0);
    const QString path = WriteJpeg(QString("t%1.jpg").arg(slot), 120, 90);
    const QByteArray bytes = Bytes(path);
    // With more than two blocks, the calls of mode 1 have something to count down and an order to
    // keep.
    QVERIFY(bytes.size() > 2 * blockSize);
    const int blocks = (bytes.size() + blockSize - 1) / blockSize;

    if (mode == 1) {
        // Mode 1 sends one block per call and returns how many are left, so a file of three blocks
        // gives 2, 1, 0.
        for (int left = blocks - 1; left >= 0; --left)
            QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 1, 0, slot, 0), left);
    } else {
        QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), mode, 0, slot, 0), 0);
    }
    QCOMPARE(m_pViewer->received, bytes);
    QCOMPARE(m_pViewer->blockNumbers.size(), blocks);
    QCOMPARE(m_pViewer->headers.size(), 1);
    const QByteArray header = m_pViewer->headers.first();
    QByteArray name = QFileInfo(path).absoluteFilePath().toUtf8();
    // The slot number is appended to the path, so t1.jpg in slot 1 is announced as a name ending
    // in t1.jpg1. Slot 0 adds nothing.
    if (slot != 0)
        name += QByteArray::number(slot);
    // 33 bytes come before the name and a zero byte after it. Byte 32 holds the length of the name
    // without that zero.
    QCOMPARE(header.size(), 34 + name.size());
    QCOMPARE(static_cast<int>(header.at(0)), 0);
    QCOMPARE(ReadLe32(header, 1), bytes.size());
    QCOMPARE(ReadLe16(header, 5), QFileInfo(path).lastModified().date().year());
    QCOMPARE(ReadLe16(header, 13), 120);
    QCOMPARE(ReadLe16(header, 15), 90);
    QCOMPARE(ReadLe16(header, 17), blockSize);
    QCOMPARE(static_cast<quint8>(header.at(32)), static_cast<quint8>(name.size()));
    QCOMPARE(header.mid(33, name.size()), name);
    QCOMPARE(header.at(33 + name.size()), '\0');
}

void TestPcViewer::failureMidwayResumes()
{
    m_pViewer->refuseBlock = 1;
    const QString path = WriteJpeg("resume.jpg", 120, 90);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -153);
    QCOMPARE(m_pViewer->blockNumbers, QList<int>{0});
    // The same file and slot pick the transfer up at block 1: no second header is sent and block 0
    // is not repeated.
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), 0);
    QCOMPARE(m_pViewer->blockNumbers.mid(0, 2), (QList<int>{0, 1}));
    QCOMPARE(m_pViewer->received, Bytes(path));
    QCOMPARE(m_pViewer->headers.size(), 1);
}

void TestPcViewer::otherSlotStartsAfresh()
{
    m_pViewer->refuseBlock = 1;
    const QString path = WriteJpeg("fresh.jpg", 120, 90);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -153);
    // The viewer still holds block 0 of the broken transfer, which would otherwise stand in front
    // of the new copy.
    m_pViewer->received.clear();
    m_pViewer->blockNumbers.clear();
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 2, 0), 0);
    QCOMPARE(m_pViewer->headers.size(), 2);
    // The name ends with the slot digit and its closing zero, so this header belongs to slot 2.
    QVERIFY(m_pViewer->headers.last().endsWith(QByteArray("2") + '\0'));
    QCOMPARE(m_pViewer->blockNumbers.first(), 0);
    QCOMPARE(m_pViewer->received, Bytes(path));
}

void TestPcViewer::cancelSendsAbort()
{
    const QString path = WriteJpeg("cancel.jpg", 120, 90);
    // One block per call leaves the transfer open, so there is something to cancel.
    QVERIFY(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 1, 0, 0, 0) > 0);
    // Forgets the header and the first block, so the abort must be the one frame left to compare.
    m_pProjector->ClearReceived();
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 2, 0, 0, 0), 0);
    QCOMPARE(m_pProjector->ReceivedFrames(),
             QList<QByteArray>{WithChecksum("01 A3 00 00 04 FF FF 00 00")});
    QCOMPARE(m_pViewer->aborts, 1);
    // Cancelled: the next call prepares afresh.
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), 0);
    QCOMPARE(m_pViewer->headers.size(), 2);
    // Mode 2 with nothing in progress sends nothing.
    m_pProjector->ClearReceived();
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 2, 0, 0, 0), 0);
    QVERIFY(m_pProjector->ReceivedFrames().isEmpty());
}

void TestPcViewer::projectorHasFile()
{
    m_pViewer->hasFile = 1;
    const QString path = WriteJpeg("has.jpg", 120, 90);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 1, 0, 0), 0);
    QVERIFY(m_pViewer->blockNumbers.isEmpty());
    // The viewer says it has the file, so no blocks follow. A second header, marked 1 and with
    // block size 0, asks it to show the stored copy.
    QCOMPARE(m_pViewer->headers.size(), 2);
    const QByteArray show = m_pViewer->headers.at(1);
    QCOMPARE(static_cast<int>(show.at(0)), 1);
    QCOMPARE(ReadLe16(show, 17), 0);
    // Mode 3 sends it all the same.
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 3, 0, 0, 0), 0);
    QCOMPARE(m_pViewer->received, Bytes(path));
}

void TestPcViewer::refusedFile()
{
    const QString path = WriteJpeg("refused.jpg", 120, 90);
    m_pViewer->refusal = 2;
    // The viewer's reason decides the code: 2 becomes -18 and 5 becomes -19, and no block is sent
    // in either case.
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -18);
    m_pViewer->refusal = 5;
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -19);
    QVERIFY(m_pViewer->blockNumbers.isEmpty());
}

void TestPcViewer::largeImageFitted()
{
    // A picture larger than the viewer: the projector refuses the header
    // (-161), the picture is fitted and converted, and the header sent
    // again with the new size.
    m_pViewer->width = 320;
    m_pViewer->height = 200;
    const QString path = WriteJpeg("large.png", 640, 300);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), 0);
    QCOMPARE(m_pViewer->headers.size(), 2);
    QCOMPARE(ReadLe16(m_pViewer->headers.at(0), 13), 640);
    QCOMPARE(ReadLe16(m_pViewer->headers.at(1), 13), 320);
    // Width allows a factor of 320 / 640 = 0.5 and height 200 / 300, about 0.67. The smaller one
    // is used for both sides, so 300 becomes 150 and the shape is kept.
    QCOMPARE(ReadLe16(m_pViewer->headers.at(1), 15), 150);
    // The second header must announce the length of the converted picture and not that of the PNG
    // on disk.
    QCOMPARE(ReadLe32(m_pViewer->headers.at(1), 1), m_pViewer->received.size());
    const QImage sent = QImage::fromData(m_pViewer->received, "JPEG");
    QCOMPARE(sent.size(), QSize(320, 150));
}

void TestPcViewer::missingConversionModule()
{
    OrmalinkConversionModuleSet("/nonexistent/libormaconv.so");
    const QString path = WriteJpeg("m.jpg", 16, 16);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 0), -22);
    QCOMPARE(PJSetImageQuality(50), -22);
    // Null goes back to the usual module, and the next call must load it although the earlier
    // attempt failed.
    OrmalinkConversionModuleSet(nullptr);
    QCOMPARE(PJSetImageQuality(50), 0);
}

void TestPcViewer::viewerInformation()
{
    unsigned short values[4] = {};
    // An output may be null and is then skipped: values[1] keeps its 0 and does not get the 22.
    QCOMPARE(PJGetPcViewerInformation(m_Handle, &values[0], nullptr, &values[2], &values[3]), 0);
    QCOMPARE(values[0], static_cast<unsigned short>(11));
    QCOMPARE(values[1], static_cast<unsigned short>(0));
    QCOMPARE(values[2], static_cast<unsigned short>(1920));
    QCOMPARE(values[3], static_cast<unsigned short>(1200));
    QCOMPARE(PJClearPcViewerCacheFile(m_Handle), 0);
    QCOMPARE(m_pViewer->clears, 1);
    QCOMPARE(PJGetPcViewerInformation(-1, nullptr, nullptr, nullptr, nullptr), -2);
    QCOMPARE(PJClearPcViewerCacheFile(-1), -2);
}

void TestPcViewer::progressDialog()
{
    const QString path = WriteJpeg("dialog.jpg", 120, 90);
    // Rounds up with the block size of 4000 set in init.
    const int blocks = (Bytes(path).size() + 3999) / 4000;
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 1), 0);
    QCOMPARE(m_pDialog->Calls("PjDispOpenIndicDialog"), 1);
    // The dialog is updated once for each block sent.
    QCOMPARE(m_pDialog->Calls("PjDispUpdateBlockIndicDialog"), blocks);
    QCOMPARE(m_pDialog->LastBlocks(), blocks);
    QCOMPARE(m_pDialog->Calls("PjDispCloseIndicDialog"), 1);
    // Dialog 2 leaves it open.
    m_pDialog->Reset();
    // Mode 3 sends the file again from the start. With the last argument 2 the dialog stays up
    // until PJCommDevClosePcViewerDialog.
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 3, 0, 0, 2), 0);
    QCOMPARE(m_pDialog->Calls("PjDispCloseIndicDialog"), 0);
    QCOMPARE(PJCommDevClosePcViewerDialog(), 0);
    QCOMPARE(m_pDialog->Calls("PjDispCloseIndicDialog"), 1);
    // A dialog that fails to open.
    m_pDialog->ConfigureIndic(-2, -1);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 3, 0, 0, 1), -17);
}

void TestPcViewer::progressDialogCancel()
{
    const QString path = WriteJpeg("dcancel.jpg", 120, 90);
    const int blocks = (Bytes(path).size() + 3999) / 4000;
    // The cancel comes after two blocks, so a third is needed for something to be left to resume.
    QVERIFY(blocks >= 3);
    m_pDialog->ConfigureIndic(0, 1);
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 1), -99);
    QCOMPARE(m_pViewer->blockNumbers, (QList<int>{0, 1}));
    // A cancel closes the dialog just as a finished transfer does.
    QCOMPARE(m_pDialog->Calls("PjDispCloseIndicDialog"), 1);
    // A cancelled transfer resumes where it stopped; the dialog reopens
    // with the block count.
    m_pDialog->Reset();
    QCOMPARE(PJSetPcViewerFile(m_Handle, path.toUtf8().constData(), 0, 0, 0, 1), 0);
    QCOMPARE(m_pDialog->LastOpenBlocks(), blocks);
    QCOMPARE(m_pViewer->blockNumbers.mid(2, 1), QList<int>{2});
    QCOMPARE(m_pViewer->received, Bytes(path));
}

void TestPcViewer::dialogExports()
{
    // With no dialog open a valid number gives -1, while 4 is refused as an argument whether one
    // is open or not.
    QCOMPARE(PJCommDevSetPcViewerDialogProcessMessage(0), -1);
    QCOMPARE(PJCommDevSetPcViewerDialogProcessMessage(4), -9);
    QCOMPARE(PJCommDevOpenPcViewerDialog(("/" + QByteArray(256, 'q')).constData()), -14);
    QCOMPARE(PJCommDevOpenPcViewerDialog("relative/file.jpg"), 0);
    QCOMPARE(m_pDialog->Calls("PjDispOpenIndicDialog"), 1);
    QCOMPARE(PJCommDevSetPcViewerDialogProcessMessage(3), 0);
    QCOMPARE(m_pDialog->Calls("PjDispUpdateBlockIndicDialog(end)"), 1);
    QCOMPARE(PJCommDevSetPcViewerDialogProcessMessage(1), 0);
    QCOMPARE(PJCommDevSetPcViewerDialogMessage("message", 0), 0);
    int state = -1;
    QCOMPARE(PJCommDevCheckPcViewerDialog(&state), 0);
    QCOMPARE(state, 0);
    QCOMPARE(PJCommDevCheckPcViewerDialog(nullptr), 0);
    // Cancel is told once.
    m_pDialog->Configure(0, -1, 0);
    QCOMPARE(PJCommDevIsDialogCancel(), -1);
    QCOMPARE(PJCommDevIsDialogCancel(), 0);
    QCOMPARE(PJCommDevClosePcViewerDialog(), 0);
    // Closing brings back the state from the start of the test.
    QCOMPARE(PJCommDevSetPcViewerDialogProcessMessage(0), -1);
}

void TestPcViewer::capture()
{
    FilledWindow window;
    window.resize(160, 120);
    window.show();
    // The pixels are read from the screen, so the window must be shown and painted before the
    // capture.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QByteArray path = m_Dir.filePath("capture.png").toUtf8();
    int status = 5;
    QCOMPARE(PJCheckCaptureStatus(&status), 0);
    QCOMPARE(PJCaptureWindow(static_cast<int>(window.winId()), 0, 0, 2, path.constData()), 0);
    QCOMPARE(PJCheckCaptureStatus(&status), 0);
    QCOMPARE(status, 1);
    const QImage image(QString::fromUtf8(path));
    // The capture counts device pixels, so on a scaled display the image is larger than the 160 x
    // 120 the window was given.
    QCOMPARE(image.size(), QSize(160, 120) * window.devicePixelRatio());
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    QCOMPARE(centre.red(), 200);
    QCOMPARE(centre.green(), 30);
    // Fitted into a largest size.
    QCOMPARE(PJCaptureWindow(static_cast<int>(window.winId()), 40, 40, 1, path.constData()), 0);
    // 160 x 120 fitted into 40 x 40 gives 40 x 30. The format is named because the path still ends
    // in .png: the fourth argument chooses the file type, not the extension.
    QCOMPARE(QImage(QString::fromUtf8(path), "BMP").size(), QSize(40, 30));
    QCOMPARE(PJCaptureWindow(static_cast<int>(window.winId()), 0, 0, 3, path.constData()), -9);
    // Both values lie just outside the accepted range of 1 to 100.
    QCOMPARE(PJSetImageQuality(0), -9);
    QCOMPARE(PJSetImageQuality(101), -9);
    QCOMPARE(PJSetImageQuality(90), 0);
}

// Unlike a test without windows, this one needs the GUI application object, both for FilledWindow
// and for the capture.
QTEST_MAIN(TestPcViewer)
#include "tst_pcviewer.moc"
