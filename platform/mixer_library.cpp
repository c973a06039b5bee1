// Finding SDL_mixer's calls at run time. The library is never unloaded: a chunk freed or
// a channel halted after the sound output closed still calls into it.
#include "platform/mixer_library.h"
#include <dlfcn.h>

MixerCalls mixer = {};

template <typename Call>
static bool Find(void* library, const char* name, Call* call) {
    *call = reinterpret_cast<Call>(dlsym(library, name));
    return *call != nullptr;
}

bool OpenMixerLibrary() {
    static bool tried = false, found = false;
    if (tried) return found;
    tried = true;
    // RTLD_LOCAL: its symbols and its libraries' stay out of the way of the program's own.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    MixerCalls calls = {};
    found = Find(library, "Mix_OpenAudio", &calls.OpenAudio) && Find(library, "Mix_CloseAudio", &calls.CloseAudio) &&
            Find(library, "Mix_QuerySpec", &calls.QuerySpec) &&
            Find(library, "Mix_AllocateChannels", &calls.AllocateChannels) &&
            Find(library, "Mix_Volume", &calls.Volume) && Find(library, "Mix_PlayChannel", &calls.PlayChannel) &&
            Find(library, "Mix_Playing", &calls.Playing) && Find(library, "Mix_HaltChannel", &calls.HaltChannel) &&
            Find(library, "Mix_FreeChunk", &calls.FreeChunk) && Find(library, "Mix_HookMusic", &calls.HookMusic);
    if (found) mixer = calls;
    return found;
}
