// Where SDL's large blocks (textures, screen copies) come from.
#pragma once
#include <cstddef>

// Before SDL allocates anything: blocks freed by SDL later must be ones it was given here.
void InstallLargeBlocks();

// What SDL's allocation functions are set to; the tests call them directly.
void* LargeBlockAllocate(size_t bytes);
void* LargeBlockAllocateZeroed(size_t count, size_t size);
void* LargeBlockResize(void* block, size_t bytes);
void LargeBlockFree(void* block);
