#pragma once

#include <QDialog>
#include <QString>

class CDesignStyle;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTreeWidget;

// The small modal dialog that asks for the name of a new layout or group,
// or for the new name of an existing one. The caller fills it through the
// setters, runs exec() once and, after Accepted, reads the property name.
// The dialog keeps the name rules itself: OK is enabled only for a
// non-empty text; in modes 1 and 2 a name with a backslash or one whose
// path (parent path + "\" + name) already shows in column 1 of the editor's
// tree gets a message and keeps the dialog open.
//
// Modes: 0 any non-empty text; 1 a new name, checked; 2 a rename: OK on
// the unchanged name rejects, another name is checked. A failed check
// still takes the text as the name, so in mode 2 the next OK compares with
// the text last tried.
class DialogInputNewName : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE SetName)

public:
    explicit DialogInputNewName(QWidget* parent = nullptr);
    ~DialogInputNewName() override;

    // Shown at the next show.
    void SetTitle(const QString& title);
    void SetPrompt(const QString& prompt);
    void SetName(const QString& name);
    QString GetName() const { return m_strName; }
    // Applied to the edit field at once.
    void SetMaxLength(int length);
    void SetParentPath(const QString& path);
    // The editor's tree (not owned); each item shows its path in column 1.
    void SetTree(QTreeWidget* tree);
    void SetMode(int mode);
    void SetMessages(const QString& forbiddenCharacter, const QString& duplicate);
    void SetLanguage(int language);
    int GetLanguage() const { return m_nLanguage; }
    int GetMode() const { return m_nMode; }
    QString GetParentPath() const { return m_strParentPath; }
    QTreeWidget* GetTree() const { return m_pTree; }

    // Set by the caller before exec(); not owned. Null leaves the toolkit's
    // look.
    CDesignStyle* m_pDesignStyle = nullptr;

protected slots:
    void showEvent(QShowEvent* event) override;
    void OnAccept();
    void OnReject();
    void OnTextChanged(QString text);

private:
    void f_BuildForm();
    void f_ShowMessage(const QString& message);

    QLabel* m_pLabel = nullptr;
    QLineEdit* m_pTextEdit = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;

    QString m_strTitle;
    QString m_strPrompt;
    QString m_strName;
    QString m_strParentPath;
    QTreeWidget* m_pTree = nullptr;
    int m_nMode = 0;
    QString m_strForbiddenMessage;
    QString m_strDuplicateMessage;
    int m_nLanguage = 0;
};
