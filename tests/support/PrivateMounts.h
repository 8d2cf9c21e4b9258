#pragma once

// Folders that refuse writes as real file systems do, for tests of what a
// program does when its files cannot be written: a read-only folder and a
// small tmpfs that is full, or nearly so. The mounts are made in a mount
// namespace of the calling thread's own (nobody else sees them; unshare
// moves the calling thread alone, so call these from the thread that
// writes, the main thread, and start child processes from it too: they
// inherit its namespace). Mounting needs root, as in CI; a test that gets
// a fixture with a non-empty why skips.

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lumoratest {

// Puts the calling thread into a mount namespace of its own once, with
// every mount private to it. False (with *why) when that cannot be done.
inline bool EnterPrivateMountNamespace(QString* why)
{
    static bool entered = false;
    if (entered)
        return true;
    if (unshare(CLONE_NEWNS) != 0) {
        *why = QStringLiteral("unshare: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = QStringLiteral("mount --make-rprivate /: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    entered = true;
    return true;
}

// A folder that this process cannot write, as on a read-only file system.
// Root writes whatever a folder's mode says, so for root it is a read-only
// bind mount of the folder onto itself; for another user the folder's mode
// does.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_Path(QFile::encodeName(path))
    {
        if (geteuid() != 0) {
            SetFolderModes(0555);
            return;
        }
        if (!EnterPrivateMountNamespace(&why))
            return;
        if (mount(m_Path.constData(), m_Path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            Fail("mount --bind");
            return;
        }
        m_Mounted = true;
        if (mount(nullptr, m_Path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                  nullptr) != 0)
            Fail("mount -o remount,ro");
    }
    ~ReadOnlyFolder()
    {
        if (m_Mounted)
            umount2(m_Path.constData(), MNT_DETACH);
        if (m_Moded)
            SetFolderModes(0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool IsReadOnly() const { return access(m_Path.constData(), W_OK) != 0; }
    QString why;

private:
    // Every folder of the tree, as a read-only mount would make them.
    void SetFolderModes(mode_t mode)
    {
        const QString root = QFile::decodeName(m_Path);
        QStringList folders{root};
        QDirIterator below(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (below.hasNext())
            folders << below.next();
        for (const QString& folder : folders)
            if (chmod(QFile::encodeName(folder).constData(), mode) != 0)
                Fail("chmod");
        m_Moded = true;
    }
    void Fail(const char* step)
    {
        why = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                           QString::fromLocal8Bit(std::strerror(errno)));
    }

    QByteArray m_Path;
    bool m_Mounted = false;
    bool m_Moded = false;
};

// A tmpfs of a few blocks mounted on an existing folder (its content is
// hidden while the mount stands). Put the files a test needs there first,
// then take the room away: Fill() leaves no block free, LeaveFree(n) leaves
// exactly n. The room is taken by one filler file, ".filler", which
// FreeAll() removes again.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString& path, int kib = 64)
        : m_Path(QFile::encodeName(path))
    {
        if (!EnterPrivateMountNamespace(&why))
            return;
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (mount("tmpfs", m_Path.constData(), "tmpfs", 0, options.constData()) != 0) {
            Fail("mount -t tmpfs");
            return;
        }
        m_Mounted = true;
    }
    ~SmallTmpfs()
    {
        if (m_Mounted)
            umount2(m_Path.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool IsMounted() const { return m_Mounted; }
    static qint64 BlockSize() { return 4096; }

    // Blocks still free for new data.
    qint64 FreeBlocks() const
    {
        struct statvfs info
        {
        };
        if (statvfs(m_Path.constData(), &info) != 0)
            return -1;
        return qint64(info.f_bavail) * qint64(info.f_frsize) / BlockSize();
    }

    // Takes every free block.
    bool Fill() { return LeaveFree(0); }

    // Takes all the room but blocks free blocks; false when that could not
    // be arranged.
    bool LeaveFree(qint64 blocks)
    {
        FreeAll();
        const QByteArray filler = m_Path + "/.filler";
        const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) {
            Fail("open filler");
            return false;
        }
        const std::vector<char> block(size_t(BlockSize()), 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = write(fd, block.data(), block.size());
            if (n <= 0)
                break;
            size += n;
        }
        // Whole blocks only, so that what is given back is whole blocks.
        size -= size % BlockSize();
        const qint64 keep = qMax<qint64>(0, size - blocks * BlockSize());
        const bool ok = ftruncate(fd, off_t(keep)) == 0;
        close(fd);
        if (!ok) {
            Fail("ftruncate filler");
            return false;
        }
        return FreeBlocks() == blocks;
    }

    // Gives the filler's room back.
    void FreeAll() { unlink((m_Path + "/.filler").constData()); }

    QString why;

private:
    void Fail(const char* step)
    {
        why = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                           QString::fromLocal8Bit(std::strerror(errno)));
    }

    QByteArray m_Path;
    bool m_Mounted = false;
};

} // namespace lumoratest
