// On some machines the first touch of every page of fresh memory costs microseconds: a
// full-screen picture's texture took 7 ms to create, nearly all of it in page faults, and
// the first pictures, the tile sheet and the fades' screen copies each took one in a
// frame of their own. Here a thread touches memory ahead, within one reserved range, and
// SDL's blocks of a megabyte or more are cut from its front. A block cut from the range
// goes back to the system when freed, as the C library's large blocks do; what the game
// holds is the same, plus at most the lead the thread keeps touched.
#include "platform/warm_memory.h"
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

enum { QUIET_SECONDS = 3 };
enum : size_t { LARGE_BLOCK = 1024 * 1024, HEADER = 64, RANGE_BYTES = size_t(256) * 1024 * 1024 };

static std::atomic<uintptr_t> rangeStart{0}, rangeEnd{0};  // fixed once reserved
static std::mutex guard;
static std::condition_variable wake;
static uintptr_t cut = 0;        // the next block starts here
static uintptr_t touched = 0;    // pages before this are touched
static uintptr_t limit = 0;      // nothing is handed out past this
static size_t leadBytes = 0;
static bool stopping = false;
static std::thread toucher;

static size_t PageBytes() {
    static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

static uintptr_t RoundUp(uintptr_t value, size_t unit) { return (value + unit - 1) / unit * unit; }

bool IsWarmBlock(const void* block) {
    auto at = reinterpret_cast<uintptr_t>(block);
    return at >= rangeStart.load(std::memory_order_acquire) && at < rangeEnd.load(std::memory_order_acquire);
}

// Memory given back keeps its place in the range, so that no other mapping can land there
// and pass for a block of this file; its pages go back to the system.
static void GiveBack(uintptr_t start, size_t length) {
    if (length > 0) madvise(reinterpret_cast<void*>(start), length, MADV_DONTNEED);
}

static void LetWaitingGo() {
    if (touched > cut) GiveBack(cut, touched - cut);
    limit = touched = cut;
}

// Past the first seconds the game's large blocks are made again from ones it freed: memory
// still waiting after a quiet spell would only add to what the game holds.
static void TouchAhead() {
    std::unique_lock<std::mutex> lock(guard);
    while (!stopping && touched < limit) {
        if (touched >= cut + leadBytes) {
            uintptr_t cutBefore = cut;
            if (!wake.wait_for(lock, std::chrono::seconds(QUIET_SECONDS), [&] { return stopping || cut != cutBefore; }))
                LetWaitingGo();
            continue;
        }
        uintptr_t from = touched;
        uintptr_t to = std::min(limit, from + 64 * 1024);
        lock.unlock();
        for (uintptr_t page = from; page < to; page += PageBytes()) *reinterpret_cast<volatile char*>(page) = 0;
        lock.lock();
        touched = to;
    }
}

// A block from the touched front of the range, or null when none is touched far enough.
static void* CutBlock(size_t bytes) {
    std::lock_guard<std::mutex> lock(guard);
    if (bytes > RANGE_BYTES) return nullptr;
    size_t length = RoundUp(bytes + HEADER, PageBytes());
    if (cut == 0 || cut + length > touched) return nullptr;
    auto* start = reinterpret_cast<unsigned char*>(cut);
    cut += length;
    wake.notify_one();
    std::memcpy(start, &length, sizeof length);
    return start + HEADER;
}

void* WarmAllocate(size_t bytes) {
    if (bytes >= LARGE_BLOCK)
        if (void* block = CutBlock(bytes)) return block;
    return std::malloc(bytes);
}

void* WarmAllocateZeroed(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // Touched pages were written with zeros and never handed out before.
    if (count * size >= LARGE_BLOCK)
        if (void* block = CutBlock(count * size)) return block;
    return std::calloc(count, size);
}

static size_t LengthOf(const void* block) {
    size_t length = 0;
    std::memcpy(&length, static_cast<const unsigned char*>(block) - HEADER, sizeof length);
    return length;
}

void WarmFree(void* block) {
    if (!block) return;
    if (!IsWarmBlock(block)) {
        std::free(block);
        return;
    }
    GiveBack(reinterpret_cast<uintptr_t>(block) - HEADER, LengthOf(block));
}

void* WarmResize(void* block, size_t bytes) {
    if (!block) return WarmAllocate(bytes);
    if (!IsWarmBlock(block)) return std::realloc(block, bytes);
    size_t held = LengthOf(block) - HEADER;
    void* moved = WarmAllocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(held, bytes));
    WarmFree(block);
    return moved;
}

size_t WarmBytesWaiting() {
    std::lock_guard<std::mutex> lock(guard);
    return touched > cut ? touched - cut : 0;
}

void InstallWarmMemory() {
    SDL_SetMemoryFunctions(WarmAllocate, WarmAllocateZeroed, WarmResize, WarmFree);
}

void BeginWarming(size_t lead, size_t total) {
    std::lock_guard<std::mutex> lock(guard);
    if (toucher.joinable()) return;
    if (rangeStart.load() == 0) {
        // Reserved, not committed: only what the thread touches becomes the game's memory.
        void* range = mmap(nullptr, RANGE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED) return;
        auto start = reinterpret_cast<uintptr_t>(range);
        rangeStart.store(start, std::memory_order_release);
        rangeEnd.store(start + RANGE_BYTES, std::memory_order_release);
        cut = touched = start;
    }
    limit = std::min(cut + RoundUp(total, PageBytes()), rangeEnd.load());
    leadBytes = lead;
    stopping = false;
    toucher = std::thread(TouchAhead);
    // A program that ends without stopping the platform must still stop the thread first.
    static bool stopAtExit = std::atexit([] { EndWarming(); }) == 0;
    (void)stopAtExit;
}

void EndWarming() {
    {
        std::lock_guard<std::mutex> lock(guard);
        stopping = true;
    }
    wake.notify_one();
    if (toucher.joinable()) toucher.join();
    std::lock_guard<std::mutex> lock(guard);
    LetWaitingGo();
}
