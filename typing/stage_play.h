// One play of a stage: matching typed letters, the gauge, retries, skips, clear and failure.
#pragma once
#include <cstdint>
#include "data/courses.h"

enum PlayState {
    PLAY_TYPING = 0,
    PLAY_CLEARED = 1,        // waiting for Space
    PLAY_PERFECT = 10,       // cleared without a retry lost: the second screen, waiting for Space
};

struct StagePlay {
    CourseEntry work[COURSE_ENTRIES];
    int32_t lineCount;
    int32_t lineIndex;
    char target[256];       // typed letters are overwritten by spaces
    int32_t lineLength;     // keys of the line: letters in romaji, strokes in kana input
    int32_t typedCount;
    int32_t playState;      // a PlayState
    int32_t retries;
    int32_t gauge, gaugeFull, gaugeTick;
    int32_t pauseOpen;
    int32_t failed;
    // 1 from the start of a play until its first key: the first line waits for the player,
    // its gauge full and the stage clock stopped.
    int32_t firstKeyWaiting;
    // Frames left of the answer to a key typed wrong: the expected letter in red, the
    // reading row shaking. 0 when there is none.
    int32_t missFrames;
};
extern StagePlay stagePlay;

void StartStage(const CourseEntry* course);
void PrepareLine(int32_t index);
int32_t ReadTypedKey();     // 0 for no character
void StepTyping();
void StepTimeout();
void StepOutcome();
// The pause dialog answered "いいえ": the clock runs again, unless the play is still waiting
// for its first key.
void ResumeStageClock();
// How long the answer to a miss shows, and how long of it the reading row shakes.
enum { MISS_FLASH_FRAMES = 16, MISS_SHAKE_FRAMES = 8 };
