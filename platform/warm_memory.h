// Memory for SDL's large blocks (pictures, off-screen images, the tile sheet), touched
// ahead of need by a thread of its own.
#pragma once
#include <cstddef>

// Routes SDL's allocations through this file; other blocks go on to the C library as
// before. Safe at any time: a block is freed the way it was allocated.
void InstallWarmMemory();
// Starts the thread that touches memory ahead of the game's large blocks; it keeps no
// more than `lead` bytes touched and unused, and stops for good once `total` bytes have
// been handed out.
void BeginWarming(size_t lead, size_t total);
// Stops the thread and lets go the touched memory not yet handed out.
void EndWarming();

// For tests: the same allocation functions SDL is given, and the bytes touched and not
// yet handed out.
void* WarmAllocate(size_t bytes);
void* WarmAllocateZeroed(size_t count, size_t size);
void* WarmResize(void* block, size_t bytes);
void WarmFree(void* block);
bool IsWarmBlock(const void* block);
size_t WarmBytesWaiting();
