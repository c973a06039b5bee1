// The player's texts folder, "Texts" beside "Save" in the working directory. Every look at it
// goes through one descriptor of the folder itself (openat, fstatat), so a name is only ever
// a name in it: nothing outside is read or written, and no symlink in it is followed.
#pragma once
#include <cstddef>
#include <cstdint>

enum { TEXT_NAME_BYTES = 256, TEXT_PATH_BYTES = 4096 };
enum { ENTRY_REGULAR = 1, ENTRY_SYMLINK = 2, ENTRY_SPECIAL = 3 };

struct TextFolderEntry {
    char name[TEXT_NAME_BYTES];     // the bytes of the name as the folder has it
    int32_t kind;                   // ENTRY_*
    int64_t size;
};

// Makes the folder when it is missing (never its parent) and opens it; -1 when it cannot be
// made or opened, or is not a folder (a symlink in its place is refused). Close it with
// CloseTextFolder.
int OpenTextFolder();
void CloseTextFolder(int folder);
// The folder's absolute path, for the player to find it; "Texts" when the working
// directory cannot be told.
void TextFolderPath(char* out, int32_t capacity);
// The entries whose names end in ".txt" (any case), in no order, at most `most`; returns how
// many there are in all, which may be more. Hidden names (a leading dot) are left out.
int32_t ListTextFolder(int folder, TextFolderEntry* entries, int32_t most);
// 1 when the folder holds anything of that name (a symlink too).
int32_t TextFolderHas(int folder, const char* name);
// Writes Texts/<name> whole through the save files' atomic writer; false when the name has
// a slash or is not one the folder may hold, or the write failed.
bool WriteTextFolderFile(const char* name, const void* data, size_t size);
