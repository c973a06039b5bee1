// O_NOFOLLOW refuses a symlink as the last part of the path; O_NONBLOCK keeps a FIFO from
// holding the open; fstat then proves the file regular before a byte is read, and the read
// stops one byte past the limit so a file growing meanwhile is still refused.
#include "platform/text_file.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int32_t ReadTextFile(const char* path, unsigned char** bytes, int64_t* size) {
    *bytes = nullptr;
    *size = 0;
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP) return TEXT_FILE_SYMLINK;
        if (errno == ENOENT || errno == ENOTDIR) return TEXT_FILE_MISSING;
        return TEXT_FILE_UNREADABLE;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return TEXT_FILE_UNREADABLE;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return TEXT_FILE_SPECIAL;
    }
    if (info.st_size > TEXT_FILE_MOST_BYTES) {
        close(fd);
        return TEXT_TOO_LARGE;
    }
    unsigned char* data = static_cast<unsigned char*>(std::malloc(TEXT_FILE_MOST_BYTES + 1));
    if (!data) {
        close(fd);
        return TEXT_FILE_UNREADABLE;
    }
    int64_t got = 0;
    while (got <= TEXT_FILE_MOST_BYTES) {
        ssize_t n = read(fd, data + got, TEXT_FILE_MOST_BYTES + 1 - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            std::free(data);
            return TEXT_FILE_UNREADABLE;
        }
        if (n == 0) break;
        got += n;
    }
    close(fd);
    if (got > TEXT_FILE_MOST_BYTES) {
        std::free(data);
        return TEXT_TOO_LARGE;
    }
    *bytes = data;
    *size = got;
    return TEXT_OK;
}
