#pragma once

#include <QDialog>
#include <QHostAddress>
#include <QString>

class CDesignStyle;
class QShowEvent;

namespace Ui {
class DialogInputPJData;
}

// The modal dialog that edits one projector's name and IPv4 address. It
// changes nothing itself: the caller fills it through the setters, runs
// exec() once and, after Accepted, reads m_bApplyName and then m_strName
// (apply the name) or m_address (apply the address). Only one change is
// handed back: when both were edited the dialog asks, through the prompt
// seam, whether to apply the address alone. OK is enabled only while the
// enabled fields hold a name and a valid host address; a null address
// disables the address field. A click on OK with nothing changed rejects.
// The values compared at OK are those of the last show.
class DialogInputPJData : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE SetName)

public:
    explicit DialogInputPJData(QWidget* parent = nullptr);
    ~DialogInputPJData() override;

    // Shown at the next show.
    void SetTitle(const QString& title);
    void SetNameLabel(const QString& text);
    void SetAddressLabel(const QString& text);
    void SetName(const QString& name);
    QString GetName() const { return m_strName; }
    // Applied to the name field at once.
    void SetNameMaxLength(int length);
    void SetAddress(const QHostAddress& address);
    void SetNameEditable(bool editable);
    void SetLanguage(int language);
    int GetLanguage() const { return m_nLanguage; }

    // Set by the caller before exec(); not owned. Null leaves the toolkit's
    // look.
    CDesignStyle* m_pDesignStyle = nullptr;

private:
    Ui::DialogInputPJData* ui = nullptr;
    QString m_strTitle;
    QString m_strNameLabel;

public:
    // In: the current name; out: the name field's text at OK.
    QString m_strName;

private:
    QString m_strAddressLabel;

public:
    // In: the current address; out: the typed address, normalized.
    QHostAddress m_address;
    // Out: true to apply the name, false to apply the address.
    bool m_bApplyName = false;

private:
    bool m_bNameEditable = true;
    bool m_bNameValid = false;
    bool m_bAddressValid = false;
    QString m_strShownName;
    QHostAddress m_shownAddress;
    int m_nLanguage = 0;

protected slots:
    void showEvent(QShowEvent* event) override;
    void OnAccept();
    void OnReject();
    void OnTextChanged(QString text);
    void OnIPChanged(QString text);

private:
    void ApplyLanguageFont();
    void UpdateOkButton();
};
