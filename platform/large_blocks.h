// Where SDL's large blocks (textures, screen copies) come from.
#pragma once
#include <cstddef>
#include <cstdint>

// Before SDL allocates anything: blocks freed by SDL later must be ones it was given here.
void InstallLargeBlocks();

// What SDL's allocation functions are set to; the tests call them directly.
void* LargeBlockAllocate(size_t bytes);
void* LargeBlockAllocateZeroed(size_t count, size_t size);
void* LargeBlockResize(void* block, size_t bytes);
void LargeBlockFree(void* block);

// Fills in a block of about this many bytes on a background thread, for an allocation of
// that size the caller knows is coming: the frame that makes it then does not wait for
// fresh memory. At most two wait at a time; further requests are ignored.
void PrepareLargeBlock(size_t bytes);
int32_t ReadyLargeBlockCount();
// Lets go of the blocks made ahead and never asked for, and of those still being made.
void DropReadyLargeBlocks();
