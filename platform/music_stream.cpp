// Streamed voices, mixed by SDL_mixer's music hook on the audio thread. SDL_mixer's own
// music plays one track at a time, and starting a track while another fades out waits
// for that fade on the caller's thread; a voice table of our own lets the old track fall
// away while the new one already rises, with nothing waiting on the main thread.
#include "platform/music_stream.h"
#include "platform/sound.h"
#include "platform/mixer_library.h"
#include <mutex>
#include "platform/ogg_decode.h"
#include "platform/test_hooks.h"

namespace {
enum VoiceState { VOICE_FREE = 0, VOICE_OPENING, VOICE_PLAYING, VOICE_FALLING };
struct Voice {
    int state = VOICE_FREE;
    int generation = 0;
    OggMemory memory{};
    OggVorbis_File file{};
    SDL_AudioStream* convert = nullptr;
    bool loop = false;
    bool drained = false;       // the decoder is at the end and the converter flushed
    int level = 255;
    int risen = 0;              // frames played of the rise
    int fallLeft = 0;           // frames left of the fall
};
}  // namespace

enum { MAX_VOICES = 8, VOICE_BITS = 4, BLOCK_SAMPLES = 4096 };
enum { RISE_MS = 10, FALL_MS = 40 };

static Voice voices[MAX_VOICES];
static std::mutex voiceLock;        // the audio thread holds it while it mixes
static bool hooked = false;
static int outRate = 44100, outChannels = 2;
static int riseFrames = 441, fallFrames = 1764;

static Voice* FindVoice(int32_t number) {
    if (number < 0) return nullptr;
    Voice& voice = voices[number & ((1 << VOICE_BITS) - 1)];
    if (voice.state < VOICE_PLAYING || voice.generation != (number >> VOICE_BITS)) return nullptr;
    return &voice;
}

static void CloseVoice(Voice& voice) {
    ov_clear(&voice.file);
    SDL_FreeAudioStream(voice.convert);
    voice.convert = nullptr;
    voice.state = VOICE_FREE;
}

// Fills count samples of the mixer's format; fewer when the voice has ended.
static int Pull(Voice& voice, int16_t* out, int count) {
    int got = 0;
    bool readSinceStart = true;
    while (got < count) {
        int bytes = SDL_AudioStreamGet(voice.convert, out + got, (count - got) * 2);
        if (bytes > 0) {
            got += bytes / 2;
            continue;
        }
        if (voice.drained) break;
        char buffer[4096];
        int section = 0;
        long read = ov_read(&voice.file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (read == OV_HOLE) continue;
        if (read > 0) {
            SDL_AudioStreamPut(voice.convert, buffer, static_cast<int>(read));
            readSinceStart = true;
            continue;
        }
        // A loop starts over, unless the track holds no samples at all.
        if (read == 0 && voice.loop && readSinceStart && ov_pcm_seek(&voice.file, 0) == 0) {
            readSinceStart = false;
            continue;
        }
        SDL_AudioStreamFlush(voice.convert);
        voice.drained = true;
    }
    return got;
}

// The voice's gain for its next frame, in 1/65536ths; steps the rise and the fall.
static int32_t NextGain(Voice& voice) {
    int64_t gain = 65536LL * voice.level / 255;
    if (voice.risen < riseFrames) gain = gain * ++voice.risen / riseFrames;
    if (voice.state == VOICE_FALLING) gain = gain * (voice.fallLeft > 0 ? voice.fallLeft-- : 0) / fallFrames;
    return static_cast<int32_t>(gain);
}

static void MixBlock(int16_t* stream, int count) {
    static int32_t mixed[BLOCK_SAMPLES];
    static int16_t part[BLOCK_SAMPLES];
    for (int i = 0; i < count; ++i) mixed[i] = 0;
    for (Voice& voice : voices) {
        if (voice.state != VOICE_PLAYING && voice.state != VOICE_FALLING) continue;
        int got = Pull(voice, part, count);
        for (int i = 0; i < got; i += outChannels) {
            int32_t gain = NextGain(voice);
            for (int c = 0; c < outChannels && i + c < got; ++c)
                mixed[i + c] += (static_cast<int32_t>(part[i + c]) * gain) >> 16;
        }
        if (got < count || (voice.state == VOICE_FALLING && voice.fallLeft == 0)) CloseVoice(voice);
    }
    for (int i = 0; i < count; ++i)
        stream[i] = static_cast<int16_t>(mixed[i] > 32767 ? 32767 : mixed[i] < -32768 ? -32768 : mixed[i]);
}

static void MixStreams(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(voiceLock);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int total = length / 2;
    int block = BLOCK_SAMPLES - BLOCK_SAMPLES % outChannels;
    for (int done = 0; done < total; done += block)
        MixBlock(samples + done, total - done < block ? total - done : block);
}

void StartStreams() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (hooked || !mixer.QuerySpec(&frequency, &format, &channels)) return;
    // The game opens the mixer with 16-bit samples; anything else is not streamed.
    if (format != AUDIO_S16SYS || channels < 1 || channels > 8) return;
    outRate = frequency;
    outChannels = channels;
    riseFrames = frequency * RISE_MS / 1000;
    fallFrames = frequency * FALL_MS / 1000;
    mixer.HookMusic(MixStreams, nullptr);
    hooked = true;
}

void StopStreams() {
    if (!hooked) return;
    mixer.HookMusic(nullptr, nullptr);
    hooked = false;
    std::lock_guard<std::mutex> hold(voiceLock);
    for (Voice& voice : voices)
        if (voice.state != VOICE_FREE) CloseVoice(voice);
}

int32_t PlayStream(const unsigned char* data, size_t size, bool loop, int32_t level, bool embedded) {
    if (!hooked) return -1;
    Voice* voice = nullptr;
    {
        std::lock_guard<std::mutex> hold(voiceLock);
        for (Voice& candidate : voices)
            if (candidate.state == VOICE_FREE) {
                voice = &candidate;
                break;
            }
        // Every voice taken: a new sound wins over one still falling away. The audio thread
        // frees those as it mixes, and on a busy machine it may not have come round yet.
        for (Voice& candidate : voices)
            if (!voice && candidate.state == VOICE_FALLING) {
                CloseVoice(candidate);
                voice = &candidate;
            }
        if (!voice) return -1;
        voice->state = VOICE_OPENING;   // the audio thread passes it by
    }
    // Opening reads the headers; the audio thread need not wait for that.
    voice->memory = OggMemory{data, size, 0, embedded, 0};
    vorbis_info* info = nullptr;
    bool opened = OpenOggMemory(&voice->memory, &voice->file);
    if (opened) info = ov_info(&voice->file, -1);
    if (info && info->channels >= 1 && info->channels <= 8)
        voice->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                            static_cast<int>(info->rate), AUDIO_S16SYS,
                                            static_cast<Uint8>(outChannels), outRate);
    std::lock_guard<std::mutex> hold(voiceLock);
    if (!voice->convert) {
        if (opened) ov_clear(&voice->file);
        voice->state = VOICE_FREE;
        return -1;
    }
    voice->generation = (voice->generation + 1) & 0xffff;
    voice->loop = loop;
    voice->drained = false;
    voice->level = level < 0 ? 0 : level > 255 ? 255 : level;
    voice->risen = 0;
    voice->fallLeft = 0;
    voice->state = VOICE_PLAYING;
    return (voice->generation << VOICE_BITS) | static_cast<int32_t>(voice - voices);
}

void EndStream(int32_t number) {
    std::lock_guard<std::mutex> hold(voiceLock);
    Voice* voice = FindVoice(number);
    if (!voice || voice->state != VOICE_PLAYING) return;
    voice->state = VOICE_FALLING;
    voice->fallLeft = fallFrames;
}

bool StreamPlaying(int32_t number) {
    std::lock_guard<std::mutex> hold(voiceLock);
    Voice* voice = FindVoice(number);
    return voice && voice->state == VOICE_PLAYING;
}

void SetStreamLevel(int32_t number, int32_t level) {
    std::lock_guard<std::mutex> hold(voiceLock);
    Voice* voice = FindVoice(number);
    if (voice) voice->level = level < 0 ? 0 : level > 255 ? 255 : level;
}

int32_t ActiveStreamCount() {
    std::lock_guard<std::mutex> hold(voiceLock);
    int32_t count = 0;
    for (const Voice& voice : voices) count += voice.state != VOICE_FREE ? 1 : 0;
    return count;
}

void DetachStreamsForTest() {
    // The device opens with the first sound otherwise, and would then pull the streams.
    StartSoundOutput();
    if (hooked) mixer.HookMusic(nullptr, nullptr);
}

void MixStreamsForTest(int16_t* out, int32_t samples) {
    if (hooked) MixStreams(nullptr, reinterpret_cast<Uint8*>(out), samples * 2);
}
