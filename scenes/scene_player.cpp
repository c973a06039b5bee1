// The scene player: one story event page by page over its pictures, with the page's sound
// cue, paging on keys, clicks, the wheel or a timer, and on past either end of an event into
// the next or previous unlocked one. It reads frameInput directly, so nothing it does plays
// the interface click.
#include "scenes/scene_player.h"
#include <initializer_list>
#include "data/button_tables.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "services/picture_pool.h"
#include "scenes/scene_script.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "services/fade.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/settings.h"
#include "typing/stage_play.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"

ScenePlayer scenePlayer = {0, 0, nullptr, 0, 0, 99, 99, 0, 0};
uint8_t textWindowHidden = 0;

enum { ENDING_EVENT = 8, LAST_STORY_EVENT = 7, NO_CUE = 99 };
enum { ID_LEAVE = 0, ID_AUTO_CAPTION = 100 };
enum { SCENE_MUSIC = 4, ENDING_MUSIC = 6 };

// The page's picture is still being decoded; it is taken (finishing the decoding if it
// must) when the page is first drawn.
static uint8_t picturePending = 0;

struct CueSound {
    int32_t effect;     // index into sceneEffects
    int32_t mode;       // PLAY_ONCE or PLAY_LOOP
};
static const CueSound cueSounds[10] = {
    {0, PLAY_ONCE}, {0, PLAY_LOOP}, {1, PLAY_LOOP}, {2, PLAY_LOOP}, {3, PLAY_ONCE},
    {3, PLAY_LOOP}, {4, PLAY_LOOP}, {5, PLAY_LOOP}, {6, PLAY_ONCE}, {7, PLAY_ONCE},
};

static void StopCueEffect() {
    int32_t effect = scenePlayer.cueEffect;
    if (effect >= 0 && effect < 8) StopSound(soundBank.sceneEffects[effect]);
}

// Paging counts only flags that are exactly 1; the event shown is itself unlocked, so the
// searches end on it at worst.
static int32_t NextUnlockedAfter(int32_t event) {
    for (int32_t k = event + 1; k <= LAST_STORY_EVENT; k++)
        if (UnlockFlags[k] == 1) return k;
    for (int32_t k = 0; k <= LAST_STORY_EVENT - 1; k++)
        if (UnlockFlags[k] == 1) return k;
    return LAST_STORY_EVENT;
}

static int32_t PreviousUnlockedBefore(int32_t event) {
    for (int32_t k = event - 1; k >= 0; k--)
        if (UnlockFlags[k] == 1) return k;
    for (int32_t k = LAST_STORY_EVENT; k >= 1; k--)
        if (UnlockFlags[k] == 1) return k;
    return 0;
}

void NextUnlockedEvent() { scenePlayer.currentEvent = NextUnlockedAfter(scenePlayer.currentEvent); }

void PreviousUnlockedEvent() {
    scenePlayer.currentEvent = PreviousUnlockedBefore(scenePlayer.currentEvent);
}

static int32_t wantedNumbers[WANTED_PICTURES];
static int32_t wantedCount = 0;

static void Want(int32_t picture) {
    for (int32_t k = 0; k < wantedCount; k++)
        if (wantedNumbers[k] == picture) return;
    if (wantedCount < WANTED_PICTURES) wantedNumbers[wantedCount++] = picture;
}

static void WantPage(int32_t page) {
    if (page >= 0 && page < pageCount && pageTable[page].background == 0) Want(pageTable[page].picture);
}

// The pictures the next page turns can reach, nearest first: this page's, the next and the
// previous page's (across the ends of the event), the rest of the event, then the pictures
// that follow in the next event. Without text every page turn changes the picture, so the
// whole next event is kept; with text a picture lasts several pages, and the first two of
// the next event are enough for the decoding to keep ahead.
static void KeepNearbyPictures() {
    const ScenePlayer& sp = scenePlayer;
    wantedCount = 0;
    WantPage(sp.pageIndex);
    bool paging = sp.currentEvent >= 0 && sp.currentEvent < ENDING_EVENT;
    int32_t nextEvent = paging ? NextUnlockedAfter(sp.currentEvent) : -1;
    int32_t previousEvent = paging ? PreviousUnlockedBefore(sp.currentEvent) : -1;
    if (sp.pageIndex + 1 < pageCount) WantPage(sp.pageIndex + 1);
    else if (paging) Want(eventFirstPicture[nextEvent]);
    if (sp.pageIndex > 0) WantPage(sp.pageIndex - 1);
    else if (paging) Want(eventLastPicture[previousEvent]);
    for (int32_t page = sp.pageIndex + 2; page < pageCount; page++) WantPage(page);
    for (int32_t page = sp.pageIndex - 2; page >= 0; page--) WantPage(page);
    if (paging) {
        int32_t last = eventLastPicture[nextEvent];
        if (settings.textMode == 0 && last > eventFirstPicture[nextEvent] + 1)
            last = eventFirstPicture[nextEvent] + 1;
        for (int32_t picture = eventFirstPicture[nextEvent]; picture <= last; picture++) Want(picture);
    }
    KeepPictures(PICTURE_SCENE, wantedNumbers, wantedCount);
}

// Every page shows its own picture: a decoded one is handed over at once, one still being
// decoded is taken when the page is drawn. A black page needs no picture at all.
void ShowPagePicture() {
    DropPicture(PICTURE_SCENE);
    picturePending = 0;
    KeepNearbyPictures();
    const PageEntry& page = pageTable[scenePlayer.pageIndex];
    if (page.background != 0) return;
    if (PictureReady(PICTURE_SCENE, page.picture)) ShowPicture(PICTURE_SCENE, page.picture);
    else picturePending = 1;
}

void StartEvent(int32_t event, int32_t startState) {
    ScenePlayer& sp = scenePlayer;
    sp.sceneState = startState;
    sp.currentEvent = event;
    sp.pageIndex = 0;
    if (event >= 0 && event < EVENT_COUNT) {
        IndexScript(sceneScripts[event]);
        sp.currentScript = sceneScripts[event];
    }
    textWindowHidden = 0;
    sp.pageIndex = sp.startAtLastPage ? pageCount - 1 : 0;
    if (sp.pageIndex < 0) sp.pageIndex = 0;
    // An effect left looping by the event before would otherwise outlive its scene.
    StopCueEffect();
    ShowPagePicture();
    sp.cueState = NO_CUE;
    sp.cueEffect = NO_CUE;
    PlayPageCue();
}

void DrawSceneBackground() {
    const PageEntry& page = pageTable[scenePlayer.pageIndex];
    if (page.background == -1) {
        FillBox(0, 0, 1024, 768, palette.black, 1);
    } else if (page.background == 0) {
        if (picturePending) {
            ShowPicture(PICTURE_SCENE, page.picture);
            picturePending = 0;
        }
        BlitImage(0, 0, scenePicture, 0);
    }
}

void DrawScenePage() {
    DrawPanel(0, 650, 1024, 118);
    const PageEntry& page = pageTable[scenePlayer.pageIndex];
    for (int32_t i = 0; i < page.lineCount; i++) {
        const char* line = scenePlayer.currentScript[page.firstLine + i];
        if (line) PutText(50, 660 + 25 * i, line, palette.white, 0);
    }
}

// A looping cue already running goes on across pages; a once cue starts again on every
// page that carries it; any other value stops the effect last started.
void PlayPageCue() {
    ScenePlayer& sp = scenePlayer;
    if (settings.voiceOff == 1) return;
    int32_t cue = pageTable[sp.pageIndex].cue;
    if (cue < 0 || cue > 9) {
        if (sp.cueEffect != NO_CUE) StopCueEffect();
        sp.cueState = NO_CUE;
        return;
    }
    const CueSound& sound = cueSounds[cue];
    if (sound.mode == PLAY_LOOP && sp.cueState == cue) return;
    if (sp.cueEffect != NO_CUE) StopCueEffect();
    StartSound(soundBank.sceneEffects[sound.effect], sound.mode, 1);
    sp.cueEffect = sound.effect;
    sp.cueState = cue;
}

// NowMs wraps at 31 bits; the masked difference stays right across the wrap.
void TickAutoAdvance() {
    ScenePlayer& sp = scenePlayer;
    if (settings.autoAdvance == 0) return;
    int32_t now = NowMs();
    sp.autoElapsedMs += int32_t((uint32_t(now) - uint32_t(sp.autoLastTickMs)) & 0x7fffffffu);
    sp.autoLastTickMs = now;
    if (sp.autoElapsedMs >= settings.autoDelayMs) {
        frameInput.PressZ = 1;
        sp.autoElapsedMs = 0;
    }
}

static void TurnPageForward() {
    ScenePlayer& sp = scenePlayer;
    sp.pageIndex += 1;
    sp.startAtLastPage = 0;
    DropPicture(PICTURE_SCENE);
    if (sp.pageIndex >= pageCount) {
        NextUnlockedEvent();
        StartEvent(sp.currentEvent, SCENE_START);
    }
    ShowPagePicture();
    PlayPageCue();
}

static void TurnPageBackward() {
    ScenePlayer& sp = scenePlayer;
    sp.pageIndex -= 1;
    sp.startAtLastPage = 1;
    DropPicture(PICTURE_SCENE);
    if (sp.pageIndex < 0) {
        PreviousUnlockedEvent();
        StartEvent(sp.currentEvent, SCENE_START);
    }
    ShowPagePicture();
    PlayPageCue();
}

static Button* AutoCaption() { return FindButton(scenePlayerButtons, ID_AUTO_CAPTION); }

// Rendering a page's lines takes a page turn a few milliseconds: while a page is read, the
// lines of the pages either side are rendered ahead, one a frame.
static void RenderLinesAhead() {
    const ScenePlayer& sp = scenePlayer;
    for (int32_t page : {sp.pageIndex + 1, sp.pageIndex - 1}) {
        if (page < 0 || page >= pageCount) continue;
        for (int32_t i = 0; i < pageTable[page].lineCount; i++)
            if (PrepareText(sp.currentScript[pageTable[page].firstLine + i])) return;
    }
}

static void RunPage() {
    ScenePlayer& sp = scenePlayer;
    const FrameInput& in = frameInput;
    if (in.PressX || in.rightClick) textWindowHidden = !textWindowHidden;
    HitTestButtons(scenePlayerButtons);
    if ((hoverFound && in.leftClick && hoverId == ID_LEAVE) || in.PressA) {
        sp.sceneState = SCENE_LEAVE;
        return;
    }
    TickAutoAdvance();
    // The ending shows its single page and never pages.
    if (!textWindowHidden && sp.currentEvent != ENDING_EVENT) {
        if (in.PressZ || in.PressC || in.leftClick || in.wheel == -1) TurnPageForward();
        if (in.wheel == 1) TurnPageBackward();
    }
    DrawSceneBackground();
    if (textWindowHidden) return;
    // Set before drawing, so the caption never shows for a frame while paging is manual.
    Button* caption = AutoCaption();
    if (caption) caption->visible = settings.autoAdvance != 0 ? 1 : 0;
    DrawButtonTable(scenePlayerButtons);
    if (settings.textMode != 0) return;
    DrawScenePage();
    RenderLinesAhead();
}

// Leaving clears the hidden text window too, or the gallery's buttons would stay deaf to
// the pointer until the next scene.
static void LeaveScene() {
    ScenePlayer& sp = scenePlayer;
    DropPicture(PICTURE_SCENE);
    picturePending = 0;
    if (sp.cueEffect != NO_CUE) StopCueEffect();
    textWindowHidden = 0;
    sp.sceneState = SCENE_IDLE;
    ForgetPictures();
}

void StepScenePlayer() {
    ScenePlayer& sp = scenePlayer;
    switch (sp.sceneState) {
    case SCENE_START_WITH_FADE:
        // The gallery as last drawn is what darkens.
        StartFade();
        [[fallthrough]];
    case SCENE_START:
        sp.sceneState = SCENE_FADING;
        if (settings.musicOff) StopMusic();
        else SwitchMusic(sp.currentEvent == ENDING_EVENT ? ENDING_MUSIC : SCENE_MUSIC);
        [[fallthrough]];
    case SCENE_FADING:
        if (fadeState == FADE_DARKEN) {
            StepFade();
            break;
        }
        DrawSceneBackground();
        if (fadeState == FADE_LIFT) {
            StepFade();
            break;
        }
        sp.autoLastTickMs = NowMs();
        sp.sceneState = SCENE_PAGE;
        [[fallthrough]];
    case SCENE_PAGE:
        RunPage();
        break;
    case SCENE_LEAVE:
        LeaveScene();
        break;
    default:
        break;
    }
}

int32_t ScenePlaying() { return scenePlayer.sceneState != SCENE_IDLE; }
