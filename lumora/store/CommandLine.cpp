/*
 * Turns the process arguments into the fields of an options record. Both constructors hand a list
 * to Parse, which resets some of the fields and then gives each argument in turn to
 * f_ApplyArgument, so the last of several conflicting switches wins.
 */
#include "store/CommandLine.h"

#include "base/ExceptionLog.h"
#include "platform/UserFolders.h"

CCommandLine::CCommandLine(const QStringList& arguments)
{
    try {
        Parse(arguments);
    }
    LUMORA_CATCH_AND_LOG
}

CCommandLine::CCommandLine(int argc, char** argv)
{
    try {
        QStringList arguments;
        // A null argv gives an empty list.
        for (int i = 0; argv && i < argc; ++i)
            arguments.append(argv[i] ? QString::fromUtf8(argv[i]) : QString());
        Parse(arguments);
    }
    LUMORA_CATCH_AND_LOG
}

QString CCommandLine::DefaultLogFolder()
{
    try {
        return platform::LumoraUserFolder();
    }
    LUMORA_CATCH_AND_LOG
    return QString();
}

void CCommandLine::Parse(const QStringList& arguments)
{
    try {
        m_bLog = false;
        m_strLogFolder.clear();
        m_bPortOverride = false;
        m_nPort = 0;
        m_bDebug = false;
        for (const QString& argument : arguments)
            f_ApplyArgument(argument);
    }
    LUMORA_CATCH_AND_LOG
}

void CCommandLine::f_ApplyArgument(const QString& argument)
{
    // The log switches are case-sensitive: /Log and /Log=x are ignored.
    if (argument == QLatin1String("/LOG") || argument == QLatin1String("/log")) {
        m_bLog = true;
        // Also replaces a folder that an earlier /LOG=dir set.
        m_strLogFolder = DefaultLogFolder();
        return;
    }
    if (argument.startsWith(QLatin1String("/LOG=")) || argument.startsWith(QLatin1String("/log="))) {
        m_bLog = true;
        // Cut from the argument itself, not an upper-case copy, so the folder keeps its letter
        // case.
        m_strLogFolder = argument.mid(5);
        return;
    }

    const QString upper = argument.toUpper();
    if (upper.startsWith(QLatin1String("/PORT="))) {
        // Only a real port number turns the override on; text that is no
        // number, 0 and values out of range leave the earlier setting.
        bool ok = false;
        // Skips the six characters of "/PORT=". After "/PORT=8080", a later "/PORT=70000" leaves
        // 8080 in place.
        const int port = argument.mid(6).toInt(&ok, 10);
        if (ok && port >= kMinPort && port <= kMaxPort) {
            m_bPortOverride = true;
            m_nPort = port;
        }
        return;
    }

    // The two-letter forms need their own tests, because the general /L= branch requires at least
    // three characters after the equals sign: "/L=DE" is ignored, while "/L=deutsch" gives "DEU".
    if (upper == QLatin1String("/E") || upper == QLatin1String("-E") || upper == QLatin1String("/L=EN"))
        m_strLanguage = QStringLiteral("ENG");
    else if (upper == QLatin1String("/J") || upper == QLatin1String("-J") || upper == QLatin1String("/L=JP"))
        m_strLanguage = QStringLiteral("JPN");
    else if (upper.startsWith(QLatin1String("/L=")) && upper.size() > 5)
        m_strLanguage = upper.mid(3, 3);
    else if (upper == QLatin1String("/DEMO"))
        m_bDemo = true;
    else if (upper == QLatin1String("/DEBUG"))
        m_bDebug = true;
}
