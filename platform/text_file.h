// Reading a player's text file whole, safely: only a regular file is read, a symlink is not
// followed, and opening never blocks on a FIFO or a device.
#pragma once
#include <cstdint>

// Reads the file into a buffer of its own (free it with std::free) and sets *size. Returns
// TEXT_OK, or TEXT_FILE_MISSING, TEXT_FILE_SYMLINK, TEXT_FILE_SPECIAL, TEXT_TOO_LARGE (over
// OWN_TEXT_MOST_BYTES) or TEXT_FILE_UNREADABLE, with *bytes null.
int32_t ReadTextFile(const char* path, unsigned char** bytes, int64_t* size);
// The same for a name inside an open folder (a descriptor from OpenTextFolder): a name with
// a slash is refused, so nothing outside the folder is ever read through it.
int32_t ReadTextFileAt(int folder, const char* name, unsigned char** bytes, int64_t* size);
