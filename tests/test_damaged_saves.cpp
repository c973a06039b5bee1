// Damaged save files, file by file, through the game's own readers and writers: a file that
// is there but cannot be read (write-only, a pipe, a device, a socket, a folder) is never
// waited on and never replaced; a value no play could write reads as none and is written
// back as none, while the slots that carry no record travel byte for byte. Every case gives
// the files before and after.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "harness/harness.h"
#include "platform/files.h"
#include "platform/test_hooks.h"
#include "save_damage.h"
#include "save_folder.h"
#include "scenes/unlock_flags.h"
#include "services/settings.h"
#include "typing/kana_record.h"
#include "typing/practice_history.h"
#include "typing/practice_pick.h"
#include "typing/records.h"
#include "typing/scores.h"
#include "typing/typing_prefs.h"

namespace {

// The state a run has before any file is read.
void ResetAll() {
    ResetSettingsForTests();
    std::memset(&stageRecords, 0, sizeof stageRecords);
    for (double& slot : recordImage) slot = 0.0;
    std::memset(UnlockFlags, 0, sizeof UnlockFlags);
    std::memset(stageScores, 0, sizeof stageScores);
    std::memset(kanaScores, 0, sizeof kanaScores);
    std::memset(kanaRecord, 0, sizeof kanaRecord);
    LoadPracticeHistory();      // no file yet: the empty history
    LoadTypingPrefs();
}

// One of the seven files: its reader, a change a play makes followed by the writer, and
// whether the game holds that file's defaults.
struct SaveFileKind {
    const char* path;
    void (*read)();
    void (*playAndWrite)();
    bool (*atDefaults)();
};

const SaveFileKind saveFiles[] = {
    {"Save/Option.Dat", [] { ReadSettings(); },
     [] {
         settings.volume = 77;
         WriteSettings();
     },
     [] { return settings.volume == 50 && settings.sizeChoice == 1 && settingsImage[7] == 1; }},
    {"Save/Save.Dat", [] { LoadRecords(); },
     [] {
         stageRecords.marks[0][0] = 1;
         stageRecords.times[0] = 12.5;
         SaveRecords();
     },
     [] { return stageRecords.marks[0][0] == 0 && stageRecords.times[0] == 0.0 && recordImage[40] == 0.0; }},
    {"Save/CG.dat", [] { ReadUnlockFlags(); },
     [] {
         UnlockFlags[0] = 1;
         WriteUnlockFlags();
     },
     [] { return UnlockFlags[0] == 0 && UnlockFlags[8] == 0 && UnlockFlags[50] == 0; }},
    {"Save/Scores.Dat", [] { LoadScores(); },
     [] {
         RecordScore(0, 0, 3.0, 90.0);
         SaveScores();
     },
     [] { return stageScores[0][0].playCount == 0 && stageScores[7][3].playCount == 0; }},
    {"Save/Kana.Dat", [] { LoadKanaRecord(); },
     [] {
         kanaRecord[INPUT_ROMAJI][0] = {20, 2, 0.1, 0.4};
         SaveKanaRecord();
     },
     [] { return kanaRecord[INPUT_ROMAJI][0].typed == 0 && kanaRecord[INPUT_KANA][5].typed == 0; }},
    {"Save/Practice.Dat", [] { LoadPracticeHistory(); },
     [] {
         AddPracticeSession({0, 1, 1, 15, {0, 1, -1, -1, -1}, {3, 4, 0, 0, 0}, {1, 0, 0, 0, 0}});
         SavePracticeHistory();
     },
     [] { return practiceHistory.total == 0 && practiceHistory.count == 0; }},
    {"Save/Typing.Dat", [] { LoadTypingPrefs(); },
     [] {
         SetRomajiMode(KANA_INPUT);
         SaveTypingPrefs();
     },
     [] { return typingPrefs.romajiMode == ROMAJI_FREE && typingPrefs.paceHidden == 0; }},
};

// What each file holds when a player has played a while: the content a write-only file
// keeps, and that a reader able to read it would take.
std::vector<uint8_t> PlayedContent(const std::string& path) {
    if (path == "Save/Option.Dat") return Words({2, 0, 1, 0, 1, 900, 20, 1, 5});
    if (path == "Save/Save.Dat") {
        std::vector<double> slots(100, 0.0);
        slots[0] = 2.0;
        slots[40] = 3.5;
        slots[50] = 44.0;
        return DoubleFile(slots);
    }
    if (path == "Save/CG.dat") {
        std::vector<int32_t> flags(100, 0);
        flags[0] = flags[8] = 1;
        flags[50] = 3;
        return Words(flags);
    }
    if (path == "Save/Scores.Dat") {
        std::vector<uint8_t> bytes(3328, 0);
        const double best = 4.0, accuracy = 97.0;
        std::memcpy(&bytes[31 * 104], &best, 8);
        std::memcpy(&bytes[31 * 104 + 8], &accuracy, 8);
        bytes[31 * 104 + 16] = 1;
        std::memcpy(&bytes[31 * 104 + 24], &best, 8);
        return bytes;
    }
    if (path == "Save/Kana.Dat") {
        std::vector<uint8_t> bytes(12288, 0);
        bytes[(256 + 5) * 24] = 30;
        return bytes;
    }
    if (path == "Save/Practice.Dat") {
        std::vector<int32_t> words(322, 0);
        words[0] = 9;
        words[1] = 1;
        for (int32_t k = 0; k < 5; k++) words[2 + 4 + k] = -1;
        return Words(words);
    }
    std::vector<int32_t> words(256, 0);
    words[0] = 1;
    words[255] = 1;
    return Words(words);
}

// Save/ listed with what each entry is: anything the game left there shows as a change.
std::vector<std::pair<std::string, PathState>> SaveFolder() {
    std::vector<std::pair<std::string, PathState>> entries;
    for (const auto& entry : std::filesystem::directory_iterator("Save")) {
        std::string path = "Save/" + entry.path().filename().string();
        entries.push_back({path, StateOf(path)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

class UnreadableSaveFiles : public SaveFolderTest {};

// Each stand-in in each file's place, read then written as a play would, and written
// without a read before (a new game's first clear, which reads no Save.Dat). The game holds
// its defaults, nothing waits, and the folder is exactly as it was.
TEST_F(UnreadableSaveFiles, AreNeverWaitedOnAndNeverReplaced) {
    ASSERT_EQ(chmod("Save", 0777), 0);
    OrdinaryUserFiles ordinary;
    bool writeOnlyMeansIt = ordinary.Works();
    if (!writeOnlyMeansIt)
        std::printf("note: root's file capabilities could not be dropped here; write-only files are not tested\n");
    for (int32_t kind = 0; kind < STAND_INS; kind++) {
        if (kind == WRITE_ONLY && !writeOnlyMeansIt) continue;
        for (const SaveFileKind& file : saveFiles) {
            for (bool readFirst : {true, false}) {
                SCOPED_TRACE(std::string(file.path) + " as " + StandInName(kind) + (readFirst ? ", read" : ", not read"));
                FinishSaveWrites();
                for (const SaveFileKind& other : saveFiles) std::filesystem::remove_all(other.path);
                ForgetUnreadableSaves();
                ResetAll();
                ASSERT_TRUE(MakeStandIn(kind, file.path, PlayedContent(file.path)));
                auto before = SaveFolder();
                if (readFirst) {
                    file.read();
                    EXPECT_TRUE(file.atDefaults()) << "the game does not hold its defaults";
                }
                file.playAndWrite();
                FinishSaveWrites();
                EXPECT_TRUE(SaveFolder() == before) << "Save/ changed";
                if (kind == WRITE_ONLY) {
                    // The player's content is there all along, for a reader that may read it.
                    ordinary.Restore();
                    EXPECT_EQ(FileBytes(file.path), PlayedContent(file.path));
                    ordinary.Drop();
                }
            }
        }
    }
}

// A file that can be read is read and written as ever beside one that cannot.
TEST_F(UnreadableSaveFiles, OnlyTheFileThatFailedIsLeftAlone) {
    ASSERT_TRUE(MakeStandIn(PIPE, "Save/CG.dat", {}));
    WriteFile("Save/Save.Dat", PlayedContent("Save/Save.Dat"));
    ResetAll();
    ReadUnlockFlags();
    LoadRecords();
    EXPECT_EQ(stageRecords.marks[0][0], 2);
    EXPECT_EQ(stageRecords.times[0], 44.0);
    stageRecords.marks[0][1] = 1;
    SaveRecords();
    UnlockFlags[0] = 1;
    WriteUnlockFlags();
    std::vector<uint8_t> expected = PlayedContent("Save/Save.Dat");
    expected[8 * 1 + 6] = 0xf0;     // slot 1 now holds 1.0
    expected[8 * 1 + 7] = 0x3f;
    EXPECT_EQ(ReadFile("Save/Save.Dat"), expected);
    EXPECT_TRUE(S_ISFIFO(StateOf("Save/CG.dat").mode));
}

// Little-endian doubles given by their bits, so a NaN's payload can be told apart.
std::vector<uint8_t> Slots(const std::vector<uint64_t>& bits) {
    std::vector<uint8_t> bytes;
    for (uint64_t b : bits)
        for (int32_t i = 0; i < 8; i++) bytes.push_back(static_cast<uint8_t>(b >> (8 * i)));
    return bytes;
}

uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}

struct ValueCase {
    const char* name;
    const char* path;
    std::vector<uint8_t> before;
    std::function<void()> readAndCheck;     // reads the file, then checks what the game holds
    std::function<void()> write;
    std::vector<uint8_t> after;
};

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();

std::vector<ValueCase> ValueCases() {
    std::vector<ValueCase> cases;

    // Save.Dat: marks and times play could not write, beside slots without records that
    // hold anything at all (a NaN with a payload of its own included).
    {
        std::vector<uint64_t> before(100, 0);
        const double marks[] = {-1.0, 3.0, 2.7, nan, 1.0, 2.0, 1e300, -0.5};
        for (int32_t i = 0; i < 8; i++) before[i] = Bits(marks[i]);
        const double times[] = {1e300, 1e7, -5.0, nan, 9999.0, 123.5, inf, 0.0, 1e7, -2.0};
        for (int32_t i = 0; i < 10; i++) before[50 + i] = Bits(times[i]);
        before[40] = Bits(1e300);
        before[70] = 0x7ff8dead0000beefull;
        before[99] = Bits(-5.0);
        std::vector<uint64_t> after = before;
        const double marksAfter[] = {0.0, 0.0, 2.0, 0.0, 1.0, 2.0, 0.0, 0.0};
        for (int32_t i = 0; i < 8; i++) after[i] = Bits(marksAfter[i]);
        const double timesAfter[] = {0.0, 0.0, 0.0, 0.0, 9999.0, 123.5, 0.0, 0.0, 1e7, -2.0};
        for (int32_t i = 0; i < 10; i++) after[50 + i] = Bits(timesAfter[i]);
        cases.push_back({"Save.Dat: absurd marks and times read and are written as none", "Save/Save.Dat",
                         Slots(before),
                         [] {
                             LoadRecords();
                             const int32_t shown[8] = {0, 0, 2, 0, 1, 2, 0, 0};
                             for (int32_t i = 0; i < 8; i++) EXPECT_EQ(stageRecords.marks[i / 4][i % 4], shown[i]) << i;
                             const double kept[10] = {0.0, 0.0, 0.0, 0.0, 9999.0, 123.5, 0.0, 0.0, 1e7, -2.0};
                             for (int32_t s = 0; s < 10; s++) EXPECT_EQ(stageRecords.times[s], kept[s]) << s;
                         },
                         [] { SaveRecords(); }, Slots(after)});
    }
    // Marks of -1 and 3 everywhere: no stage counts as played, so the weak-kana practice
    // does not take its lines from all eight.
    {
        std::vector<double> slots(100, 0.0);
        for (int32_t i = 0; i < 32; i++) slots[i] = i % 2 ? -1.0 : 3.0;
        cases.push_back({"Save.Dat: marks of -1 and 3 play no stage", "Save/Save.Dat", DoubleFile(slots),
                         [] {
                             LoadRecords();
                             for (int32_t s = 0; s < 8; s++) EXPECT_EQ(StagePlayed(s), 0) << s;
                         },
                         [] { SaveRecords(); }, DoubleFile(std::vector<double>(100, 0.0))});
    }

    // CG.dat: an event flag other than 0 and 1 unlocks nothing; words 9-99 travel.
    {
        std::vector<int32_t> before(100, 0);
        const int32_t flags[9] = {-1, 2, most, 1, least, 0, 7, 1, 2};
        for (int32_t k = 0; k < 9; k++) before[k] = flags[k];
        before[9] = -1;
        before[50] = 12345;
        before[99] = least;
        std::vector<int32_t> after = before;
        const int32_t kept[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        for (int32_t k = 0; k < 9; k++) after[k] = kept[k];
        cases.push_back({"CG.dat: damaged event flags lock their scenes", "Save/CG.dat", Words(before),
                         [kept] {
                             ReadUnlockFlags();
                             for (int32_t k = 0; k < 9; k++) EXPECT_EQ(UnlockFlags[k], kept[k]) << k;
                             EXPECT_EQ(UnlockFlags[50], 12345);
                         },
                         [] { WriteUnlockFlags(); }, Words(after)});
    }
    {
        std::vector<uint8_t> random(400);
        uint32_t seed = 12345;
        for (uint8_t& byte : random) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
        std::vector<uint8_t> after = random;
        std::memset(after.data(), 0, 9 * 4);
        cases.push_back({"CG.dat: random bytes unlock neither a scene nor the ending", "Save/CG.dat", random,
                         [] {
                             ReadUnlockFlags();
                             for (int32_t k = 0; k < 9; k++) EXPECT_EQ(UnlockFlags[k], 0) << k;
                         },
                         [] { WriteUnlockFlags(); }, after});
    }

    // Option.Dat: every option outside its choices reads as its default; words 7-19 travel.
    {
        std::vector<int32_t> before = {7, 1, 2, -1, 5, 50, 500, 1, 9, 8, 7, 6, 5, 4, 3, 2, 1, least, most, -7};
        std::vector<int32_t> after = before;
        const int32_t defaults[7] = {1, 0, 0, 0, 0, 1000, 50};
        for (int32_t w = 0; w < 7; w++) after[w] = defaults[w];
        cases.push_back({"Option.Dat: options outside their choices", "Save/Option.Dat", Words(before),
                         [] {
                             ReadSettings();
                             EXPECT_EQ(settings.sizeChoice, 1);
                             EXPECT_EQ(settings.musicOff, 0);
                             EXPECT_EQ(settings.voiceOff, 0);
                             EXPECT_EQ(settings.autoAdvance, 0);
                             EXPECT_EQ(settings.autoDelayMs, 1000);
                             EXPECT_EQ(settings.volume, 50);
                         },
                         [] { WriteSettings(); }, Words(after)});
    }

    // Practice.Dat: counts no practice reaches read as none, field by field.
    {
        std::vector<int32_t> before(322, 0);
        before[0] = most;
        before[1] = 2;
        const std::vector<int32_t> first = {0, 1, 1, 15, 3, 4, -1, -1, -1, most, 10, 0, 0, 0, 5, 20, 0, 0, 0, 0};
        const std::vector<int32_t> second = {1, 3, 0, 20, 5, 6, 7, 8, 9, 30, 31, 32, 33, 34, 1, 2, 3, 4, 5, 0};
        std::copy(first.begin(), first.end(), before.begin() + 2);
        std::copy(second.begin(), second.end(), before.begin() + 22);
        std::vector<int32_t> after = before;
        after[0] = 2;
        after[2 + 9] = 0;       // typed beyond any practice
        after[2 + 14] = 0;      // and so its misses
        after[2 + 15] = 0;      // more misses than typed
        for (int32_t i = 2; i < 16; i++)
            for (int32_t k = 0; k < 5; k++) after[2 + 20 * i + 4 + k] = -1;     // empty sessions
        cases.push_back({"Practice.Dat: a count beyond any practice", "Save/Practice.Dat", Words(before),
                         [] {
                             LoadPracticeHistory();
                             EXPECT_EQ(practiceHistory.total, 2);
                             EXPECT_EQ(practiceHistory.sessions[0].typed[0], 0);
                             EXPECT_EQ(practiceHistory.sessions[0].typed[1], 10);
                             EXPECT_EQ(practiceHistory.sessions[1].typed[4], 34);
                         },
                         [] { SavePracticeHistory(); }, Words(after)});
    }

    // Kana.Dat: a typed count no play reaches empties its slot; too many misses only those.
    {
        std::vector<uint8_t> before(12288, 0);
        auto put = [&before](int32_t slot, int32_t typed, int32_t missed, double rate, double seconds) {
            uint8_t* at = &before[slot * 24];
            std::memcpy(at, &typed, 4);
            std::memcpy(at + 4, &missed, 4);
            std::memcpy(at + 8, &rate, 8);
            std::memcpy(at + 16, &seconds, 8);
        };
        put(0, 2000000000, 1, 0.5, 0.5);
        put(1, 50, 60, 0.25, 0.75);
        put(2, 10, 3, 0.3, 0.5);
        std::vector<uint8_t> after = before;
        std::memset(&after[0], 0, 24);
        std::memset(&after[24 + 4], 0, 4);
        cases.push_back({"Kana.Dat: counts beyond any play", "Save/Kana.Dat", before,
                         [] {
                             LoadKanaRecord();
                             EXPECT_EQ(kanaRecord[INPUT_ROMAJI][0].typed, 0);
                             EXPECT_EQ(kanaRecord[INPUT_ROMAJI][1].typed, 50);
                             EXPECT_EQ(kanaRecord[INPUT_ROMAJI][1].missed, 0);
                             EXPECT_EQ(kanaRecord[INPUT_ROMAJI][2].missed, 3);
                         },
                         [] { SaveKanaRecord(); }, after});
    }

    // Typing.Dat: a mode, a spelling or a switch no setting writes reads as its default.
    {
        std::vector<int32_t> before(256, 0);
        before[0] = 7;
        before[1] = 99;
        before[255] = 5;
        std::vector<int32_t> after(256, 0);
        after[0] = ROMAJI_STRICT;
        cases.push_back({"Typing.Dat: values no setting writes", "Save/Typing.Dat", Words(before),
                         [] {
                             LoadTypingPrefs();
                             EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_FREE);
                             EXPECT_EQ(typingPrefs.spelling[0], 0);
                             EXPECT_EQ(typingPrefs.paceHidden, 0);
                         },
                         [] {
                             SetRomajiMode(ROMAJI_STRICT);
                             SaveTypingPrefs();
                         },
                         Words(after)});
    }

    // Scores.Dat one byte short, and one record of eleven plays: every other record stays.
    {
        std::vector<uint8_t> whole(3328, 0);
        for (int32_t r = 0; r < 32; r++) {
            uint8_t* at = &whole[r * 104];
            const double best = 2.0 + r * 0.1, accuracy = 90.0;
            int32_t count = r == 7 ? 11 : 1;
            std::memcpy(at, &best, 8);
            std::memcpy(at + 8, &accuracy, 8);
            std::memcpy(at + 16, &count, 4);
            std::memcpy(at + 24, &best, 8);
        }
        std::vector<uint8_t> shortFile(whole.begin(), whole.end() - 1);
        std::vector<uint8_t> after = whole;
        std::memset(&after[7 * 104], 0, 104);
        std::memset(&after[31 * 104], 0, 104);
        cases.push_back({"Scores.Dat: one byte short", "Save/Scores.Dat", shortFile,
                         [] {
                             LoadScores();
                             EXPECT_EQ(stageScores[0][0].playCount, 1);
                             EXPECT_EQ(stageScores[1][3].playCount, 0);
                             EXPECT_EQ(stageScores[7][2].playCount, 1);
                             EXPECT_EQ(stageScores[7][3].playCount, 0);
                         },
                         [] { SaveScores(); }, after});
        std::vector<uint8_t> longFile = whole;
        longFile.resize(whole.size() + (1 << 20), 0xff);
        cases.push_back({"Scores.Dat: a megabyte long", "Save/Scores.Dat", longFile,
                         [] {
                             LoadScores();
                             EXPECT_EQ(stageScores[7][3].playCount, 1);
                             EXPECT_EQ(kanaScores[0][0].playCount, 0);
                         },
                         [] { SaveScores(); },
                         [&] {
                             std::vector<uint8_t> kept = whole;
                             std::memset(&kept[7 * 104], 0, 104);
                             return kept;
                         }()});
    }
    return cases;
}

class DamagedValues : public SaveFolderTest {};

TEST_F(DamagedValues, ReadAsNoneAndAreWrittenBackAsNone) {
    for (const ValueCase& c : ValueCases()) {
        SCOPED_TRACE(c.name);
        ResetAll();
        WriteFile(c.path, c.before);
        c.readAndCheck();
        c.write();
        EXPECT_EQ(ReadFile(c.path), c.after);
    }
}

}  // namespace
