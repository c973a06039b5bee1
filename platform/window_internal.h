// Window and event-pump bookkeeping that the platform's own files share.
#pragma once

// False on the headless drivers, whose windows never gain or lose focus: the event pump
// must never wait for them.
bool WindowCanLoseFocus();
void ResetWindowSettings();
void ResetEventState();
// Called just before SDL starts a subsystem (the video, the sound output), for the test
// that no thread of the game runs then.
void NoteSubsystemStart();
