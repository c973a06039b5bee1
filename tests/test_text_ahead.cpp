// The strings the menus draw are rendered in frames that send nothing, before the menus
// first show them.
#include <gtest/gtest.h>
#include <initializer_list>
#include "data/button_tables.h"
#include "data/stage_texts.h"
#include "harness/harness.h"
#include "scene_support.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "platform/text.h"
#include "data/scripts.h"
#include "scenes/gallery.h"
#include "shell/settings.h"
#include "typing/stage_select.h"
#include "widgets/settings_screen.h"

namespace {

// PrepareText renders only what the cache lacks: nothing to render means it was ready.
bool Ready(const char* text) { return PrepareText(text) == 0; }

TEST(TextAhead, AtTheIdleTitleEveryMenuStringIsRenderedAhead) {
    StartGame();
    Frames(400);
    struct Table { const char* name; const Button* buttons; } tables[] = {
        {"title", titleButtons}, {"settings", settingsButtons}, {"stage", stageButtons},
        {"difficulty", difficultyButtons}, {"gallery", galleryButtons},
        {"scene player", scenePlayerButtons}, {"confirm", confirmButtons}};
    int32_t labels = 0;
    for (const Table& table : tables)
        for (int32_t i = 0; table.buttons[i].id != -1; i++)
            for (const char* label : table.buttons[i].labels) {
                if (label[0] == '\0') continue;
                labels++;
                EXPECT_TRUE(Ready(label)) << table.name << " button " << table.buttons[i].id;
            }
    EXPECT_GT(labels, 40);
    for (const char* line : settingsNotices) EXPECT_TRUE(Ready(line));
    for (const char* line : galleryHelpLines) EXPECT_TRUE(Ready(line));
    for (int32_t stage : {0, 1, 7})
        for (int32_t row = 0; row < 3; row++) EXPECT_TRUE(Ready(stageInfo[stage].rows[row])) << stage;
    StopGame();
}

// Once every string is rendered, an idle screen's frames look up only what they draw; when
// strings leave the cache, they are rendered again while the screen stays idle.
TEST(TextAhead, AnIdleScreenLooksUpNothingMoreUntilTheCacheChanges) {
    StartGame();
    Frames(400);
    int64_t lookups = TextCacheLookups();
    Frames(10);
    int64_t perFrame = (TextCacheLookups() - lookups) / 10;
    EXPECT_LE(perFrame, 12) << "the title draws five labels, and a few other strings";

    // Strings the title does not draw: its frames stay the same, and none is sent.
    for (const char* line : settingsNotices) ForgetCachedText(line);
    ForgetCachedText(stageInfo[1].rows[0]);
    ASSERT_EQ(KeepText(settingsNotices[0]), 0);
    int32_t sent = PresentedFrameCount();
    Frames(10);
    EXPECT_EQ(PresentedFrameCount(), sent);
    for (const char* line : settingsNotices) EXPECT_TRUE(Ready(line));
    EXPECT_TRUE(Ready(stageInfo[1].rows[0]));
    StopGame();
}

TEST(TextAhead, OnTheStageMenuTheRowsBesideTheFocusAreRenderedAhead) {
    StartGame();
    Tap(KEY_Z);     // "ＣＯＮＴＩＮＵＥ"
    Frames(2);
    ASSERT_EQ(selectState, 10);
    for (int32_t i = 0; i < 3; i++) Tap(KEY_DOWN);
    ASSERT_EQ(previewStage, 3);
    int32_t cached = CachedTextCount();
    Frames(30);
    EXPECT_GE(CachedTextCount(), cached + 3);
    for (int32_t row = 0; row < 3; row++) EXPECT_TRUE(Ready(stageInfo[4].rows[row]));
    StopGame();
}

// A page turn draws lines never drawn before: those of the page after the one read, and of
// the one before it, are rendered while it is read.
TEST(TextAhead, InASceneTheLinesOfThePagesEitherSideAreRenderedAhead) {
    OpenGallery(WithUnlocked({0}));
    PlayEvent(0);
    Tap(KEY_Z);
    Tap(KEY_Z);
    ASSERT_EQ(scenePlayer.pageIndex, 2);
    ASSERT_GT(pageCount, 3);
    Frames(30);
    for (int32_t page : {1, 3})
        for (int32_t i = 0; i < pageTable[page].lineCount; i++)
            EXPECT_TRUE(Ready(scenePlayer.currentScript[pageTable[page].firstLine + i])) << page << " " << i;
    EXPECT_GT(pageTable[3].lineCount, 0);
    StopGame();
}

// Without its text a scene draws no lines: none are rendered ahead.
TEST(TextAhead, WithoutTheTextNoLinesAreRenderedAhead) {
    OpenGallery(WithUnlocked({0}));
    settings.textMode = 1;
    PlayEvent(0);
    Tap(KEY_Z);
    Frames(30);
    // The pages as they would be with the text: not one of their lines is rendered.
    settings.textMode = 0;
    IndexScript(sceneScripts[0]);
    int32_t lines = 0;
    for (int32_t page = 0; page < pageCount; page++)
        for (int32_t i = 0; i < pageTable[page].lineCount; i++, lines++)
            EXPECT_FALSE(Ready(sceneScripts[0][pageTable[page].firstLine + i])) << page << " " << i;
    EXPECT_GT(lines, 10);
    StopGame();
}

bool MenuStringsReady() {
    bool ready = true;
    for (int32_t i = 0; galleryButtons[i].id != -1; i++)
        for (const char* label : galleryButtons[i].labels)
            if (label[0] != '\0' && !Ready(label)) ready = false;
    for (const char* line : galleryHelpLines)
        if (!Ready(line)) ready = false;
    return ready;
}

// A scene draws many lines, each once, and without its text it draws none; either way the
// gallery's labels are still rendered when the player comes back to it.
TEST(TextAhead, AfterALongSceneTheMenuStringsAreStillRendered) {
    for (int32_t textMode : {0, 1}) {
        SCOPED_TRACE(textMode);
        OpenGallery(WithUnlocked({0, 1, 2, 3, 6, 7}));
        settings.textMode = textMode;
        PlayEvent(textMode == 0 ? 6 : 0);
        for (int32_t page = 0; page < 110; page++) {
            Tap(KEY_Z);
            Frames(8);
        }
        ASSERT_NE(scenePlayer.sceneState, 0);
        EXPECT_TRUE(MenuStringsReady());
        StopGame();
    }
}

}  // namespace
