/*
 * Asks for one name and decides on OK whether the dialog may close with it. The setters mostly
 * just store values; showEvent moves title, prompt and name into the widgets, so these must be set
 * before exec(). Each text change then switches OK on or off, and OnAccept applies the rules of
 * the mode. m_strName is both the starting name and the result, and it is overwritten before the
 * checks run.
 */
#include "listedit/DialogInputNewName.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "listedit/GroupPathTree.h"
#include "store/GroupPathChecks.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"
#include "widgets/Prompt.h"

namespace {

constexpr int kWidth = 398;
constexpr int kHeight = 131;

} // namespace

DialogInputNewName::DialogInputNewName(QWidget* parent)
    : QDialog(parent)
{
    // The widgets must exist before the connections below, and before SetMaxLength, which uses the
    // edit field directly.
    f_BuildForm();
    connect(m_pOK, &QPushButton::clicked, this, &DialogInputNewName::OnAccept);
    connect(m_pCancel, &QPushButton::clicked, this, &DialogInputNewName::OnReject);
    connect(m_pTextEdit, &QLineEdit::textChanged, this, &DialogInputNewName::OnTextChanged);
}

DialogInputNewName::~DialogInputNewName() = default;

void DialogInputNewName::f_BuildForm()
{
    setObjectName(QStringLiteral("DialogInputNewName"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    // Equal minimum and maximum sizes keep the user from resizing the dialog, whose children sit
    // at fixed coordinates without a layout.
    setMaximumSize(kWidth, kHeight);
    setWindowTitle(QString());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const QFont bold(QStringLiteral("Segoe UI"), 11, QFont::Bold);
    const QFont normal(QStringLiteral("Segoe UI"), 11, QFont::Normal);

    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setGeometry(12, 10, 374, 24);
    m_pLabel->setFont(bold);

    m_pTextEdit = new QLineEdit(this);
    m_pTextEdit->setObjectName(QStringLiteral("textEdit"));
    m_pTextEdit->setGeometry(12, 40, 374, 30);
    m_pTextEdit->setFont(normal);

    m_pOK = new QPushButton(this);
    m_pOK->setObjectName(QStringLiteral("pushButtonOK"));
    m_pOK->setGeometry(186, 88, 96, 32);
    m_pOK->setFont(bold);
    m_pOK->setText(tr("OK"));
    // Enter in the edit field presses OK, but does nothing while OK is disabled.
    m_pOK->setDefault(true);

    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pCancel->setGeometry(290, 88, 96, 32);
    m_pCancel->setFont(bold);
    m_pCancel->setText(tr("Cancel"));

    setTabOrder(m_pTextEdit, m_pOK);
    setTabOrder(m_pOK, m_pCancel);
}

void DialogInputNewName::SetTitle(const QString& title)
{
    m_strTitle = title;
}

void DialogInputNewName::SetPrompt(const QString& prompt)
{
    m_strPrompt = prompt;
}

void DialogInputNewName::SetName(const QString& name)
{
    m_strName = name;
}

void DialogInputNewName::SetMaxLength(int length)
{
    m_pTextEdit->setMaxLength(length);
}

void DialogInputNewName::SetParentPath(const QString& path)
{
    m_strParentPath = path;
}

void DialogInputNewName::SetTree(QTreeWidget* tree)
{
    m_pTree = tree;
}

void DialogInputNewName::SetMode(int mode)
{
    m_nMode = mode;
}

void DialogInputNewName::SetMessages(const QString& forbiddenCharacter, const QString& duplicate)
{
    m_strForbiddenMessage = forbiddenCharacter;
    m_strDuplicateMessage = duplicate;
}

void DialogInputNewName::SetLanguage(int language)
{
    m_nLanguage = language;
}

void DialogInputNewName::showEvent(QShowEvent* event)
{
    setWindowTitle(m_strTitle);
    m_pLabel->setText(m_strPrompt);
    // Puts back the stored name at every show, dropping text typed but not taken by OK.
    m_pTextEdit->setText(m_strName);
    // setText reports no change when the field already holds the text.
    OnTextChanged(m_pTextEdit->text());

    f_ApplyFontFamily(this, f_DialogFontFamily(m_nLanguage));

    if (m_pDesignStyle) {
        const CDesignStyle& style = *m_pDesignStyle;
        setStyleSheet(style.Sheet(CDesignStyle::SubWindowBackgroundStyle));
        m_pLabel->setStyleSheet(style.Sheet(CDesignStyle::SubWindowTextStyle));
        m_pTextEdit->setStyleSheet(style.Sheet(CDesignStyle::DialogInputLineEditStyle));
        m_pOK->setStyleSheet(style.Sheet(CDesignStyle::SubWindowButtonStyle));
        m_pCancel->setStyleSheet(style.Sheet(CDesignStyle::SubWindowButtonStyle));
    }
    QDialog::showEvent(event);
}

void DialogInputNewName::OnTextChanged(QString text)
{
    // Blanks are not trimmed, so a name of one space enables OK.
    m_pOK->setEnabled(!text.isEmpty());
}

void DialogInputNewName::OnAccept()
{
    const QString text = m_pTextEdit->text();
    // OK is disabled for an empty text; a direct call takes none either.
    if (text.isEmpty())
        return;
    if (m_nMode == 0) {
        m_strName = text;
        accept();
        return;
    }
    // Must come before the assignment below, after which the two texts would always be equal.
    // Rejecting tells the caller that there is nothing to rename.
    if (m_nMode == 2 && text == m_strName) {
        reject();
        return;
    }
    // Example in mode 2: the name is "A" and "B" is refused as a duplicate. "B" is now stored, so
    // OK on "B" again rejects, while going back to "A" runs the checks.
    m_strName = text;
    if (!IsValidGroupName(m_strName)) {
        f_ShowMessage(m_strForbiddenMessage);
        return;
    }
    // With parent path "P" and name "A", the path looked for in the tree is "P\A"; the same name
    // under another parent does not clash.
    if (!IsUniqueGroupPath(m_strName, m_strParentPath, m_pTree)) {
        f_ShowMessage(m_strDuplicateMessage);
        return;
    }
    accept();
}

void DialogInputNewName::OnReject()
{
    // The stored name is not restored here: after a refused OK it still holds the refused text, so
    // GetName counts only after Accepted.
    reject();
}

// Tells the user why a name was refused; OK is the only button, so no answer is evaluated.
void DialogInputNewName::f_ShowMessage(const QString& message)
{
    CMessageRequest request;
    request.parent = this;
    request.language = m_nLanguage;
    request.style = m_pDesignStyle;
    request.title = tr("Lumora");
    request.message = message;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.icon = QMessageBox::Warning;
    f_PromptMessage(request);
}
