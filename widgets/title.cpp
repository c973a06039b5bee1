// The title scene: the six-entry title menu over the title picture, and the hand-overs
// to the stage select, the practice, the gallery (states 100-120), the settings screen
// (200, 210) and quitting. Sub-screens come back through state 5 with the menu's focus restored.
#include "widgets/title.h"
#include "data/button_tables.h"
#include "platform/draw.h"
#include "services/handover.h"
#include "services/menu_text.h"
#include "services/picture_pool.h"
#include "scenes/gallery.h"
#include "services/sound_bank.h"
#include "services/input.h"
#include "typing/practice.h"
#include "typing/records.h"
#include "typing/stage_select.h"
#include "widgets/confirm.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/settings_screen.h"

int32_t titleState = TITLE_DONE;

static const int32_t TITLE_PICTURE = 1;
enum { CHOICE_NEW_GAME = 0, CHOICE_CONTINUE = 1, CHOICE_GALLERY = 2, CHOICE_OPTION = 3,
       CHOICE_QUIT = 4, CHOICE_PRACTICE = 5 };

static void StartNewGame() {
    ClearRecords();
    SaveMenu(0, titleButtons);
    titleState = TITLE_LEAVE;
}

static void ChooseTitleEntry(int32_t id) {
    switch (id) {
    case CHOICE_NEW_GAME:
        // One key press must not erase what took hours to clear.
        if (!AnyClear()) {
            StartNewGame();
            break;
        }
        SaveMenu(0, titleButtons);
        AskConfirm("　　記録を消して、はじめからにしますか？");
        titleState = TITLE_ASK_NEW_GAME;
        break;
    case CHOICE_CONTINUE:
        LoadRecords();
        SaveMenu(0, titleButtons);
        titleState = TITLE_LEAVE;
        break;
    case CHOICE_GALLERY:
        SaveMenu(0, titleButtons);
        titleState = GALLERY_START;
        break;
    case CHOICE_OPTION:
        SaveMenu(0, titleButtons);
        titleState = SETTINGS_START;
        break;
    case CHOICE_PRACTICE:
        // The practice draws on the stages played, so it needs the saved clears, as
        // continuing would read them.
        LoadRecords();
        SaveMenu(0, titleButtons);
        titleState = TITLE_TO_PRACTICE;
        break;
    case CHOICE_QUIT:
        EnterQuit();
        titleState = TITLE_LEAVE;
        break;
    default:
        break;
    }
}

void PreloadTitlePicture() { KeepPictures(PICTURE_BACKDROP, &TITLE_PICTURE, 1); }

static void DrawTitleMenu(bool withCursor) {
    BlitImage(0, 0, backdropPicture, 0);
    DrawPanelBox(titlePanel, 1);
    DrawButtonTable(titleButtons);
    if (withCursor) DrawFocusCursor(titleButtons);
}

// The title menu takes keys and pad only; the pointer does nothing here.
static void RunTitleMenu() {
    // Labels the opening had no time for, when it was skipped.
    PinMenuText(1);
    StepFocus();
    if (TakePress(0)) ChooseTitleEntry(selectedId);
    if (titleState == TITLE_ASK_NEW_GAME) {
        DrawTitleMenu(false);
        DrawConfirmDialog();
        return;
    }
    DrawTitleMenu(true);
}

// The dialog has the focus, and takes the pointer as it does over a play; the menu stays
// behind it without its marker. An answer takes effect in the frame after it was given.
static void AskNewGame() {
    if (confirmOpen == 1) {
        DrawTitleMenu(false);
        StepConfirmDialog();
        return;
    }
    if (confirmResult == 2) {
        StartNewGame();
        return;
    }
    // "いいえ": the records stay, and the menu comes back with its focus on NEW GAME.
    BuildFocusGrid(titleButtons);
    RestoreMenu(0);
    titleState = TITLE_MENU;
    RunTitleMenu();
}

// In the frame before the menu's first, which draws nothing: the picture's upload and the
// menu's first drawing with its music are each a few milliseconds, too much for one frame.
static void LoadTitlePicture() {
    ShowPicture(PICTURE_BACKDROP, TITLE_PICTURE);
    // The menus the title leads to decode their pictures while it shows.
    PreloadGalleryPicture();
}

void SetTitleState(int32_t state) { titleState = state; }

void StepTitleScene() {
    switch (titleState) {
    case TITLE_START:
        LatchFocus(1);
        BuildFocusGrid(titleButtons);
        menuFocus.focusColumn = 0;
        menuFocus.focusRow = CHOICE_CONTINUE;
        selectedId = CHOICE_CONTINUE;
        LoadTitlePicture();
        titleState = TITLE_ARRIVE;
        break;
    case TITLE_RETURN:
        LatchFocus(1);
        BuildFocusGrid(titleButtons);
        RestoreMenu(0);
        LoadTitlePicture();
        titleState = TITLE_ARRIVE;
        break;
    case TITLE_ARRIVE:
        SwitchMusic(0);
        titleState = TITLE_MENU;
        [[fallthrough]];
    case TITLE_MENU:
        RunTitleMenu();
        break;
    case TITLE_ASK_NEW_GAME:
        AskNewGame();
        break;
    case GALLERY_START:
    case GALLERY_RETURN:
    case GALLERY_MENU:
    case GALLERY_SCENE:
        StepGallery();
        break;
    case SETTINGS_START:
    case SETTINGS_MENU:
        StepSettingsScreen();
        break;
    case TITLE_LEAVE:
        CancelGalleryPreload();
        PrepareStageSelect();
        LatchFocus(0);
        DropPicture(PICTURE_BACKDROP);
        titleState = TITLE_DONE;
        EnterStageSelect(SELECT_START);
        break;
    case TITLE_TO_PRACTICE:
        CancelGalleryPreload();
        LatchFocus(0);
        DropPicture(PICTURE_BACKDROP);
        titleState = TITLE_DONE;
        EnterPractice(PRACTICE_FROM_TITLE);
        break;
    default:
        break;
    }
}
