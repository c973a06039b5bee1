// Sounds: embedded Ogg Vorbis. Short ones (most effects) are decoded into mixer chunks,
// on the worker (effect_decode.cpp): a sound played before its turn came is decoded then;
// each sound slot owns the mixer channel of the same number, so a sound's volume and
// playing state are its channel's, and changing the volume reaches a sound that is
// already playing. Long ones (the music, the scenes' ambience) are streamed while they play (music_stream.cpp):
// starting a track decodes nothing ahead, it is heard in the next mix, and holding it
// costs its compressed bytes only.
#include "platform/sound.h"
#include "platform/mixer_library.h"
#include <cstring>
#include <future>
#include "platform/effect_decode.h"
#include "platform/handles.h"
#include "platform/music_stream.h"
#include "platform/ogg_decode.h"
#include "platform/resource_lookup.h"
#include "platform/sdl_objects.h"
#include "platform/sound_internal.h"
#include "platform/test_hooks.h"
#include "platform/window_internal.h"

namespace {
struct SoundSlot {
    bool used = false;
    int generation = 0;
    int32_t resourceId = -1;
    Mix_Chunk* chunk = nullptr;          // a decoded sound; null when silent or streamed
    EffectDecoding decoding;             // its chunk valid until taken
    const Resource* streamed = nullptr;  // a streamed sound's bytes
    int32_t voice = -1;                  // its voice while it plays
    int32_t level = 255;
    int32_t startCount = 0;
};
}  // namespace

enum { MAX_SOUNDS = 64 };
// Sounds longer than this are streamed: the music, and the scenes' long ambient effects,
// which decoded whole would hold 6 MB of samples for the whole run. The short effects
// stay decoded, so that a key's click never waits for the decoder.
constexpr double STREAM_SECONDS = 3.0;
// Never destroyed: a run that ends without releasing its sounds keeps their chunks held,
// as an array of plain slots did, rather than dropping them from futures on the way out.
static SoundSlot* const sounds = new SoundSlot[MAX_SOUNDS];
static int soundsInUse = 0;

// Tried once a start of the platform: without a device the game runs silent.
static bool audioTried = false;

void StartSoundOutput() {
    if (audioOpen || audioTried || !gameWindow) return;
    audioTried = true;
    if (!OpenMixerLibrary()) return;
    NoteSubsystemStart();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer.AllocateChannels(MAX_SOUNDS);
    StartStreams();
    audioOpen = true;
}

void StopAudio() {
    ReleaseAllSounds();
    audioTried = false;
    if (!audioOpen) return;
    StopStreams();
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

Mix_Chunk* MakeEffectChunk(const DecodedSound& decoded) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!mixer.QuerySpec || !mixer.QuerySpec(&frequency, &format, &channels)) return nullptr;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(decoded.channels), decoded.rate,
                          format, static_cast<Uint8>(channels), frequency) < 0)
        return nullptr;
    size_t bytes = decoded.samples.size() * sizeof(int16_t);
    size_t multiple = convert.len_mult > 0 ? static_cast<size_t>(convert.len_mult) : 1;
    if (bytes == 0 || bytes > 0x7fffffff / multiple) return nullptr;
    convert.len = static_cast<int>(bytes);
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * multiple));
    if (!buffer) return nullptr;
    std::memcpy(buffer, decoded.samples.data(), bytes);
    convert.buf = buffer;
    Uint32 length = static_cast<Uint32>(bytes);
    if (convert.needed) {
        if (SDL_ConvertAudio(&convert) != 0) {
            SDL_free(buffer);
            return nullptr;
        }
        length = static_cast<Uint32>(convert.len_cvt);
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = length;
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

static void Play(SoundSlot& slot, int channel, int32_t mode) {
    // Every mode plays in the background: the game never waits for a sound.
    mixer.Volume(channel, slot.level * MIX_MAX_VOLUME / 255);
    mixer.PlayChannel(channel, slot.chunk, mode == PLAY_LOOP ? -1 : 0);
}

// The sound's chunk, waiting for its decoding if that has not ended yet.
static Mix_Chunk* TakeChunk(SoundSlot& slot) {
    if (slot.decoding.chunk.valid()) slot.chunk = TakeEffect(slot.decoding);
    return slot.chunk;
}

static SoundSlot* FindSound(int32_t handle, int* channel) {
    int index, generation;
    if (!SplitHandle(handle, HANDLE_SOUND, &index, &generation) || index >= MAX_SOUNDS) return nullptr;
    SoundSlot& slot = sounds[index];
    if (!slot.used || slot.generation != generation) return nullptr;
    *channel = index;
    return &slot;
}

// A track's length is found by opening it and seeking to its last page: about half a
// millisecond of a frame that changes the music, done again at every change. The embedded
// sounds never change, so each is measured once; a test's stand-in is measured every time.
static bool MeasureSound(const char* type, int32_t id, const Resource* resource, double* seconds) {
    struct Measured {
        const Resource* resource;
        bool valid;
        double seconds;
    };
    enum { MAX_MEASURED = 64 };
    static Measured measured[MAX_MEASURED];
    static int measuredCount = 0;
    bool embedded = resource == FindResource(type, id);
    if (embedded)
        for (int i = 0; i < measuredCount; ++i)
            if (measured[i].resource == resource) {
                *seconds = measured[i].seconds;
                return measured[i].valid;
            }
    bool valid = IsOggVorbis(resource->data, resource->size, seconds);
    if (embedded && measuredCount < MAX_MEASURED) measured[measuredCount++] = Measured{resource, valid, *seconds};
    // Finding the length reads pages all through the file; they are not needed again until
    // the sound plays.
    if (embedded) DropEmbeddedPages(resource);
    return valid;
}

int32_t LoadSoundResource(int32_t id, const char* type, int32_t) {
    StartSoundOutput();
    const Resource* resource = LookUpResource(type, id);
    if (!resource) return -1;
    int index = -1;
    for (int i = 0; i < MAX_SOUNDS; ++i)
        if (!sounds[i].used) {
            index = i;
            break;
        }
    if (index < 0) return -1;
    double seconds = 0.0;
    if (!MeasureSound(type, id, resource, &seconds)) return -1;
    bool stream = audioOpen && seconds > STREAM_SECONDS;
    SoundSlot& slot = sounds[index];
    if (audioOpen && !stream) {
        slot.decoding = DecodeEffectLater(resource->data, resource->size);
        // The decoding has its own copy: the compressed bytes need not stay in memory.
        DropResourcePages(type, id);
    }
    slot.used = true;
    slot.generation = NextGeneration(slot.generation);
    slot.resourceId = id;
    slot.chunk = nullptr;
    slot.streamed = stream ? resource : nullptr;
    slot.voice = -1;
    slot.level = 255;
    slot.startCount = 0;
    soundsInUse++;
    if (audioOpen) mixer.Volume(index, MIX_MAX_VOLUME);
    return MakeHandle(HANDLE_SOUND, index, slot.generation);
}

void StartSound(int32_t sound, int32_t mode, int32_t fromStart) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    if (!slot) return;
    slot->startCount++;
    if (slot->streamed) {
        if (!fromStart && StreamPlaying(slot->voice)) return;
        EndStream(slot->voice);
        const Resource* track = slot->streamed;
        bool embedded = FindResource(track->type, track->id) == track;
        slot->voice = PlayStream(track->data, track->size, mode == PLAY_LOOP, slot->level, embedded);
        return;
    }
    if (!TakeChunk(*slot)) return;
    if (!fromStart && mixer.Playing(channel)) return;
    Play(*slot, channel, mode);
}

void StopSound(int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    if (!slot) return;
    EndStream(slot->voice);
    slot->voice = -1;
    if (slot->chunk) mixer.HaltChannel(channel);
}

int32_t IsSoundPlaying(int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    if (!slot) return 0;
    if (slot->streamed) return StreamPlaying(slot->voice) ? 1 : 0;
    if (!slot->chunk) return 0;
    return mixer.Playing(channel) ? 1 : 0;
}

void SetSoundVolume(int32_t level, int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    if (!slot) return;
    slot->level = level < 0 ? 0 : level > 255 ? 255 : level;
    if (slot->chunk || slot->decoding.chunk.valid()) mixer.Volume(channel, slot->level * MIX_MAX_VOLUME / 255);
    SetStreamLevel(slot->voice, slot->level);
}

void ReleaseSound(int32_t handle) {
    int index, generation;
    if (!SplitHandle(handle, HANDLE_SOUND, &index, &generation) || index >= MAX_SOUNDS) return;
    SoundSlot& slot = sounds[index];
    if (!slot.used || slot.generation != generation) return;
    if (TakeChunk(slot)) {
        mixer.HaltChannel(index);
        mixer.FreeChunk(slot.chunk);
    }
    // A streamed track falls away over a few milliseconds rather than stopping dead.
    EndStream(slot.voice);
    // The pages it has read stay in memory otherwise; the fall reads what it still needs
    // from the executable again.
    if (slot.streamed) DropResourcePages(slot.streamed->type, slot.streamed->id);
    slot.chunk = nullptr;
    slot.streamed = nullptr;
    slot.voice = -1;
    slot.used = false;
    slot.resourceId = -1;
    soundsInUse--;
}

void ReleaseAllSounds() {
    for (int i = 0; i < MAX_SOUNDS; ++i)
        if (sounds[i].used) ReleaseSound(MakeHandle(HANDLE_SOUND, i, sounds[i].generation));
}

int32_t SoundResourceId(int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    return slot ? slot->resourceId : -1;
}

int32_t SoundVolume(int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    return slot ? slot->level : -1;
}

int32_t SoundStartCount(int32_t sound) {
    int channel;
    SoundSlot* slot = FindSound(sound, &channel);
    return slot ? slot->startCount : 0;
}

int32_t LoadedSoundCount() { return soundsInUse; }
