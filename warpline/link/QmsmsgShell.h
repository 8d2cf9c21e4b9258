#pragma once

#include <QtGlobal>

#include "warpline/model/Qmsmsg.h"

class QWidget;

// The shell's side of the tool's message boxes: the error report with its
// mappers and the fixed questions and warnings. The boxes go through the
// model's prompt interface (Qmsmsg::SetPrompt); WidgetPrompt shows them with
// QMessageBox and QFileDialog.
namespace Qmsmsg {

// 0 nothing to report, 1 connected, 2 opening failed, 3 a command failed.
extern qint16 PendingCommState;

// Maps kind and code to a text number (0: no box) and may set
// PendingCommState; shows the box (error icon, OK) when there is a text.
void ShowError(qint16 kind, qint32 code);
quint32 MapCommandError(qint32 code);
quint32 MapOpenError(qint32 code);
quint32 MapSettingError(qint32 code);
quint32 MapAnswerError(qint32 code);

Answer ConfirmAllReset();
Answer ConfirmAllResetWarp();
Answer ShowAddressError();
Answer ShowPortError();
Answer ConfirmResolutionChangeBox();
Answer ConfirmReset();

// The prompt of the running tool: text by number from the text library,
// title text 1, QMessageBox and QFileDialog.
class WidgetPrompt : public Prompt
{
public:
    explicit WidgetPrompt(QWidget* parent = nullptr)
        : m_pParent(parent)
    {
    }
    void SetParent(QWidget* parent) { m_pParent = parent; }
    Answer Show(const Box& box) override;
    QString ShowFileDialog(FileDialogKind kind, FileDialogControl& control) override;
    QString Text(quint32 textNumber) const override;

private:
    QWidget* m_pParent;
};

} // namespace Qmsmsg
