#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The about box: the tool's, the model profile's and the setup's versions,
// the legal notice and the revision page of the help.
class Qmsabout : public QDialog
{
    Q_OBJECT
public:
    explicit Qmsabout(QWidget* parent = nullptr);

    // The setup's version from the build's version record, cut before its
    // second "."; "---" without one.
    static QString GetSetupVersion(const QString& recorded);
    static QString GetSetupVersion();
    // major.minor with two digits for the minor version (1.5 gives 1.05).
    static QString AppVersionText(int major, int minor);

    QLabel* lblApp[6] = {};
    QLabel* lblSetupVersion = nullptr;
    QLabel* lblAppVersion = nullptr;
    QLabel* lblProfileVersion = nullptr;
    QPushButton* cmdHelpVersion = nullptr;
    QPushButton* cmdOK = nullptr;
};
