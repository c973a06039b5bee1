#include "scenes/sound_bank.h"

SoundBank soundBank = {-1, -1, {-1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}};

void LoadSounds() {}
void SwitchMusic(int32_t) {}
void PlayMusicOnce(int32_t) {}
void StopMusic() {}
void ApplyVolume() {}
int32_t VolumeLevel() { return 0; }
