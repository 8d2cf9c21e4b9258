// Times one save cycle of a layout list: read the file, look up every key,
// change one key per projector and merge-write it back, at the size of a
// full list (2000 projectors, 256 groups) and at ten times that size. The
// figures are medians; the files lie in the temporary folder (TMPDIR).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/IniFile.h"

namespace {

const char* const kSettingKeys[] = {"SettingName", "Comment",  "Enabled",    "DeviceType",
                                    "LanAddressType", "IpAddress", "LanPort",  "LastPjName",
                                    "SerialPort", "BaudRate",  "ModelName", "GroupList"};

QString SettingSection(int n)
{
    return QStringLiteral("Setting %1").arg(n, 3, 10, QLatin1Char('0'));
}

// Header, `projectors` sections of 12 keys and `groups` group entries.
int BuildFile(const QString& path, int projectors, int groups)
{
    CIniFile ini;
    ini.SetValue(QStringLiteral("Header Info"), QStringLiteral("MagicCode"), QStringLiteral("HALVANE-LUMORA-01"));
    ini.SetValue(QStringLiteral("Header Info"), QStringLiteral("RevCode"), QStringLiteral("Rev.1.0"));
    for (int g = 1; g <= groups; ++g)
        ini.SetValue(QStringLiteral("Group"), QStringLiteral("%1").arg(g, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Hall\\Wall %1").arg(g), true);
    for (int n = 1; n <= projectors; ++n) {
        const QString section = SettingSection(n);
        for (const char* key : kSettingKeys)
            ini.SetValue(section, QLatin1String(key), QStringLiteral("value %1 of %2").arg(key).arg(n));
    }
    ini.WriteReplace(path);
    return 2 + groups + projectors * int(std::size(kSettingKeys));
}

double Cycle(const QString& path, int projectors, int groups)
{
    QElapsedTimer timer;
    timer.start();
    CIniFile ini(path);
    qsizetype found = 0;
    for (int g = 1; g <= groups; ++g)
        found += ini.GetValue(QStringLiteral("Group"), QStringLiteral("%1").arg(g, 3, 10, QLatin1Char('0'))).size();
    for (int n = 1; n <= projectors; ++n) {
        const QString section = SettingSection(n);
        for (const char* key : kSettingKeys)
            found += ini.GetValue(section, QLatin1String(key)).size();
        ini.SetValue(section, QStringLiteral("LastPjName"), QStringLiteral("renamed %1").arg(n));
    }
    const int result = ini.Write(path);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (found == 0 || result != CIniFile::WriteOk)
        std::fprintf(stderr, "ini_bench: cycle failed (result %d)\n", result);
    return ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(Quiet);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    const QString small = dir.filePath(QStringLiteral("small.lst"));
    const QString large = dir.filePath(QStringLiteral("large.lst"));
    const int smallEntries = BuildFile(small, 2000, 256);
    const int largeEntries = BuildFile(large, 20000, 2560);

    // Each size first runs one cycle untimed, so that the figures compare
    // cycles on a heap that has grown to the size, not the first growth.
    auto measure = [](const QString& path, int projectors, int groups, int runs) {
        Cycle(path, projectors, groups);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(Cycle(path, projectors, groups));
        return Median(times);
    };
    const double smallMs = measure(small, 2000, 256, 9);
    const double largeMs = measure(large, 20000, 2560, 5);

    std::printf("ini_entries_layout_list: %d entries\n", smallEntries);
    std::printf("ini_cycle_layout_list: %.1f ms\n", smallMs);
    std::printf("ini_entries_ten_times: %d entries\n", largeEntries);
    std::printf("ini_cycle_ten_times: %.1f ms\n", largeMs);
    std::printf("ini_growth_ten_times: %.2f x\n", largeMs / smallMs);
    return 0;
}
