/*
 * Starts the application, runs its event loop and takes everything down again. f_LumoraMain makes
 * the process-wide settings and creates the QApplication; f_RunLumora then goes through the start
 * in a fixed order: user folder, single instance, main window and its profile, event filter,
 * toolkit translations, show. The result is 1 for a refused start, 0 for a second instance, -1
 * after a caught exception, and otherwise what the event loop returned.
 */
#include "app/LumoraMain.h"

#include "app/StartService.h"
#include "app/VersionInfo.h"
#include "base/ExceptionLog.h"
#include "platform/ToolkitCatalogue.h"
#include "platform/UserFolders.h"
#include "store/LanguageInfo.h"
#include "store/LumoraData.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTextCodec>
#include <QTranslator>

#include <memory>

namespace {

constexpr int kFrench = 3;
constexpr int kChinese = 7;
constexpr int kEnglish = 0;

// Loads the toolkit's catalogue for the store's language: from the culture
// folder beside the program, else from the toolkit's own folder. Null for
// English or when neither folder has it.
std::unique_ptr<QTranslator> LoadToolkitTranslator(const CLumoraData* data)
{
    // Without a store the language counts as English, whose catalogue name is empty, so nothing is
    // loaded.
    const int language = data ? data->m_LanguageInfo.m_nLanguage : kEnglish;
    const QString file = f_ToolkitCatalogueName(language);
    QString folder;
    const QString* culture = data ? data->m_LanguageInfo.GetCultureName() : nullptr;
    if (culture)
        folder = QCoreApplication::applicationDirPath() + QDir::separator() + *culture;

    std::unique_ptr<QTranslator> translator;
    if (!file.isEmpty()) {
        auto candidate = std::make_unique<QTranslatorEx>(nullptr);
        const QString loaded = platform::LoadToolkitCatalogue(*candidate, file, folder);
        if (!loaded.isEmpty()) {
            folder = loaded;
            // Handed over and installed only once loaded, so a failed load returns null. The
            // application does not own an installed translator: the caller must keep it alive as
            // long as its texts are needed.
            translator = std::move(candidate);
            QCoreApplication::installTranslator(translator.get());
        }
    }
    const QByteArray line(73, '=');
    qDebug("%s", line.constData());
    qDebug("load QtLib Tarnslator \n  dir[%s] \n  filename[%s]", qUtf8Printable(folder),
           qUtf8Printable(file));
    qDebug("%s", line.constData());
    return translator;
}

} // namespace

QString f_ToolkitCatalogueName(int language)
{
    switch (language) {
    case kEnglish: return QString();
    case kFrench: return QStringLiteral("qt_fr");
    case kChinese: return QStringLiteral("qt_zh_CN");
    // Any number not listed above gets the Japanese catalogue, not only that of Japanese itself.
    default: return QStringLiteral("qt_ja");
    }
}

void f_SetDefaultLogRules()
{
    // Silences qDebug calls made without a category, including those in this code, unless other
    // logging rules turn them on again.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

int f_LumoraMain(int argc, char** argv)
{
    f_SetDefaultLogRules();
    // Qt reads this policy and the scaling attribute when the application object is created, so
    // both must be set before it. PassThrough keeps a factor such as 1.5 unrounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    if (QTextCodec* codec = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(codec);
    try {
        QApplication application(argc, argv);
        return f_RunLumora();
    } LUMORA_CATCH_AND_LOG
    return -1;
}

int f_RunLumora(const CLumoraStartup& startup)
{
    // Declared outside the try block, so that the path after a caught exception can still release
    // them in a chosen order.
    std::unique_ptr<CStartService> service;
    std::unique_ptr<QTranslator> toolkit;
    std::unique_ptr<LumoraMainWindow> window;
    try {
        f_SetVersionInfo();

        // A relative user folder would differ from the tool's, which
        // changes its working folder: refused before anything is read.
        QString userFolderProblem;
        if (!platform::CheckUserFolder(&userFolderProblem)) {
            f_PromptCritical(nullptr, QObject::tr("LumoraMsgTitle"), userFolderProblem);
            return 1;
        }

        // A later start ends here, before its window could touch the
        // layout list or the log.
        service = std::make_unique<CStartService>(nullptr, startup.instanceSocket,
                                                  startup.instanceWaitMs);
        if (!service->CheckStart()) {
            qDebug("!!! Lumora is already exists !!!");
            return 0;
        }

        window = std::make_unique<LumoraMainWindow>(startup.window);
        // A later start brings the running window to the front.
        LumoraMainWindow* shown = window.get();
        // The window is the context object, so the connection ends with it. Being queued, the call
        // runs from the event loop; a window that is not visible is left alone.
        QObject::connect(
            service.get(), &CStartService::MultipleStarted, shown,
            [shown]() {
                if (shown->isVisible()) {
                    shown->raise();
                    shown->activateWindow();
                }
            },
            Qt::QueuedConnection);

        if (!window->IsProfileLoaded()) {
            f_PromptCritical(nullptr, QObject::tr("LumoraMsgTitle"),
                             QObject::tr("MsgProfileError"));
            // The event filter is not installed yet, so the window can go without removing it.
            window.reset();
            service.reset();
            return 1;
        }

        // From here on the filter must be removed before the window is destroyed. The exception
        // path does so whenever a window exists; Qt ignores the removal of a filter that was never
        // installed.
        qApp->installNativeEventFilter(window->MessageWorker());
        toolkit = LoadToolkitTranslator(window->Data());

        window->show();
        if (startup.onShown)
            startup.onShown(*window);
        int result = 0;
        // Without the event loop the result stays 0 and the teardown follows at once.
        if (startup.runEventLoop)
            result = QApplication::exec();

        // The filter goes first, then the service, so that no later start can be reported to a
        // closing window; the window itself goes last.
        qApp->removeNativeEventFilter(window->MessageWorker());
        service.reset();
        toolkit.reset();
        window.reset();
        return result;
    } LUMORA_CATCH_AND_LOG
    if (window)
        qApp->removeNativeEventFilter(window->MessageWorker());
    toolkit.reset();
    window.reset();
    service.reset();
    return -1;
}
