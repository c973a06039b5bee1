// The scene player: one story event page by page, with paging into neighbouring events.
#pragma once
#include <cstdint>

struct ScenePlayer {
    int32_t sceneState;     // 0 idle, 1 start with fade, 2 start after a switch, 10, 20, 200
    int32_t currentEvent;
    const char* const* currentScript;
    int32_t pageIndex;
    uint8_t startAtLastPage;
    uint8_t textWindowHidden;   // no button is hit while set
    int32_t cueState;       // 0-9, 99 none
    int32_t cueEffect;      // 0-7, 99 none
    int32_t autoElapsedMs;
    int32_t autoLastTickMs;
};
extern ScenePlayer scenePlayer;

void StartEvent(int32_t event, int32_t startState);
void StepScenePlayer();
void ShowPagePicture();
void DrawSceneBackground();
void DrawScenePage();
void PlayPageCue();
void TickAutoAdvance();
void NextUnlockedEvent();
void PreviousUnlockedEvent();
