// The save writer's thread and its queue, behind QueueSaveFile.
#pragma once
#include <cstddef>

// Writes the whole file at once through its temporary twin (files.cpp).
bool ReplaceSaveFile(const char* path, const void* data, size_t size);
// Hands a copy of the contents to the writer thread; false only when no copy could be made.
bool QueueSaveWrite(const char* path, const void* data, size_t size);
// The newest contents of a file still waiting or being written, as ReadSaveFile would read
// them once written; -2 when none are, and the file on the disk is the newest.
long ReadQueuedSave(const char* path, void* data, size_t size);
