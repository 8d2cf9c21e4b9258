#pragma once

#include <QDialog>

class QRadioButton;

// The memory dialog: the user picks the projector memory (1 to 3) a data
// file is sent to. At load it reads the projector's correction mode and
// selects that memory; OK sets Qmsglobal::MemorySelection.
class frmModesel : public QDialog
{
    Q_OBJECT
public:
    explicit frmModesel(QWidget* parent = nullptr);
    // Shows the dialog modally over the active window; true on OK.
    static bool ShowDialog(QWidget* parent = nullptr);
    bool Result() const { return m_Result; }

private:
    void Load();
    QRadioButton* Option1[3] = {};
    bool m_Result = false;
};
