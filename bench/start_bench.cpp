// The start of "Lumora /DEMO": from the exec of a process to its main
// window shown and painted, against a trivial Qt Widgets window started
// with the same application flags. Each start is a process of its own (this
// program with --child), in a private per-user folder; a probe on the GUI
// thread answers on stdout once the first paint of the window has run
// (a zero timer queued at that paint), and the time is taken here at the
// answer. The program's start runs as main runs it (f_RunLumora), with the
// correction tool the build puts beside the programs: the child runs from
// a copy of this program in a folder of its own with Tools beside it, as
// Lumora finds its tool; start_demo_no_tool_ms is the same start without
// the tool there. Medians of five starts:
//   start_demo_ms, start_demo_no_tool_ms, start_trivial_ms, start_ratio
//   (start_demo_ms / start_trivial_ms).
// Uses the platform of the environment (DISPLAY: xcb, else offscreen); the
// tool's window is searched on X11, so run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchLayoutList.h"
#include "app/LumoraMain.h"

namespace {

constexpr int kRounds = 5;

// Answers once, after the first paint of a top-level window has run.
class CFirstPaintProbe : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_bAnswered && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_bAnswered = true;
            QTimer::singleShot(0, qApp, []() {
                std::printf("painted\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_bAnswered = false;
};

// The application flags main sets before the application object.
void SetApplicationFlags()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (QTextCodec* codec = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(codec);
}

int RunChild(int argc, char** argv, bool lumora, const QString& binFolder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    benchlist::CBenchHome home;
    // The tool's single-instance socket lies in the temporary folder: a
    // private one, so that a tool another user of the machine runs does
    // not take this start's tool over.
    qputenv("TMPDIR", qgetenv("HOME"));
    // What main does first: for the trivial window it is only the same.
    f_SetDefaultLogRules();
    SetApplicationFlags();
    QApplication app(argc, argv);
    CFirstPaintProbe probe;
    app.installEventFilter(&probe);
    if (!lumora) {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("Lumora")));
        window.resize(1280, 800);
        window.show();
        return app.exec();
    }
    CLumoraStartup startup;
    startup.instanceSocket = QDir::temp().filePath(
        QStringLiteral("start_bench-%1").arg(QCoreApplication::applicationPid()));
    startup.window.arguments = QStringList{QStringLiteral("Lumora"), QStringLiteral("/DEMO")};
    startup.window.profilePath = binFolder + QStringLiteral("/Profile.ini");
    startup.window.designStylePath = binFolder + QStringLiteral("/DesignStyle.xml");
    return f_RunLumora(startup);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from the start of program to its answer; negative when it
// gave none.
double TimeStart(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start();
    double ms = -1;
    while (child.waitForReadyRead(30000)) {
        if (child.readAllStandardOutput().contains("painted")) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv, qstrcmp(argv[2], "lumora") == 0,
                        QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const QString binFolder =
        QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"))
            .absoluteFilePath();
    QTemporaryDir withTool;
    QTemporaryDir withoutTool;
    if (!withTool.isValid() || !withoutTool.isValid())
        return 1;
    const QString self = QCoreApplication::applicationFilePath();
    const QString toolCopy = withTool.filePath(QStringLiteral("start_bench"));
    const QString plainCopy = withoutTool.filePath(QStringLiteral("start_bench"));
    if (!QFile::copy(self, toolCopy) || !QFile::copy(self, plainCopy) ||
        !QFile::link(binFolder + QStringLiteral("/Tools"),
                     withTool.filePath(QStringLiteral("Tools")))) {
        std::fprintf(stderr, "start_bench: cannot prepare the start folders\n");
        return 1;
    }
    QFile::setPermissions(toolCopy, QFile::permissions(self));
    QFile::setPermissions(plainCopy, QFile::permissions(self));

    std::vector<double> demo, noTool, trivial;
    for (int round = 0; round < kRounds; ++round) {
        trivial.push_back(
            TimeStart(self, {QStringLiteral("--child"), QStringLiteral("trivial"), binFolder}));
        demo.push_back(
            TimeStart(toolCopy, {QStringLiteral("--child"), QStringLiteral("lumora"), binFolder}));
        noTool.push_back(
            TimeStart(plainCopy, {QStringLiteral("--child"), QStringLiteral("lumora"), binFolder}));
    }
    for (const auto* values : {&demo, &noTool, &trivial}) {
        if (std::any_of(values->begin(), values->end(), [](double v) { return v < 0; })) {
            std::fprintf(stderr, "start_bench: a window did not answer\n");
            return 1;
        }
    }
    const double demoMs = Median(demo);
    const double trivialMs = Median(trivial);
    std::printf("start_demo_ms: %.1f ms\n", demoMs);
    std::printf("start_demo_no_tool_ms: %.1f ms\n", Median(noTool));
    std::printf("start_trivial_ms: %.1f ms\n", trivialMs);
    std::printf("start_ratio: %.2f x\n", trivialMs > 0 ? demoMs / trivialMs : 0.0);
    return 0;
}
