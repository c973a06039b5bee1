// The layers of the code and what may include what. Only the platform layer sees SDL, and
// no include points up: platform < data < services < the screens < the shell.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

const char* const gameFolders[] = {"platform", "data", "services", "widgets", "typing", "scenes", "shell"};

TEST(Layering, OnlyThePlatformIncludesSdl) {
    const std::regex sdlInclude(R"(^\s*#\s*include\s*[<"]SDL)");
    int filesSeen = 0;
    for (const char* folder : gameFolders) {
        if (std::string(folder) == "platform") continue;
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

enum Layer { PLATFORM = 0, DATA, SERVICES, SCREENS, SHELL };
const char* const layerNames[] = {"platform", "data", "services", "the screens", "the shell"};

// The screens' three folders are one layer: a screen may include another's header beside
// it (the stage select names the title's states, the title opens the gallery). The opening
// is a screen of the shell's own, run by the dispatcher like the others.
Layer LayerOf(const std::string& path) {
    std::string folder = path.substr(0, path.find('/'));
    if (folder == "platform") return PLATFORM;
    if (folder == "data") return DATA;
    if (folder == "services") return SERVICES;
    if (folder == "shell") return path.rfind("shell/opening.", 0) == 0 ? SCREENS : SHELL;
    return SCREENS;
}

// In the shell, only the entry, the loop with its start-up loads and the dispatcher reach
// down into the screens.
const std::set<std::string> shellIntoScreens = {"shell/main.cpp", "shell/main_loop.cpp", "shell/dispatcher.cpp",
                                                "shell/shared_media.cpp"};

// Every file of the game's folders with the game's headers it includes, by path.
std::map<std::string, std::map<int, std::string>> GameIncludes() {
    const std::regex include(R"rx(^\s*#\s*include\s*"([a-z_]+/[^"]+)")rx");
    std::map<std::string, std::map<int, std::string>> found;
    for (const char* folder : gameFolders) {
        std::filesystem::path root = std::filesystem::path(VELMORA_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            std::string name = std::filesystem::relative(entry.path(), VELMORA_SOURCE_DIR).generic_string();
            std::ifstream file(entry.path());
            std::string line;
            std::smatch match;
            found[name];
            for (int number = 1; std::getline(file, line); ++number)
                if (std::regex_search(line, match, include)) found[name][number] = match[1];
        }
    }
    return found;
}

TEST(Layering, NoIncludePointsUpTheLayers) {
    auto includes = GameIncludes();
    ASSERT_GT(includes.size(), 100u);
    int seen = 0;
    for (const auto& [file, lines] : includes) {
        for (const auto& [number, header] : lines) {
            std::string folder = header.substr(0, header.find('/'));
            bool known = false;
            for (const char* game : gameFolders) known = known || folder == game;
            if (!known) continue;       // a generated table or a tool's header, below everything
            ++seen;
            Layer from = LayerOf(file), to = LayerOf(header);
            EXPECT_LE(to, from) << file << ":" << number << " includes " << header << ": "
                                << layerNames[from] << " may not include " << layerNames[to];
            if (from == SHELL && to == SCREENS) {
                EXPECT_TRUE(shellIntoScreens.count(file))
                    << file << ":" << number << " includes the screen header " << header;
            }
        }
    }
    EXPECT_GT(seen, 300);
}

}  // namespace
