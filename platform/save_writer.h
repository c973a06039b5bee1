// The save writer's thread and its queue, behind QueueSaveFile.
#pragma once
#include <cstddef>

// Writes the whole file at once through its temporary twin (files.cpp).
bool ReplaceSaveFile(const char* path, const void* data, size_t size);
// Hands a copy of the contents to the writer thread; false only when no copy could be made.
bool QueueSaveWrite(const char* path, const void* data, size_t size);
