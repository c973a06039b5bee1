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

void LoadSharedMedia() {
    PreloadOpeningPicture();
    LoadTileSheetResource(50, "PNG", 1024, 32, 32, 32, 32, TileSheet);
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
