#pragma once

#include <QDialog>
#include <QString>

class CDesignStyle;
class CLumoraData;
class CProfileList;
class QEvent;
class QShowEvent;

namespace Ui {
class About;
}

// The About box: product name, the version of the installed set, the
// application's version and the model profile's, and the copyright line
// with the profile's year. Its texts come from properties of the
// application object: the version table (f_SetVersionInfo) gives the
// application's, the opener copies the profile header's into
// "SetupVersion", "ProfileVersion", "ProfileExtraVersion" and
// "ProfileCopyrightYear" (f_SetProfileVersionProperties). Each opening
// creates a new box (About::Open does all the opener's steps).
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

    // Creates the box as a child of opener, sets the store, the style and
    // the title-bar buttons (close only), copies the profile header of the
    // store's profile set into the properties and runs it modally.
    static int Open(QWidget* opener, CLumoraData* data, CDesignStyle* style);

    // "---" for an empty text, else the text.
    static QString f_FormatVersion(const QString& version);
    // The first four "."-separated parts as decimal numbers without leading
    // zeros, further parts dropped; empty with fewer than four parts or a
    // part that is no number.
    static QString f_FormatApplicationVersion(const QString& version);

    // Set by the opener; not owned. The store gives the language font, the
    // style the sheets; either may stay null.
    CLumoraData* m_pData = nullptr;
    CDesignStyle* m_pStyle = nullptr;

signals:
    // A request to show the help page of the revisions; nothing in the
    // program receives it, and the help row is hidden.
    void on_f_HelpRevision(QString url, QWidget* parent);

private slots:
    void on_cmdHelp_pressed();
    void on_btnOK_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::About* ui = nullptr;
    QString m_strProfileExtraVersion;
    QString m_strProfileVersion;
    QString m_strProfileCopyrightYear;
    // The help row is taken out at the first show only.
    bool m_bCompacted = false;
};

// Copies the header of the profile set into the application object's
// properties "SetupVersion", "ProfileVersion" ("---" when the profile has
// none), "ProfileExtraVersion" and "ProfileCopyrightYear"; a null set
// gives the values of a profile without a header.
void f_SetProfileVersionProperties(const CProfileList* profiles);
