// A string takes a few tenths of a millisecond to render the first time, and a menu's first
// frame draws twenty: the stage select's, the gallery's and the settings screen's first
// frames spent more on rendering their labels than on everything else. Frames that send
// nothing (a title or menu standing still, most of the opening) render them instead, one a
// frame. Frames that are sent mark them all used, so the labels stay in the text cache
// while a scene or a play renders its own lines through it. A scene's page turn rendered
// its new lines in the same way, so the pages either side are rendered ahead too.
#include "shell/text_ahead.h"
#include <cstdint>
#include <initializer_list>
#include "data/button_tables.h"
#include "data/stage_texts.h"
#include "platform/text.h"
#include "scenes/gallery.h"
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "shell/settings.h"
#include "typing/stage_select.h"
#include "widgets/title.h"
#include "widgets/settings_screen.h"

enum { MAX_WANTED = 400, LOOKUPS_PER_FRAME = 48, STAGES = 8 };

static const char* wanted[MAX_WANTED];
static int32_t wantedCount = 0;
static int32_t besideCount = 0;   // the first of them: what the next key shows
static int32_t cursor = 0;
// Once a whole round found every string rendered, idle frames look no more until the cache
// changes or a frame is sent: at an idle title the look-ups were a third of each frame.
static int32_t lookedWithoutRendering = 0;
static bool allRendered = false;
static int32_t changesWhenAllRendered = 0;

static void Want(const char* text) {
    if (text && text[0] != '\0' && wantedCount < MAX_WANTED) wanted[wantedCount++] = text;
}

static void WantTable(const Button* table) {
    for (int32_t i = 0; i < BUTTON_TABLE_SLOTS && table[i].id != -1; i++)
        for (const char* label : table[i].labels) Want(label);
}

// Labels change as screens go (a volume figure, a gallery entry unlocked), so the list is
// made again each time. What the next key shows comes first: on the stage menu the rows of
// the stages beside the focused one, in a scene shown with its text the lines of the next
// page and the one before.
static void CollectWanted() {
    wantedCount = 0;
    if (selectState == 10 && previewStage >= 0)
        for (int32_t step : {1, STAGES - 1})
            for (int32_t row = 0; row < 3; row++) Want(stageInfo[(previewStage + step) % STAGES].rows[row]);
    const ScenePlayer& sp = scenePlayer;
    if (titleState == 120 && sp.sceneState != 0 && sp.currentScript && settings.textMode == 0)
        for (int32_t page : {sp.pageIndex + 1, sp.pageIndex - 1})
            if (page >= 0 && page < pageCount)
                for (int32_t i = 0; i < pageTable[page].lineCount; i++)
                    Want(sp.currentScript[pageTable[page].firstLine + i]);
    besideCount = wantedCount;
    for (const Button* table : {titleButtons, settingsButtons, stageButtons, difficultyButtons, galleryButtons,
                                scenePlayerButtons, confirmButtons})
        WantTable(table);
    for (const char* line : settingsNotices) Want(line);
    for (const char* line : galleryHelpLines) Want(line);
    // The stage menu opens on the first stage, and the first move goes to one beside it.
    for (int32_t stage : {0, 1, STAGES - 1})
        for (int32_t row = 0; row < 3; row++) Want(stageInfo[stage].rows[row]);
}

static void LookAgain() {
    allRendered = false;
    lookedWithoutRendering = 0;
}

void PrepareTextAhead() {
    if (allRendered) {
        if (TextCacheChanges() == changesWhenAllRendered) return;
        LookAgain();
    }
    CollectWanted();
    if (wantedCount == 0) return;
    // What the next key shows is looked at every frame, the rest in turn.
    int32_t first = besideCount;
    for (int32_t i = 0; i < first; i++)
        if (PrepareText(wanted[i])) {
            lookedWithoutRendering = 0;
            return;
        }
    int32_t rest = wantedCount - first;
    int32_t looked = 0;
    for (; looked < LOOKUPS_PER_FRAME && looked < rest; looked++) {
        int32_t index = first + (cursor + looked) % rest;
        if (PrepareText(wanted[index])) {
            cursor = (cursor + looked + 1) % rest;
            lookedWithoutRendering = 0;
            return;
        }
    }
    if (rest > 0) cursor = (cursor + looked) % rest;
    lookedWithoutRendering += looked;
    if (lookedWithoutRendering >= rest) {
        allRendered = true;
        changesWhenAllRendered = TextCacheChanges();
    }
}

// Every one of them, every frame: a few a frame in turn let a scene paged quickly push
// them all out, and each costs only a look-up.
void KeepTextAhead() {
    LookAgain();     // what is wanted may have changed with what was sent
    CollectWanted();
    for (int32_t i = 0; i < wantedCount; i++) KeepText(wanted[i]);
}
