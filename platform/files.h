// Save files. Paths are relative to the working directory ("Save/Option.Dat").
#pragma once
#include <cstddef>

// Reads up to size bytes from the start of an existing file, read-only.
// Returns the number of bytes read, or -1 when the file cannot be opened.
long ReadSaveFile(const char* path, void* data, size_t size);
// Writes the whole file through a temporary file in the same folder renamed over the old
// one, so a crash never leaves a torn file. Never creates a folder. false when skipped.
bool WriteSaveFile(const char* path, const void* data, size_t size);
