// Save files. Paths are relative to the working directory ("Save/Option.Dat").
#pragma once
#include <cstddef>
#include <cstdint>

// Reads up to size bytes from the start of an existing plain file, read-only, never
// waiting on a pipe or a device. Returns the number of bytes read, or -1 when there is no
// such file or it cannot be read. A file that is there but cannot be read (no read
// permission, a pipe, a device, a socket or a folder in its place, a failing read) is
// remembered for the rest of the run, and every write of it is skipped: the game then holds
// only its defaults, and the player's file stays as it was.
long ReadSaveFile(const char* path, void* data, size_t size);
// Writes the whole file through a temporary file of a name of its own in the same folder,
// renamed over the old one, so a crash never leaves a torn file. Never creates a folder.
// false when skipped: no folder, a file read-only, unreadable or not a plain file.
bool WriteSaveFile(const char* path, const void* data, size_t size);
// A folder of save files inside a folder that is there ("Save/Ghost" beside the others);
// its parent is never made. true when it is there as a folder afterwards.
bool MakeSaveFolder(const char* path);

// The game's own writes: the same whole-file write, made on a thread of its own so that a
// frame never waits for the disk (a flush to a slow disk can take a tenth of a second).
// The checks that need no write (the folder is there, the file is not read-only) are made
// at once and give false, as WriteSaveFile would; a write to the same file still waiting
// its turn is replaced by the newer contents. Writes reach the disk in the order given.
bool QueueSaveFile(const char* path, const void* data, size_t size);
// The files of little-endian int32 words: ReadSaveWords fills words from the start of an
// existing file, as many whole words as it holds up to count, and leaves the rest as they
// were; it returns the words read, or -1 when the file cannot be read. QueueSaveWords
// queues the count words as a whole file.
long ReadSaveWords(const char* path, int32_t* words, size_t count);
bool QueueSaveWords(const char* path, const int32_t* words, size_t count);
// Waits until every queued write is on the disk or has failed. Reading a save file does
// not wait and still sees what the game last wrote: a file queued or being written is read
// from the queue.
void FinishSaveWrites();
