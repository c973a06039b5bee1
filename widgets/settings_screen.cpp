// The settings screen (title states 200 and 210): the window size for the next start, which
// writes the settings and ends the program, the sound volume, written at every step, and the
// input method (romaji in any spelling, romaji as printed, or kana), the pace marker and the
// key sounds (打鍵音), each written at once.
#include "widgets/settings_screen.h"
#include "data/button_tables.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/win32.h"
#include "services/sound_bank.h"
#include "services/handover.h"
#include "services/input.h"
#include "services/palette.h"
#include "services/settings.h"
#include "typing/key_sounds.h"
#include "typing/typing_prefs.h"
#include "widgets/focus.h"
#include "widgets/menu_draw.h"
#include "widgets/title.h"

enum { ID_BACK = 99, ID_SIZE_TEXT = 1, ID_VOLUME_TEXT = 7, ID_LOUDER = 10, ID_QUIETER = 11 };
enum { ID_ROMAJI_TEXT = 13, ID_ROMAJI_FREE = 14, ID_ROMAJI_STRICT = 15, ID_KANA_INPUT = 16 };
enum { ID_PACE_TEXT = 21, ID_PACE_SHOWN = 22, ID_PACE_HIDDEN = 23 };
enum { ID_KEY_SOUNDS_TEXT = 25, ID_FIRST_KEY_SOUNDS = 26, ID_LAST_KEY_SOUNDS = 28 };
enum { ID_FIRST_SIZE = 2, ID_LAST_SIZE = 5 };

static const char* const sizeTexts[4] = {"768×576", "1024×768", "1280×960", "フルスクリーン"};
// By romajiMode: ROMAJI_FREE, ROMAJI_STRICT, KANA_INPUT.
static const char* const inputTexts[3] = {"ローマ字 自由", "表示どおり", "かな入力"};
static const char* const paceTexts[2] = {"表示する", "表示しない"};
// By keySounds: KEY_SOUNDS_NONE, KEY_SOUNDS_MISSES, KEY_SOUNDS_ALL.
static const char* const keySoundTexts[3] = {"なし", "ミスのみ", "すべて"};
// Wide enough for any int32 in decimal; the volume is normally at most three digits.
static char volumeText[16];

// A step at either end keeps the volume but still applies and writes it. The click restarts
// at the new level so the player hears where the volume now stands.
static void StepVolume(int32_t change) {
    if (change > 0 && settings.volume < 100) settings.volume += 1;
    if (change < 0 && settings.volume > 0) settings.volume -= 1;
    ApplyVolume();
    WriteSettings();
    StartSound(soundBank.uiEffects[0], PLAY_ONCE, 1);
}

void SettingsAction(int32_t id) {
    if (id >= ID_FIRST_SIZE && id <= ID_LAST_SIZE) {
        // The window mode can only change at start-up, so the program ends here.
        settings.sizeChoice = id - ID_FIRST_SIZE;
        WriteSettings();
        EnterQuit();
        SetTitleState(TITLE_LEAVE);
        return;
    }
    if (id >= ID_FIRST_KEY_SOUNDS && id <= ID_LAST_KEY_SOUNDS) {
        SetKeySounds(id - ID_FIRST_KEY_SOUNDS);
        // The player hears what was chosen: the miss, or the tick of every right key.
        if (keySounds == KEY_SOUNDS_MISSES) StartSound(soundBank.typingEffects[0], PLAY_ONCE, 1);
        if (keySounds == KEY_SOUNDS_ALL) StartSound(soundBank.typingEffects[1], PLAY_ONCE, 1);
        return;
    }
    switch (id) {
    case ID_ROMAJI_FREE:
    case ID_ROMAJI_STRICT:
    case ID_KANA_INPUT:
        // Like the volume, the choice is written at once, so it holds whatever ends the run.
        SetRomajiMode(id == ID_KANA_INPUT ? KANA_INPUT : id == ID_ROMAJI_STRICT ? ROMAJI_STRICT : ROMAJI_FREE);
        SaveTypingPrefs();
        break;
    case ID_PACE_SHOWN:
    case ID_PACE_HIDDEN:
        SetPaceShown(id == ID_PACE_SHOWN);
        SaveTypingPrefs();
        break;
    case ID_LOUDER:
        StepVolume(1);
        break;
    case ID_QUIETER:
        StepVolume(-1);
        break;
    case ID_BACK:
        RestoreMenu(0);
        buttonBoxesShown = 0;
        SetTitleState(TITLE_RETURN);
        break;
    default:
        break;
    }
}

static void UpdateValueLabels() {
    Button* sizeButton = FindButton(settingsButtons, ID_SIZE_TEXT);
    if (sizeButton && settings.sizeChoice >= 0 && settings.sizeChoice <= 3) {
        sizeButton->labels[0] = sizeTexts[settings.sizeChoice];
    }
    Button* romajiButton = FindButton(settingsButtons, ID_ROMAJI_TEXT);
    int32_t mode = typingPrefs.romajiMode;
    if (romajiButton && mode >= ROMAJI_FREE && mode <= KANA_INPUT) romajiButton->labels[0] = inputTexts[mode];
    Button* paceButton = FindButton(settingsButtons, ID_PACE_TEXT);
    if (paceButton) paceButton->labels[0] = paceTexts[typingPrefs.paceHidden == 1];
    Button* keyButton = FindButton(settingsButtons, ID_KEY_SOUNDS_TEXT);
    if (keyButton && keySounds >= KEY_SOUNDS_NONE && keySounds <= KEY_SOUNDS_ALL) keyButton->labels[0] = keySoundTexts[keySounds];
    Button* volumeButton = FindButton(settingsButtons, ID_VOLUME_TEXT);
    if (volumeButton) {
        wsprintfA(volumeText, "%d", settings.volume);
        volumeButton->labels[0] = volumeText;
    }
}

static void RunSettingsScreen() {
    HitTestButtons(settingsButtons);
    if (hoverFound && frameInput.leftClick) {
        SettingsAction(hoverId);
    } else {
        StepFocus();
        if (TakePress(0)) SettingsAction(selectedId);
        // X goes back, as it does from every other menu.
        else if (TakePress(1)) SettingsAction(ID_BACK);
    }
    if (titleState == TITLE_RETURN) return;
    UpdateValueLabels();
    FillBox(0, 0, 1024, 768, palette.black, 1);
    DrawButtonTable(settingsButtons);
    PutText(0, 30, settingsNotices[0], palette.white, 0);
    PutText(0, 60, settingsNotices[1], palette.white, 0);
    DrawFocusCursor(settingsButtons);
}

void StepSettingsScreen() {
    switch (titleState) {
    case SETTINGS_START:
        BuildFocusGrid(settingsButtons);
        buttonBoxesShown = 1;
        SwitchMusic(1);
        SetTitleState(SETTINGS_MENU);
        [[fallthrough]];
    case SETTINGS_MENU:
        RunSettingsScreen();
        break;
    default:
        break;
    }
}
