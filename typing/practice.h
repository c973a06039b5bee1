// 苦手練習: a practice made of course lines that hold the player's weakest kana. Its own
// screen names the five kana and takes the difficulty, the play is a normal play of those
// lines that stores no clear, and its results set each kana's misses in the practice
// beside the rate it had before.
#pragma once
#include <cstdint>

enum PracticeState {
    PRACTICE_DONE = 0,
    PRACTICE_START = 1,         // picks the kana and the lines
    PRACTICE_MENU = 10,         // the focus kana and the difficulty menu
    PRACTICE_PLAY = 300,
    PRACTICE_RESULTS_START = 400,
    PRACTICE_RESULTS = 410,
};
enum { PRACTICE_FROM_TITLE = 1, PRACTICE_FROM_SELECT = 2 };
extern int32_t practiceState;
// 1 from the start of a practice's play until its results: the play then stores no clear
// time, mark, unlock or score.
extern int32_t practicePlaying;

// The practice's own start, which the dispatcher calls as it makes an EnterPractice change.
void OpenPractice(int32_t origin);
void StepPractice();
// The stage select's own way in: 1 when the practice key went down this frame.
int32_t TakePracticeKey();
// The key's name, drawn on the stage menu.
void DrawPracticeKeyHint();
// The end of a practice's play: its results take over, as the dispatcher makes EndPlay.
void ShowPracticeResults();
// The results' row of focus kana k, after the kana itself: its miss rate before the practice,
// then in it, with how many it held and missed.
void PracticeResultRow(int32_t k, char* row, int32_t size);
