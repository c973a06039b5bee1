// Only the platform layer sees SDL: the game's folders include none of its headers.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(Layering, OnlyThePlatformIncludesSdl) {
    const std::regex sdlInclude(R"(^\s*#\s*include\s*[<"]SDL)");
    int filesSeen = 0;
    for (const char* folder : {"shell", "services", "widgets", "typing", "scenes", "data"}) {
        std::filesystem::path root = std::filesystem::path(VELMORA_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            ++filesSeen;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number)
                EXPECT_FALSE(std::regex_search(line, sdlInclude)) << entry.path() << ":" << number;
        }
    }
    EXPECT_GT(filesSeen, 0);
}

}  // namespace
