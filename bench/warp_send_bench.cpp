// Sending the warp data of the 121 x 76 grid (73,568 bytes) as 03 CB
// blocks to the pjsim program answering every frame after 20 ms, and the
// marker hull over every point of that grid (9196 points).
//
// Goals: the send within (data blocks) x (20 + 5) ms; the hull under 50 ms,
// inside one 100 ms tick of the marker wait timer.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "libs/ormalink/ormalink.h"
#include "warpline/link/Markers.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/inifile.h"

namespace {

constexpr int kEntry = 5; // 1920 x 1200, 121 x 76
constexpr int kRuns = 5;
constexpr qint32 kModelCode = 0x130010;

// Takes a copy, so sorting leaves the caller's order alone. The five runs give index 2, the middle
// value; an even count would give the upper of the two middle ones. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Set before anything asks for a standard path, so that the settings and data folders of the
    // user are not the ones in use.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);

    QProcess pjsim;
    pjsim.start(QStringLiteral(LUMORA_BIN_DIR "/pjsim"),
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--delay"),
                 QStringLiteral("20"), QStringLiteral("--model"), QStringLiteral("13001000")});
    if (!pjsim.waitForStarted(5000)) {
        std::fprintf(stderr, "warp_send_bench: cannot start pjsim\n");
        return 1;
    }
    QByteArray output;
    int port = 0;
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Waits up to about 10 s in steps of 100 ms. The output is gathered over the reads and matched
    // as a whole, because the line with the port can arrive in pieces.
    for (int i = 0; i < 100 && port == 0; ++i) {
        pjsim.waitForReadyRead(100);
        output += pjsim.readAllStandardOutput();
        const auto match = listening.match(QString::fromLatin1(output));
        if (match.hasMatch())
            port = match.captured(1).toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "warp_send_bench: pjsim did not say where it listens\n");
        return 1;
    }

    inifile::SetDefaultSettings();
    ToolSettings& s = Qmsglobal::Settings;
    s.DemoMode = 0;
    s.ConnectDevice = 1;
    s.IPAddress = QStringLiteral("127.0.0.1");
    s.LANPort = QString::number(port);
    // The settings and the single row of the model table carry the same code, so both must change
    // together.
    s.ModelCode = kModelCode;
    Profile::ResetProfile();
    ModelProfile model;
    Profile::SetModelDefaults(model);
    model.ModelCode = kModelCode;
    model.GeometricType = 1;
    model.SendDataSize = 4086;
    model.MinSendDataSize = 1024;
    Profile::ModelTable.Entries = {model};
    Profile::ModelTable.Count = 1;
    Profile::ModelTable.State = Profile::TableState::Loaded;
    Qmscom::SetLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/libormalink.so"));
    Qmsglobal::ResolutionList = clsResolutionList();
    Qmsglobal::ResolutionList.SetCurrentID(kEntry);
    Qmsglobal::SelectResolution(kEntry);
    UndoRedoLib::CreateUndoList();
    Qmsglobal::InitCorrectionData();
    // The order matters: the points are calculated first, the inverse positions are collected
    // next, and BuildWarpData takes those two arrays as input.
    Qmsglobal::CorrectionData->CalcAllPoints(false);
    Qmsglobal::CollectInversePositions(false);
    const QByteArray warp = Qmsglobal::BuildWarpData(
        *Qmsglobal::CorrectionData, Qmsglobal::InversePositionsX, Qmsglobal::InversePositionsY);
    // Rounds up, so a partly filled last block counts: blocks of 4000 bytes would turn 73,568
    // bytes into 19, the last one holding 1568.
    const int blocks = (warp.size() + Qmscom::WarpBlockSize() - 1) / Qmscom::WarpBlockSize();

    std::vector<double> sends;
    for (int run = 0; run < kRuns; ++run) {
        // Each run opens its own connection, and opening and closing stay outside the measured
        // time. On an early return the QProcess destructor ends the simulator.
        if (!Qmsglobal::OpenProjector() || !Qmscom::SetAckTimeout(3000)) {
            std::fprintf(stderr, "warp_send_bench: cannot reach pjsim\n");
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const bool sent = Qmscom::SendWarpBlocks(warp, warp.size());
        sends.push_back(timer.nsecsElapsed() / 1e6);
        Qmsglobal::CloseProjector();
        // A failed send ends the program, so its time never reaches the median.
        if (!sent) {
            std::fprintf(stderr, "warp_send_bench: the send failed\n");
            return 1;
        }
    }

    // The hull of every point of the grid.
    const qint32 columns = Qmsglobal::CorrectionData->GridHorizontal();
    const qint32 rows = Qmsglobal::CorrectionData->GridVertical();
    const qint32 points = columns * rows;
    std::vector<double> hulls;
    qint32 corners = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Markers start at index 1 and slot 0 stays a default point, hence the extra element: the
        // last point, h = 120 and v = 75, lands at 1 + 120 + 75 x 121 = 9196. The list is rebuilt
        // for each run, so every run starts from the same input.
        Qmsglobal::MarkerList = QVector<QPointF>(points + 1);
        for (qint32 v = 0; v < rows; ++v)
            for (qint32 h = 0; h < columns; ++h)
                Qmsglobal::MarkerList[1 + h + v * columns] = QPointF(h, v);
        QElapsedTimer timer;
        timer.start();
        corners = Qmsglobal::MarkerHull(points);
        hulls.push_back(timer.nsecsElapsed() / 1e6);
    }

    pjsim.terminate();
    pjsim.waitForFinished(3000);

    std::printf("warp_send_bytes: %d bytes\n", int(warp.size()));
    std::printf("warp_send_blocks: %d blocks\n", blocks);
    std::printf("warp_send_median: %.1f ms\n", Median(sends));
    // 25 is the 20 ms answer delay given to pjsim plus 5 ms allowed per block. The goals are
    // printed for comparison and do not change the exit code.
    std::printf("warp_send_goal: %d ms\n", blocks * 25);
    std::printf("marker_hull_points: %d points\n", int(points));
    std::printf("marker_hull_corners: %d corners\n", int(corners));
    std::printf("marker_hull_median: %.2f ms\n", Median(hulls));
    std::printf("marker_hull_goal: 50 ms\n");
    return 0;
}
