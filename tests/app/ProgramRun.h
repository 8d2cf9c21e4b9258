#pragma once

// Runs the real program build/bin/Lumora with folders of its own: a
// private home, data folder and runtime folder below a temporary folder,
// so that a test never meets the user's layout list or socket.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CProgramFolders
{
public:
    CProgramFolders()
    {
        for (const char* name : {"home", "data", "run"})
            QDir(m_Dir.path()).mkpath(QString::fromLatin1(name));
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool IsValid() const { return m_Dir.isValid(); }
    QString Home() const { return m_Dir.filePath(QStringLiteral("home")); }
    QString Data() const { return m_Dir.filePath(QStringLiteral("data")); }
    QString Runtime() const { return m_Dir.filePath(QStringLiteral("run")); }
    QString Socket() const { return Runtime() + QStringLiteral("/Lumora"); }
    QString LayoutList() const { return Data() + QStringLiteral("/Halvane/Lumora/layout.lst"); }

    // The environment of a start: these folders, and the given platform
    // ("offscreen", or empty to keep the display's).
    QProcessEnvironment Environment(const QString& platform) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Home());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Data());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
        if (platform.isEmpty())
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return environment;
    }

    static QString Program() { return QStringLiteral(LUMORA_BIN_DIR "/Lumora"); }

    // The text of a layout list as the program writes it (UTF-16
    // little-endian after a byte-order mark); empty when the file is
    // missing or has no mark.
    static QString ReadList(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 2 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE)
            return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    }

    // Starts the program (not waiting for it to end), with the extra
    // variables on top of the start's environment.
    void Start(QProcess* process, const QStringList& arguments, const QString& platform,
               const QProcessEnvironment& extra = QProcessEnvironment()) const
    {
        QProcessEnvironment environment = Environment(platform);
        for (const QString& name : extra.keys())
            environment.insert(name, extra.value(name));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(Program(), arguments);
    }

private:
    QTemporaryDir m_Dir;
};
