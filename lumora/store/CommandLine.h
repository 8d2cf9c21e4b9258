#pragma once

#include <QString>
#include <QStringList>

// Lumora's process arguments as a small record of options. The data store
// builds it once from the full argument list (program path first) and keeps
// it for the life of the process; readers take the fields directly and
// nothing writes them after construction.
//
// Recognised arguments (a later one overwrites what an earlier one set; any
// other argument is ignored):
//   /LOG, /log            logging on, in the default log folder
//   /LOG=dir, /log=dir    logging on, in dir exactly as typed (may be empty)
//   /PORT=n               port n (1 to 65535) for new projectors
//   /E, -E, /L=EN         language "ENG"
//   /J, -J, /L=JP         language "JPN"
//   /L=xyz...             language "XYZ" (the three letters after "/L=")
//   /DEMO                 demo mode
//   /DEBUG                the debug and trace window
// The four log forms match in exactly that case; every other one in any case.
class CCommandLine
{
public:
    explicit CCommandLine(const QStringList& arguments);
    // Each argv entry is read as UTF-8; a null entry gives an empty text.
    CCommandLine(int argc, char** argv);

    // Resets the log, port and debug fields (the language and demo fields
    // keep what they hold), then applies the arguments in order. An
    // exception leaves the arguments not yet examined unapplied.
    void Parse(const QStringList& arguments);

    // The folder that a bare /LOG selects: the per-user folder of Lumora.
    // Empty when that folder cannot be created.
    static QString DefaultLogFolder();

    // The lowest and highest port that /PORT= accepts.
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 65535;

    QString m_strLanguage;       // "ENG", "JPN", three letters of /L=, or empty
    bool m_bDemo = false;
    bool m_bLog = false;
    QString m_strLogFolder;      // empty unless a log switch was given
    bool m_bPortOverride = false;
    int m_nPort = 0;
    bool m_bDebug = false;

private:
    void f_ApplyArgument(const QString& argument);
};
