// Music tracks and effects.
#pragma once
#include <cstdint>

struct SoundBank {
    int32_t musicHandle;
    int32_t currentMusic;       // 0-6, -1 none
    int32_t uiEffects[3];       // SE 10000 click, 10001 miss, 10002 line done
    int32_t sceneEffects[8];    // SE 10200-10207
    int32_t typingEffects[2];   // SE 10003 a key typed wrong, 10004 a right key's tick (打鍵音)
};
extern SoundBank soundBank;

void LoadSounds();
void SwitchMusic(int32_t track);
void PlayMusicOnce(int32_t track);
void StopMusic();
void ApplyVolume();
int32_t VolumeLevel();
