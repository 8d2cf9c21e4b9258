// The correction tool's settings file Warpline4.ini, user-grid keys and
// coefficient section included: whatever file is read (taken or refused),
// the file the tool then writes is taken and gives every value the first
// read gave, and from then on each write gives the same bytes.

#include <QFile>
#include <QStringList>

#include "FuzzSupport.h"
#include "WarplineFuzzSupport.h"

#include "warpline/model/inifile.h"

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything a read takes from the file; an empty model name reads as
// "---", as the reader stores it.
QString State()
{
    const ToolSettings& s = Qmsglobal::Settings;
    QStringList parts{QString::number(s.DemoMode),
                      QString::number(s.LANTimeOut),
                      s.LANPort,
                      QString::number(s.ResolutionX),
                      QString::number(s.ResolutionY),
                      s.ModelName.isEmpty() ? QStringLiteral("---") : s.ModelName,
                      QString::number(s.ModelCode),
                      QString::number(s.ResolutionID),
                      QString::number(s.GridMode),
                      QString::number(s.FineAdjustment, 'g', 15),
                      s.FilePath,
                      QString::number(s.GAIN_RATIO)};
    for (int i = 0; i < Qmsglobal::CoefficientCount; ++i)
        parts << QString::number(Qmsglobal::Coefficient[size_t(i)], 'g', 12)
              << QString::number(Qmsglobal::MinParameter[size_t(i)])
              << QString::number(Qmsglobal::MaxParameter[size_t(i)]);
    for (int slot = 0; slot < Qmsglobal::GridMaskSlots; ++slot) {
        QString text;
        for (const qint16 v : Qmsglobal::GridMaskX[size_t(slot)])
            text += QString::number(v);
        text += QLatin1Char('/');
        for (const qint16 v : Qmsglobal::GridMaskY[size_t(slot)])
            text += QString::number(v);
        parts << text;
    }
    return parts.join(QLatin1Char('|'));
}

void Reset()
{
    Qmsglobal::Settings.ResolutionID = 0;
    inifile::SetDefaultSettings();
    Qmsglobal::ClearGridMasks();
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
    const QString path = inifile::SettingsFilePath();
    FUZZ_CHECK(!path.isEmpty(), "settings path");
    FUZZ_CHECK(fuzz::Store(path, input), "input file written");

    Reset();
    inifile::LoadSettings();
    const QString first = State();
    FUZZ_CHECK(inifile::SaveSettings(), "first write");

    Reset();
    FUZZ_CHECK(inifile::LoadSettings(), "what the writer wrote is taken");
    const QString second = State();
    if (second != first)
        std::fprintf(stderr, "-- first read:\n%s\n-- read of the written file:\n%s\n",
                     qUtf8Printable(first), qUtf8Printable(second));
    FUZZ_CHECK(second == first, "the written file gives the values read");
    FUZZ_CHECK(inifile::SaveSettings(), "second write");
    // (The first write may differ: an empty model name reads as "---".)
    const QByteArray again = FileBytes(path);
    FUZZ_CHECK(inifile::LoadSettings(), "the second write is taken");
    FUZZ_CHECK(inifile::SaveSettings() && FileBytes(path) == again,
               "a third write gives the same bytes");
    return 0;
}
