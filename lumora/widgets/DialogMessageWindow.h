#pragma once

#include <QDialog>
#include <QString>

class CDesignStyle;
class QLabel;
class QShowEvent;

namespace Ui {
class DialogMessageWindow;
}

// Lumora's own message box: a modal dialog with a title, a message, an
// optional standard icon and up to four buttons (OK, Yes, No, Cancel), in
// the design style and the font of the user-interface language. exec()
// returns the pressed button as a QMessageBox::StandardButton value, or 0
// (QDialog::Rejected) when the dialog is closed otherwise, by Escape for
// example. The setters only store; everything is laid out when the dialog
// is shown, and again at every later show.
class DialogMessageWindow : public QDialog
{
    Q_OBJECT

public:
    explicit DialogMessageWindow(QWidget* parent = nullptr);
    ~DialogMessageWindow() override;

    void SetTitle(const QString& title);
    void SetMessage(const QString& message);
    // An or-combination of QMessageBox::Ok, Yes, No and Cancel; a set with
    // none of them shows OK alone.
    void SetButtons(int buttons);
    // The shown button that gets the keyboard focus.
    void SetDefaultButton(int button);
    // QMessageBox::Icon numbering: 0 none, 1 information, 2 warning,
    // 3 critical, 4 question; other values show the information icon.
    void SetIcon(int icon);
    // Breaks the message into lines of the label's width, character by
    // character, so that texts without blanks fit as well.
    void SetWordWrap(bool wrap);
    // The user-interface language index, which picks the font family:
    // 0 "Segoe UI", 1 "Meiryo", 7 "Microsoft Yahei", others "Segoe UI".
    void SetLanguage(int language);

    int Buttons() const { return m_nButtons; }

    // The design style whose entries dress the dialog; set by the caller
    // before exec(), not owned. Null leaves the toolkit's look.
    CDesignStyle* m_pDesignStyle = nullptr;

protected slots:
    void showEvent(QShowEvent* event) override;
    void onAccept();
    void onReject();
    void onYes();
    void onNo();

private:
    QString f_WrapText(const QString& text) const;
    void f_ApplyLanguageFont();
    void f_FitHeight();

    int m_nDefaultButtons;
    int m_nDefaultDefaultButton;
    int m_nDefaultIcon;
    bool m_bWordWrap = false;
    QString m_strTitle;
    QString m_strMessage;
    int m_nButtons;
    int m_nDefaultButton;
    int m_nIcon;
    Ui::DialogMessageWindow* ui = nullptr;
    int m_nLanguage = 0;
};
