// Opening and closing the audio device, called by PlatformStart and PlatformStop.
#pragma once

// Opens the mixer when a device is there; without one every sound call stays silent.
void StartAudio();
void StopAudio();
