// SDL_mixer, loaded when the sound output opens rather than with the program. It brings
// two dozen libraries of its own (fluidsynth, jack, pulse, glib, readline, ...) for
// decoders the game never uses, since it decodes its Ogg Vorbis itself; loaded with the
// program, they would delay every start-up's first frame (the goal: at most 1.5 times a
// bare SDL2 window; docs/performance.md has the figures). The sound files call the mixer
// through these pointers only.
#pragma once
#include <SDL_mixer.h>

struct MixerCalls {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_HookMusic) HookMusic;
};

// Every pointer set once OpenMixerLibrary has returned true, and kept for the rest of the
// run; all null before. The sound output is only ever open with them set.
extern MixerCalls mixer;
// Loads the library and finds its calls, the first time; false when it or one of them is
// missing (the game then runs silent).
bool OpenMixerLibrary();
