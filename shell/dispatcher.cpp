// Picks the one screen that runs this frame, by the screens' states in a fixed order, and
// carries out the hand-overs the screens ask for: the one file that writes other screens'
// states.
#include "shell/dispatcher.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "services/handover.h"
#include "services/picture_pool.h"
#include "services/stage_clock.h"
#include "shell/main_loop.h"
#include "shell/opening.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/letter_keys.h"
#include "typing/miss_keys.h"
#include "typing/play_history.h"
#include "typing/practice.h"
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

static void StepStagePlay() {
    StepTimeout();
    StepOutcome();
    StepTyping();
    BlitImage(0, 0, scenePicture, 0);
    DrawTypingOverlay();
    DrawTypingText();
    StepPauseDialog();
}

void EnterOpening() {
    ForgetScreenChanges();
    openingState = OPENING_START;
    selectState = SELECT_START;
}

static int32_t playReturn = PLAY_TO_SELECT;
// What the kana map hands to as it closes: nothing when it runs over the stage select, else
// the return of the play it was opened at the end of.
static int32_t afterMap = -1;

static void ReturnFromPlay(int32_t returnTo) {
    if (returnTo == PLAY_TO_PRACTICE) ShowPracticeResults();
    else selectState = SELECT_RETURN;
}

// After the whole of the play's last frame, which a replay still types and draws, and before
// the stage select keeps the player's spellings: a replay's end gives back the ones it borrowed.
static void FinishPlay(int32_t showMap) {
    FinishReplay();
    if (!showMap) {
        ReturnFromPlay(playReturn);
        return;
    }
    // The stage select can wait behind the map, below it in the order; the practice is above.
    if (playReturn == PLAY_TO_SELECT) selectState = SELECT_RETURN;
    else afterMap = playReturn;
    OpenKanaMap();
}

static void MakeScreenChange(const ScreenChange& change) {
    switch (change.kind) {
    case CHANGE_TITLE:
        titleState = change.value;
        break;
    case CHANGE_SELECT:
        selectState = change.value;
        break;
    case CHANGE_PRACTICE:
        selectState = SELECT_DONE;
        OpenPractice(change.value);
        break;
    case CHANGE_PLAY:
        playReturn = change.value;
        break;
    case CHANGE_END_PLAY:
        FinishPlay(change.value);
        break;
    case CHANGE_KANA_MAP:
        afterMap = -1;
        OpenKanaMap();
        break;
    case CHANGE_LEAVE_MAP:
        if (afterMap >= 0) ReturnFromPlay(afterMap);
        afterMap = -1;
        break;
    case CHANGE_QUIT:
        quitRequested = 1;
        break;
    default:
        break;
    }
}

void MakeScreenChanges() {
    ScreenChange change;
    while (TakeScreenChange(&change)) MakeScreenChange(change);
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
    MakeScreenChanges();
}
