// The scene player: one story event page by page, with paging into neighbouring events.
#pragma once
#include <cstdint>

enum SceneState {
    SCENE_IDLE = 0,
    SCENE_START_WITH_FADE = 1,   // from the gallery
    SCENE_START = 2,             // paged into from the event beside it
    SCENE_FADING = 10,
    SCENE_PAGE = 20,
    SCENE_LEAVE = 200,
};

struct ScenePlayer {
    int32_t sceneState;     // a SceneState
    int32_t currentEvent;
    const char* const* currentScript;
    int32_t pageIndex;
    uint8_t startAtLastPage;
    int32_t cueState;       // 0-9, 99 none
    int32_t cueEffect;      // 0-7, 99 none
    int32_t autoElapsedMs;
    int32_t autoLastTickMs;
};
extern ScenePlayer scenePlayer;

// 1 while the scene player hides its text window; the pointer hits no button while it is
// set. Only the scene player changes it; the hit-test reads it.
extern uint8_t textWindowHidden;

void StartEvent(int32_t event, int32_t startState);
void StepScenePlayer();
// 1 while a scene runs; the gallery takes over again once it is 0.
int32_t ScenePlaying();
void ShowPagePicture();
// The scene player's buttons, for the warmer; a page's neighbours' lines it lists itself.
void ListScenePlayerAhead();
void DrawSceneBackground();
void DrawScenePage();
void PlayPageCue();
void TickAutoAdvance();
void NextUnlockedEvent();
void PreviousUnlockedEvent();
