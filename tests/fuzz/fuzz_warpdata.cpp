// The correction tool's data files: a .wr4 of any version (read with the
// parser of versions 4 and 5 or with the older one, into a coarse or a fine
// grid) and a .wrx point position file. Whatever a file gives that the
// reader takes, the writer writes, the reader takes again, and a second
// write gives the same bytes. A coarse correction read also becomes a
// .tgf block that the .tgf check takes, of 8 bytes a point and 217 more,
// and a fine one warp data of 8 bytes a point.

#include <QFile>

#include "FuzzSupport.h"
#include "WarplineFuzzSupport.h"

#include "warpline/link/WarpData.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/clsCorrectionData.h"
#include "warpline/model/wrpfile.h"

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Load(const QString& path, bool older)
{
    wrpfile::UseOlderParser = older;
    wrpfile::SubsampleGrid = false;
    wrpfile::FileGridX = 0;
    QString p = path;
    return wrpfile::LoadDataFile(p);
}

void DataFile(const QByteArray& input, quint64 choice)
{
    // Entry 0 is a coarse grid (geometric type 0, the older parser's),
    // entries 3 and 5 fine ones.
    static const int kEntries[] = {0, 3, 5};
    const int entry = kEntries[choice % 3];
    const bool older = entry == 0 ? (choice / 3) % 4 != 0 : (choice / 3) % 4 == 0;
    Qmsglobal::InverseMode = qint16((choice / 12) % 3);
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.wr4"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");

    qint16 type = -1;
    qint32 columns = 0, rows = 0, width = 0, height = 0;
    wrpfile::ReadDataFileHeader(path, type, columns, rows, width, height);

    fuzz::ResetCorrection(entry);
    const qint16 inverse = Qmsglobal::InverseMode;
    if (!Load(path, older))
        return;
    QString first = fuzz::TempPath(QStringLiteral("first.wr4"));
    FUZZ_CHECK(wrpfile::SaveDataFile(first), "a file that was read is written");
    const QByteArray written = FileBytes(first);

    fuzz::ResetCorrection(entry);
    Qmsglobal::InverseMode = inverse;
    FUZZ_CHECK(Load(first, entry == 0), "what the writer wrote is read");
    QString second = fuzz::TempPath(QStringLiteral("second.wr4"));
    FUZZ_CHECK(wrpfile::SaveDataFile(second), "second write");
    FUZZ_CHECK(FileBytes(second) == written, "a second write gives the same bytes");

    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    const int points = data.GridHorizontal() * data.GridVertical();
    Qmsglobal::CollectInversePositions(false);
    if (data.GeometricType() == 0) {
        QByteArray block;
        if (Qmsglobal::BuildTgfBlock(data, Qmsglobal::InversePositionsX,
                                     Qmsglobal::InversePositionsY, block)) {
            FUZZ_CHECK(block.size() == 8 * points + 217, "a .tgf block's size");
            FUZZ_CHECK(StandLib::IsTgfData(block), "the .tgf check takes the block");
        }
    } else {
        QVector<float> x = Qmsglobal::InversePositionsX;
        QVector<float> y = Qmsglobal::InversePositionsY;
        FUZZ_CHECK(Qmsglobal::BuildWarpData(data, x, y).size() == 8 * points, "warp data's size");
    }
}

void PointFile(const QByteArray& input)
{
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.wrx"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");
    fuzz::ResetCorrection(3);
    if (!wrpfile::ReadWrxFile(path))
        return;
    // The writer writes the current correction: the one just read.
    std::swap(Qmsglobal::CorrectionData, Qmsglobal::FileCorrectionData);
    const QString first = fuzz::TempPath(QStringLiteral("first.wrx"));
    FUZZ_CHECK(wrpfile::WriteWrxFile(first), "a file that was read is written");
    const QByteArray written = FileBytes(first);
    FUZZ_CHECK(wrpfile::ReadWrxFile(first), "what the writer wrote is read");
    std::swap(Qmsglobal::CorrectionData, Qmsglobal::FileCorrectionData);
    const QString second = fuzz::TempPath(QStringLiteral("second.wrx"));
    FUZZ_CHECK(wrpfile::WriteWrxFile(second), "second write");
    FUZZ_CHECK(FileBytes(second) == written, "a second write gives the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    fuzz::InstallSilentPrompt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const quint64 choice = fuzz::Hash(input);
    // A point position file begins as the tab form of a data file does:
    // the input's hash decides which reader it meets.
    if (choice % 5 == 0)
        PointFile(input);
    else
        DataFile(input, choice / 5);
    return 0;
}
