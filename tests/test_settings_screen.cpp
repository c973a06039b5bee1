// The settings screen through the real frame loop: volume steps, window-size choices,
// captions, "戻る", and what the screen draws.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "data/button_tables.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "services/sound_bank.h"
#include "shell/main_loop.h"
#include "services/settings.h"
#include "typing/key_sounds.h"
#include "typing/typing_prefs.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

namespace {

// Word 0 keeps the window at scale 1.0, so pointer positions land on exact pixels. Word 1
// is never read back, so finding 0 there shows that the game wrote the file.
std::vector<int32_t> OptionWords(int32_t volume) {
    std::vector<int32_t> words(20, 0);
    words[0] = 1;
    words[1] = 1;
    words[5] = 1000;
    words[6] = volume;
    words[7] = 1;
    words[12] = 77;
    return words;
}

int32_t Word(const std::vector<uint8_t>& file, int32_t index) {
    int32_t value = 0;
    std::memcpy(&value, file.data() + 4 * index, 4);
    return value;
}

std::vector<uint32_t> Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::vector<uint32_t> out;
    for (int32_t y = y1; y < y2; y++)
        for (int32_t x = x1; x < x2; x++) out.push_back(Pixel(x, y));
    return out;
}

// From the title menu (focus on "ＣＯＮＴＩＮＵＥ") to the settings screen.
void OpenSettings(const HarnessOptions& options = HarnessOptions()) {
    StartGame(options);
    MoveMouse(1000, 700);   // away from the buttons, which the pointer would mark
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 3);
    Tap(KEY_Z);
    ASSERT_EQ(titleState, SETTINGS_MENU);
}

HarnessOptions WithVolume(int32_t volume) {
    HarnessOptions options;
    options.files = {{"Save/Option.Dat", Int32File(OptionWords(volume))}};
    return options;
}

// The mouse button goes down in one frame and comes up in the next, where the click lands.
void ClickInNextFrame(int32_t x, int32_t y) {
    MoveMouse(x, y);
    PushMouseButton(MOUSE_LEFT, 1);
    Frame();
    PushMouseButton(MOUSE_LEFT, 0);
}

TEST(SettingsScreen, EntryArmsTheMenuWithBoxes) {
    OpenSettings();
    EXPECT_EQ(buttonBoxesShown, 1);
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(menuFocus.focusColumn, 0);
    EXPECT_EQ(menuFocus.focusRow, 0);
    EXPECT_EQ(selectedId, 99);
    EXPECT_STREQ(settingsButtons[2].labels[0], "1024×768");
    EXPECT_STREQ(settingsButtons[8].labels[0], "50");
    // Black behind everything, blue boxes for buttons, green ones for captions.
    EXPECT_EQ(Pixel(900, 700), 0u);
    // Alpha 128 over black: half of the box colour, give or take the rounding.
    uint32_t back = Pixel(145, 5), caption = Pixel(195, 105);
    EXPECT_EQ(back & 0xffff00u, 0u);
    EXPECT_NEAR(int32_t(back & 255), 128, 1);
    EXPECT_EQ(caption & 0xff00ffu, 0u);
    EXPECT_NEAR(int32_t(caption >> 8 & 255), 64, 1);
    EXPECT_EQ(Pixel(5, 15), 0xffffffu);   // the marker on "戻る"
    int32_t noticePixels = 0;
    for (int32_t y = 30; y < 84; y++)
        for (int32_t x = 0; x < 1024; x += 2) noticePixels += Pixel(x, y) == 0xffffffu;
    EXPECT_GT(noticePixels, 100);
}

TEST(SettingsScreen, VolumeStepsApplyAndWriteAtOnce) {
    OpenSettings(WithVolume(50));
    int32_t click = soundBank.uiEffects[0];
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 10);   // "大"

    int32_t starts = SoundStartCount(click);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    EXPECT_EQ(settings.volume, 51);
    std::vector<uint8_t> file = ReadWorkFile("Save/Option.Dat");
    ASSERT_EQ(file.size(), 80u);
    EXPECT_EQ(Word(file, 6), 51);
    EXPECT_EQ(Word(file, 0), 1);
    EXPECT_EQ(Word(file, 1), 0);
    EXPECT_EQ(Word(file, 12), 77);
    EXPECT_EQ(SoundVolume(click), VolumeLevel());
    // The key's own click, then the click again at the new level.
    EXPECT_EQ(SoundStartCount(click), starts + 2);
    EXPECT_STREQ(settingsButtons[8].labels[0], "51");

    starts = SoundStartCount(click);
    ClickInNextFrame(300, 255);   // "小"
    ASSERT_TRUE(Frame());
    EXPECT_EQ(settings.volume, 50);
    EXPECT_EQ(Word(ReadWorkFile("Save/Option.Dat"), 6), 50);
    EXPECT_EQ(SoundStartCount(click), starts + 1);   // a pointer choice has no effect of its own
    EXPECT_EQ(titleState, SETTINGS_MENU);
}

TEST(SettingsScreen, AStepAtTheLimitKeepsTheVolumeAndStillWrites) {
    OpenSettings(WithVolume(100));
    ClickInNextFrame(100, 255);   // "大"
    ASSERT_TRUE(Frame());
    EXPECT_EQ(settings.volume, 100);
    std::vector<uint8_t> file = ReadWorkFile("Save/Option.Dat");
    ASSERT_EQ(file.size(), 80u);
    EXPECT_EQ(Word(file, 6), 100);
    EXPECT_EQ(Word(file, 1), 0);
}

TEST(SettingsScreen, FullScreenByClickWritesAndEndsTheProgram) {
    OpenSettings(WithVolume(40));
    std::vector<uint32_t> sizeShown = Region(205, 100, 405, 130);
    ClickInNextFrame(700, 150);
    // The loop's own frame, so the drawing can be read before the shut-down: the frame
    // that ends the program still shows the new size.
    EXPECT_FALSE(RunFrame());
    EXPECT_NE(Region(205, 100, 405, 130), sizeShown);
    EXPECT_STREQ(settingsButtons[2].labels[0], "フルスクリーン");
    StopGame();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(settings.sizeChoice, 3);
    std::vector<uint8_t> file = ReadWorkFile("Save/Option.Dat");
    ASSERT_EQ(file.size(), 80u);
    EXPECT_EQ(Word(file, 0), 3);
    EXPECT_EQ(Word(file, 6), 40);
}

TEST(SettingsScreen, SmallestWindowByKey) {
    OpenSettings();
    Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 2);   // "768×576"
    KeyDown(KEY_Z);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Word(ReadWorkFile("Save/Option.Dat"), 0), 0);
}

TEST(SettingsScreen, CaptionsAndValuesDoNothing) {
    OpenSettings();
    ASSERT_FALSE(WorkFileExists("Save/Option.Dat"));
    const int32_t points[][2] = {{100, 115}, {300, 115}, {100, 220}, {300, 220}};
    for (const auto& p : points) {
        ClickInNextFrame(p[0], p[1]);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(hoverFound, 1) << p[0] << ", " << p[1];   // captions are pointed at
        EXPECT_EQ(titleState, SETTINGS_MENU);
    }
    EXPECT_FALSE(WorkFileExists("Save/Option.Dat"));
    EXPECT_EQ(settings.volume, 50);
    EXPECT_EQ(quitRequested, 0);
}

// The input row: each choice by key plays the click, by mouse nothing; each is written at
// once to Save/Typing.Dat, and the value caption shows the current one.
TEST(SettingsScreen, InputChoiceByKeyAndByClickIsWrittenAtOnce) {
    OpenSettings();
    int32_t click = soundBank.uiEffects[0];
    ASSERT_EQ(typingPrefs.romajiMode, ROMAJI_FREE);
    std::vector<uint32_t> freeShown = Region(205, 310, 405, 340);
    for (int32_t i = 0; i < 3; i++) Tap(KEY_DOWN);
    Tap(KEY_RIGHT);
    ASSERT_EQ(selectedId, 15);   // "表示どおり"
    int32_t starts = SoundStartCount(click);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_STRICT);
    EXPECT_EQ(SoundStartCount(click), starts + 1);
    std::vector<uint8_t> file = ReadWorkFile("Save/Typing.Dat");
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(Word(file, 0), 1);
    ASSERT_TRUE(Frame());
    std::vector<uint32_t> strictShown = Region(205, 310, 405, 340);
    EXPECT_NE(strictShown, freeShown);
    // Option.Dat is not part of this choice.
    EXPECT_FALSE(WorkFileExists("Save/Option.Dat"));

    Tap(KEY_RIGHT);
    ASSERT_EQ(selectedId, 16);   // "かな入力", the third in the row
    starts = SoundStartCount(click);
    Tap(KEY_Z);
    EXPECT_EQ(typingPrefs.romajiMode, KANA_INPUT);
    EXPECT_EQ(SoundStartCount(click), starts + 1);
    EXPECT_EQ(Word(ReadWorkFile("Save/Typing.Dat"), 0), 2);
    ASSERT_TRUE(Frame());
    std::vector<uint32_t> kanaShown = Region(205, 310, 405, 340);
    EXPECT_NE(kanaShown, freeShown);
    EXPECT_NE(kanaShown, strictShown);
    Tap(KEY_RIGHT);              // nothing further right on this row or below it
    EXPECT_EQ(selectedId, 16);

    starts = SoundStartCount(click);
    ClickInNextFrame(100, 360);   // "ローマ字 自由"
    ASSERT_TRUE(Frame());
    EXPECT_EQ(typingPrefs.romajiMode, ROMAJI_FREE);
    EXPECT_EQ(SoundStartCount(click), starts);
    EXPECT_EQ(Word(ReadWorkFile("Save/Typing.Dat"), 0), 0);
    EXPECT_EQ(Region(205, 310, 405, 340), freeShown);

    ClickInNextFrame(510, 360);   // "かな入力" by mouse
    ASSERT_TRUE(Frame());
    EXPECT_EQ(typingPrefs.romajiMode, KANA_INPUT);
    EXPECT_EQ(SoundStartCount(click), starts);
    EXPECT_EQ(Word(ReadWorkFile("Save/Typing.Dat"), 0), 2);
    EXPECT_EQ(Region(205, 310, 405, 340), kanaShown);
    EXPECT_EQ(titleState, SETTINGS_MENU);
}

// The pace marker row sits under the romaji row and works as it does: by key with the click,
// by mouse without it, written at once to word 255 of Save/Typing.Dat, its value shown.
TEST(SettingsScreen, PaceChoiceByKeyAndByClickIsWrittenAtOnce) {
    OpenSettings();
    int32_t click = soundBank.uiEffects[0];
    ASSERT_EQ(typingPrefs.paceHidden, 0);
    ASSERT_TRUE(Frame());
    std::vector<uint32_t> shownShown = Region(205, 415, 405, 445);
    int32_t starts = SoundStartCount(click);
    ClickInNextFrame(300, 465);   // "表示しない"
    ASSERT_TRUE(Frame());
    EXPECT_EQ(typingPrefs.paceHidden, 1);
    EXPECT_EQ(SoundStartCount(click), starts);
    std::vector<uint8_t> file = ReadWorkFile("Save/Typing.Dat");
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_EQ(Word(file, 255), 1);
    EXPECT_EQ(Word(file, 0), 0);
    EXPECT_NE(Region(205, 415, 405, 445), shownShown);

    MoveMouse(1000, 700);
    for (int32_t i = 0; i < 4; i++) Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 22);    // "表示する", under "自由"
    starts = SoundStartCount(click);
    Tap(KEY_Z);
    EXPECT_EQ(typingPrefs.paceHidden, 0);
    EXPECT_EQ(SoundStartCount(click), starts + 1);
    EXPECT_EQ(Word(ReadWorkFile("Save/Typing.Dat"), 255), 0);
    EXPECT_EQ(Region(205, 415, 405, 445), shownShown);
    Tap(KEY_DOWN);
    EXPECT_EQ(selectedId, 26);    // "なし", the key sounds under it
    Tap(KEY_DOWN);                // wraps round to "戻る"
    EXPECT_EQ(selectedId, 99);
    EXPECT_EQ(titleState, SETTINGS_MENU);
}

// 打鍵音: ミスのみ until the player chooses, by click without the click effect or by key
// with it, each choice heard (the miss or the tick) and written at once to Save/KeySound.Dat and read back at the next
// start; a value no choice writes reads as the default.
TEST(SettingsScreen, KeySoundsChoiceIsShownWrittenAtOnceAndReadAtStart) {
    OpenSettings();
    int32_t click = soundBank.uiEffects[0];
    EXPECT_EQ(keySounds, KEY_SOUNDS_MISSES);
    EXPECT_FALSE(WorkFileExists("Save/KeySound.Dat"));
    ASSERT_TRUE(Frame());
    std::vector<uint32_t> missesShown = Region(205, 520, 405, 550);
    int32_t starts = SoundStartCount(click);
    int32_t wrong = soundBank.typingEffects[0], tick = soundBank.typingEffects[1];
    int32_t wrongStarts = SoundStartCount(wrong), tickStarts = SoundStartCount(tick);
    ClickInNextFrame(500, 570);   // "すべて"
    ASSERT_TRUE(Frame());
    EXPECT_EQ(keySounds, KEY_SOUNDS_ALL);
    EXPECT_EQ(SoundStartCount(click), starts);
    EXPECT_EQ(SoundStartCount(tick), tickStarts + 1);     // the choice is heard
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts);
    EXPECT_EQ(ReadWorkFile("Save/KeySound.Dat"), Int32File({2}));
    ASSERT_TRUE(Frame());
    EXPECT_NE(Region(205, 520, 405, 550), missesShown);

    MoveMouse(1000, 700);
    for (int32_t i = 0; i < 5; i++) Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 26);    // "なし"
    Tap(KEY_Z);
    EXPECT_EQ(keySounds, KEY_SOUNDS_NONE);
    EXPECT_EQ(ReadWorkFile("Save/KeySound.Dat"), Int32File({0}));
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts);
    Tap(KEY_RIGHT);
    Tap(KEY_Z);                   // "ミスのみ"
    EXPECT_EQ(ReadWorkFile("Save/KeySound.Dat"), Int32File({1}));
    EXPECT_EQ(SoundStartCount(wrong), wrongStarts + 1);
    EXPECT_EQ(Region(205, 520, 405, 550), missesShown);
    StopGame();

    struct Stored {
        std::vector<uint8_t> file;
        int32_t read;
    } stored[] = {
        {Int32File({0}), KEY_SOUNDS_NONE}, {Int32File({2, 5}), KEY_SOUNDS_ALL},
        {Int32File({3}), KEY_SOUNDS_MISSES}, {Int32File({-1}), KEY_SOUNDS_MISSES}, {{2, 0}, KEY_SOUNDS_MISSES},
    };
    for (const Stored& s : stored) {
        HarnessOptions options;
        options.files = {{"Save/KeySound.Dat", s.file}};
        StartGame(options);
        EXPECT_EQ(keySounds, s.read) << s.file.size();
        StopGame();
    }
}

// "戻る" by click: no effect, and nothing is drawn in that frame.
TEST(SettingsScreen, BackByClickDrawsNothingThatFrame) {
    OpenSettings();
    int32_t click = soundBank.uiEffects[0];
    ClickInNextFrame(75, 15);
    int32_t starts = SoundStartCount(click);
    std::vector<uint32_t> before = Screen();
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(buttonBoxesShown, 0);
    EXPECT_EQ(SoundStartCount(click), starts);
    EXPECT_EQ(Screen(), before);
    Frames(2);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(selectedId, 3);
}

// X goes back as "戻る" does, with the cursor effect of a key, from wherever the focus is;
// the settings file is not written for it.
TEST(SettingsScreen, XGoesBackAsBackDoes) {
    OpenSettings(WithVolume(40));
    Tap(KEY_DOWN);
    ASSERT_NE(selectedId, 99);
    std::vector<uint8_t> optionsBefore = ReadWorkFile("Save/Option.Dat");
    int32_t click = soundBank.uiEffects[0];
    int32_t starts = SoundStartCount(click);
    KeyDown(KEY_X);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_X);
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(buttonBoxesShown, 0);
    EXPECT_EQ(SoundStartCount(click), starts + 1);
    Frames(2);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(selectedId, 3);
    EXPECT_EQ(ReadWorkFile("Save/Option.Dat"), optionsBefore);
}

}  // namespace
