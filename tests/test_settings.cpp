// The settings file: what is taken from Save/Option.Dat, what is written back byte for
// byte, and when nothing is written at all.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/files.h"
#include "services/settings.h"

namespace {

// Lowest byte first, as the settings file stores its words: 300 becomes 2C 01 00 00. The cast to
// unsigned makes the shift of a negative word fill with zeros, so -7 gives F9 FF FF FF on any
// compiler.
std::vector<uint8_t> Words(std::vector<int32_t> words) {
    std::vector<uint8_t> bytes;
    for (int32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uint32_t(w) >> shift));
    return bytes;
}

// Twenty words: the given leading ones, then zeros.
std::vector<int32_t> Padded(std::vector<int32_t> words) {
    words.resize(20, 0);
    return words;
}

// A fresh working folder with Save/ for each test; the settings start as at load.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/velmora-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // mkdtemp makes the folder with mode 0700. ReadOnlyFileIsStillRead may read under another
        // user id, which needs search permission here to reach Save.
        chmod(folder.c_str(), 0755);
        oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        std::filesystem::create_directory("Save");
        // The settings are global and outlive a test, so a new folder alone would not clear what
        // the previous test read or set.
        ResetSettingsForTests();
    }
    void TearDown() override {
        // Leave the folder before it is deleted, or the process would be left in a working
        // directory that no longer exists.
        std::filesystem::current_path(oldFolder);
        std::filesystem::remove_all(folder);
    }
    static void Put(const std::vector<uint8_t>& bytes) {
        // Pending writes are waited for first, so that an earlier WriteSettings cannot land on top
        // of these bytes.
        FinishSaveWrites();
        std::ofstream out("Save/Option.Dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> Get() {
        FinishSaveWrites();
        std::ifstream in("Save/Option.Dat", std::ios::binary);
        // A file that cannot be opened gives an empty vector, so a missing write shows up as a
        // failed comparison.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string folder;
    std::filesystem::path oldFolder;
};

struct ReadCase {
    const char* name;
    bool present;
    std::vector<uint8_t> file;
    // Initialised in the order of the file's words 0 to 6: size, text mode, music, voice, auto
    // advance, delay, volume.
    Settings expected;
    std::vector<int32_t> written;   // all 20 words after ReadSettings then WriteSettings
};

void ExpectSettings(const Settings& want, const char* name) {
    EXPECT_EQ(settings.sizeChoice, want.sizeChoice) << name;
    EXPECT_EQ(settings.textMode, want.textMode) << name;
    EXPECT_EQ(settings.musicOff, want.musicOff) << name;
    EXPECT_EQ(settings.voiceOff, want.voiceOff) << name;
    EXPECT_EQ(settings.autoAdvance, want.autoAdvance) << name;
    EXPECT_EQ(settings.autoDelayMs, want.autoDelayMs) << name;
    EXPECT_EQ(settings.volume, want.volume) << name;
}

TEST_F(SettingsFile, ReadThenWriteRoundTrip) {
    std::vector<uint8_t> twentyTwo = Words({2, 0, 1, 1, 1, 300});
    twentyTwo.resize(22);   // five whole words and half of the sixth
    const std::vector<int32_t> tail = {3, 1, 0, 1, 0, 700, 80, 9, 8, 7, 6, 5, 4, 3, 2, 1, -1, -2, 123456, -7};
    std::vector<int32_t> tailWritten = tail;
    tailWritten[1] = 0;
    const ReadCase cases[] = {
        {"no file: 1024x768 and the built-in options", false, {},
         {1, 0, 0, 0, 0, 1000, 50}, Padded({1, 0, 0, 0, 0, 1000, 50, 1})},
        {"20-byte file fills words 0-4 only", true, Words({2, 1, 1, 0, 1}),
         {2, 0, 1, 0, 1, 2000, 50}, Padded({2, 0, 1, 0, 1, 2000, 50, 1})},
        {"a torn last word is not taken", true, twentyTwo,
         {2, 0, 1, 1, 1, 2000, 50}, Padded({2, 0, 1, 1, 1, 2000, 50, 1})},
        {"empty file: as if there were none", true, {},
         {1, 0, 0, 0, 0, 1000, 50}, Padded({1, 0, 0, 0, 0, 1000, 50, 1})},
        {"three bytes: as if there were none", true, {2, 0, 0},
         {1, 0, 0, 0, 0, 1000, 50}, Padded({1, 0, 0, 0, 0, 1000, 50, 1})},
        {"words 7-19 survive, word 1 is not taken", true, Words(tail),
         {3, 0, 0, 1, 0, 700, 80}, tailWritten},
        // A value the screens could not have set reads as that option's default.
        {"volume above 100, delay below 100", true, Words(Padded({0, 0, 0, 0, 0, 50, 150})),
         {0, 0, 0, 0, 0, 1000, 50}, Padded({0, 0, 0, 0, 0, 1000, 50})},
        {"volume below 0, delay above 10000", true, Words(Padded({1, 0, 0, 0, 1, 20000, -5})),
         {1, 0, 0, 0, 1, 1000, 50}, Padded({1, 0, 0, 0, 1, 1000, 50})},
        {"limits themselves are kept", true, Words(Padded({2, 0, 0, 0, 0, 10000, 0, 1})),
         {2, 0, 0, 0, 0, 10000, 0}, Padded({2, 0, 0, 0, 0, 10000, 0, 1})},
        {"other limits are kept too", true, Words(Padded({0, 1, 1, 1, 1, 100, 100, 1})),
         {0, 0, 1, 1, 1, 100, 100}, Padded({0, 0, 1, 1, 1, 100, 100, 1})},
        {"size choice above 3: 1024x768", true, Words(Padded({7, 0, 0, 0, 0, 1000, 50, 1})),
         {1, 0, 0, 0, 0, 1000, 50}, Padded({1, 0, 0, 0, 0, 1000, 50, 1})},
        {"negative size choice: 1024x768", true, Words(Padded({-1, 0, 0, 0, 0, 100, 100, 1})),
         {1, 0, 0, 0, 0, 100, 100}, Padded({1, 0, 0, 0, 0, 100, 100, 1})},
        {"switches other than 0 and 1 are off", true, Words(Padded({2, 5, -1, 2, 0x7fffffff, 1000, 50, 1})),
         {2, 0, 0, 0, 0, 1000, 50}, Padded({2, 0, 0, 0, 0, 1000, 50, 1})},
        {"the most negative words", true,
         Words(Padded({-0x7fffffff - 1, 0, -0x7fffffff - 1, 0, 0, -0x7fffffff - 1, -0x7fffffff - 1, 1})),
         {1, 0, 0, 0, 0, 1000, 50}, Padded({1, 0, 0, 0, 0, 1000, 50, 1})},
    };
    for (const ReadCase& c : cases) {
        ResetSettingsForTests();
        std::filesystem::remove("Save/Option.Dat");
        if (c.present) Put(c.file);
        ReadSettings();
        ExpectSettings(c.expected, c.name);
        WriteSettings();
        EXPECT_EQ(Get(), Words(c.written)) << c.name;
    }
}

TEST_F(SettingsFile, WritesTheCurrentTextModeAndOptions) {
    Put(Words(Padded({1, 1, 0, 0, 0, 1000, 50, 1, 42})));
    ReadSettings();
    EXPECT_EQ(settings.textMode, 0);
    // Text mode goes one way: the 1 in the file was ignored on reading, yet a 1 set while running
    // is written.
    settings.textMode = 1;
    settings.musicOff = 1;
    settings.voiceOff = 1;
    settings.autoAdvance = 1;
    settings.autoDelayMs = 400;
    settings.volume = 33;
    settings.sizeChoice = 3;
    WriteSettings();
    EXPECT_EQ(Get(), Words(Padded({3, 1, 1, 1, 1, 400, 33, 1, 42})));
}

TEST_F(SettingsFile, MissingSaveFolderIsNeitherCreatedNorWritten) {
    // This remove deletes only an empty folder, which Save still is because nothing has been put
    // there.
    std::filesystem::remove("Save");
    ReadSettings();
    WriteSettings();
    EXPECT_FALSE(std::filesystem::exists("Save"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(SettingsFile, ReadOnlyFileIsStillRead) {
    Put(Words(Padded({2, 0, 1, 0, 0, 900, 77, 1})));
    chmod("Save/Option.Dat", 0444);
    // Set explicitly because the umask decides the mode create_directory gives, and the other user
    // must be able to search Save.
    chmod("Save", 0755);
    // Root may open any file for writing; read as an ordinary user so the test means it.
    bool dropped = geteuid() == 0;
    // Only the id used for file access changes; the effective id stays 0, which is what allows the
    // switch back. It is undone before the checks, so TearDown can delete the folder as root.
    if (dropped) setfsuid(65534);
    ReadSettings();
    if (dropped) setfsuid(0);
    EXPECT_EQ(settings.sizeChoice, 2);
    EXPECT_EQ(settings.musicOff, 1);
    EXPECT_EQ(settings.autoDelayMs, 900);
    EXPECT_EQ(settings.volume, 77);
}

}  // namespace
