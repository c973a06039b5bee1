// The scene gallery through the real frame loop: entries by the unlock flags, the scene
// options and their marks, the speed caption, the music, leaving, and the way back from a
// scene with the focus where it was.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "data/button_tables.h"
#include "services/picture_pool.h"
#include "platform/sound.h"
#include "scene_support.h"
#include "services/settings.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"

namespace {

enum { BACK = 99 };

Button& GalleryButton(int32_t id) {
    for (int32_t k = 0; galleryButtons[k].id != -1; k++)
        if (galleryButtons[k].id == id) return galleryButtons[k];
    static Button none{};
    ADD_FAILURE() << "no gallery button " << id;
    return none;
}

// The middle of an option button: ids 100-111 in pairs, left at x 600, right at x 805.
void ClickOption(int32_t id) {
    int32_t pair = (id - 100) / 2;
    ClickAt(id % 2 == 0 ? 700 : 905, 515 + 35 * pair);
}

int32_t Clicks() { return SoundStartCount(soundBank.uiEffects[0]); }

TEST(GalleryEntry, OpensInOneFrameOverTheGalleryPicture) {
    StartGame(WithUnlocked({0}));
    MoveMouse(520, 300);
    Tap(KEY_DOWN);
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(titleState, GALLERY_START);
    KeyUp(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(buttonBoxesShown, 1);
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(selectedId, BACK);   // the focus starts on "戻る"
    EXPECT_TRUE(Shows(2, 420, 40, 1024, 495));
    // The help lines are drawn in white at x 20.
    std::vector<uint32_t> screen = Screen();
    for (int32_t line = 0; line < 5; line++) {
        int32_t white = 0;
        for (int32_t y = 500 + 25 * line; y < 524 + 25 * line; y++)
            for (int32_t x = 20; x < 300; x++) white += screen[y * 1024 + x] == 0xffffffu;
        EXPECT_GT(white, 20) << "help line " << line;
    }
}

TEST(GalleryEntries, WithNoFlagEveryEntryIsLockedButTheOptionsWork) {
    OpenGallery(WithUnlocked({}));
    for (int32_t event = 0; event <= 8; event++) {
        EXPECT_STREQ(GalleryButton(event).labels[0], "？？？？") << "entry " << event;
        EXPECT_EQ(GalleryButton(event).state, BUTTON_INACTIVE) << "entry " << event;
    }
    ClickAt(230, EntryY(0));
    ClickAt(230, EntryY(8));
    EXPECT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    // The focus may rest on a locked entry, but Z there chooses nothing.
    Tap(KEY_DOWN);
    EXPECT_EQ(menuFocus.focusRow, 1);
    EXPECT_EQ(selectedId, -1);
    Tap(KEY_Z);
    EXPECT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    ClickOption(101);
    EXPECT_EQ(settings.textMode, 1);
}

TEST(GalleryEntries, ClearingTheLastStageShowsItsEntryAndTheEnding) {
    OpenGallery(WithUnlocked({7, 8}));
    for (int32_t event = 0; event < 7; event++)
        EXPECT_STREQ(GalleryButton(event).labels[0], "？？？？") << "entry " << event;
    EXPECT_EQ(GalleryButton(7).state, BUTTON_ACTIVE);
    EXPECT_STREQ(GalleryButton(7).labels[0], stageButtons[7].labels[0]);
    EXPECT_EQ(GalleryButton(8).state, BUTTON_ACTIVE);
    EXPECT_STREQ(GalleryButton(8).labels[0], "エンディング");
}

// Play writes only 1 for an unlocked scene: another value in the file is a damaged word and
// shows no entry, while the 1 beside it does.
TEST(GalleryEntries, ADamagedFlagInTheFileShowsNoEntry) {
    std::vector<int32_t> flags(100, 0);
    flags[2] = 7;
    flags[5] = -1;
    flags[8] = 2;
    flags[3] = 1;
    OpenGallery(WithFlags(flags));
    EXPECT_EQ(GalleryButton(2).state, BUTTON_INACTIVE);
    EXPECT_EQ(GalleryButton(5).state, BUTTON_INACTIVE);
    EXPECT_EQ(GalleryButton(8).state, BUTTON_INACTIVE);
    EXPECT_EQ(GalleryButton(3).state, BUTTON_ACTIVE);
    EXPECT_STREQ(GalleryButton(3).labels[0], stageButtons[3].labels[0]);
}

TEST(GalleryOptions, TheCurrentChoicesAreMarked) {
    OpenGallery(WithUnlocked({}));
    struct Case {
        int32_t textMode, musicOff, voiceOff, autoAdvance;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}};
    for (const Case& c : cases) {
        settings.textMode = c.textMode;
        settings.voiceOff = c.voiceOff;
        settings.autoAdvance = c.autoAdvance;
        settings.musicOff = c.musicOff;
        ASSERT_TRUE(Frame());
        const int32_t values[4] = {c.textMode, c.musicOff, c.voiceOff, c.autoAdvance};
        for (int32_t pair = 0; pair < 4; pair++) {
            int32_t left = 100 + 2 * pair;
            EXPECT_EQ(GalleryButton(left).hover, values[pair] == 0 ? 1 : 0) << "button " << left;
            EXPECT_EQ(GalleryButton(left + 1).hover, values[pair] == 0 ? 0 : 1) << "button " << left + 1;
        }
    }
    // The pointer's mark stays on the other button of a pair.
    settings.textMode = 0;
    MoveMouse(905, 515);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(GalleryButton(100).hover, 1);
    EXPECT_EQ(GalleryButton(101).hover, 1);
    // Marked: a red box behind the label, unmarked: a blue one.
    std::vector<uint32_t> screen = Screen();
    uint32_t marked = screen[502 * 1024 + 603], unmarked = screen[572 * 1024 + 808];
    EXPECT_GT(marked >> 16 & 255, marked & 255);
    EXPECT_GT(unmarked & 255, unmarked >> 16 & 255);
}

TEST(GalleryOptions, EachButtonSetsItsOption) {
    OpenGallery(WithUnlocked({}));
    struct Case {
        int32_t id;
        int32_t* setting;
        int32_t value;
    };
    const Case cases[] = {
        {101, &settings.textMode, 1},    {100, &settings.textMode, 0},
        {105, &settings.voiceOff, 1},    {104, &settings.voiceOff, 0},
        {107, &settings.autoAdvance, 1}, {106, &settings.autoAdvance, 0},
        {103, &settings.musicOff, 1},    {102, &settings.musicOff, 0},
    };
    for (const Case& c : cases) {
        ClickOption(c.id);
        EXPECT_EQ(*c.setting, c.value) << "button " << c.id;
    }
    // The captions do nothing.
    ClickAt(700, 655);
    ClickAt(905, 655);
    EXPECT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(settings.autoDelayMs, 1000);
}

TEST(GalleryOptions, SpeedStepsStopAtTheirBoundsAndTheCaptionFollows) {
    OpenGallery(WithUnlocked({}));
    struct Case {
        int32_t start, button, delay;
        const char* caption;
    };
    const Case cases[] = {
        {1000, 0, 1000, "10"},  {1000, 110, 900, "9"},   {1000, 111, 1100, "11"},
        {100, 110, 100, "1"},   {150, 110, 100, "1"},    {200, 110, 100, "1"},
        {10000, 111, 10000, "100"}, {9950, 111, 10000, "100"}, {9900, 111, 10000, "100"},
    };
    for (const Case& c : cases) {
        settings.autoDelayMs = c.start;
        if (c.button) ClickOption(c.button);
        else Frame();
        EXPECT_EQ(settings.autoDelayMs, c.delay) << "from " << c.start << " by " << c.button;
        EXPECT_STREQ(GalleryButton(109).labels[0], c.caption) << "from " << c.start;
    }
}

TEST(GalleryMusic, MusicOffKeepsTheGallerySilentAndMusicOnStartsIt) {
    std::vector<int32_t> flags(100, 0);
    flags[0] = 1;
    HarnessOptions options = WithFlags(flags);
    std::vector<int32_t> words(20, 0);
    words[0] = 1;
    words[2] = 1;   // musicOff
    words[5] = 1000;
    words[6] = 50;
    options.files[1].second = Int32File(words);
    OpenGallery(options);
    ASSERT_EQ(settings.musicOff, 1);
    EXPECT_EQ(soundBank.currentMusic, -1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), -1);
    PlayEvent(0);
    EXPECT_EQ(soundBank.currentMusic, -1);
    Tap(KEY_A);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(soundBank.currentMusic, -1);
    ClickOption(102);
    EXPECT_EQ(settings.musicOff, 0);
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3001);
    EXPECT_EQ(IsSoundPlaying(soundBank.musicHandle), 1);
    ClickOption(103);
    EXPECT_EQ(soundBank.currentMusic, -1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), -1);
}

TEST(GalleryLeaving, XLeavesWithTheClickAndTheTitleComesBack) {
    OpenGallery(WithUnlocked({}));
    int32_t clicks = Clicks();
    KeyDown(KEY_X);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_X);
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(buttonBoxesShown, 0);
    EXPECT_EQ(soundBank.currentMusic, 0);
    EXPECT_EQ(backdropPicture, -1);     // the title decodes its picture once, itself
    Frames(2);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(selectedId, 2);   // "ＧＡＬＬＥＲＹ" as it was chosen
    EXPECT_TRUE(Shows(1, 0, 0, 700, 540));
}

TEST(GalleryLeaving, BackByMouseMakesNoClick) {
    OpenGallery(WithUnlocked({}));
    int32_t clicks = Clicks();
    ClickNextFrame(75, 15);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, TITLE_RETURN);
    EXPECT_EQ(Clicks(), clicks);
    // The frame of the choice draws nothing: no gallery buttons over the title picture.
    EXPECT_TRUE(Shows(2, 420, 40, 1024, 495));
    EXPECT_EQ(soundBank.currentMusic, 0);
    Frames(2);
    EXPECT_EQ(titleState, TITLE_MENU);
    EXPECT_EQ(selectedId, 2);
}

TEST(GalleryScene, AfterTheSceneTheFocusIsBackOnTheEntryChosen) {
    OpenGallery(WithUnlocked({0, 2, 5}));
    for (int32_t i = 0; i < 3; i++) Tap(KEY_DOWN);
    ASSERT_EQ(selectedId, 2);
    int32_t clicks = Clicks();
    Tap(KEY_Z);   // a choice by key clicks
    EXPECT_EQ(Clicks(), clicks + 1);
    ASSERT_EQ(titleState, GALLERY_SCENE);
    FramesUntilRunning();
    ASSERT_EQ(scenePlayer.currentEvent, 2);
    EXPECT_EQ(soundBank.currentMusic, 4);
    // On into event 5 and out of it.
    KeyDown(KEY_C);
    for (int32_t i = 0; i < 200 && scenePlayer.currentEvent == 2; i++) Frame();
    KeyUp(KEY_C);
    ASSERT_EQ(scenePlayer.currentEvent, 5);
    KeyDown(KEY_A);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_A);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    EXPECT_EQ(titleState, GALLERY_RETURN);
    EXPECT_EQ(soundBank.currentMusic, 4);   // the gallery track returns on the next frame
    ASSERT_TRUE(Frame());
    EXPECT_EQ(titleState, GALLERY_MENU);
    EXPECT_EQ(soundBank.currentMusic, 1);
    EXPECT_EQ(menuFocus.focusRow, 3);
    EXPECT_EQ(selectedId, 2);
    EXPECT_EQ(menuSnapshots[1].table, &galleryButtons[0]);
    EXPECT_TRUE(Shows(2, 420, 40, 1024, 495));
    // The marker is on the entry: white at its left edge.
    EXPECT_EQ(Pixel(52, EntryY(2)), 0xffffffu);
}

// X in the very frame an event is chosen does not leave the scene half started.
TEST(GalleryScene, XWithTheChoiceOfAnEventIsIgnored) {
    OpenGallery(WithUnlocked({0}));
    Tap(KEY_DOWN);
    KeyDown(KEY_Z);
    KeyDown(KEY_X);
    ASSERT_TRUE(Frame());
    KeyUp(KEY_Z);
    KeyUp(KEY_X);
    EXPECT_EQ(titleState, GALLERY_SCENE);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_START_WITH_FADE);
    FramesUntilRunning();
    EXPECT_EQ(scenePlayer.sceneState, SCENE_PAGE);
}

TEST(GalleryScene, AChoiceByMouseMakesNoClick) {
    OpenGallery(WithUnlocked({4}));
    int32_t clicks = Clicks();
    ClickAt(230, EntryY(4));
    EXPECT_EQ(titleState, GALLERY_SCENE);
    EXPECT_EQ(scenePlayer.currentEvent, 4);
    EXPECT_EQ(scenePlayer.startAtLastPage, 0);
    EXPECT_EQ(menuSnapshots[1].selectedId, BACK);   // the key focus stayed where it was
    EXPECT_EQ(Clicks(), clicks);
}

}  // namespace
