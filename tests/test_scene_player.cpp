// The scene player through the real frame loop: the fade in from the gallery, paging by
// keys, clicks, the wheel and the timer, paging on into other unlocked events, the hidden
// text window, the ending, the options, the sound cues and leaving.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "data/button_tables.h"
#include "platform/clock.h"
#include "platform/picture_decode.h"
#include "platform/test_hooks.h"
#include "platform/sound.h"
#include "scene_support.h"
#include "services/picture_pool.h"
#include "services/fade.h"
#include "services/input.h"
#include "services/settings.h"
#include "typing/stage_play.h"
#include "widgets/focus.h"

namespace {

void HoldFrames(int32_t scanCode, int32_t frames) {
    KeyDown(scanCode);
    for (int32_t i = 0; i < frames; i++) Frame();
    KeyUp(scanCode);
    Frame();
}

// Holds C until the page given is shown (one page a frame), then lets go.
void PageTo(int32_t page) {
    KeyDown(KEY_C);
    for (int32_t i = 0; i < 1000 && scenePlayer.pageIndex != page; i++) Frame();
    KeyUp(KEY_C);
    Frame();
    ASSERT_EQ(scenePlayer.pageIndex, page);
}

// A page's picture on the screen, or black for a black page.
bool ShowsItsPage() {
    const PageEntry& page = CurrentPage();
    return page.background == -1 ? ShowsBlack() : Shows(page.picture);
}

TEST(ScenePlayerStart, FadesFromTheGalleryToTheFirstPage) {
    OpenGallery(WithUnlocked({0}));
    ClickAt(230, EntryY(0));
    ASSERT_EQ(titleState, GALLERY_SCENE);
    std::vector<uint32_t> gallery = Screen();   // the gallery as the click left it
    EXPECT_EQ(scenePlayer.sceneState, SCENE_START_WITH_FADE);
    EXPECT_EQ(scenePlayer.currentEvent, 0);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_EQ(scenePlayer.currentScript, sceneScripts[0]);

    // First half: the captured gallery darkens; the scene track starts at once.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_FADING);
    EXPECT_EQ(fadeState, FADE_DARKEN);
    EXPECT_EQ(soundBank.currentMusic, 4);
    EXPECT_EQ(Screen(), gallery);   // opacity 0 on the first frame
    Frames(59);
    EXPECT_EQ(fadeState, FADE_LIFT);
    EXPECT_TRUE(ShowsBlack(768));
    // Second half: black lifts from the first page.
    Frames(30);
    EXPECT_EQ(fadeState, FADE_LIFT);
    EXPECT_FALSE(ShowsBlack());
    EXPECT_FALSE(Shows(3));
    Frames(30);
    EXPECT_EQ(fadeState, FADE_NONE);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_FADING);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_PAGE);
    EXPECT_TRUE(Shows(3));
    EXPECT_TRUE(Shows(3, 0, 640, 1024, 650));   // above the text panel
    EXPECT_FALSE(Shows(3, 0, 650, 1024, 768));  // the panel is drawn over it
}

TEST(ScenePlayerStart, TheEndingHasItsOwnTrack) {
    OpenGallery(WithUnlocked({7, 8}));
    PlayEvent(8);
    EXPECT_EQ(soundBank.currentMusic, 6);
    EXPECT_TRUE(Shows(74));
}

TEST(ScenePlayerStart, MusicOffLeavesTheSceneSilent) {
    OpenGallery(WithUnlocked({0}));
    settings.musicOff = 1;
    PlayEvent(0);
    EXPECT_EQ(soundBank.currentMusic, -1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), -1);
}

TEST(ScenePlayerPaging, ZOnTheLastPageOpensTheNextUnlockedEventWithoutAFade) {
    OpenGallery(WithUnlocked({0, 2, 5}));
    PlayEvent(2);
    ASSERT_EQ(pageCount, 69);
    PageTo(68);
    EXPECT_TRUE(ShowsItsPage());
    KeyDown(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.currentEvent, 5);
    EXPECT_EQ(scenePlayer.currentScript, sceneScripts[5]);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_EQ(pageCount, 59);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_START);
    EXPECT_TRUE(Shows(47));   // the switch costs no frame
    KeyUp(KEY_Z);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_PAGE);
    EXPECT_EQ(fadeState, FADE_NONE);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_TRUE(Shows(47));
}

TEST(ScenePlayerPaging, WheelAwayOnTheFirstPageOpensThePreviousEventAtItsLastPage) {
    OpenGallery(WithUnlocked({0, 2, 5}));
    PlayEvent(0);
    TurnWheel(1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.currentEvent, 5);
    EXPECT_EQ(pageCount, 59);
    EXPECT_EQ(scenePlayer.pageIndex, 58);
    EXPECT_EQ(scenePlayer.startAtLastPage, 1);
    EXPECT_TRUE(ShowsItsPage());
    // And on again past the end of the last unlocked event: back to the first.
    TurnWheel(-1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.currentEvent, 0);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_TRUE(Shows(3));
}

TEST(ScenePlayerPaging, WithOnlyTheShownEventUnlockedItStartsAgain) {
    OpenGallery(WithUnlocked({3}));
    PlayEvent(3);
    ASSERT_EQ(pageCount, 63);
    TurnWheel(1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.currentEvent, 3);
    EXPECT_EQ(scenePlayer.pageIndex, 62);
    EXPECT_TRUE(ShowsItsPage());
    Tap(KEY_Z);
    EXPECT_EQ(scenePlayer.currentEvent, 3);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_TRUE(Shows(31));
}

// The gallery shows any non-zero flag, but paging passes over those that are not exactly 1.
TEST(ScenePlayerPaging, PagingPassesOverFlagsThatAreNotOne) {
    std::vector<int32_t> flags(100, 0);
    flags[1] = 1;
    flags[3] = 2;
    flags[4] = -1;
    flags[6] = 1;
    OpenGallery(WithFlags(flags));
    PlayEvent(1);
    PageTo(pageCount - 1);
    Tap(KEY_Z);
    EXPECT_EQ(scenePlayer.currentEvent, 6);
    TurnWheel(1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.currentEvent, 1);
}

TEST(ScenePlayerPaging, HoldingCTurnsAPageEachFrameHoldingZOnlyOne) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    HoldFrames(KEY_Z, 5);
    EXPECT_EQ(scenePlayer.pageIndex, 1);
    HoldFrames(KEY_C, 5);
    EXPECT_EQ(scenePlayer.pageIndex, 6);
    EXPECT_TRUE(ShowsItsPage());
}

TEST(ScenePlayerPaging, OnlyASingleWheelNotchTurnsAPage) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    PageTo(5);
    struct Case {
        float notches;
        int32_t change;
    };
    const Case cases[] = {{-1, 1}, {1, -1}, {-2, 0}, {2, 0}, {-3, 0}, {1, -1}};
    for (const Case& c : cases) {
        int32_t before = scenePlayer.pageIndex;
        TurnWheel(c.notches);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(scenePlayer.pageIndex, before + c.change) << "wheel " << c.notches;
    }
}

TEST(ScenePlayerPaging, AClickTurnsThePageExceptOnBack) {
    OpenGallery(WithUnlocked({0}));
    settings.autoAdvance = 1;
    settings.autoDelayMs = 10000;
    PlayEvent(0);
    ClickAt(500, 300);
    EXPECT_EQ(scenePlayer.pageIndex, 1);
    ClickAt(970, 15);   // the "自動再生" caption is no button to press
    EXPECT_EQ(scenePlayer.pageIndex, 2);
    ClickNextFrame(75, 15);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_LEAVE);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    EXPECT_EQ(titleState, GALLERY_RETURN);
}

// With text, a "BK" page is black; every other page shows its picture, and the pictures
// come in order across the whole event.
TEST(ScenePlayerPaging, EveryPageShowsItsOwnPicture) {
    OpenGallery(WithUnlocked({7}));
    PlayEvent(7);
    ASSERT_EQ(pageCount, 65);
    int32_t blackPages = 0, previousPicture = 67;
    KeyDown(KEY_C);
    for (int32_t page = 0; page < 65; page++) {
        ASSERT_EQ(scenePlayer.pageIndex, page);
        EXPECT_TRUE(ShowsItsPage()) << "page " << page;
        if (CurrentPage().background == -1) {
            blackPages++;
        } else {
            EXPECT_GE(CurrentPage().picture, previousPicture);
            previousPicture = CurrentPage().picture;
        }
        if (page < 64) { ASSERT_TRUE(Frame()); }
    }
    KeyUp(KEY_C);
    EXPECT_EQ(blackPages, 2);
    EXPECT_EQ(previousPicture, 73);
}

// Read at a reader's pace, the page after the one shown and the page before are decoded
// by the time either is wanted, so turning forward or back never waits for a decoding.
TEST(ScenePlayerPaging, AtAReadersPaceTheNextAndThePreviousPicturesAreAlreadyDecoded) {
    OpenGallery(WithUnlocked({0}));
    settings.textMode = 1;      // a new picture on every page
    PlayEvent(0);
    auto decoded = [](int32_t page) { return page < 0 ? 1 : PictureReady(PICTURE_SCENE, pageTable[page].picture); };
    // A reader's frames, each with time enough for the worker's decoding.
    auto read = [](int32_t, int32_t) {
        for (int32_t i = 0; i <= POOL_PICTURES; i++) {
            FinishBackgroundWork();
            ASSERT_TRUE(Frame());
        }
    };
    for (int32_t page = 0; page < 8; page++) {
        read(page + 1, page - 1);
        EXPECT_EQ(decoded(page + 1), 1) << "page " << page + 1;
        if (page > 0) { EXPECT_EQ(decoded(page - 1), 1) << "page " << page - 1; }
        Tap(KEY_Z);
        EXPECT_TRUE(Shows(3 + page + 1, 0, 40, 1024, 768)) << "page " << page + 1;
    }
    read(0, 7);             // the event starts again after its last page
    EXPECT_EQ(decoded(7), 1);
    TurnWheel(1);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.pageIndex, 7);
    EXPECT_TRUE(Shows(3 + 7, 0, 40, 1024, 768));
}

TEST(ScenePlayerPaging, WithoutTextPagesFollowThePicturesAndNoPanelIsDrawn) {
    OpenGallery(WithUnlocked({0}));
    settings.textMode = 1;
    PlayEvent(0);
    ASSERT_EQ(pageCount, 9);
    for (int32_t page = 0; page < 9; page++) {
        ASSERT_EQ(scenePlayer.pageIndex, page);
        EXPECT_TRUE(Shows(3 + page, 0, 40, 1024, 768)) << "page " << page;
        EXPECT_FALSE(Shows(3 + page, 0, 0, 150, 31));   // "戻る" is drawn
        Tap(KEY_Z);
    }
    EXPECT_EQ(scenePlayer.pageIndex, 0);   // page 9 was the first again
}

TEST(ScenePlayerTextWindow, HiddenItShowsThePictureAloneAndTurnsNoPage) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    PageTo(2);
    int32_t picture = CurrentPage().picture;
    int32_t clicks = SoundStartCount(soundBank.uiEffects[0]);
    Tap(KEY_X);
    EXPECT_EQ(textWindowHidden, 1);
    EXPECT_TRUE(Shows(picture, 0, 0, 1024, 768));

    HoldFrames(KEY_Z, 1);
    HoldFrames(KEY_C, 3);
    ClickAt(500, 300);
    TurnWheel(-1);
    Frame();
    TurnWheel(1);
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 2);
    ClickAt(75, 15);   // "戻る" cannot be hit
    EXPECT_EQ(scenePlayer.sceneState, SCENE_PAGE);
    EXPECT_EQ(hoverFound, 0);

    // Automatic turns fall due and are lost.
    settings.autoAdvance = 1;
    settings.autoDelayMs = 100;
    Frames(20);
    EXPECT_EQ(scenePlayer.pageIndex, 2);
    EXPECT_LT(scenePlayer.autoElapsedMs, 100);
    settings.autoAdvance = 0;

    // A right click brings the window back.
    PushMouseButton(MOUSE_RIGHT, 1);
    Frame();
    PushMouseButton(MOUSE_RIGHT, 0);
    EXPECT_EQ(textWindowHidden, 0);
    EXPECT_FALSE(Shows(picture, 0, 650, 1024, 768));
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 2);

    // Hidden again, A still leaves, and the gallery answers the pointer afterwards.
    Tap(KEY_X);
    ASSERT_EQ(textWindowHidden, 1);
    Tap(KEY_A);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    EXPECT_EQ(textWindowHidden, 0);
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[0]), clicks);   // no interface click
    Frame();
    ASSERT_EQ(titleState, GALLERY_MENU);
    MoveMouse(230, EntryY(0));
    Frame();
    EXPECT_EQ(hoverFound, 1);
    EXPECT_EQ(hoverId, 0);
}

TEST(ScenePlayerEnding, OnlyLeavingAndTheTextWindowWork) {
    OpenGallery(WithUnlocked({7, 8}));
    PlayEvent(8);
    ASSERT_EQ(pageCount, 1);
    EXPECT_EQ(CurrentPage().lineCount, 3);
    HoldFrames(KEY_Z, 2);
    HoldFrames(KEY_C, 4);
    ClickAt(500, 300);
    TurnWheel(-1);
    Frame();
    TurnWheel(1);
    Frame();
    EXPECT_EQ(scenePlayer.currentEvent, 8);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    EXPECT_TRUE(Shows(74));
    Tap(KEY_X);
    EXPECT_EQ(textWindowHidden, 1);
    EXPECT_TRUE(Shows(74, 0, 0, 1024, 768));
    Tap(KEY_X);
    EXPECT_EQ(textWindowHidden, 0);
    KeyDown(KEY_A);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_LEAVE);
    KeyUp(KEY_A);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
}

TEST(ScenePlayerAuto, PagesFollowTheClockAndManualTurnsKeepItRunning) {
    OpenGallery(WithUnlocked({0}));
    settings.autoAdvance = 1;
    settings.autoDelayMs = 1000;
    PlayEvent(0);
    EXPECT_FALSE(Shows(3, 924, 0, 1024, 31));   // the "自動再生" caption shows
    // Each frame sleeps 15 ms of the manual clock: 1000 ms are reached in the 67th frame.
    Frames(66);
    EXPECT_EQ(scenePlayer.pageIndex, 0);
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 1);
    EXPECT_EQ(scenePlayer.autoElapsedMs, 0);
    Frames(30);
    Tap(KEY_Z);   // a turn by hand does not restart the count
    EXPECT_EQ(scenePlayer.pageIndex, 2);
    Frames(34);
    EXPECT_EQ(scenePlayer.pageIndex, 2);
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 3);
    // A longer pause in the clock turns one page, not several.
    AdvanceManualClock(5000);
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 4);
    Frame();
    EXPECT_EQ(scenePlayer.pageIndex, 4);
}

TEST(ScenePlayerAuto, TheCaptionIsHiddenWhilePagingByHand) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    EXPECT_TRUE(Shows(3, 924, 0, 1024, 31));
}

// The looping cues run on across the pages that carry them; the once cues start again on
// each such page; any other value stops the effect last started.
TEST(ScenePlayerCues, EachCueStartsItsEffect) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    struct Case {
        int32_t cue;
        int32_t effect;
        bool loops;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, true}, {3, 2, true}, {4, 3, false},
                          {5, 3, true},  {6, 4, true}, {7, 5, true}, {8, 6, false}, {9, 7, false}};
    for (const Case& c : cases) {
        int32_t page = scenePlayer.pageIndex;
        pageTable[page + 1].cue = c.cue;
        pageTable[page + 2].cue = c.cue;
        pageTable[page + 3].cue = -1;
        int32_t handle = soundBank.sceneEffects[c.effect];
        int32_t starts = SoundStartCount(handle);
        Tap(KEY_Z);
        Tap(KEY_Z);
        EXPECT_EQ(SoundStartCount(handle), starts + (c.loops ? 1 : 2)) << "cue " << c.cue;
        EXPECT_EQ(scenePlayer.cueState, c.cue);
        EXPECT_EQ(scenePlayer.cueEffect, c.effect);
        if (c.loops) { EXPECT_EQ(IsSoundPlaying(handle), 1) << "cue " << c.cue; }
        Tap(KEY_Z);
        EXPECT_EQ(IsSoundPlaying(handle), 0) << "cue " << c.cue;
        EXPECT_EQ(scenePlayer.cueState, 99);
        EXPECT_EQ(scenePlayer.cueEffect, c.effect);
    }
}

TEST(ScenePlayerCues, AnotherCueStopsTheEffectBefore) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    pageTable[1].cue = 2;
    pageTable[2].cue = 6;
    pageTable[3].cue = 42;   // outside the table: stops like -1
    Tap(KEY_Z);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[1]), 1);
    Tap(KEY_Z);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[1]), 0);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[4]), 1);
    Tap(KEY_Z);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[4]), 0);
    EXPECT_EQ(scenePlayer.cueState, 99);
}

TEST(ScenePlayerCues, WithVoiceOffNoEffectStarts) {
    OpenGallery(WithUnlocked({0}));
    settings.voiceOff = 1;
    PlayEvent(0);
    std::vector<int32_t> before = EffectStarts();
    for (int32_t page = 1; page < 10; page++) pageTable[page].cue = page % 10;
    HoldFrames(KEY_C, 12);
    EXPECT_EQ(EffectStarts(), before);
}

TEST(ScenePlayerCues, LeavingStopsALoop) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    pageTable[1].cue = 7;
    Tap(KEY_Z);
    ASSERT_EQ(IsSoundPlaying(soundBank.sceneEffects[5]), 1);
    Tap(KEY_A);
    EXPECT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[5]), 0);
}

// The next event's first page has cue -1, which finds no effect to stop once the event
// has started; the loop of the event before must not run on into it.
TEST(ScenePlayerCues, PagingIntoAnotherEventStopsALoop) {
    OpenGallery(WithUnlocked({0, 2}));
    PlayEvent(0);
    PageTo(pageCount - 2);
    pageTable[pageCount - 1].cue = 3;
    Tap(KEY_Z);
    ASSERT_EQ(IsSoundPlaying(soundBank.sceneEffects[2]), 1);
    Tap(KEY_Z);
    ASSERT_EQ(scenePlayer.currentEvent, 2);
    EXPECT_EQ(IsSoundPlaying(soundBank.sceneEffects[2]), 0);
}

TEST(ScenePlayerLeaving, NoInterfaceClickAndNoPictureLeftBehind) {
    OpenGallery(WithUnlocked({0, 1}));
    int32_t images = LoadedImageCount();
    int32_t clicks = SoundStartCount(soundBank.uiEffects[0]);
    PlayEvent(0);
    HoldFrames(KEY_Z, 1);
    HoldFrames(KEY_C, 3);
    TurnWheel(1);
    Frame();
    Tap(KEY_X);
    Tap(KEY_X);
    PageTo(pageCount - 1);
    Tap(KEY_Z);   // into event 1
    ASSERT_EQ(scenePlayer.currentEvent, 1);
    Tap(KEY_A);
    ASSERT_EQ(scenePlayer.sceneState, SCENE_IDLE);
    EXPECT_EQ(SoundStartCount(soundBank.uiEffects[0]), clicks);
    EXPECT_EQ(scenePicture, -1);
    EXPECT_EQ(KeptPictureCount(), 0);
    Frame();                // back in the gallery menu
    FinishBackgroundWork();
    // One buffer holds the title's picture, decoded ahead for going back.
    EXPECT_EQ(FreeStagingBuffers(), STAGING_BUFFERS - 1);
    // The scene's pictures went with it, their images too.
    EXPECT_EQ(LoadedImageCount(), images);
    Frame();
    PlayEvent(1);
    Tap(KEY_A);
    EXPECT_EQ(LoadedImageCount(), images);
}

}  // namespace
