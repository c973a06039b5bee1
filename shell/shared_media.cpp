// What every screen shares, loaded once while the loading notice shows.
#include "shell/shared_media.h"
#include "platform/draw.h"
#include "scenes/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "shell/opening.h"
#include "typing/scores.h"
#include "typing/stage_select.h"
#include "typing/typing_prefs.h"
#include "widgets/layout.h"

int32_t TileSheet[1024];
int32_t backdropPicture = -1;

enum { TILE_SHEET = 50 };
static int32_t tileSheetWaiting = 0;

static void CutTileSheet() {
    LoadTileSheetResource(TILE_SHEET, "PNG", 1024, 32, 32, 32, 32, TileSheet);
    tileSheetWaiting = 0;
}

void LoadSharedMedia() {
    for (int32_t& tile : TileSheet) tile = -1;
    PreloadImageResource(TILE_SHEET, "PNG");
    // The sheet's texture: 32 x 32 tiles of 32 pixels.
    PrepareImageMemory(1024, 1024);
    tileSheetWaiting = 1;
    LayOutMenus();
    LoadSounds();
    ApplyVolume();
    // The stage select waits behind the opening and the title until they end.
    openingState = 1;
    selectState = 1;
    ReadUnlockFlags();
    LoadScores();
    LoadTypingPrefs();
}

void SettleSharedMedia() {
    if (tileSheetWaiting == 1 && IsImagePreloading(TILE_SHEET, "PNG") == 0) CutTileSheet();
}

void EnsureTileSheet() {
    if (tileSheetWaiting == 1) CutTileSheet();
}
