// The title scene: the five-entry title menu over the title picture, and the hand-overs
// to the stage select, the gallery (states 100-120), the settings screen (200, 210) and
// quitting. Sub-screens come back through state 5 with the menu's focus restored.
#include "widgets/title.h"
#include "data/button_tables.h"
#include "platform/draw.h"
#include "scenes/gallery.h"
#include "scenes/sound_bank.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/shared_media.h"
#include "typing/records.h"
#include "typing/stage_select.h"
#include "widgets/focus.h"
#include "widgets/layout.h"
#include "widgets/menu_draw.h"
#include "widgets/settings_screen.h"

int32_t titleState = 0;

enum { TITLE_PICTURE = 112 };
enum { CHOICE_NEW_GAME = 0, CHOICE_CONTINUE = 1, CHOICE_GALLERY = 2, CHOICE_OPTION = 3,
       CHOICE_QUIT = 4 };

static void ChooseTitleEntry(int32_t id) {
    switch (id) {
    case CHOICE_NEW_GAME:
        ClearRecords();
        SaveMenu(0, titleButtons);
        titleState = 300;
        break;
    case CHOICE_CONTINUE:
        LoadRecords();
        SaveMenu(0, titleButtons);
        titleState = 300;
        break;
    case CHOICE_GALLERY:
        SaveMenu(0, titleButtons);
        titleState = 100;
        break;
    case CHOICE_OPTION:
        SaveMenu(0, titleButtons);
        titleState = 200;
        break;
    case CHOICE_QUIT:
        quitRequested = 1;
        titleState = 300;
        break;
    default:
        break;
    }
}

void PreloadTitlePicture() { PreloadImageResource(TITLE_PICTURE, "CG"); }

// The title menu takes keys and pad only; the pointer does nothing here.
static void RunTitleMenu() {
    StepFocus();
    if (TakePress(0)) ChooseTitleEntry(selectedId);
    BlitImage(0, 0, backdropPicture, 0);
    DrawPanelBox(titlePanel, 1);
    DrawButtonTable(titleButtons);
    DrawFocusCursor(titleButtons);
}

// In the frame before the menu's first, which draws nothing: the picture's upload and the
// menu's first drawing with its music are each a few milliseconds, too much for one frame.
static void LoadTitlePicture() {
    ReleaseHandle(backdropPicture);
    backdropPicture = LoadImageResource(TITLE_PICTURE, "CG");
    // The menus the title leads to decode their pictures while it shows.
    PreloadGalleryPicture();
}

void StepTitleScene() {
    switch (titleState) {
    case 1:
        LatchFocus(1);
        BuildFocusGrid(titleButtons);
        menuFocus.focusColumn = 0;
        menuFocus.focusRow = CHOICE_CONTINUE;
        selectedId = CHOICE_CONTINUE;
        LoadTitlePicture();
        titleState = 9;
        break;
    case 5:
        LatchFocus(1);
        BuildFocusGrid(titleButtons);
        RestoreMenu(0);
        LoadTitlePicture();
        titleState = 9;
        break;
    case 9:
        SwitchMusic(0);
        titleState = 10;
        [[fallthrough]];
    case 10:
        RunTitleMenu();
        break;
    case 100:
    case 105:
    case 110:
    case 120:
        StepGallery();
        break;
    case 200:
    case 210:
        StepSettingsScreen();
        break;
    case 300:
        CancelGalleryPreload();
        PrepareStageSelect();
        LatchFocus(0);
        ReleaseHandle(backdropPicture);
        backdropPicture = -1;
        titleState = 0;
        selectState = 1;
        break;
    default:
        break;
    }
}
