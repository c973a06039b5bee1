// Picks the one screen that runs this frame, by the screens' states in a fixed order, and
// carries out the hand-overs the screens ask for: the one file that writes other screens'
// states. After them, the warmer works ahead for the screen that runs next and those it
// leads to.
#include "shell/dispatcher.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "scenes/gallery.h"
#include "scenes/scene_player.h"
#include "services/handover.h"
#include "services/picture_pool.h"
#include "services/work_ahead.h"
#include "services/stage_clock.h"
#include "scenes/own_texts.h"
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
#include "typing/text_play.h"
#include "typing/typing_screen.h"
#include "widgets/confirm.h"
#include "widgets/settings_screen.h"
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

// Each screen lists its own needs once, at start-up, after the menus are laid out.
static void ListNeedsAhead() {
    StartWorkAhead();
    ListOpeningAhead();
    ListTitleAhead();
    ListConfirmAhead();
    ListSettingsAhead();
    ListGalleryAhead();
    ListScenePlayerAhead();
    ListStageSelectAhead();
    ListKanaMapAhead();
}

void EnterOpening() {
    ForgetScreenChanges();
    openingState = OPENING_START;
    selectState = SELECT_START;
    ListNeedsAhead();
}

static int32_t playReturn = PLAY_TO_SELECT;
// What the kana map hands to as it closes: nothing when it runs over the stage select, else
// the return of the play it was opened at the end of.
static int32_t afterMap = -1;

static void ReturnFromPlay(int32_t returnTo) {
    EndOwnTextPlay();
    if (returnTo == PLAY_TO_PRACTICE) ShowPracticeResults();
    else if (returnTo == PLAY_TO_OWN_TEXTS) ownTextsState = OWN_TEXTS_RETURN;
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
        // From the title, whose last frame draws nothing: the stage menu's first previews
        // start decoding there, a frame before the menu shows the first of them.
        if (change.value == SELECT_START) WarmStagePreviews();
        break;
    case CHANGE_PRACTICE:
        selectState = SELECT_DONE;
        OpenPractice(change.value);
        break;
    case CHANGE_OWN_TEXTS:
        selectState = SELECT_DONE;
        ownTextsState = OWN_TEXTS_START;
        break;
    case CHANGE_PLAY:
        playReturn = change.value;
        // The own-texts screen waits for its text's play to begin; once it has, the play runs.
        if (change.value == PLAY_TO_OWN_TEXTS) ownTextsState = OWN_TEXTS_DONE;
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

// While a screen runs, whose needs are worked ahead: its own, then those of the screens it
// leads to, nearest first, ended by -1. The opening's hold draws nothing, so it renders the
// menus' labels for all that follow it. During a scene no backdrop is decoded ahead: its
// pages want both staging buffers (the title's picture is decoded again once it ends). Nor
// while the stage select, the practice or a play runs: the buffers are for their pictures.
static const int32_t aheadOrders[AHEAD_OWNERS][AHEAD_OWNERS + 1] = {
    {AHEAD_OPENING, AHEAD_TITLE, AHEAD_CONFIRM, AHEAD_STAGE_SELECT, AHEAD_SETTINGS, AHEAD_GALLERY,
     AHEAD_SCENE_PLAYER, -1},
    {AHEAD_TITLE, AHEAD_CONFIRM, AHEAD_STAGE_SELECT, AHEAD_SETTINGS, AHEAD_GALLERY, AHEAD_SCENE_PLAYER, -1},
    {-1},   // the dialog runs inside the title and a play, not on its own
    {AHEAD_SETTINGS, AHEAD_TITLE, AHEAD_CONFIRM, AHEAD_STAGE_SELECT, AHEAD_GALLERY, AHEAD_SCENE_PLAYER, -1},
    {AHEAD_GALLERY, AHEAD_SCENE_PLAYER, AHEAD_TITLE, -1},
    {AHEAD_SCENE_PLAYER, -1},
    {AHEAD_STAGE_SELECT, AHEAD_KANA_MAP, -1},
    {AHEAD_KANA_MAP, -1},
};

// The screen the precedence runs in the next frame, as an AheadOwner; -1 for the practice
// and a play, which list nothing.
static int32_t NextAheadOwner() {
    if (openingState > 0) return AHEAD_OPENING;
    if (titleState > 0) return TitleAheadOwner();
    if (practiceState > 0) return -1;
    if (mapState > 0) return AHEAD_KANA_MAP;
    if (selectState > 0) return AHEAD_STAGE_SELECT;
    return -1;
}

static void WorkAheadForNext() {
    int32_t owner = NextAheadOwner();
    int32_t count = 0;
    if (owner >= 0)
        while (aheadOrders[owner][count] >= 0) count++;
    WorkAhead(owner >= 0 ? aheadOrders[owner] : nullptr, count);
}

void SceneDispatcher() {
    if (openingState > 0) {
        RunOpening();
    } else if (titleState > 0) {
        StepTitleScene();
    } else if (practiceState > 0) {
        StepPractice();
    } else if (ownTextsState > 0) {
        StepOwnTexts();
    } else if (mapState > 0) {
        // Over the stage select, which takes over again where the map was opened from.
        StepKanaMap();
    } else if (selectState > 0) {
        StepStageSelect();
    } else {
        StepStagePlay();
    }
    MakeScreenChanges();
    WorkAheadForNext();
}
