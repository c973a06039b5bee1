// SDL's large blocks: mappings of their own, the largest on huge-page boundaries, given back
// when freed.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>
#include "platform/large_blocks.h"

namespace {

const size_t MB = 1024 * 1024;

bool IsMapped(const void* at) {
    unsigned char resident = 0;
    auto page = reinterpret_cast<uintptr_t>(at) & ~uintptr_t(sysconf(_SC_PAGESIZE) - 1);
    return mincore(reinterpret_cast<void*>(page), 1, &resident) == 0 || errno != ENOMEM;
}

bool OnHugePageBoundary(const void* at) { return (reinterpret_cast<uintptr_t>(at) & (2 * MB - 1)) == 0; }

void Fill(unsigned char* block, size_t bytes, unsigned seed) {
    for (size_t i = 0; i < bytes; i++) block[i] = static_cast<unsigned char>(i * 7 + seed + i / 4093);
}

bool Holds(const unsigned char* block, size_t bytes, unsigned seed) {
    for (size_t i = 0; i < bytes; i++)
        if (block[i] != static_cast<unsigned char>(i * 7 + seed + i / 4093)) return false;
    return true;
}

TEST(LargeBlocks, LargeBlocksAreMappedOnTheirOwnAndGivenBackWhenFreed) {
    // A text strip's size, a window-sized texture, the tile sheet, and odd sizes just over the
    // lines; from 2 MB a block starts on a huge-page boundary.
    const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (size_t bytes : {size_t(256 * 1024), size_t(700 * 1000 + 1), 2 * MB, size_t(1024 * 768 * 4 + 64), 4 * MB + 1}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(LargeBlockAllocate(bytes));
        ASSERT_TRUE(block);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % pageBytes, 0u);
        if (bytes >= 2 * MB) {
            EXPECT_TRUE(OnHugePageBoundary(block));
        }
        Fill(block, bytes, 3);
        EXPECT_TRUE(Holds(block, bytes, 3));
        LargeBlockFree(block);
        EXPECT_FALSE(IsMapped(block));
        EXPECT_FALSE(IsMapped(block + bytes - 1));
    }
}

TEST(LargeBlocks, ZeroedBlocksReadAsZerosAndSmallOnesComeFromTheHeap) {
    for (size_t count : {size_t(10), size_t(3 * MB)}) {
        SCOPED_TRACE(count);
        auto* block = static_cast<unsigned char*>(LargeBlockAllocateZeroed(count, 1));
        ASSERT_TRUE(block);
        std::vector<unsigned char> zeros(count, 0);
        EXPECT_EQ(std::memcmp(block, zeros.data(), count), 0);
        LargeBlockFree(block);
    }
    EXPECT_EQ(LargeBlockAllocateZeroed(SIZE_MAX / 2, 4), nullptr);
    LargeBlockFree(nullptr);
}

TEST(LargeBlocks, ResizingKeepsTheContentsAcrossTheLine) {
    // A heap block grown past the line, as the heap grows it.
    auto* small = static_cast<unsigned char*>(LargeBlockResize(nullptr, 1000));
    ASSERT_TRUE(small);
    Fill(small, 1000, 5);
    small = static_cast<unsigned char*>(LargeBlockResize(small, 3 * MB));
    ASSERT_TRUE(small);
    EXPECT_TRUE(Holds(small, 1000, 5));
    LargeBlockFree(small);
    // A mapped block grown, shrunk a little in place, then shrunk onto the heap.
    auto* block = static_cast<unsigned char*>(LargeBlockAllocate(3 * MB));
    ASSERT_TRUE(block);
    Fill(block, 3 * MB, 9);
    unsigned char* before = block;
    block = static_cast<unsigned char*>(LargeBlockResize(block, 5 * MB));
    ASSERT_TRUE(block);
    EXPECT_TRUE(Holds(block, 3 * MB, 9));
    EXPECT_FALSE(IsMapped(before));
    EXPECT_EQ(LargeBlockResize(block, 4 * MB), block);
    block = static_cast<unsigned char*>(LargeBlockResize(block, 100));
    ASSERT_TRUE(block);
    EXPECT_TRUE(Holds(block, 100, 9));
    LargeBlockFree(block);
}

TEST(LargeBlocks, PastTheTableTheHeapTakesOverAndEveryBlockStillFrees) {
    // The smallest large blocks, so that the table's worth stays a few tens of megabytes.
    const size_t bytes = 256 * 1024;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 300; i++) {
        auto* block = static_cast<unsigned char*>(LargeBlockAllocate(bytes));
        ASSERT_TRUE(block);
        block[0] = static_cast<unsigned char>(i);
        block[bytes - 1] = static_cast<unsigned char>(i + 1);
        blocks.push_back(block);
    }
    for (int i = 0; i < 300; i++) {
        EXPECT_EQ(blocks[i][0], static_cast<unsigned char>(i));
        EXPECT_EQ(blocks[i][bytes - 1], static_cast<unsigned char>(i + 1));
    }
    for (unsigned char* block : blocks) LargeBlockFree(block);
    // The table has room again.
    auto* block = static_cast<unsigned char*>(LargeBlockAllocate(2 * MB));
    EXPECT_TRUE(OnHugePageBoundary(block));
    LargeBlockFree(block);
}

bool ReadyCountBecomes(int32_t count) {
    for (int i = 0; i < 1000 && ReadyLargeBlockCount() != count; i++)
        usleep(5000);
    return ReadyLargeBlockCount() == count;
}

// A block filled in ahead serves the allocation of its size, SDL's few extra bytes
// included, and nothing else; one zeroed is zeros though it was made ahead; those never
// asked for are let go.
TEST(LargeBlocks, BlocksMadeAheadServeTheirOwnSizeOnly) {
    DropReadyLargeBlocks();
    const size_t window = 1024 * 768 * 4;
    PrepareLargeBlock(window + 128);
    ASSERT_TRUE(ReadyCountBecomes(1));
    void* other = LargeBlockAllocate(window / 2);      // another size: made as before
    EXPECT_EQ(ReadyLargeBlockCount(), 1);
    auto* block = static_cast<unsigned char*>(LargeBlockAllocateZeroed(window + 72, 1));
    ASSERT_TRUE(block);
    EXPECT_EQ(ReadyLargeBlockCount(), 0);
    std::vector<unsigned char> zeros(window + 72, 0);
    EXPECT_EQ(std::memcmp(block, zeros.data(), zeros.size()), 0);
    Fill(block, window + 72, 5);
    EXPECT_TRUE(Holds(block, window + 72, 5));
    LargeBlockFree(block);
    EXPECT_FALSE(IsMapped(block));
    LargeBlockFree(other);

    PrepareLargeBlock(window + 128);
    PrepareLargeBlock(2 * window);
    PrepareLargeBlock(3 * window);     // past the two that may wait: ignored
    PrepareLargeBlock(1000);           // small: never made ahead
    ASSERT_TRUE(ReadyCountBecomes(2));
    usleep(50000);
    EXPECT_EQ(ReadyLargeBlockCount(), 2);
    DropReadyLargeBlocks();
    EXPECT_EQ(ReadyLargeBlockCount(), 0);
}

// A block still being filled in when its allocation comes, or when the blocks made ahead
// are let go, goes back to the system when it is done instead of waiting for another
// allocation of its size.
TEST(LargeBlocks, ABlockFinishedTooLateIsNotKept) {
    DropReadyLargeBlocks();
    const size_t size = 16 * 1024 * 1024;     // long enough to fill in that the allocation comes first
    PrepareLargeBlock(size);
    void* block = LargeBlockAllocate(size);
    ASSERT_TRUE(block);
    PrepareLargeBlock(size);
    DropReadyLargeBlocks();
    usleep(500000);
    EXPECT_EQ(ReadyLargeBlockCount(), 0);
    LargeBlockFree(block);
    // The requests withdrawn leave room for new ones.
    PrepareLargeBlock(size);
    PrepareLargeBlock(size);
    EXPECT_TRUE(ReadyCountBecomes(2));
    DropReadyLargeBlocks();
}

}  // namespace
