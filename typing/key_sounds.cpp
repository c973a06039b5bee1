// Save/KeySound.Dat: one little-endian int32, the 打鍵音 choice (0 none, 1 misses only,
// 2 every key). Anything else, or no file, reads as misses only.
#include "typing/key_sounds.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "services/sound_bank.h"

int32_t keySounds = KEY_SOUNDS_MISSES;

static const char keySoundPath[] = "Save/KeySound.Dat";

static int32_t Valid(int32_t choice) {
    return choice >= KEY_SOUNDS_NONE && choice <= KEY_SOUNDS_ALL ? choice : KEY_SOUNDS_MISSES;
}

void LoadKeySounds() {
    int32_t word = KEY_SOUNDS_MISSES;
    ReadSaveWords(keySoundPath, &word, 1);
    keySounds = Valid(word);
}

void SetKeySounds(int32_t choice) {
    keySounds = Valid(choice);
    QueueSaveWords(keySoundPath, &keySounds, 1);
}

// Each starts again from its beginning, so keys typed faster than the sound lasts are each
// heard where they fall.
void SoundTypedKey(int32_t accepted) {
    if (keySounds == KEY_SOUNDS_NONE) return;
    if (!accepted) StartSound(soundBank.typingEffects[0], PLAY_ONCE, 1);
    else if (keySounds == KEY_SOUNDS_ALL) StartSound(soundBank.typingEffects[1], PLAY_ONCE, 1);
}
