// Stand-ins for the few outside things the fuzzed files reach: the window-mode setters the
// settings call before the platform starts, the scene player's current event and the
// events' first pictures, which the generated text tables hold in the game.
#include "stand_ins.h"
#include "data/course_kana.h"
#include "data/scripts.h"
#include "platform/window.h"
#include "scenes/scene_player.h"

WindowCalls windowCalls;
static int32_t fullScreenChosen = 0;

void ForgetWindowCalls() {
    windowCalls = WindowCalls{};
    fullScreenChosen = 0;
}

void SetWindowScale(double horizontal, double) {
    windowCalls.scaleCalls++;
    windowCalls.scale = horizontal;
}

void ChooseFullScreenMode(int32_t) { fullScreenChosen = 1; }

void ChangeWindowMode(int32_t windowed) {
    if (windowed == 0 && fullScreenChosen) windowCalls.fullScreenCalls++;
}

ScenePlayer scenePlayer;
const int32_t eventFirstPicture[EVENT_COUNT] = {3, 12, 21, 31, 38, 47, 58, 67, 74};
const int32_t eventLastPicture[EVENT_COUNT] = {11, 20, 30, 37, 46, 57, 66, 73, 74};

// No courses: the matcher is fed kana lines of the target's own.
const Course courseTable[STAGE_COUNT] = {};
const char* const courseKana[STAGE_COUNT][COURSE_ENTRIES] = {};
