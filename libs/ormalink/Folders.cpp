// Folder services: the listing of a folder into 300-byte records, the
// directory-change watch (inotify, one watch per folder of a subtree, on a
// thread of its own that a stop ends through an eventfd) and the file
// version read from the version record that the build compiles into this
// system's binaries (an ELF section, see cmake/VersionRecord.c.in).
#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "libs/ormalink/Internal.h"

namespace ormalink {

namespace {

// ---- Listing --------------------------------------------------------------

constexpr int kRecordSize = ORMALINK_FOLDER_RECORD_SIZE;
// Both the first capacity and the growth step, in records: 256 records of 300 bytes are 76800
// bytes.
constexpr int kGrowth = 256;
// Only this many bytes of the caller's path are looked at; the rest is cut off.
constexpr size_t kPathTaken = 259;
constexpr int kNameField = 260;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpoch = 11644473600LL;

// The result of one search, kept until it is fetched. ready is true only between a complete search
// and the fetch, while the memory lives on until the next Free.
struct Listing
{
    unsigned char* entries = nullptr;
    int capacity = 0;
    int count = 0;
    bool ready = false;

    void Free()
    {
        std::free(entries);
        entries = nullptr;
        capacity = 0;
        count = 0;
        ready = false;
    }
};

// Never destroyed: the unload of the library stops and frees through it
// after other static objects may be gone.
Listing& L()
{
    static Listing* listing = new Listing;
    return *listing;
}

// Writes the low byte first on any machine: 0x12345678 becomes 78 56 34 12.
void PutLe32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// Layout by offset: 0 kind, 4 name (260 bytes), 264 and 268 size low and high, 272 time text, 292
// and 296 file time low and high, which ends at 300.
void FillRecord(unsigned char* r, const char* name, const struct stat& info)
{
    // The zeros terminate a name cut to 259 bytes and leave the time text empty if localtime_r
    // fails.
    std::memset(r, 0, kRecordSize);
    r[0] = S_ISDIR(info.st_mode) ? 0 : 1;
    std::strncpy(reinterpret_cast<char*>(r + 4), name, kNameField - 1);
    const uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    PutLe32(r + 264, static_cast<uint32_t>(size));
    PutLe32(r + 268, static_cast<uint32_t>(size >> 32));
    struct tm local;
    const time_t mtime = info.st_mtim.tv_sec;
    if (localtime_r(&mtime, &local)) {
        // Every field is two digits: 17 characters and the terminator.
        const unsigned fields[6] = {static_cast<unsigned>((local.tm_year + 1900) % 100),
                                    static_cast<unsigned>(local.tm_mon + 1),
                                    static_cast<unsigned>(local.tm_mday),
                                    static_cast<unsigned>(local.tm_hour),
                                    static_cast<unsigned>(local.tm_min),
                                    static_cast<unsigned>(local.tm_sec)};
        char* text = reinterpret_cast<char*>(r + 272);
        // Each field takes three bytes, two digits and its separator; the last separator is the
        // terminator. 5 March 2024, 07:08:09 gives "24/03/05 07:08:09".
        const char separators[6] = {'/', '/', ' ', ':', ':', '\0'};
        for (int i = 0; i < 6; ++i) {
            text[3 * i] = static_cast<char>('0' + fields[i] / 10 % 10);
            text[3 * i + 1] = static_cast<char>('0' + fields[i] % 10);
            text[3 * i + 2] = separators[i];
        }
    }
    // Counts steps of 100 ns since 1601 in UTC, whereas the text above is local time. A time of 0
    // seconds gives 116444736000000000.
    const uint64_t fileTime =
        static_cast<uint64_t>(static_cast<int64_t>(info.st_mtim.tv_sec) + kFileTimeEpoch) *
            10000000ULL +
        static_cast<uint64_t>(info.st_mtim.tv_nsec / 100);
    PutLe32(r + 292, static_cast<uint32_t>(fileTime));
    PutLe32(r + 296, static_cast<uint32_t>(fileTime >> 32));
}

// Returns the number of records, -9 for a null path, -1 for an empty path or a folder that cannot
// be opened, -11 without memory. The old listing is dropped first, so after a failure there is
// nothing to fetch.
int Search(const char* path)
{
    Listing& l = L();
    l.Free();
    if (!path)
        return -9;
    std::string folder(path, strnlen(path, kPathTaken));
    if (folder.empty())
        return -1;
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    l.entries = static_cast<unsigned char*>(std::malloc(kGrowth * kRecordSize));
    if (!l.entries)
        return -11;
    l.capacity = kGrowth;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        l.Free();
        return -1;
    }
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // A name beginning with "." is hidden ("." and ".." among them).
        if (name[0] == '.')
            continue;
        struct stat info;
        // Flag 0 follows symbolic links: a link to a folder is listed as a folder, and a broken
        // link fails here and is left out.
        if (fstatat(dirfd(dir), name, &info, 0) != 0)
            continue;
        // Devices, sockets and pipes stand for the system entries.
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            continue;
        if (l.count == l.capacity) {
            // Kept in a separate pointer because a failed realloc leaves the old block allocated;
            // Listing still owns it and the next Free releases it.
            void* grown =
                std::realloc(l.entries, static_cast<size_t>(l.capacity + kGrowth) * kRecordSize);
            if (!grown) {
                closedir(dir);
                l.count = 0;
                l.ready = false;
                return -11;
            }
            l.entries = static_cast<unsigned char*>(grown);
            l.capacity += kGrowth;
        }
        FillRecord(l.entries + static_cast<size_t>(l.count) * kRecordSize, name, info);
        ++l.count;
    }
    closedir(dir);
    // Set only after the whole walk. An empty folder is ready too, with a count of 0.
    l.ready = true;
    return l.count;
}

// ---- Watch ----------------------------------------------------------------

constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// Shared by the watch thread and its callers without a lock: descriptors, counter and flags are
// set before the thread starts and reset only after it was joined. Only running changes in
// between, hence the atomic.
struct Watch
{
    int inotifyFd = -1;
    int stopFd = -1;
    int rootWatch = -1;
    bool subtree = false;
    // The caller's own variable. It has to stay valid while the thread runs, since the thread
    // writes to it.
    int* counter = nullptr;
    std::thread thread;
    std::atomic<bool> running{false};
};

// Kept on the heap for good: destroying a std::thread that is still joinable would terminate the
// process.
Watch& W()
{
    static Watch* watch = new Watch;
    return *watch;
}

void WatchThread(Watch* w, std::vector<std::string>* folders)
{
    // folders: the watched folder of each watch descriptor, for the new
    // folders of a subtree.
    std::vector<std::string> names = std::move(*folders);
    delete folders;
    // The alignment is needed because the events are read in place through a struct pointer.
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        struct pollfd fds[2] = {{w->stopFd, POLLIN, 0}, {w->inotifyFd, POLLIN, 0}};
        const int n = poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Tested before the changes, so a stop wins even when events are waiting.
        if (fds[0].revents)
            break;
        if (!(fds[1].revents & POLLIN))
            break;
        const ssize_t length = read(w->inotifyFd, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue leads back to poll instead of ending
        // the watch.
        if (length < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (length <= 0)
            break;
        bool rootGone = false;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            // Events vary in length: a 16-byte header with a 16-byte name field moves on by 32.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            // Only noted here, so the remaining events of the buffer are still handled and the
            // change is counted before the thread ends.
            if (event->wd == w->rootWatch && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)))
                rootGone = true;
            if (w->subtree && (event->mask & IN_CREATE) && (event->mask & IN_ISDIR) &&
                event->len > 0) {
                const int wd = event->wd;
                // Unused descriptors leave empty names in the vector; without the folder's name no
                // path can be built.
                if (wd >= 0 && static_cast<size_t>(wd) < names.size() && !names[wd].empty()) {
                    const std::string folder = names[wd] + '/' + event->name;
                    const int added =
                        inotify_add_watch(w->inotifyFd, folder.c_str(), kWatchMask | IN_ONLYDIR);
                    if (added >= 0) {
                        if (static_cast<size_t>(added) >= names.size())
                            names.resize(static_cast<size_t>(added) + 1);
                        // Recorded so that folders created later inside this one can be resolved
                        // as well.
                        names[added] = folder;
                    }
                }
            }
        }
        // One count per wake-up, however many changes it brought.
        __atomic_add_fetch(w->counter, 1, __ATOMIC_RELAXED);
        // The watched folder itself is gone: nothing is left to re-arm.
        if (rootGone)
            break;
    }
    // Also reached when the thread ends by itself. Command 2 of PJNoticeDirectoryChange then
    // answers 2, but the thread still has to be joined.
    w->running = false;
}

// Ends the thread if there is one, then closes the descriptors and resets the fields. It also
// serves StartWatch as cleanup when no thread was started, and calling it twice does no harm.
void StopWatch(int polls)
{
    Watch& w = W();
    // True also for a thread that has already ended by itself; assigning a new thread over an
    // unjoined one would terminate the process.
    if (w.thread.joinable()) {
        if (w.stopFd >= 0) {
            const uint64_t one = 1;
            if (write(w.stopFd, &one, sizeof one) < 0) {
                // The eventfd cannot be full after one write: ignore.
            }
        }
        // Gives the thread up to polls pauses to end; the join follows whatever the outcome.
        for (int i = 0; i < polls && w.running; ++i)
            SleepMs(Timing(ORMALINK_T_WATCH_POLL));
        // The thread waits only in poll() with the eventfd among its
        // descriptors, so it has ended or is about to: it is joined, never
        // killed.
        w.thread.join();
    }
    w.running = false;
    // Closed only after the join, because the thread polls both descriptors. Closing this one
    // drops all its watches.
    if (w.inotifyFd >= 0)
        close(w.inotifyFd);
    if (w.stopFd >= 0)
        close(w.stopFd);
    w.inotifyFd = -1;
    w.stopFd = -1;
    w.rootWatch = -1;
    w.counter = nullptr;
}

// Lists the folder of each watch descriptor (a second walk: inotify hands
// out descriptors in the order the watches were added).
void NameWatches(int fd, const std::string& folder, bool subtree, std::vector<std::string>& names,
                 int depth = 0)
{
    // IN_ONLYDIR makes the call fail for anything but a folder, so a file given as root ends in -1
    // from StartWatch. The watch is set before the folder is read, so a subfolder created
    // meanwhile is either listed or reported as an event.
    const int wd = inotify_add_watch(fd, folder.c_str(), kWatchMask | IN_ONLYDIR);
    if (wd < 0)
        return;
    if (static_cast<size_t>(wd) >= names.size())
        names.resize(static_cast<size_t>(wd) + 1);
    names[wd] = folder;
    // The root has depth 0. A folder at depth 65 still gets its watch but is not descended into.
    if (!subtree || depth > 64)
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (struct dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info;
        // Links are not followed, since a link to a parent folder would send the walk round in
        // circles.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode))
            NameWatches(fd, folder + '/' + entry->d_name, true, names, depth + 1);
    }
    closedir(dir);
}

int StartWatch(const char* path, bool subtree, int* counter)
{
    // Tested before StopWatch, so a null counter leaves a running watch alone, whereas an empty
    // path ends it.
    if (!counter)
        return -9;
    StopWatch(20);
    if (!path || !*path)
        return -1;
    Watch& w = W();
    std::string root = path;
    // The size test keeps "/" itself from becoming empty.
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    w.inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    w.stopFd = eventfd(0, EFD_CLOEXEC);
    // On the heap because it passes to the thread, which deletes it; until the thread has started,
    // each failure path here deletes it.
    auto* names = new std::vector<std::string>;
    if (w.inotifyFd >= 0 && w.stopFd >= 0) {
        // Adding the same folder again returns its descriptor: the naming
        // walk both sets up the watches and records their folders.
        NameWatches(w.inotifyFd, root, subtree, *names);
    }
    w.rootWatch = -1;
    // Finds the root's descriptor by its name. None is found if a descriptor could not be created
    // or the root could not be watched.
    for (size_t i = 0; i < names->size(); ++i) {
        if ((*names)[i] == root) {
            w.rootWatch = static_cast<int>(i);
            break;
        }
    }
    if (w.rootWatch < 0) {
        delete names;
        StopWatch(0);
        return -1;
    }
    w.subtree = subtree;
    w.counter = counter;
    // Set before the start: a thread that ends at once clears the flag, and setting it afterwards
    // would hide that.
    w.running = true;
    // The std::thread constructor throws when the system cannot create a thread.
    try {
        w.thread = std::thread(WatchThread, &w, names);
    } catch (...) {
        delete names;
        w.running = false;
        StopWatch(0);
        return -1;
    }
    return 0;
}

// ---- File version -----------------------------------------------------------

constexpr const char* kVersionSection = ".halvane_version";
constexpr const char kVersionMagic[] = "HALVANE-VERSION-1";
// Bounds the memory taken for a size that comes from the file.
constexpr size_t kVersionSectionMax = 64 * 1024;

// A short read counts as a failure, so the caller gets all size bytes or false.
bool ReadAt(int fd, uint64_t offset, void* out, size_t size)
{
    return pread(fd, out, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// The contents of the version section of an ELF file of class Ehdr/Shdr.
template <typename Ehdr, typename Shdr> int ReadVersionSection(int fd, std::vector<char>& out)
{
    Ehdr header;
    if (!ReadAt(fd, 0, &header, sizeof header))
        return -2;
    // Section offsets are computed with sizeof(Shdr), so the file's entry size has to match, and
    // the name table's index must lie within the table.
    if (header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum)
        return -2;
    Shdr names;
    if (!ReadAt(fd, header.e_shoff + uint64_t(header.e_shstrndx) * sizeof(Shdr), &names,
                sizeof names))
        return -2;
    // Counts the terminating zero, 17 bytes in all, so a longer name with the same beginning does
    // not match.
    const size_t wanted = std::strlen(kVersionSection) + 1;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Shdr section;
        if (!ReadAt(fd, header.e_shoff + uint64_t(i) * sizeof(Shdr), &section, sizeof section))
            return -2;
        if (section.sh_name >= names.sh_size || section.sh_type == SHT_NOBITS)
            continue;
        char name[32] = {};
        // Limits the read to what is left of the name table: 10 bytes before its end, 10 are read,
        // too few for a match.
        const uint64_t room = std::min<uint64_t>(names.sh_size - section.sh_name, sizeof name);
        if (pread(fd, name, static_cast<size_t>(room),
                  static_cast<off_t>(names.sh_offset + section.sh_name)) < 0)
            return -2;
        if (room < wanted || std::memcmp(name, kVersionSection, wanted) != 0)
            continue;
        if (section.sh_size == 0 || section.sh_size > kVersionSectionMax)
            return -2;
        try {
            out.resize(static_cast<size_t>(section.sh_size));
        } catch (...) {
            // Lack of memory gives -1, unlike the -2 for a file without a usable record.
            return -1;
        }
        return ReadAt(fd, section.sh_offset, out.data(), out.size()) ? 0 : -2;
    }
    return -2;
}

// The value of key in the record: magic, then pairs of 0-terminated texts.
int VersionText(const std::vector<char>& record, const char* key, std::string& value)
{
    const char* p = record.data();
    const char* end = p + record.size();
    // Takes the next text and moves p past its zero. A text without a zero before the record's end
    // fails, so nothing beyond the record is read.
    auto next = [&](std::string& text) {
        const void* nul = std::memchr(p, 0, static_cast<size_t>(end - p));
        if (!nul)
            return false;
        text.assign(p, static_cast<const char*>(nul));
        p = static_cast<const char*>(nul) + 1;
        return true;
    };
    std::string magic;
    if (!next(magic) || magic != kVersionMagic)
        return -2;
    std::string name;
    std::string text;
    // Steps by whole pairs, so a value that happens to equal the key is not taken for a name.
    while (p < end && next(name) && next(text)) {
        if (name == key) {
            if (text.empty())
                return -2;
            value = text;
            return 0;
        }
    }
    return -2;
}

// Returns 0 with the text in buffer, -1 for a null argument or lack of memory, and -2 when no
// version can be read. The buffer is written only on success.
int FileVersion(const char* fileName, char* buffer)
{
    if (!fileName || !buffer)
        return -1;
    const int fd = open(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -2;
    unsigned char ident[EI_NIDENT];
    std::vector<char> record;
    int result = -2;
    // Only little-endian ELF files are accepted, as the headers are used just as they are stored;
    // the class byte then picks the 32-bit or 64-bit layout.
    if (ReadAt(fd, 0, ident, sizeof ident) && std::memcmp(ident, ELFMAG, SELFMAG) == 0 &&
        ident[EI_DATA] == ELFDATA2LSB) {
        if (ident[EI_CLASS] == ELFCLASS64)
            result = ReadVersionSection<Elf64_Ehdr, Elf64_Shdr>(fd, record);
        else if (ident[EI_CLASS] == ELFCLASS32)
            result = ReadVersionSection<Elf32_Ehdr, Elf32_Shdr>(fd, record);
    }
    close(fd);
    if (result != 0)
        return result;
    std::string text;
    result = VersionText(record, "FileVersion", text);
    if (result != 0)
        return result;
    // At most 255 characters and the terminator: the caller's buffer has
    // ORMALINK_TEXT_SIZE bytes.
    const size_t n = std::min<size_t>(text.size(), ORMALINK_TEXT_SIZE - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return 0;
}

} // namespace

void ExitFolders()
{
    StopWatch(30);
    L().Free();
}

} // namespace ormalink

using namespace ormalink;

extern "C" {

// The count returned gives the size GetSearchFolderFiles needs: 10 records take 3000 bytes.
int SearchFolderFiles(const char* path)
{
    return Search(path);
}

int GetSearchFolderFiles(void* buffer)
{
    Listing& l = L();
    if (!buffer)
        return -9;
    if (!l.ready)
        return -1;
    if (l.count > 0)
        std::memcpy(buffer, l.entries, static_cast<size_t>(l.count) * kRecordSize);
    // A listing can be fetched once; a second call answers -1 until the next search.
    l.ready = false;
    return 0;
}

// Command 0 starts a watch in place of any earlier one, 1 stops it, and 2 asks for its state: 1
// while the thread runs, 2 otherwise.
int PJNoticeDirectoryChange(int command, const char* path, int withSubfolders, int* counter)
{
    switch (command) {
    case 0: return StartWatch(path, withSubfolders != 0, counter);
    case 1: StopWatch(30); return 0;
    case 2: return W().running ? 1 : 2;
    default: return -9;
    }
}

int PJGetFileVersion(const char* fileName, char* buffer)
{
    return FileVersion(fileName, buffer);
}

} // extern "C"
