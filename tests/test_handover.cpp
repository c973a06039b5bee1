// One way between screens: a screen's state is written only in its own file or by the
// dispatcher, as it makes the changes the screens ask for, and read only there, by the screen's own parts (the title's
// settings screen and gallery, whose states are ranges of the title's) and by the dispatcher.
#include <gtest/gtest.h>
#include <cctype>
#include <filesystem>
#include <fstream>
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

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where the name stands as a word of code: not inside a longer name. 1 when it is assigned
// there (=, +=, ++ and the like, not ==), 2 when it is only read, 0 when it is not there.
int Use(const std::string& code, const std::string& name) {
    int found = 0;
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        size_t end = at + name.size();
        if ((at > 0 && IdentifierChar(code[at - 1])) || (end < code.size() && IdentifierChar(code[end]))) continue;
        size_t next = code.find_first_not_of(" \t", end);
        std::string after = next == std::string::npos ? "" : code.substr(next, 3);
        bool assigns = (after.size() >= 2 && after[0] == '=' && after[1] != '=') ||
                       after.rfind("++", 0) == 0 || after.rfind("--", 0) == 0 ||
                       (after.size() >= 3 && std::string("+-*/|&").find(after[0]) != std::string::npos &&
                        after[1] == '=');
        if (assigns) return 1;
        found = 2;
    }
    return found;
}

// Code only: comments say what a state means without touching it.
std::string WithoutComment(const std::string& line) {
    size_t at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

TEST(HandOver, NoFileOutsideTheDispatcherTouchesAnotherScreensState) {
    int filesSeen = 0;
    for (const char* folder : {"shell", "services", "widgets", "typing", "scenes", "data"}) {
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
                    int use = Use(code, owner.state);
                    EXPECT_NE(use, 1) << name << ":" << number << " assigns " << owner.state << ": " << line;
                    if (owner.readers.count(name)) continue;
                    EXPECT_NE(use, 2) << name << ":" << number << " reads " << owner.state << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(filesSeen, 0);
}

}  // namespace
