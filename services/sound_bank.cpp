// The music track and the effects. Effects stay loaded for the whole run; at most one music
// track is loaded, replaced whenever another one starts.
#include "services/sound_bank.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "services/settings.h"

SoundBank soundBank = {-1, -1, {-1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1}};

// Also forgets the music: a track of an earlier run went with that run's sounds.
void LoadSounds() {
    soundBank.musicHandle = -1;
    soundBank.currentMusic = -1;
    for (int32_t i = 0; i < 3; ++i) soundBank.uiEffects[i] = LoadSoundResource(10000 + i, "SE", 1);
    for (int32_t i = 0; i < 8; ++i)
        soundBank.sceneEffects[i] = LoadSoundResource(10200 + i, "SE", 1);
    for (int32_t i = 0; i < 2; ++i) soundBank.typingEffects[i] = LoadSoundResource(10003 + i, "SE", 1);
}

static void StartTrack(int32_t track, int32_t mode) {
    ReleaseHandle(soundBank.musicHandle);
    soundBank.musicHandle = LoadSoundResource(3000 + track, "MUSIC", 1);
    SetSoundVolume(VolumeLevel(), soundBank.musicHandle);
    StartSound(soundBank.musicHandle, mode, 1);
    soundBank.currentMusic = track;
}

// Screens call this on every entry; the same track goes on playing where it is.
void SwitchMusic(int32_t track) {
    if (track == soundBank.currentMusic) return;
    StartTrack(track, PLAY_LOOP);
}

// The jingle stays current after it ends, so only a different track follows it.
void PlayMusicOnce(int32_t track) { StartTrack(track, PLAY_ONCE); }

void StopMusic() {
    ReleaseHandle(soundBank.musicHandle);
    soundBank.musicHandle = -1;
    soundBank.currentMusic = -1;
}

void ApplyVolume() {
    SetSoundVolume(VolumeLevel(), soundBank.musicHandle);
    for (int32_t i = 0; i < 3; ++i) SetSoundVolume(VolumeLevel(), soundBank.uiEffects[i]);
    for (int32_t i = 0; i < 8; ++i) SetSoundVolume(VolumeLevel(), soundBank.sceneEffects[i]);
    for (int32_t i = 0; i < 2; ++i) SetSoundVolume(VolumeLevel(), soundBank.typingEffects[i]);
}

int32_t VolumeLevel() { return settings.volume * 255 / 100; }
