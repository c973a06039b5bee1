// Picks the one screen that runs this frame. A screen hands over by setting another
// screen's state; the hand-over takes effect on the next frame.
#include "shell/dispatcher.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "shell/picture_pool.h"
#include "shell/opening.h"
#include "shell/stage_clock.h"
#include "typing/practice.h"
#include "typing/kana_map.h"
#include "typing/kana_record.h"
#include "typing/miss_keys.h"
#include "typing/play_history.h"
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
        EnterStageSelect(SELECT_RETURN);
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

void EnterTitle(int32_t state) { titleState = state; }
void EnterStageSelect(int32_t state) { selectState = state; }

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
