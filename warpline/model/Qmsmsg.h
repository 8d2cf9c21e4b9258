#pragma once

#include <QString>

// Message boxes of the tool. Every box takes its text by number from the
// text library and has text 1 as its title; the shell's prompt shows them
// (and tests script them), so this library needs no widgets.
namespace Qmsmsg {

enum class Icon { None, Critical, Warning, Question, Information };

// The button sets of the boxes; the default button is given separately.
enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo };

// The answers, with the platform's codes.
enum Answer : qint16 { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// One box. With textNumber 0 the box shows `text` itself (the platform's
// description of a failed file function); otherwise the text library's
// text of that number.
struct Box {
    quint32 textNumber = 0;
    QString text;
    // Shown in front of the numbered text (the list of the overwrite
    // question).
    QString leadText;
    // Shown after the numbered text (the addresses of a failed transfer).
    QString trailText;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = AnswerOk;
};

// The kind of a common file dialog.
enum class FileDialogKind { Open, Save };

// One of the main window's common file dialog controls (open_comdlg,
// save_comdlg). It keeps its values from one use to the next.
struct FileDialogControl {
    QString FileName;      // proposed name before, the chosen full path after
    QString InitDir;       // the folder the dialog opens in
    QString Filter;        // "text|pattern|text|pattern..."
    qint16 FilterIndex = 1; // 1-based; the shell stores the filter chosen
    quint32 TitleText = 1; // the title by text number
};

// What shows the boxes and the file dialogs: the shell implements it with
// its message box, file dialog and text library, tests with a script.
class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows the box and returns the answer chosen.
    virtual Answer Show(const Box& box) = 0;
    // Shows a file dialog of the control's values; returns the chosen full
    // path, the empty text for a cancel. May update FilterIndex.
    virtual QString ShowFileDialog(FileDialogKind /*kind*/, FileDialogControl& /*control*/)
    {
        return QString();
    }
    // The text library's text of that number (for texts the model puts
    // together itself).
    virtual QString Text(quint32 /*textNumber*/) const { return QString(); }
};

// Installs the prompt used by every box (nullptr: none). Not owned.
void SetPrompt(Prompt* prompt);
Prompt* CurrentPrompt();

// Shows a box through the installed prompt; without one nothing is shown
// and the box's default answer is returned.
Answer ShowBox(const Box& box);
// How many boxes were shown in this run: a caller that must report its
// failure in a box sees whether a step below it already did.
int ShownBoxCount();
// Whether a box shown since the count was shownBefore told the user how
// things stand: the last one shown was a report (an OK button alone) or a
// question the user turned down (the user stopped what asked). A question
// answered OK tells nothing of what came after it.
bool ToldSince(int shownBefore);
// Whether the last box shown since the count was shownBefore was a report.
bool ReportedSince(int shownBefore);
Answer ShowTextBox(quint32 textNumber, Icon icon, Buttons buttons = Buttons::Ok,
                   Answer defaultAnswer = AnswerOk);

// Shows a file dialog through the installed prompt; the empty text (a
// cancel) without one. A chosen path becomes the control's file name.
QString ShowFileDialog(FileDialogKind kind, FileDialogControl& control);

// The text of that number from the prompt's text library; empty without a
// prompt.
QString GetText(quint32 textNumber);

// The question before unsaved changes are dropped: text 199, warning icon,
// Yes, No and Cancel, Yes the default.
Answer AskSaveChanges();

// The text number of a file result code (0: no box).
quint32 MapFileError(qint32 code);

// The error report of a failed file operation (kind 5 of the tool's error
// report): a box with the code's text, the OK button and the stop icon, or
// nothing when the code has no text. The pending communication state is
// not touched.
void ShowFileError(qint32 code);

// An error box (stop icon, OK) with the text of that number.
void ShowErrorText(quint32 textNumber);

// An error box (stop icon, OK) with a literal description.
void ShowErrorDescription(const QString& description);

} // namespace Qmsmsg
