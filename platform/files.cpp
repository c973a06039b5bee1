// Save files. A write goes to a temporary file in the same folder, is flushed to the disk
// and then renamed over the old file, so whenever the program dies the old or the new whole
// file is there.
#include "platform/files.h"
#include "platform/le_bytes.h"
#include "platform/save_writer.h"
#include "platform/test_hooks.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// The game's save files that are there but could not be read this run, by absolute path
// (the tests move between working folders). What the game holds of such a file is only its
// defaults, so writing it would lose what the player had: its writes are skipped.
static std::mutex unreadableLock;
static std::vector<std::string> unreadable;

static std::string Where(const char* path) {
    if (path[0] == '/') return path;
    char here[4096];
    if (!getcwd(here, sizeof here)) return path;
    return std::string(here) + "/" + path;
}

static void NoteUnreadable(const char* path) {
    std::string where = Where(path);
    std::lock_guard<std::mutex> held(unreadableLock);
    for (const std::string& known : unreadable)
        if (known == where) return;
    unreadable.push_back(where);
}

static bool FoundUnreadable(const char* path) {
    std::lock_guard<std::mutex> held(unreadableLock);
    if (unreadable.empty()) return false;
    std::string where = Where(path);
    for (const std::string& known : unreadable)
        if (known == where) return true;
    return false;
}

void ForgetUnreadableSaves() {
    std::lock_guard<std::mutex> held(unreadableLock);
    unreadable.clear();
}

// Opens an existing plain file for reading, or gives -1 with errno. Only a plain file is
// opened at all: a pipe would hold the game in open() until something wrote to it, and
// opening a device may do something of its own. O_NONBLOCK covers what appears in the
// file's place between the two looks.
static int OpenPlainFile(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0) return -1;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

// A missing file (or folder) is no file; anything else that keeps a file from being read
// is a file the game must not replace.
static bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

static void RemoveStaleTemporaries(const std::string& target);

long ReadSaveFile(const char* path, void* data, size_t size) {
    if (!path || (!data && size > 0)) return -1;
    // A save still on its way to the disk is read from the queue: waiting for its flushes
    // held the stage select's frame for a third of a second after a clear.
    long queued = ReadQueuedSave(path, data, size);
    if (queued != -2) return queued;
    // Nothing of this file is being written now, so a temporary of it is what a kill left.
    RemoveStaleTemporaries(path);
    int descriptor = OpenPlainFile(path);
    if (descriptor < 0) {
        if (!Missing(errno)) NoteUnreadable(path);
        return -1;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t got = read(descriptor, static_cast<char*>(data) + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(descriptor);
            NoteUnreadable(path);
            return -1;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    close(descriptor);
    return static_cast<long>(done);
}

static bool WriteAll(int descriptor, const void* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t wrote = write(descriptor, static_cast<const char*>(data) + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

static void (*saveWriteWatcher)(const char* path) = nullptr;

void WatchSaveWrites(void (*watcher)(const char* path)) { saveWriteWatcher = watcher; }

static std::string FolderOf(const std::string& target) {
    std::string::size_type slash = target.rfind('/');
    return slash == std::string::npos ? "." : target.substr(0, slash + 1);
}

// What can be told without writing: the folder is there and the file may be replaced.
static bool WriteAllowed(const char* path) {
    if (saveWriteWatcher) saveWriteWatcher(path);
    if (!path || !*path) return false;
    struct stat status;
    if (stat(FolderOf(path).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (FoundUnreadable(path)) return false;
    if (stat(path, &status) != 0) return Missing(errno);
    // A file the user made read-only stays as it is, as it would with a plain overwrite;
    // so does anything but a plain file (a pipe, a device, a folder), and a file the game
    // cannot read, whose records it could only have replaced with nothing.
    if (!S_ISREG(status.st_mode) || !(status.st_mode & S_IWUSR)) return false;
    int descriptor = OpenPlainFile(path);
    if (descriptor < 0) return Missing(errno);
    close(descriptor);
    return true;
}

// The permissions a plain create would give, as the files had before they were written
// through a temporary (mkstemp makes its files for the owner alone). Taken once, before
// any thread runs, since asking for the mask means setting it.
static const mode_t createMode = [] {
    mode_t mask = umask(022);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}();

static const char temporaryMark[] = ".tmp.";
enum { TEMPORARY_SUFFIX = 6 };      // the letters mkstemp puts in place of XXXXXX

// A write cut short by a kill leaves its temporary behind, under a name no other write
// takes. Only one copy of the game writes in a folder (the instance lock) and one write
// at a time, so any temporary of the target found before its write is such a leftover.
// Only plain files of exactly our names go; a link or a file with other names is not ours.
// The bare "<name>.tmp" is what builds before the unique names left.
static void RemoveStaleTemporaries(const std::string& target) {
    std::string folder = FolderOf(target);
    std::string::size_type slash = target.rfind('/');
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string mark = base + temporaryMark;
    std::string legacy = base + ".tmp";
    DIR* listing = opendir(folder.c_str());
    if (!listing) return;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        bool ours = name == legacy ||
                    (name.size() == mark.size() + TEMPORARY_SUFFIX && name.compare(0, mark.size(), mark) == 0);
        if (!ours) continue;
        std::string path = slash == std::string::npos ? name : folder + name;
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1)
            unlink(path.c_str());
    }
    closedir(listing);
}

bool ReplaceSaveFile(const char* path, const void* data, size_t size) {
    std::string target(path);
    std::string folder = FolderOf(target);
    RemoveStaleTemporaries(target);
    // A name of its own for every write: nothing left in the folder (a folder of the same
    // name, a link) can stand in its way, and O_EXCL never opens what is there.
    std::string pattern = target + temporaryMark + std::string(TEMPORARY_SUFFIX, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    std::string temporary = name.data();
    bool written = fchmod(descriptor, createMode) == 0 && WriteAll(descriptor, data, size) && fsync(descriptor) == 0;
    if (close(descriptor) != 0) written = false;
    if (!written || rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return true;
}

bool WriteSaveFile(const char* path, const void* data, size_t size) {
    if ((!data && size > 0) || !WriteAllowed(path)) return false;
    FinishSaveWrites();     // an older queued write of the same file must not land after this
    return ReplaceSaveFile(path, data, size);
}

bool MakeSaveFolder(const char* path) {
    if (!path || !*path) return false;
    struct stat status;
    if (lstat(path, &status) == 0) return S_ISDIR(status.st_mode);
    std::string parent = FolderOf(path);
    if (stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (mkdir(path, 0777) != 0 && errno != EEXIST) return false;
    // The new folder's name reaches the disk before any file renamed into it is trusted.
    int folderDescriptor = open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return lstat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool QueueSaveFile(const char* path, const void* data, size_t size) {
    if ((!data && size > 0) || !WriteAllowed(path)) return false;
    return QueueSaveWrite(path, data, size);
}

// Room to spare over the largest of them, the practice history's 322 words.
enum { MOST_SAVE_WORDS = 1024 };

long ReadSaveWords(const char* path, int32_t* words, size_t count) {
    if (count > MOST_SAVE_WORDS) return -1;
    uint8_t bytes[MOST_SAVE_WORDS * 4];
    long got = ReadSaveFile(path, bytes, count * 4);
    if (got < 0) return -1;
    for (long i = 0; i < got / 4; i++) words[i] = GetLe32(bytes + i * 4);
    return got / 4;
}

bool QueueSaveWords(const char* path, const int32_t* words, size_t count) {
    if (count > MOST_SAVE_WORDS) return false;
    uint8_t bytes[MOST_SAVE_WORDS * 4];
    for (size_t i = 0; i < count; i++) PutLe32(bytes + i * 4, words[i]);
    return QueueSaveFile(path, bytes, count * 4);
}
