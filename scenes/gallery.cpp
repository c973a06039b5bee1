// The scene gallery, title states 100-120: the nine events (locked ones cannot be chosen),
// the scene options, and the scene player running inside state 120.
#include "scenes/gallery.h"
#include "data/button_tables.h"
#include "platform/draw.h"
#include "services/picture_pool.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "scenes/scene_player.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/settings.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

enum { ID_BACK = 99, ENDING_ENTRY = 8, LAST_CHOICE = 111 };
enum { ID_TEXT_ON = 100, ID_TEXT_OFF = 101, ID_MUSIC_ON = 102, ID_MUSIC_OFF = 103,
       ID_VOICE_ON = 104, ID_VOICE_OFF = 105, ID_MANUAL = 106, ID_AUTO = 107,
       ID_DELAY_TEXT = 109, ID_FASTER = 110, ID_SLOWER = 111 };
enum { MENU_MUSIC = 1, TITLE_MUSIC = 0 };
static const int32_t GALLERY_PICTURE = 2;
enum { DELAY_STEP_MS = 100, SHORTEST_DELAY_MS = 100, LONGEST_DELAY_MS = 10000 };

static const char lockedLabel[] = "？？？？";
static const char endingLabel[] = "エンディング";
// The speed caption points here for the rest of the run.
static char delayText[16];

static void SetEntry(int32_t id, bool unlocked, const char* label) {
    Button* entry = FindButton(galleryButtons, id);
    if (!entry) return;
    entry->state = unlocked ? BUTTON_ACTIVE : BUTTON_INACTIVE;
    entry->labels[0] = unlocked ? label : lockedLabel;
}

// Any non-zero flag shows the entry here, even one that paging passes over.
void RefreshGalleryEntries() {
    for (int32_t k = 0; k < ENDING_ENTRY; k++) {
        const Button* stage = FindButton(stageButtons, k);
        SetEntry(k, UnlockFlags[k] != 0, stage ? stage->labels[0] : emptyLabel);
    }
    SetEntry(ENDING_ENTRY, UnlockFlags[ENDING_ENTRY] != 0, endingLabel);
}

static void MarkChoice(int32_t setting, int32_t leftId) {
    Button* button = FindButton(galleryButtons, setting == 0 ? leftId : leftId + 1);
    if (button) button->hover = 1;
}

// Runs after the hit-test, which cleared every hover: the chosen option of each pair
// shows as if pointed at, the other keeps the pointer's mark.
void MarkGalleryToggles() {
    MarkChoice(settings.textMode, ID_TEXT_ON);
    MarkChoice(settings.musicOff, ID_MUSIC_ON);
    MarkChoice(settings.voiceOff, ID_VOICE_ON);
    MarkChoice(settings.autoAdvance, ID_MANUAL);
}

void GalleryAction(int32_t id, int32_t event) {
    if (id >= 0 && id <= ENDING_ENTRY) {
        SaveMenu(1, galleryButtons);
        scenePlayer.startAtLastPage = 0;
        // A scene's pages want both staging buffers: the title's picture is decoded again
        // once the scene ends.
        KeepPictures(PICTURE_BACKDROP, nullptr, 0);
        StartEvent(event, SCENE_START_WITH_FADE);
        SetTitleState(GALLERY_SCENE);
        return;
    }
    switch (id) {
    case ID_BACK:
        RestoreMenu(0);
        buttonBoxesShown = 0;
        SwitchMusic(TITLE_MUSIC);
        // The title loads its own picture when it opens; nothing is drawn before that.
        DropPicture(PICTURE_BACKDROP);
        SetTitleState(TITLE_RETURN);
        break;
    case ID_TEXT_ON:
        settings.textMode = 0;
        break;
    case ID_TEXT_OFF:
        settings.textMode = 1;
        break;
    case ID_MUSIC_ON:
        settings.musicOff = 0;
        SwitchMusic(MENU_MUSIC);
        break;
    case ID_MUSIC_OFF:
        settings.musicOff = 1;
        StopMusic();
        break;
    case ID_VOICE_ON:
        settings.voiceOff = 0;
        break;
    case ID_VOICE_OFF:
        settings.voiceOff = 1;
        break;
    case ID_MANUAL:
        settings.autoAdvance = 0;
        break;
    case ID_AUTO:
        settings.autoAdvance = 1;
        break;
    case ID_FASTER:
        settings.autoDelayMs -= DELAY_STEP_MS;
        if (settings.autoDelayMs < SHORTEST_DELAY_MS) settings.autoDelayMs = SHORTEST_DELAY_MS;
        break;
    case ID_SLOWER:
        settings.autoDelayMs += DELAY_STEP_MS;
        if (settings.autoDelayMs > LONGEST_DELAY_MS) settings.autoDelayMs = LONGEST_DELAY_MS;
        break;
    default:
        break;
    }
}

// Decoding a picture takes most of a frame: each of the title and the gallery decodes the
// other's while it shows, so going between them only uploads.
void PreloadGalleryPicture() { KeepPictures(PICTURE_BACKDROP, &GALLERY_PICTURE, 1); }
void CancelGalleryPreload() { KeepPictures(PICTURE_BACKDROP, nullptr, 0); }

static void DrawGallery() {
    BlitImage(0, 0, backdropPicture, 0);
    DrawButtonTable(galleryButtons);
    DrawFocusCursor(galleryButtons);
    for (int32_t i = 0; i < 5; i++) PutText(20, 500 + 25 * i, galleryHelpLines[i], palette.accent, 0);
}

static void RunGalleryMenu() {
    HitTestButtons(galleryButtons);
    MarkGalleryToggles();
    int32_t chosen = -1;
    if (hoverFound && frameInput.leftClick) {
        chosen = hoverId;
    } else {
        StepFocus();
        if (TakePress(0)) chosen = selectedId;
    }
    if (chosen >= 0 && chosen <= LAST_CHOICE) GalleryAction(chosen, chosen);
    // X only while the gallery still shows: a scene chosen in this very frame has begun.
    if (titleState == GALLERY_MENU && TakePress(1)) GalleryAction(ID_BACK, ID_BACK);
    // Back at the title: its picture is loaded, and gallery buttons must not be drawn on it.
    if (titleState == TITLE_RETURN) return;
    Button* delay = FindButton(galleryButtons, ID_DELAY_TEXT);
    if (delay) {
        wsprintfA(delayText, "%d", settings.autoDelayMs / 100);
        delay->labels[0] = delayText;
    }
    DrawGallery();
}

void StepGallery() {
    switch (titleState) {
    case GALLERY_START:
        BuildFocusGrid(galleryButtons);
        RefreshGalleryEntries();
        buttonBoxesShown = 1;
        ShowPicture(PICTURE_BACKDROP, GALLERY_PICTURE);
        [[fallthrough]];
    case GALLERY_RETURN:
        PreloadTitlePicture();
        if (settings.musicOff) StopMusic();
        else SwitchMusic(MENU_MUSIC);
        SetTitleState(GALLERY_MENU);
        [[fallthrough]];
    case GALLERY_MENU:
        RunGalleryMenu();
        break;
    case GALLERY_SCENE:
        StepScenePlayer();
        if (ScenePlaying()) break;
        // The focus goes back to the entry chosen, wherever the player paged on to.
        BuildFocusGrid(galleryButtons);
        RefreshGalleryEntries();
        RestoreMenu(1);
        SetTitleState(GALLERY_RETURN);
        break;
    default:
        break;
    }
}
