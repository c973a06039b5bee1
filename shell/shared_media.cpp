// What every screen shares, made once while the loading notice shows.
#include "shell/shared_media.h"
#include "services/picture_pool.h"
#include "services/sound_bank.h"
#include "scenes/unlock_flags.h"
#include "shell/dispatcher.h"
#include "shell/opening.h"
#include "typing/practice_history.h"
#include "typing/kana_record.h"
#include "typing/ghost_record.h"
#include "typing/grades.h"
#include "typing/letter_keys.h"
#include "typing/miss_keys.h"
#include "typing/play_history.h"
#include "typing/scores.h"
#include "typing/stage_select.h"
#include "typing/text_records.h"
#include "typing/key_sounds.h"
#include "typing/typing_prefs.h"
#include "widgets/layout.h"

void LoadSharedMedia() {
    MakePicturePool();
    LayOutMenus();
    LoadSounds();
    ApplyVolume();
    EnterOpening();
    ReadUnlockFlags();
    LoadScores();
    LoadTextRecords();
    LoadGrades();
    LoadTypingPrefs();
    LoadKeySounds();
    LoadPracticeHistory();
    LoadKanaRecord();
    LoadHistory();
    LoadMissKeys();
    ForgetStoredGhosts();
    LoadLetterKeys();
}
