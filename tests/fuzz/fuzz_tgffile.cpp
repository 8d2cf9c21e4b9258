// The correction tool's .tgf reader: File > Open of a .tgf file of any
// bytes, sent to the projector simulator on loopback through the real
// Ormalink into the memory the input picks. A file the reader takes (its
// bytes 185 to 188 "TGD0", a block whose last index fits a frame) reaches
// the projector once, in the chosen memory, as the file's bytes but the
// last, in a frame with a good checksum, and the tool reports it sent; any
// other file sends no block and shows text 148. Either way the tool ends
// with the projector closed, and a .tgf file is refused for a point-grid
// correction before anything is sent.

#include <QFile>

#include "FuzzSupport.h"
#include "WarplineFuzzSupport.h"

#include "../warpline/link/SendTestSupport.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/StandLib.h"

namespace {

// Records the text numbers of the boxes and answers each with its default
// (the question after a refusal is answered Cancel: no second sending).
class Prompt : public fuzz::SilentPrompt
{
public:
    Qmsmsg::Answer Show(const Qmsmsg::Box& box) override
    {
        texts.append(box.textNumber);
        return box.defaultAnswer;
    }
    QVector<quint32> texts;
};

Prompt* g_Prompt = nullptr;
shelltest::Bench* g_Bench = nullptr;

int TgfFrames(const QList<QByteArray>& frames, bool* checksumsOk)
{
    int count = 0;
    for (const QByteArray& frame : frames) {
        if (frame.size() < 6 || quint8(frame[0]) != 0x03 || quint8(frame[1]) != 0xC1)
            continue;
        ++count;
        quint8 sum = 0;
        for (int i = 0; i < frame.size() - 1; ++i)
            sum = quint8(sum + quint8(frame[i]));
        if (sum != quint8(frame[frame.size() - 1]))
            *checksumsOk = false;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    sendtest::Home();
    static Prompt prompt;
    g_Prompt = &prompt;
    Qmsmsg::SetPrompt(g_Prompt);
    ResetCorrectionModel(0);
    static shelltest::Bench bench;
    g_Bench = &bench;
    // Entry 0: the coarse grid that takes .tgf files.
    sendtest::ModelFor(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const quint64 choice = fuzz::Hash(input);
    const QString path = fuzz::TempPath(QStringLiteral("fuzz.tgf"));
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");
    pjsim::Projector& projector = g_Bench->projector;
    projector.ClearReceived();
    auto& state = projector.State().warp;
    state.tgfBlock.clear();
    state.tgfMemory = 0;
    state.tgfCount = 0;
    g_Prompt->texts.clear();
    Qmscom::CommandRejected = false;

    const qint16 memory = qint16(1 + choice % 3);
    QmscomProc::SetMemoryDialog([memory]() {
        Qmsglobal::MemorySelection = memory;
        return true;
    });
    // File > Open takes the file by its extension.
    FUZZ_CHECK(QmscomProc::OpenDataFilePath(path) == 0, "a .tgf file is opened");
    FUZZ_CHECK(!Qmscom::ProjectorConnected, "the projector closed again");

    const bool taken = input.size() >= 189 && input.mid(185, 4) == QByteArrayLiteral("TGD0") &&
                       input.size() - 1 <= Qmscom::MaxTgfLastIndex;
    bool checksumsOk = true;
    const int frames = TgfFrames(projector.ReceivedFrames(), &checksumsOk);
    const auto& warp = projector.State().warp;
    FUZZ_CHECK(checksumsOk, "a block's frame has a good checksum");
    if (taken) {
        FUZZ_CHECK(frames == 1 && warp.tgfCount == 1, "a block the reader takes is sent once");
        FUZZ_CHECK(warp.tgfMemory == memory, "into the chosen memory");
        FUZZ_CHECK(warp.tgfBlock == input.left(input.size() - 1),
                   "as the file's bytes but the last");
        FUZZ_CHECK(g_Prompt->texts.isEmpty(), "a block sent shows no box");
    } else {
        FUZZ_CHECK(frames == 0 && warp.tgfCount == 0, "a file the reader refuses sends nothing");
        FUZZ_CHECK(g_Prompt->texts == QVector<quint32>{148}, "and shows text 148");
    }

    // A point-grid correction takes no .tgf file at all (text 273).
    if (choice % 7 == 0) {
        // (The reset gives the settings their defaults: the bench's stay.)
        const ToolSettings settings = Qmsglobal::Settings;
        ResetCorrectionModel(3);
        Qmsglobal::Settings = settings;
        g_Prompt->texts.clear();
        projector.ClearReceived();
        FUZZ_CHECK(QmscomProc::OpenTgfFile(path, false) == -4, "refused for a point grid");
        FUZZ_CHECK(projector.ReceivedFrames().isEmpty() && g_Prompt->texts == QVector<quint32>{273},
                   "before anything is sent");
        ResetCorrectionModel(0);
        Qmsglobal::Settings = settings;
        sendtest::ModelFor(0);
    }
    return 0;
}
