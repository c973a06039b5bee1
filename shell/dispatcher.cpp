// Picks the one screen that runs this frame, by the screens' states in a fixed order. A
// screen hands over to one in another folder through the Enter functions here.
#include "shell/dispatcher.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "shell/picture_pool.h"
#include "shell/opening.h"
#include "shell/stage_clock.h"
#include "typing/practice.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/letter_keys.h"
#include "typing/miss_keys.h"
#include "typing/play_history.h"
#include "typing/replay.h"
#include "typing/stage_play.h"
#include "typing/stage_select.h"
#include "typing/typing_screen.h"
#include "widgets/confirm.h"
#include "widgets/title.h"

// Runs after the stage is drawn, so the dialog sits on top of it. The answer is acted on
// in the frame after it was given.
static void StepPauseDialog() {
    if (stagePlay.pauseOpen <= 0) return;
    if (confirmOpen > 0) {
        StepConfirmDialog();
        return;
    }
    stagePlay.pauseOpen = 0;
    if (confirmResult == 1) {
        // Play goes on: the clock runs again (once the first key has been typed), and the
        // keys that answered the dialog (or were typed while it was open) must not reach the
        // line, as characters or, in kana input, as strokes: the Z that answers is the つ key.
        ResumeStageClock();
        while (TakeTypedChar() != 0) {
        }
        while (TakeKeyStroke() != 0) {
        }
    } else {
        // Leaving keeps what was typed: the kana of the lines so far join the record.
        StoreKanaPlay();
        StorePlayHistory(PLAY_ENDED_LEFT);
        StoreMissKeys();
        StoreLetterKeys();
        EndPlay(0);
    }
}

// Set by EndPlay: the play's last frame.
static bool playOver = false;

static void StepStagePlay() {
    playOver = false;
    StepTimeout();
    StepOutcome();
    StepTyping();
    BlitImage(0, 0, scenePicture, 0);
    DrawTypingOverlay();
    DrawTypingText();
    StepPauseDialog();
    // A replay ends after the whole of its last frame, which it still types and draws, and
    // before the stage select keeps the player's spellings.
    if (playOver) FinishReplay();
}

void EnterOpening() {
    openingState = OPENING_START;
    selectState = SELECT_START;
}

void EnterTitle(int32_t state) { titleState = state; }
void EnterStageSelect(int32_t state) { selectState = state; }

void EnterPractice(int32_t origin) {
    selectState = SELECT_DONE;
    OpenPractice(origin);
}

static int32_t playReturn = PLAY_TO_SELECT;
// What the kana map hands to as it closes: nothing when it runs over the stage select, else
// the return of the play it was opened at the end of.
static int32_t afterMap = -1;

void EnterPlay(int32_t returnTo) { playReturn = returnTo; }

static void ReturnFromPlay(int32_t returnTo) {
    if (returnTo == PLAY_TO_PRACTICE) ShowPracticeResults();
    else selectState = SELECT_RETURN;
}

void EndPlay(int32_t showMap) {
    playOver = true;
    if (!showMap) {
        ReturnFromPlay(playReturn);
        return;
    }
    // The stage select can wait behind the map, below it in the order; the practice is above.
    if (playReturn == PLAY_TO_SELECT) selectState = SELECT_RETURN;
    else afterMap = playReturn;
    OpenKanaMap();
}

void EnterKanaMap() {
    afterMap = -1;
    OpenKanaMap();
}

void LeaveKanaMap() {
    if (afterMap >= 0) ReturnFromPlay(afterMap);
    afterMap = -1;
}

void SceneDispatcher() {
    if (openingState > 0) {
        RunOpening();
    } else if (titleState > 0) {
        StepTitleScene();
    } else if (practiceState > 0) {
        StepPractice();
    } else if (mapState > 0) {
        // Over the stage select, which takes over again where the map was opened from.
        StepKanaMap();
    } else if (selectState > 0) {
        StepStageSelect();
    } else {
        StepStagePlay();
    }
}
