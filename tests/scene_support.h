// Helpers for the scene player's and the gallery's tests: a game started with chosen events
// unlocked, the way into the gallery and into a scene, and the story pictures to compare
// the screen with.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/png_decode.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "widgets/title.h"

// Save/CG.dat with these flags, and a window at scale 1.0, so pointer positions land on
// exact surface pixels.
inline HarnessOptions WithFlags(const std::vector<int32_t>& flags) {
    std::vector<int32_t> options(20, 0);
    options[0] = 1;         // 1024 x 768
    options[5] = 1000;      // autoDelayMs
    options[6] = 50;        // volume
    options[7] = 1;
    HarnessOptions harness;
    harness.files = {{"Save/CG.dat", Int32File(flags)}, {"Save/Option.Dat", Int32File(options)}};
    return harness;
}

// The given events unlocked with the flag the game writes.
inline HarnessOptions WithUnlocked(std::initializer_list<int32_t> events) {
    std::vector<int32_t> flags(100, 0);
    for (int32_t event : events) flags[event] = 1;
    return WithFlags(flags);
}

// From the title menu (focus on "ＣＯＮＴＩＮＵＥ") into the gallery, with the pointer out of
// the way of every button.
inline void OpenGallery(const HarnessOptions& options) {
    StartGame(options);
    MoveMouse(520, 300);
    Tap(KEY_DOWN);
    Tap(KEY_Z);
    ASSERT_EQ(titleState, GALLERY_MENU);
}

// The middle of an event entry of the gallery.
inline int32_t EntryY(int32_t event) { return 115 + 35 * event + 15; }

// The mouse button goes down in one frame and comes up (the click) in the next.
inline void ClickNextFrame(int32_t x, int32_t y) {
    MoveMouse(x, y);
    PushMouseButton(MOUSE_LEFT, 1);
    Frame();
    PushMouseButton(MOUSE_LEFT, 0);
}

// Runs frames until the player pages (state 20), at most limit frames; the frames run.
inline int32_t FramesUntilRunning(int32_t limit = 200) {
    int32_t frames = 0;
    while (scenePlayer.sceneState != SCENE_PAGE && frames < limit && Frame()) frames++;
    return frames;
}

// Chooses an event in the gallery with a click and waits until its first page shows.
inline void PlayEvent(int32_t event) {
    ClickAt(230, EntryY(event));
    ASSERT_EQ(titleState, GALLERY_SCENE);
    FramesUntilRunning();
    ASSERT_EQ(scenePlayer.sceneState, SCENE_PAGE);
    MoveMouse(520, 300);
}

// Decoded story pictures, kept for the whole test.
inline const std::vector<uint32_t>& ReferencePicture(int32_t number) {
    static std::map<int32_t, std::vector<uint32_t>> pictures;
    auto found = pictures.find(number);
    if (found != pictures.end()) return found->second;
    std::vector<uint32_t>& pixels = pictures[number];
    const Resource* resource = FindResource("CG", 111 + number);
    DecodedPicture picture;
    if (resource && DecodePng(resource->data, resource->size, &picture) && picture.width == 1024 &&
        picture.height == 768) {
        pixels = picture.pixels;
        for (uint32_t& pixel : pixels) pixel &= 0xffffffu;
    }
    return pixels;
}

// Compares the screen with a picture on a grid of points in the rectangle (x2, y2
// exclusive); the grid is fine enough that two different pictures never agree on it.
inline bool ScreenShows(const std::vector<uint32_t>& screen, int32_t number, int32_t x1 = 0,
                        int32_t y1 = 40, int32_t x2 = 1024, int32_t y2 = 640) {
    const std::vector<uint32_t>& picture = ReferencePicture(number);
    if (picture.empty()) return false;
    for (int32_t y = y1; y < y2; y += 7)
        for (int32_t x = x1; x < x2; x += 5)
            if (screen[y * 1024 + x] != picture[y * 1024 + x]) return false;
    return true;
}

inline bool Shows(int32_t number, int32_t x1 = 0, int32_t y1 = 40, int32_t x2 = 1024,
                  int32_t y2 = 640) {
    return ScreenShows(Screen(), number, x1, y1, x2, y2);
}

inline bool ShowsBlack(int32_t y2 = 640) {
    std::vector<uint32_t> screen = Screen();
    for (int32_t y = 40; y < y2; y += 3)
        for (int32_t x = 0; x < 1024; x += 3)
            if (screen[y * 1024 + x] != 0) return false;
    return true;
}

inline const PageEntry& CurrentPage() { return pageTable[scenePlayer.pageIndex]; }

// Every scene effect's start count, to see that nothing started.
inline std::vector<int32_t> EffectStarts() {
    std::vector<int32_t> counts;
    for (int32_t handle : soundBank.sceneEffects) counts.push_back(SoundStartCount(handle));
    return counts;
}
