// Reading a player's text file whole, safely: only a regular file is read, a symlink is not
// followed, and opening never blocks on a FIFO or a device.
#pragma once
#include <cstdint>

// The largest text file taken.
enum { TEXT_FILE_MOST_BYTES = 2 * 1024 * 1024 };
// What can be wrong with a player's text, one list for its reading here and its decoding
// and readings above, so the player is told of either the same way.
enum { TEXT_OK = 0, TEXT_TOO_LARGE, TEXT_TOO_MANY_LINES, TEXT_NOT_TEXT, TEXT_UNKNOWN_ENCODING,
       TEXT_EMPTY, TEXT_NO_DICTIONARY, TEXT_FILE_MISSING, TEXT_FILE_SYMLINK, TEXT_FILE_SPECIAL,
       TEXT_FILE_UNREADABLE };

// Reads the file into a buffer of its own (free it with std::free) and sets *size. Returns
// TEXT_OK, or TEXT_FILE_MISSING, TEXT_FILE_SYMLINK, TEXT_FILE_SPECIAL, TEXT_TOO_LARGE (over
// TEXT_FILE_MOST_BYTES) or TEXT_FILE_UNREADABLE, with *bytes null.
int32_t ReadTextFile(const char* path, unsigned char** bytes, int64_t* size);
