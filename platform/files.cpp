// Save files. A write goes to a temporary file in the same folder, is flushed to the disk
// and then renamed over the old file, so whenever the program dies the old or the new whole
// file is there.
#include "platform/files.h"
#include "platform/save_writer.h"
#include "platform/test_hooks.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <string>

long ReadSaveFile(const char* path, void* data, size_t size) {
    if (!path || (!data && size > 0)) return -1;
    // A save still on its way to the disk is read from the queue: waiting for its flushes
    // held the stage select's frame for a third of a second after a clear.
    long queued = ReadQueuedSave(path, data, size);
    if (queued != -2) return queued;
    int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    size_t done = 0;
    while (done < size) {
        ssize_t got = read(descriptor, static_cast<char*>(data) + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(descriptor);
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
    // A file the user made read-only stays as it is, as it would with a plain overwrite.
    return !(stat(path, &status) == 0 && (!S_ISREG(status.st_mode) || !(status.st_mode & S_IWUSR)));
}

bool ReplaceSaveFile(const char* path, const void* data, size_t size) {
    std::string target(path);
    std::string folder = FolderOf(target);
    struct stat status;
    // One fixed temporary name per file: a write cut short by a kill leaves at most this
    // one file, which the next write of the same file takes over. Only one copy of the game
    // writes in a folder (the instance lock), so the name is never shared. Anything but a
    // plain file of that name (a link, a pipe, a folder) is left alone and the write skipped.
    std::string temporary = target + ".tmp";
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        return false;
    }
    bool written = WriteAll(descriptor, data, size) && fsync(descriptor) == 0;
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
    for (long i = 0; i < got / 4; i++) {
        uint32_t word = 0;
        for (int32_t b = 0; b < 4; b++) word |= static_cast<uint32_t>(bytes[i * 4 + b]) << (8 * b);
        words[i] = static_cast<int32_t>(word);
    }
    return got / 4;
}

bool QueueSaveWords(const char* path, const int32_t* words, size_t count) {
    if (count > MOST_SAVE_WORDS) return false;
    uint8_t bytes[MOST_SAVE_WORDS * 4];
    for (size_t i = 0; i < count; i++) {
        uint32_t word = static_cast<uint32_t>(words[i]);
        for (int32_t b = 0; b < 4; b++) bytes[i * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    return QueueSaveFile(path, bytes, count * 4);
}
