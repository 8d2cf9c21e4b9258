#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

// The life of the tool's process: language and text module, the start
// procedure, the main window's caption and placement and the work folder
// (the busy cursor and the help file are in warpline/link/ShellState.h,
// the screen's twips and work area in warpline/link/EnumMonitors.h).
namespace Qmsglobal {

// 0 default (English), 1 Japanese, 2 Chinese; the search language 0
// Japanese, 7 Chinese, 1 default (10000000h before the choice).
struct LanguageChoice
{
    qint16 language = 0;
    qint32 searchLanguage = 1;
};

// The language of a platform language identifier (1041 Japanese, 2052 and
// 4100 Chinese) and the command-line switches, a later one winning.
LanguageChoice ChooseLanguage(qint32 languageId, const QStringList& arguments);
// The platform language identifier of the user's locale.
qint32 SystemLanguageId();

// Chooses the language from the system and the command line, installs Qt's
// own catalogue for it and loads the text module; false after showing the
// fixed failure box.
bool InitLanguage(const QStringList& arguments);
// The fixed failure box of a missing text module; tests replace it.
using FailureBox = std::function<void(const QString& title, const QString& text)>;
void SetFailureBox(FailureBox box);
QString InitFailureText();

// The file of Qt's own catalogue for a language code ("qt_ja", "qt_zh_CN";
// empty for the default, English, which needs none).
QString ToolkitCatalogueName(qint16 language);
// Installs Qt's own catalogue for the language, from the language's folder
// beside the program or Qt's translations folder, in place of the one
// installed before: standard buttons and the file dialogs then speak the
// tool's language. The folder it came from, empty when none is installed.
QString LoadToolkitTranslation(qint16 language);
// Removes and frees the installed catalogue.
void FreeToolkitTranslation();

// An empty FilePath becomes the user's documents folder.
void InitFilePath();

// The steps of the start procedure up to the main window (arguments
// without the program name). False when the process must end.
bool PrepareStart(const QStringList& arguments);

} // namespace Qmsglobal
