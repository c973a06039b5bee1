// The font file as FreeType reads it, through a cache of the file's blocks.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/font_file.h"

namespace {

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
