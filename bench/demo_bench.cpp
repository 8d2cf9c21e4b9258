// A demo refresh of 2000 projectors, as the main window sends it in demo
// mode: the demo data apply command 1 to every record, then the request
// layer completes it locally (two state changes and a notice per target).
// The first refresh fills every record; a later one repeats only what every
// refresh sets.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "requests/CreateDemoData.h"
#include "requests/DataFunctions.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"

namespace {

constexpr int kProjectors = 2000;
constexpr int kRuns = 5;

struct Demo
{
    Demo()
    {
        store = std::make_unique<CLumoraData>(QStringList{QStringLiteral("demo_bench")}, nullptr,
                                              QStringLiteral(LUMORA_BIN_DIR "/Profile.ini"));
        store->LoadProfile();
        for (int id = 1; id <= kProjectors; ++id) {
            CProjectorData* record = store->CreateProjector(id);
            record->m_Address = QStringLiteral("127.0.0.1");
            ids.append(id);
        }
        functions = std::make_unique<CDataFunctions>(store.get());
        demo = std::make_unique<CCreateDemoData>();
        demo->SetLumoraData(store.get());
        demo->SetDataFunctions(functions.get());
        store->m_DemoMode = true;
        store->SetOfflineMode(true);
    }

    // Milliseconds of the demo data's part and of the whole hand-over.
    void Refresh(double* demoMs, double* totalMs)
    {
        QList<int> targets = ids;
        QElapsedTimer timer;
        timer.start();
        demo->SendCommand(1, nullptr, 1, 1, &targets, 0, false, false);
        *demoMs = timer.nsecsElapsed() / 1e6;
        functions->SetLocalResult(1, QString(), 0);
        functions->Request(1, nullptr, 1, 1, &targets, 0, false, false);
        *totalMs = timer.nsecsElapsed() / 1e6;
    }

    std::unique_ptr<CLumoraData> store;
    std::unique_ptr<CDataFunctions> functions;
    std::unique_ptr<CCreateDemoData> demo;
    QList<int> ids;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // The records' own debug lines would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    std::vector<double> firstDemo, firstTotal, againDemo, againTotal;
    for (int run = 0; run < kRuns; ++run) {
        Demo demo;
        double d = 0, t = 0;
        demo.Refresh(&d, &t);
        firstDemo.push_back(d);
        firstTotal.push_back(t);
        demo.Refresh(&d, &t);
        againDemo.push_back(d);
        againTotal.push_back(t);
    }

    std::printf("demo_projectors: %d count\n", kProjectors);
    std::printf("demo_first_refresh_fill: %.1f ms\n", Median(firstDemo));
    std::printf("demo_first_refresh_total: %.1f ms\n", Median(firstTotal));
    std::printf("demo_refresh_fill: %.1f ms\n", Median(againDemo));
    std::printf("demo_refresh_total: %.1f ms\n", Median(againTotal));
    return 0;
}
