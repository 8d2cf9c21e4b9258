/*
 * Sends boxes, file dialogs and numbered texts to one installed prompt, and falls back to default
 * answers or empty texts without one. The box helpers end in ShowBox, which counts the box and
 * records how it closed. A caller saves ShownBoxCount before a step and passes it to ToldSince or
 * ReportedSince afterwards to learn whether the user has already been told.
 */
#include "warpline/model/Qmsmsg.h"

namespace Qmsmsg {

namespace {
Prompt* g_Prompt = nullptr;
int g_ShownCount = 0;
// What the last box closed was: a report (an OK button alone), or a
// question the user turned down.
bool g_LastReport = false;
bool g_LastDeclined = false;
} // namespace

int ShownBoxCount()
{
    return g_ShownCount;
}

bool ToldSince(int shownBefore)
{
    // Only the last box counts. From a count of 4, a question answered Cancel gives true, while
    // one answered OK gives false, even if a report came before it.
    return g_ShownCount != shownBefore && (g_LastReport || g_LastDeclined);
}

bool ReportedSince(int shownBefore)
{
    return g_ShownCount != shownBefore && g_LastReport;
}

void SetPrompt(Prompt* prompt)
{
    g_Prompt = prompt;
}

Prompt* CurrentPrompt()
{
    return g_Prompt;
}

Answer ShowBox(const Box& box)
{
    // Counted even without a prompt, so the count and the flags below also move when nothing is
    // displayed.
    ++g_ShownCount;
    const Answer answer = g_Prompt ? g_Prompt->Show(box) : box.defaultAnswer;
    // Set once the box is closed: the last box closed is the last word the
    // user had.
    g_LastReport = box.buttons == Buttons::Ok;
    // No and Cancel both count as turned down; a box with a lone OK button never does.
    g_LastDeclined = !g_LastReport && answer != AnswerOk && answer != AnswerYes;
    return answer;
}

Answer ShowTextBox(quint32 textNumber, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    Box box;
    box.textNumber = textNumber;
    box.icon = icon;
    box.buttons = buttons;
    box.defaultAnswer = defaultAnswer;
    return ShowBox(box);
}

QString ShowFileDialog(FileDialogKind kind, FileDialogControl& control)
{
    if (!g_Prompt)
        return QString();
    const QString chosen = g_Prompt->ShowFileDialog(kind, control);
    // A cancel leaves the control's earlier file name in place.
    if (!chosen.isEmpty())
        control.FileName = chosen;
    return chosen;
}

QString GetText(quint32 textNumber)
{
    return g_Prompt ? g_Prompt->Text(textNumber) : QString();
}

Answer AskSaveChanges()
{
    // Without a prompt the answer is Yes, the default passed here.
    return ShowTextBox(199, Icon::Warning, Buttons::YesNoCancel, AnswerYes);
}

quint32 MapFileError(qint32 code)
{
    switch (code) {
    case -1: return 147;
    case -2: return 148;
    case -3: return 203;
    case -4: return 204;
    case -5: return 201;
    case -6: return 202;
    case -7: return 206;
    case -8: return 197;
    case -9: return 229;
    case -11: return 273;
    case -12: return 274;
    case -13: return 290;
    default: return 0; // -10 and every other code: no box
    }
}

void ShowFileError(qint32 code)
{
    const quint32 text = MapFileError(code);
    if (text != 0)
        ShowErrorText(text);
}

void ShowErrorText(quint32 textNumber)
{
    ShowTextBox(textNumber, Icon::Critical);
}

void ShowErrorDescription(const QString& description)
{
    Box box;
    // textNumber stays 0, which selects this literal text instead of a library text.
    box.text = description;
    box.icon = Icon::Critical;
    ShowBox(box);
}

} // namespace Qmsmsg
