// One way between screens: a screen's state is written only in its own file or by the
// dispatcher's Enter functions, and read only there, by the screen's own parts (the title's
// settings screen and gallery, whose states are ranges of the title's) and by the dispatcher.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

struct Owner {
    const char* state;
    const char* file;
    std::set<std::string> readers;      // files beside the owner that may read it
};

const Owner owners[] = {
    {"openingState", "shell/opening.cpp", {}},
    {"titleState", "widgets/title.cpp", {"widgets/settings_screen.cpp", "scenes/gallery.cpp"}},
    {"selectState", "typing/stage_select.cpp", {}},
    {"practiceState", "typing/practice.cpp", {}},
    {"mapState", "typing/kana_map.cpp", {}},
    {"sceneState", "scenes/scene_player.cpp", {}},
    {"playState", "typing/stage_play.cpp", {"typing/typing_screen.cpp"}},     // it draws the play
};
const char dispatcher[] = "shell/dispatcher.cpp";

// Code only: comments say what a state means without touching it.
std::string WithoutComment(const std::string& line) {
    size_t at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

TEST(HandOver, NoFileOutsideTheDispatcherTouchesAnotherScreensState) {
    int filesSeen = 0;
    for (const char* folder : {"shell", "widgets", "typing", "scenes", "data"}) {
        std::filesystem::path root = std::filesystem::path(VELMORA_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp") continue;
            ++filesSeen;
            std::string name = std::filesystem::relative(entry.path(), VELMORA_SOURCE_DIR).generic_string();
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                std::string code = WithoutComment(line);
                for (const Owner& owner : owners) {
                    if (name == owner.file || name == dispatcher) continue;
                    std::regex used(std::string(R"(\b)") + owner.state + R"(\b)");
                    std::regex assigned(std::string(R"(\b)") + owner.state + R"(\s*([-+*/|&]?=[^=]|\+\+|--))");
                    EXPECT_FALSE(std::regex_search(code, assigned))
                        << name << ":" << number << " assigns " << owner.state << ": " << line;
                    if (owner.readers.count(name)) continue;
                    EXPECT_FALSE(std::regex_search(code, used))
                        << name << ":" << number << " reads " << owner.state << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(filesSeen, 0);
}

}  // namespace
