// The texts folder through one folder descriptor. Writes go through the save files' writer,
// which renames a flushed temporary into place, so a text copied in is whole or not there.
#include "platform/text_folder.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"

static const char folderName[] = "Texts";

int OpenTextFolder() {
    MakeSaveFolder(folderName);
    return open(folderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void CloseTextFolder(int folder) {
    if (folder >= 0) close(folder);
}

void TextFolderPath(char* out, int32_t capacity) {
    char here[TEXT_PATH_BYTES];
    if (getcwd(here, sizeof here)) std::snprintf(out, capacity, "%s/%s", here, folderName);
    else std::snprintf(out, capacity, "%s", folderName);
}

static bool EndsInTxt(const char* name) {
    size_t length = std::strlen(name);
    return length > 4 && strcasecmp(name + length - 4, ".txt") == 0;
}

int32_t ListTextFolder(int folder, TextFolderEntry* entries, int32_t most) {
    if (folder < 0) return 0;
    // The listing gets a descriptor of its own: closedir closes the one it is given.
    int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return 0;
    DIR* listing = fdopendir(listed);
    if (!listing) {
        close(listed);
        return 0;
    }
    int32_t count = 0;
    while (dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.' || !EndsInTxt(entry->d_name)) continue;
        if (count < most && std::strlen(entry->d_name) < TEXT_NAME_BYTES) {
            TextFolderEntry& out = entries[count];
            std::snprintf(out.name, sizeof out.name, "%s", entry->d_name);
            struct stat info;
            if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
            out.kind = S_ISLNK(info.st_mode) ? ENTRY_SYMLINK : S_ISREG(info.st_mode) ? ENTRY_REGULAR : ENTRY_SPECIAL;
            out.size = info.st_size;
        }
        count++;
    }
    closedir(listing);
    return count;
}

int32_t TextFolderHas(int folder, const char* name) {
    struct stat info;
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

bool WriteTextFolderFile(const char* name, const void* data, size_t size) {
    if (!name[0] || name[0] == '.' || std::strchr(name, '/') || std::strlen(name) >= TEXT_NAME_BYTES) return false;
    char path[TEXT_NAME_BYTES + 8];
    std::snprintf(path, sizeof path, "%s/%s", folderName, name);
    return WriteSaveFile(path, data, size);
}
