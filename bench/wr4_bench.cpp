// Figures of the correction files: writing and reading the 121 x 76 data
// file, reading a version 4 file of the fine 4K grid (257 x 137, subsampled
// to 65 x 35), and writing and reading the 121 x 76 point position file.
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/wrpfile.h"

namespace {

void Setup(int entry)
{
    Qmsglobal::ResolutionList.SetCurrentID(entry);
    Qmsglobal::SelectResolution(entry);
    Qmsglobal::InitCorrectionData();
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Spreads uneven decimals over the grid, so the files hold more than zeros: horizontal values
    // run from -1 to 1.22 over 7 columns, vertical ones from 0.5 down to -1.94 over 5 rows.
    for (int v = 0; v < data.GridVertical(); ++v)
        for (int h = 0; h < data.GridHorizontal(); ++h)
            data.SetPointParam(7, h, v, (h % 7) * 0.37 - 1, (v % 5) * -0.61 + 0.5, false);
    data.CalcAllPoints(false);
}

// Mean milliseconds per run of f over n runs.
double Measure(int n, const std::function<bool()>& f)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        // A failing run stops the series, and the caller then prints -1.000 ms as the figure; main
        // still returns 0.
        if (!f()) {
            std::fprintf(stderr, "run failed\n");
            return -1;
        }
    }
    return double(timer.nsecsElapsed()) / 1e6 / n;
}

// Builds the whole text in memory and writes it in one go, without using the current correction
// data. True means that the file opened and took some bytes.
bool WriteFourKFile(const QString& path)
{
    QStringList lines{QStringLiteral("[Warpline 4 Data File 4]")};
    // Gives 56 lines, each of the 14 parameter names with the suffixes 1 to 4, all set to 0.
    for (int e = 0; e < 14; ++e)
        for (int q = 1; q <= 4; ++q)
            lines << QStringLiteral("%1%2=0").arg(QLatin1String(wrpfile::ParameterTable[size_t(e)].name)).arg(q);
    lines << QStringLiteral("[Warpline 4 Point Data]") << QStringLiteral("GRIDX=257")
          << QStringLiteral("GRIDY=137") << QStringLiteral("RESOLUTION(H)=4096")
          << QStringLiteral("RESOLUTION(V)=2176");
    for (const char* prefix : {"POINTX(", "POINTY("}) {
        for (int r = 0; r < 137; ++r) {
            QStringList values;
            // Values run from 0 to 1 in steps of 0.125: row 3, column 10 gives 13 % 9 = 4, so 0.5.
            for (int c = 0; c < 257; ++c)
                values << QString::number((r + c) % 9 * 0.125);
            lines << QLatin1String(prefix) + QString::number(r) + QStringLiteral(")=")
                         + values.join(QLatin1Char(','));
        }
    }
    lines << QStringLiteral("[Warpline 4 Split Data]") << QStringLiteral("HORIZONTAL=0")
          << QStringLiteral("VERTICAL=0");
    QFile file(path);
    // The local QFile closes on return, which flushes the text before the caller reads the file.
    return file.open(QIODevice::WriteOnly)
           && file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()) > 0;
}

} // namespace

int main()
{
    // The directory and the files in it are removed when dir goes out of scope at the end of main.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Qmsglobal::SetDefaultCoefficients();
    Setup(5);
    QString path = dir.filePath(QStringLiteral("bench.wr4"));
    // The write comes first because the read measured below needs the file it leaves.
    std::printf("wr4_write_121x76: %.3f ms\n", Measure(20, [&] { return wrpfile::SaveDataFile(path); }));
    wrpfile::UseOlderParser = false;
    std::printf("wr4_read_121x76: %.3f ms\n", Measure(20, [&] { return wrpfile::LoadDataFile(path); }));

    // Selects the 4K entry before the load, and outside the measured time.
    Setup(7);
    QString fourK = dir.filePath(QStringLiteral("fourk.wr4"));
    if (!WriteFourKFile(fourK))
        return 1;
    std::printf("wr4_read_257x137_subsampled: %.3f ms\n",
                Measure(20, [&] { return wrpfile::LoadDataFile(fourK); }));

    // Puts the 121 x 76 pattern back, since the reads above replaced the correction data with the
    // 4K file. The write again provides the file for the read after it.
    Setup(5);
    const QString wrx = dir.filePath(QStringLiteral("bench.wrx"));
    std::printf("wrx_write_121x76: %.3f ms\n", Measure(20, [&] { return wrpfile::WriteWrxFile(wrx); }));
    std::printf("wrx_read_121x76: %.3f ms\n", Measure(20, [&] { return wrpfile::ReadWrxFile(wrx); }));
    return 0;
}
