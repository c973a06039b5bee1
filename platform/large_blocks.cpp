// On some machines the first touch of each 4 KB page of fresh memory costs microseconds: a
// full-screen texture took 7 ms to create, nearly all of it in page faults, in the frame
// that asked for it. The same pages cost a twentieth of that when the system fills them in
// one call, and less again as 2 MB pages. So SDL's large blocks get mappings of their own,
// filled in when made; those of 2 MB or more start on a 2 MB boundary and are marked for
// huge pages, and whatever of their tail does not fill a huge page stays in small pages.
// SDL clears every surface it makes, so filling in a block ahead holds nothing it would not
// hold a moment later; a freed block goes straight back to the system, as the C library's
// own large blocks do.
#include "platform/large_blocks.h"
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include "platform/thread_priority.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23   // Linux 5.14; older C library headers lack it
#endif

// The C library's own threshold for mappings of their own (set in PlatformStart).
enum : size_t { LARGE_BLOCK = 256 * 1024, HUGE_PAGE = 2 * 1024 * 1024, MAX_BLOCKS = 256 };

struct LargeBlock {
    uintptr_t start;
    size_t length;  // mapped, in whole pages
};

static std::mutex guard;
static LargeBlock blocks[MAX_BLOCKS];
static int blockCount = 0;

static size_t PageBytes() {
    static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

// Every block of this file starts on a page boundary, which the C library's blocks seldom
// do (a mapped one never: it follows a header); only those few are looked up.
static bool MaybeLarge(const void* block) {
    return (reinterpret_cast<uintptr_t>(block) & (PageBytes() - 1)) == 0;
}

static int FindBlock(const void* block) {
    auto at = reinterpret_cast<uintptr_t>(block);
    for (int i = 0; i < blockCount; i++)
        if (blocks[i].start == at) return i;
    return -1;
}

static size_t PageRounded(size_t bytes) { return (bytes + PageBytes() - 1) / PageBytes() * PageBytes(); }

// A mapping of this length, filled in; 0 when the system refuses.
static uintptr_t MapFilled(size_t length) {
    // Mapped with room to spare, then trimmed to a boundary: only the block stays mapped.
    bool huge = length >= HUGE_PAGE;
    size_t reserved = huge ? length + HUGE_PAGE : length;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return 0;
    auto from = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t start = huge ? (from + HUGE_PAGE - 1) & ~uintptr_t(HUGE_PAGE - 1) : from;
    if (start > from) munmap(mapped, start - from);
    uintptr_t end = from + reserved;
    if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    if (huge) madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    // Where the system cannot (before Linux 5.14), the pages come in as they are touched.
    madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE);
    return start;
}

// Blocks filled in ahead, on a thread of their own, for an allocation a caller knows is
// coming. SDL asks for a few bytes more than a texture's pixels; a ready block that much
// longer than asked for still serves. A block still being filled in when its allocation
// comes is no longer wanted: the allocation maps its own, and the late block goes back to
// the system instead of waiting for an allocation of its size that may never come.
enum { MAX_READY = 2 };
enum : size_t { READY_SLACK_PAGES = 2 };
static LargeBlock ready[MAX_READY];
static int readyCount = 0;
static size_t filling[MAX_READY];    // the lengths of blocks still being filled in
static int fillingCount = 0;

static bool Serves(size_t blockLength, size_t length) {
    return blockLength >= length && blockLength <= length + READY_SLACK_PAGES * PageBytes();
}

// Under the lock. Takes a ready block for an allocation of this length, or else withdraws
// one still being filled in for it; 0 when none is ready.
static uintptr_t TakeReady(size_t length) {
    for (int i = 0; i < readyCount; i++)
        if (Serves(ready[i].length, length)) {
            LargeBlock block = ready[i];
            ready[i] = ready[--readyCount];
            blocks[blockCount++] = block;
            return block.start;
        }
    for (int i = 0; i < fillingCount; i++)
        if (Serves(filling[i], length)) {
            filling[i] = filling[--fillingCount];
            break;
        }
    return 0;
}

// Under the lock: false when the block's request was withdrawn or dropped meanwhile.
static bool StillWanted(size_t length) {
    for (int i = 0; i < fillingCount; i++)
        if (filling[i] == length) {
            filling[i] = filling[--fillingCount];
            return true;
        }
    return false;
}

// Null when the table is full or the system refuses; the caller then uses the heap.
static void* MapBlock(size_t bytes) {
    if (bytes > SIZE_MAX - 2 * HUGE_PAGE) return nullptr;
    size_t length = PageRounded(bytes);
    {
        std::lock_guard<std::mutex> lock(guard);
        if (blockCount == MAX_BLOCKS) return nullptr;
        if (uintptr_t start = TakeReady(length)) return reinterpret_cast<void*>(start);
    }
    uintptr_t start = MapFilled(length);
    if (!start) return nullptr;
    std::lock_guard<std::mutex> lock(guard);
    if (blockCount == MAX_BLOCKS) {
        munmap(reinterpret_cast<void*>(start), length);
        return nullptr;
    }
    blocks[blockCount++] = {start, length};
    return reinterpret_cast<void*>(start);
}

void PrepareLargeBlock(size_t bytes) {
    if (bytes < LARGE_BLOCK || bytes > SIZE_MAX - 2 * HUGE_PAGE) return;
    size_t length = PageRounded(bytes);
    {
        std::lock_guard<std::mutex> lock(guard);
        if (readyCount + fillingCount >= MAX_READY) return;
        filling[fillingCount++] = length;
    }
    try {
        std::thread([length] {
            LowerThisThreadsPriority();
            uintptr_t start = MapFilled(length);
            std::lock_guard<std::mutex> lock(guard);
            bool wanted = StillWanted(length);
            if (!start) return;
            if (wanted) ready[readyCount++] = {start, length};
            else munmap(reinterpret_cast<void*>(start), length);
        }).detach();
    } catch (...) {
        // Without a thread the block is simply made when it is asked for.
        std::lock_guard<std::mutex> lock(guard);
        StillWanted(length);
    }
}

int32_t ReadyLargeBlockCount() {
    std::lock_guard<std::mutex> lock(guard);
    return readyCount;
}

void DropReadyLargeBlocks() {
    std::lock_guard<std::mutex> lock(guard);
    for (int i = 0; i < readyCount; i++) munmap(reinterpret_cast<void*>(ready[i].start), ready[i].length);
    readyCount = 0;
    fillingCount = 0;     // those still being filled in go back as they finish
}

// The block's mapped length, and it is forgotten; zero when it is not a block of this file.
static size_t TakeBlock(const void* block) {
    if (!MaybeLarge(block)) return 0;
    std::lock_guard<std::mutex> lock(guard);
    int i = FindBlock(block);
    if (i < 0) return 0;
    size_t length = blocks[i].length;
    blocks[i] = blocks[--blockCount];
    return length;
}

static size_t LengthOf(const void* block) {
    if (!MaybeLarge(block)) return 0;
    std::lock_guard<std::mutex> lock(guard);
    int i = FindBlock(block);
    return i < 0 ? 0 : blocks[i].length;
}

void* LargeBlockAllocate(size_t bytes) {
    if (bytes >= LARGE_BLOCK)
        if (void* block = MapBlock(bytes)) return block;
    return std::malloc(bytes);
}

void* LargeBlockAllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // A new mapping reads as zeros.
    if (count * size >= LARGE_BLOCK)
        if (void* block = MapBlock(count * size)) return block;
    return std::calloc(count, size);
}

void LargeBlockFree(void* block) {
    if (!block) return;
    if (size_t length = TakeBlock(block)) {
        munmap(block, length);
        return;
    }
    std::free(block);
}

void* LargeBlockResize(void* block, size_t bytes) {
    if (!block) return LargeBlockAllocate(bytes);
    size_t held = LengthOf(block);
    if (held == 0) return std::realloc(block, bytes);
    if (bytes <= held && bytes >= held / 2) return block;
    void* moved = LargeBlockAllocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(held, bytes));
    LargeBlockFree(block);
    return moved;
}

void InstallLargeBlocks() {
    static bool installed = false;
    if (installed) return;
    installed = SDL_SetMemoryFunctions(LargeBlockAllocate, LargeBlockAllocateZeroed, LargeBlockResize,
                                       LargeBlockFree) == 0;
}
