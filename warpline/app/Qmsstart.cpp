/*
 * Brings the process up to the point where the main window can be built. PrepareStart drives the
 * rest in a fixed order: the language and its texts come first because later steps load texts,
 * then defaults are laid down, the saved settings read over them, and the remaining start state
 * derived from the result. ChooseLanguage turns a locale identifier and the switches into one pair
 * of codes, which InitLanguage stores and uses to load Qt's catalogue and the text module. The
 * installed translator is held here until another load or FreeToolkitTranslation drops it.
 */
#include "warpline/app/Qmsstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include <cmath>
#include <memory>

#include "platform/ToolkitCatalogue.h"
#include "platform/UserFolders.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/inifile.h"
#include "warpline/model/wrpfile.h"

namespace Qmsglobal {

namespace {

// While this is empty, InitLanguage falls back to a QMessageBox.
FailureBox g_FailureBox;
// Owns the installed translator. Qt keeps just a pointer to it, so the object has to live as long
// as it is installed.
std::unique_ptr<QTranslator> g_ToolkitTranslator;

} // namespace

QString ToolkitCatalogueName(qint16 language)
{
    switch (language) {
    case 1: return QStringLiteral("qt_ja");
    case 2: return QStringLiteral("qt_zh_CN");
    default: return QString();
    }
}

QString LoadToolkitTranslation(qint16 language)
{
    // Runs before the name is checked, so going from language 1 to 0 leaves no Japanese catalogue
    // behind.
    FreeToolkitTranslation();
    const QString file = ToolkitCatalogueName(language);
    if (file.isEmpty())
        return QString();
    // Held locally until a catalogue is loaded; the early return below then frees a translator
    // that was never installed.
    auto translator = std::make_unique<QTranslator>();
    // The culture folder is the one of the language's text module.
    const QString folder = platform::LoadToolkitCatalogue(
        *translator, file, QFileInfo(Qmsresource::TextLibraryPath(language)).absolutePath());
    if (folder.isEmpty())
        return QString();
    QCoreApplication::installTranslator(translator.get());
    // The move hands over ownership without moving the object, so the pointer Qt has just been
    // given stays valid.
    g_ToolkitTranslator = std::move(translator);
    return folder;
}

void FreeToolkitTranslation()
{
    // Qt must let go of the translator before it is freed. A second call finds a null pointer and
    // does nothing.
    if (g_ToolkitTranslator)
        QCoreApplication::removeTranslator(g_ToolkitTranslator.get());
    g_ToolkitTranslator.reset();
}

LanguageChoice ChooseLanguage(qint32 languageId, const QStringList& arguments)
{
    LanguageChoice choice;
    if (languageId == 1041)
        choice = {1, 0};
    else if (languageId == 2052 || languageId == 4100)
        choice = {2, 7};
    else
        choice = {0, 1};
    // Each matching switch replaces the whole pair. With 1041 and the arguments "-e" and "/l=chi"
    // the choice goes {1, 0}, {0, 1}, {2, 7}.
    for (const QString& argument : arguments) {
        const QString upper = argument.toUpper();
        if (upper.isEmpty())
            continue;
        const QChar first = upper.at(0);
        const QString rest = upper.mid(1);
        if (first == QLatin1Char('/') || first == QLatin1Char('-')) {
            if (rest == QLatin1String("J"))
                choice = {1, 0};
            else if (rest == QLatin1String("E"))
                choice = {0, 1};
        }
        // The long forms need the slash: "-L=EN" matches nothing and leaves the choice as it was.
        if (first == QLatin1Char('/')) {
            if (rest == QLatin1String("L=EN") || rest == QLatin1String("L=ENG"))
                choice = {0, 1};
            else if (rest == QLatin1String("L=JP") || rest == QLatin1String("L=JPN"))
                choice = {1, 0};
            else if (rest == QLatin1String("L=CHI"))
                choice = {2, 7};
        }
    }
    return choice;
}

qint32 SystemLanguageId()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Japanese)
        return 1041;
    // A Chinese locale of another country falls through to 1033, which ChooseLanguage maps to
    // English.
    if (locale.language() == QLocale::Chinese) {
        if (locale.country() == QLocale::Singapore)
            return 4100;
        if (locale.country() == QLocale::China)
            return 2052;
    }
    return 1033;
}

void SetFailureBox(FailureBox box)
{
    g_FailureBox = std::move(box);
}

QString InitFailureText()
{
    return QStringLiteral("This application has failed in initialization.\r\n"
                          "Re-installing the application may fix this problem.");
}

bool InitLanguage(const QStringList& arguments)
{
    SearchLanguage = 0x10000000;
    const LanguageChoice choice = ChooseLanguage(SystemLanguageId(), arguments);
    Qmsresource::LanguageCode = choice.language;
    SearchLanguage = choice.searchLanguage;
    LoadToolkitTranslation(choice.language);
    if (Qmsresource::LoadTextLibrary())
        return true;
    // Title and text are fixed in the code because the module that holds the translated texts has
    // just failed to load.
    const QString title = QStringLiteral("Warpline");
    if (g_FailureBox)
        g_FailureBox(title, InitFailureText());
    else
        QMessageBox::critical(nullptr, title, InitFailureText());
    Qmsresource::FreeTextLibrary();
    return false;
}

void InitFilePath()
{
    if (!Settings.FilePath.isEmpty())
        return;
    // The documents folder, when the user has one; a fresh account may
    // not, and a folder that does not exist must not reach the file
    // dialogs (its last part would become the file name).
    QString folder = StandLib::GetSpecialFolderPath(StandLib::CSIDL_PERSONAL);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    Settings.FilePath = StandLib::AddPathSeparator(folder);
}

bool PrepareStart(const QStringList& arguments)
{
    BusyCount = 0;
    if (!InitLanguage(arguments))
        return false;
    // The user folder is settled before the working folder changes: a
    // relative one would name another folder than Lumora's.
    QString problem;
    if (!platform::CheckUserFolder(&problem)) {
        Qmsmsg::ShowErrorDescription(problem);
        return false;
    }
    QDir::setCurrent(Qmsresource::ProgramFolder());
    wrpfile::InitShapeData();
    // The defaults centre the window in the screen's work area.
    SetWorkAreaProvider(&ScreenWorkArea);
    inifile::SetDefaultSettings();
    ResolutionList = clsResolutionList();
    ClearGridMasks();
    // Has to precede the steps below: InitFilePath, for one, fills FilePath only if the settings
    // left it empty.
    inifile::LoadSettings();
    Profile::LoadProfile(true, true);
    SelectSavedResolution();
    SelectAckTimeout();
    InitFilePath();
    InitMemorySlot();
    SelectResolution(ResolutionList.CurrentID());
    UndoRedoLib::CreateUndoList();
    InitCorrectionData();
    // The file name is itself a text, so the help follows the chosen language and needs the text
    // module loaded by InitLanguage.
    HelpFile =
        StandLib::AddPathSeparator(Qmsresource::ProgramFolder()) + Qmsresource::LoadText(507);
    return true;
}

} // namespace Qmsglobal
