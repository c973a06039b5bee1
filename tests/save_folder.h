// A fresh working folder with a Save folder for each test of a save file, removed after it,
// and the byte helpers those tests share.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/files.h"

// Little-endian int32 words, as the save files hold them.
inline std::vector<uint8_t> Words(const std::vector<int32_t>& words) {
    std::vector<uint8_t> bytes;
    for (int32_t w : words)
        for (int b = 0; b < 4; b++) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * b)));
    return bytes;
}

class SaveFolderTest : public ::testing::Test {
protected:
    std::string folder;
    std::string previous;

    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        char pattern[] = "/tmp/velmora-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ASSERT_EQ(mkdir("Save", 0755), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous.c_str()), 0);
        ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }

    // The game writes its saves on a thread of its own: these wait for what it queued.
    static void WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
        FinishSaveWrites();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> ReadFile(const char* path) {
        FinishSaveWrites();
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const char* path) {
        FinishSaveWrites();
        struct stat info;
        return stat(path, &info) == 0;
    }
};
