#include "scenes/scene_player.h"

ScenePlayer scenePlayer;

void StartEvent(int32_t, int32_t) {}
void StepScenePlayer() {}
void ShowPagePicture() {}
void DrawSceneBackground() {}
void DrawScenePage() {}
void PlayPageCue() {}
void TickAutoAdvance() {}
void NextUnlockedEvent() {}
void PreviousUnlockedEvent() {}
