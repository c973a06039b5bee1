// Watching the recorded best again: a play of the stage whose keys come from the best's record
// at the times the best typed them, on the same screen, with the misses flashing, the gauge
// and the clock. It takes no key but Space, which ends it, and stores nothing.
#pragma once
#include <cstdint>

// 1 while a replay runs; the play's steps then type from the record.
extern int32_t replayPlaying;

// The stage select's key into a replay of the best of its stage, difficulty and the input
// method the player types with now; false (and nothing starts) when that best has no record.
bool CanReplay(int32_t stage, int32_t level);
// Before the play's StartStage: the play that follows is a replay.
void BeginReplay();
// Whenever a line starts, or starts over, at the stage clock's now.
void StartReplayLine(int32_t line, double now);
enum { REPLAY_NO_KEY = 0, REPLAY_LINE_OVER = -1 };
// The best's next key on this line once its time has come (one a frame, as the play takes
// them), with whether the line took it; REPLAY_NO_KEY while it is not due, REPLAY_LINE_OVER
// when the best typed no more of the line (it skipped the rest).
int32_t TakeReplayKey(double now, int32_t* matched);
// 1 when the record has no key at all: the replay has nothing to show.
int32_t ReplayEmpty();
// As the replay ends, by Space or with the game: nothing of it stays.
void FinishReplay();
// The replay's sign over the typing screen, and what Space does.
void DrawReplaySign();
