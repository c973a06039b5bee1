// The platform's own memory paths: large blocks cut from memory touched ahead, and the
// font file read through a cache of its blocks.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/font_file.h"
#include "platform/warm_memory.h"

namespace {

const size_t MEGABYTE = 1024 * 1024;

// Polls: the touching runs on a thread of its own. False after about five seconds.
bool WaitForWarmBytes(size_t bytes) {
    for (int i = 0; i < 500; i++) {
        if (WarmBytesWaiting() >= bytes) return true;
        usleep(10000);
    }
    return false;
}

class WarmMemoryTest : public testing::Test {
protected:
    void TearDown() override { EndWarming(); }
};

TEST_F(WarmMemoryTest, LargeBlocksComeFromTouchedMemoryAndSmallOnesDoNot) {
    BeginWarming(6 * MEGABYTE, 64 * MEGABYTE);
    ASSERT_TRUE(WaitForWarmBytes(6 * MEGABYTE));
    auto* picture = static_cast<unsigned char*>(WarmAllocate(3 * MEGABYTE + 17));
    auto* zeroed = static_cast<unsigned char*>(WarmAllocateZeroed(MEGABYTE, 2));
    void* small = WarmAllocate(1000);
    ASSERT_TRUE(picture && zeroed && small);
    EXPECT_TRUE(IsWarmBlock(picture));
    EXPECT_TRUE(IsWarmBlock(zeroed));
    EXPECT_FALSE(IsWarmBlock(small));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(picture) % 16, 0u);
    // The two blocks do not overlap, and a zeroed block is zero throughout.
    std::memset(picture, 0xab, 3 * MEGABYTE + 17);
    size_t nonZero = 0;
    for (size_t i = 0; i < 2 * MEGABYTE; i++) nonZero += zeroed[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    EXPECT_EQ(picture[3 * MEGABYTE + 16], 0xab);
    WarmFree(picture);
    WarmFree(zeroed);
    WarmFree(small);
    WarmFree(nullptr);
    // The thread touches ahead again as blocks are cut.
    EXPECT_TRUE(WaitForWarmBytes(6 * MEGABYTE));
}

TEST_F(WarmMemoryTest, ResizingKeepsTheContentsEitherWay) {
    BeginWarming(4 * MEGABYTE, 64 * MEGABYTE);
    ASSERT_TRUE(WaitForWarmBytes(4 * MEGABYTE));
    auto* block = static_cast<unsigned char*>(WarmAllocate(MEGABYTE));
    ASSERT_TRUE(IsWarmBlock(block));
    for (size_t i = 0; i < MEGABYTE; i++) block[i] = static_cast<unsigned char>(i * 7 + i / 4099);
    ASSERT_TRUE(WaitForWarmBytes(2 * MEGABYTE));
    auto* larger = static_cast<unsigned char*>(WarmResize(block, 2 * MEGABYTE));
    ASSERT_TRUE(larger);
    EXPECT_TRUE(IsWarmBlock(larger));
    size_t wrong = 0;
    for (size_t i = 0; i < MEGABYTE; i++) wrong += larger[i] != static_cast<unsigned char>(i * 7 + i / 4099);
    EXPECT_EQ(wrong, 0u);
    auto* smaller = static_cast<unsigned char*>(WarmResize(larger, 100));
    ASSERT_TRUE(smaller);
    EXPECT_FALSE(IsWarmBlock(smaller));
    for (size_t i = 0; i < 100; i++) wrong += smaller[i] != static_cast<unsigned char>(i * 7);
    EXPECT_EQ(wrong, 0u);
    // A block of the C library grows as realloc grows it.
    auto* grown = static_cast<unsigned char*>(WarmResize(smaller, 5000));
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown[99], static_cast<unsigned char>(99 * 7));
    WarmFree(grown);
}

TEST_F(WarmMemoryTest, WithNothingTouchedLargeBlocksStillWork) {
    BeginWarming(2 * MEGABYTE, 64 * MEGABYTE);
    EndWarming();
    EXPECT_EQ(WarmBytesWaiting(), 0u);
    auto* block = static_cast<unsigned char*>(WarmAllocate(4 * MEGABYTE));
    ASSERT_TRUE(block);
    EXPECT_FALSE(IsWarmBlock(block));
    block[4 * MEGABYTE - 1] = 1;
    WarmFree(block);
    EXPECT_EQ(WarmAllocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// Once the total is handed out, large blocks come from the C library again.
TEST_F(WarmMemoryTest, TheTotalBoundsWhatIsHandedOut) {
    BeginWarming(8 * MEGABYTE, 3 * MEGABYTE);
    ASSERT_TRUE(WaitForWarmBytes(3 * MEGABYTE));
    void* first = WarmAllocate(2 * MEGABYTE);
    void* second = WarmAllocate(2 * MEGABYTE);
    EXPECT_TRUE(IsWarmBlock(first));
    EXPECT_FALSE(IsWarmBlock(second));
    WarmFree(first);
    WarmFree(second);
}

class FontFileTest : public testing::Test {
protected:
    void SetUp() override {
        EnterFreshWorkFolder();
        // Over a megabyte: more blocks than the cache holds, so reads far apart evict.
        contents.resize(1300 * 1000 + 123);
        for (size_t i = 0; i < contents.size(); i++) contents[i] = static_cast<unsigned char>(i * 13 + i / 8191);
        FILE* file = std::fopen("font.bin", "wb");
        ASSERT_TRUE(file);
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
        stream = OpenFontFile("font.bin");
        ASSERT_TRUE(stream);
    }
    void TearDown() override {
        if (stream) SDL_RWclose(stream);
    }
    // What a read at `at` of `count` objects of `size` bytes gives, against the file.
    void ExpectRead(int64_t at, size_t size, size_t count) {
        SCOPED_TRACE("read at " + std::to_string(at) + " of " + std::to_string(count) + " x " + std::to_string(size));
        ASSERT_EQ(SDL_RWseek(stream, at, RW_SEEK_SET), at);
        std::vector<unsigned char> got(size * count + 1, 0);
        size_t objects = SDL_RWread(stream, got.data(), size, count);
        int64_t left = std::max<int64_t>(0, int64_t(contents.size()) - at);
        size_t whole = static_cast<size_t>(std::min<int64_t>(int64_t(count), left / int64_t(size)));
        EXPECT_EQ(objects, whole);
        size_t bytes = static_cast<size_t>(std::min<int64_t>(int64_t(size * count), left));
        EXPECT_EQ(std::memcmp(got.data(), contents.data() + at, bytes), 0);
        EXPECT_EQ(SDL_RWtell(stream), at + int64_t(bytes));
    }
    std::vector<unsigned char> contents;
    SDL_RWops* stream = nullptr;
};

TEST_F(FontFileTest, ReadsGiveTheFileAcrossBlocksAndAtItsEnd) {
    EXPECT_EQ(SDL_RWsize(stream), int64_t(contents.size()));
    const int64_t size = int64_t(contents.size());
    struct Case {
        int64_t at;
        size_t size, count;
    };
    const Case cases[] = {
        {0, 1, 10},        {8190, 1, 10},       {8192, 4, 2048},   {100, 1, 20000},
        {size - 5, 1, 100}, {size - 6, 4, 3},   {size, 1, 10},     {size + 50, 1, 10},
        {700000, 1, 300000}, {1, 8192, 1},
    };
    for (const Case& c : cases) ExpectRead(c.at, c.size, c.count);
    // Reads all over the file, far more blocks than are held, in a fixed scattered order.
    uint32_t state = 12345;
    for (int i = 0; i < 3000; i++) {
        state = state * 1103515245u + 12345u;
        int64_t at = int64_t(state % uint32_t(size));
        ExpectRead(at, 1, 1 + (state >> 20) % 700);
        if (HasFailure()) break;
    }
}

TEST_F(FontFileTest, SeeksFollowTheirOriginAndRefuseBeforeTheStart) {
    ASSERT_EQ(SDL_RWseek(stream, 1000, RW_SEEK_SET), 1000);
    EXPECT_EQ(SDL_RWseek(stream, 24, RW_SEEK_CUR), 1024);
    EXPECT_EQ(SDL_RWseek(stream, -10, RW_SEEK_END), int64_t(contents.size()) - 10);
    EXPECT_LT(SDL_RWseek(stream, -1, RW_SEEK_SET), 0);
    unsigned char byte = 0;
    EXPECT_EQ(SDL_RWwrite(stream, &byte, 1, 1), 0u);
    EXPECT_EQ(OpenFontFile("missing.bin"), nullptr);
}

}  // namespace
