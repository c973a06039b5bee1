// Sounds on the dummy audio driver: playing once ends by itself, looping goes on until
// stopped, the volume is kept per sound, dead handles do nothing, image and sound handles
// never stand for each other, and without an audio device everything works silently.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "harness/platform_fixture.h"
#include "harness/test_media.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/sound.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"

namespace {

// Waits for the dummy driver's mixing, which runs in real time on SDL's audio thread: as
// long as that takes on a busy machine (a sound that never ended would hold the test until
// ctest's time-out).
template <typename Condition>
bool WaitFor(Condition condition) {
    while (!condition()) Sleep(10);
    return true;
}

class SoundTest : public PlatformTest {
protected:
    int32_t LoadTone(int id, double seconds, int rate = 22050, int channels = 1, double hertz = 440.0) {
        std::vector<uint8_t> ogg = EncodeOggTone(seconds, rate, channels, hertz);
        RegisterTestResource("SE", id, ogg.data(), ogg.size());
        return LoadSoundResource(id, "SE", 1);
    }
};

TEST_F(SoundTest, OnceEndsByItselfAndLoopGoesOnUntilStopped) {
    int32_t shortTone = LoadTone(10000, 0.2);
    int32_t loopTone = LoadTone(10001, 0.1, 44100, 2);
    ASSERT_GE(shortTone, 0);
    ASSERT_GE(loopTone, 0);
    EXPECT_EQ(SoundResourceId(shortTone), 10000);
    EXPECT_EQ(IsSoundPlaying(shortTone), 0);
    StartSound(shortTone, PLAY_ONCE, 1);
    StartSound(loopTone, PLAY_LOOP, 1);
    EXPECT_EQ(IsSoundPlaying(shortTone), 1);
    EXPECT_EQ(IsSoundPlaying(loopTone), 1);
    EXPECT_TRUE(WaitFor([&] { return IsSoundPlaying(shortTone) == 0; }));
    // The loop has outlived its 0.1 s several times over by now.
    EXPECT_EQ(IsSoundPlaying(loopTone), 1);
    StopSound(loopTone);
    EXPECT_EQ(IsSoundPlaying(loopTone), 0);
    StopSound(loopTone);   // harmless when stopped
    EXPECT_EQ(SoundStartCount(shortTone), 1);
}

TEST_F(SoundTest, EachSoundPlaysOnItsOwnAndKeepsItsVolume) {
    int32_t first = LoadTone(10000, 2.0), second = LoadTone(10002, 2.0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    SetSoundVolume(127, first);
    SetSoundVolume(300, second);   // held to the range
    StartSound(first, PLAY_ONCE, 1);
    StartSound(second, PLAY_ONCE, 1);
    EXPECT_EQ(IsSoundPlaying(first), 1);
    EXPECT_EQ(IsSoundPlaying(second), 1);
    SetSoundVolume(0, first);      // while it plays: silent, still playing
    EXPECT_EQ(SoundVolume(first), 0);
    EXPECT_EQ(SoundVolume(second), 255);
    EXPECT_EQ(IsSoundPlaying(first), 1);
    StopSound(first);
    EXPECT_EQ(IsSoundPlaying(first), 0);
    EXPECT_EQ(IsSoundPlaying(second), 1);
}

// Effects decode in the background: a sound played, released or replaced before its
// decoding has ended must still play its own samples, and leave nothing behind.
TEST_F(SoundTest, SoundsUsedBeforeTheirDecodingEndsBehave) {
    std::vector<int32_t> tones;
    for (int id = 10000; id < 10006; ++id) tones.push_back(LoadTone(id, 1.0, 44100, 2, 200.0 + id % 10 * 50));
    for (int32_t tone : tones) ASSERT_GE(tone, 0);
    // The bytes a decoding waits on may be replaced under it.
    const char junk[] = "not a sound any more";
    RegisterTestResource("SE", 10001, junk, sizeof junk);
    for (size_t i = 0; i < tones.size(); i += 2) ReleaseHandle(tones[i]);
    for (size_t i = 1; i < tones.size(); i += 2) StartSound(tones[i], PLAY_LOOP, 1);
    for (size_t i = 1; i < tones.size(); i += 2) EXPECT_EQ(IsSoundPlaying(tones[i]), 1) << "tone " << i;
    EXPECT_EQ(LoadedSoundCount(), 3);
    // Loaded and let go at once, many times over: nothing piles up.
    for (int k = 0; k < 20; ++k) ReleaseHandle(LoadTone(10010, 0.5));
    EXPECT_EQ(LoadedSoundCount(), 3);
    ReleaseAllSounds();
    EXPECT_EQ(LoadedSoundCount(), 0);
}

TEST_F(SoundTest, DeadHandlesAndBrokenSoundsDoNothing) {
    const char junk[] = "OggS but not really";
    RegisterTestResource("SE", 10003, junk, sizeof junk);
    EXPECT_EQ(LoadSoundResource(10003, "SE", 1), -1);
    EXPECT_EQ(LoadSoundResource(12345, "SE", 1), -1);
    int32_t tone = LoadTone(10000, 1.0);
    ASSERT_GE(tone, 0);
    ReleaseHandle(tone);
    EXPECT_EQ(SoundResourceId(tone), -1);
    for (int32_t dead : {-1, tone, 0, 0x12345678}) {
        SCOPED_TRACE(dead);
        StartSound(dead, PLAY_LOOP, 1);
        SetSoundVolume(10, dead);
        StopSound(dead);
        ReleaseHandle(dead);
        EXPECT_EQ(IsSoundPlaying(dead), 0);
    }
    EXPECT_EQ(LoadedSoundCount(), 0);
}

TEST_F(SoundTest, ImageAndSoundHandlesNeverStandForEachOther) {
    std::vector<uint8_t> png = EncodePng(2, 2, std::vector<uint32_t>(4, 0xFFFFFF));
    RegisterTestResource("CG", 111, png.data(), png.size());
    int32_t picture = LoadImageResource(111, "CG");
    int32_t tone = LoadTone(10000, 1.0);
    ASSERT_GE(picture, 0);
    ASSERT_GE(tone, 0);
    EXPECT_NE(picture, tone);
    StartSound(picture, PLAY_ONCE, 1);
    EXPECT_EQ(SoundStartCount(picture), 0);
    BlitImage(0, 0, tone, 0);
    EXPECT_EQ(ReadBackPixel(0, 0), 0u);
    ReleaseHandle(tone);
    EXPECT_EQ(LoadedImageCount(), 1);
    ReleaseHandle(picture);
    EXPECT_EQ(LoadedImageCount(), 0);
}

TEST_F(SoundTest, ReleaseAllSoundsStopsAndFreesEverything) {
    int32_t tone = LoadTone(10000, 2.0);
    StartSound(tone, PLAY_LOOP, 1);
    LoadTone(10001, 0.5);
    EXPECT_EQ(LoadedSoundCount(), 2);
    ReleaseAllSounds();
    EXPECT_EQ(LoadedSoundCount(), 0);
    EXPECT_EQ(IsSoundPlaying(tone), 0);
}

// Long tracks are streamed: they play from the start call on, and a stop or a release
// wins at once for the game, while what was heard falls away over a few milliseconds.
// The game's own tracks are measured once; a stand-in put in one's place is measured anew.
TEST_F(SoundTest, AStandInForAnEmbeddedTrackIsMeasuredAnew) {
    for (int pass = 0; pass < 2; ++pass) {
        int32_t embedded = LoadSoundResource(3000, "MUSIC", 1);
        ASSERT_GE(embedded, 0) << pass;
        ReleaseHandle(embedded);
    }
    const char junk[] = "OggS but not really";
    RegisterTestResource("MUSIC", 3000, junk, sizeof junk);
    EXPECT_EQ(LoadSoundResource(3000, "MUSIC", 1), -1);
    std::vector<uint8_t> ogg = EncodeOggTone(12.0, 22050, 1, 440.0);
    RegisterTestResource("MUSIC", 3000, ogg.data(), ogg.size());
    int32_t track = LoadSoundResource(3000, "MUSIC", 1);
    ASSERT_GE(track, 0);
    StartSound(track, PLAY_LOOP, 1);
    EXPECT_EQ(ActiveStreamCount(), 1);
    ReleaseHandle(track);
}

TEST_F(SoundTest, LongTrackPlaysAtOnceAndStopOrReleaseWins) {
    int32_t track = LoadTone(3001, 12.0);
    ASSERT_GE(track, 0);
    EXPECT_EQ(SoundResourceId(track), 3001);
    StartSound(track, PLAY_LOOP, 1);
    EXPECT_EQ(IsSoundPlaying(track), 1);
    for (int i = 0; i < 50; ++i) {
        PumpEvents();
        Sleep(10);
    }
    EXPECT_EQ(IsSoundPlaying(track), 1);
    StartSound(track, PLAY_LOOP, 0);    // already playing: goes on where it is
    EXPECT_EQ(ActiveStreamCount(), 1);
    StopSound(track);
    EXPECT_EQ(IsSoundPlaying(track), 0);

    int32_t stopped = LoadTone(3002, 12.0), released = LoadTone(3003, 12.0);
    ASSERT_GE(stopped, 0);
    ASSERT_GE(released, 0);
    StartSound(stopped, PLAY_LOOP, 1);
    StopSound(stopped);
    StartSound(released, PLAY_LOOP, 1);
    ReleaseHandle(released);
    EXPECT_EQ(IsSoundPlaying(released), 0);
    EXPECT_TRUE(WaitFor([] { return ActiveStreamCount() == 0; }));
    EXPECT_EQ(IsSoundPlaying(stopped), 0);
    EXPECT_EQ(LoadedSoundCount(), 2);
}

// The largest step between neighbouring samples of one channel, from sample `from` on.
int32_t LargestStep(const std::vector<int16_t>& mix, size_t from) {
    int32_t largest = 0;
    for (size_t i = from + 2; i < mix.size(); ++i)
        largest = std::max(largest, std::abs(mix[i] - mix[i - 2]));
    return largest;
}

// A music change as the game makes it (release, load, start): the new track is in the
// very next mix, and the old one falls away instead of being cut, so no sample jumps.
// A 440 Hz tone at half scale moves at most about 1030 between neighbouring samples;
// cutting it off dead jumps by up to 16384.
// Long sounds stopped one after another fall away on the audio thread, which may not have
// mixed them out yet (here it never does): a new one still starts, in place of one falling.
TEST_F(SoundTest, ANewLongSoundStartsWhileEveryVoiceIsFallingAway) {
    DetachStreamsForTest();
    std::vector<int32_t> tracks;
    for (int id = 3000; id < 3009; id++) tracks.push_back(LoadTone(id, 12.0));
    for (size_t i = 0; i + 1 < tracks.size(); i++) {
        StartSound(tracks[i], PLAY_LOOP, 1);
        StopSound(tracks[i]);
    }
    StartSound(tracks.back(), PLAY_LOOP, 1);
    EXPECT_EQ(IsSoundPlaying(tracks.back()), 1);
}

TEST_F(SoundTest, MusicChangeOverlapsForAMomentWithoutAStep) {
    DetachStreamsForTest();
    int32_t first = LoadTone(3000, 12.0, 44100, 2);
    ASSERT_GE(first, 0);
    StartSound(first, PLAY_LOOP, 1);
    std::vector<int16_t> mix(2 * 44100 / 10);      // 0.1 s before the change
    MixStreamsForTest(mix.data(), static_cast<int32_t>(mix.size()));
    // The change comes near a crest, where a cut would jump the furthest.
    for (int i = 0; i < 200 && std::abs(mix[mix.size() - 1]) < 12000; ++i) {
        int16_t frame[2];
        MixStreamsForTest(frame, 2);
        mix.insert(mix.end(), frame, frame + 2);
    }
    ReleaseHandle(first);
    int32_t second = LoadTone(3001, 12.0, 44100, 2, 660.0);
    ASSERT_GE(second, 0);
    StartSound(second, PLAY_LOOP, 1);
    EXPECT_EQ(ActiveStreamCount(), 2);
    std::vector<int16_t> after(2 * 44100 / 10);   // and 0.1 s after it
    MixStreamsForTest(after.data(), static_cast<int32_t>(after.size()));
    EXPECT_EQ(ActiveStreamCount(), 1);
    mix.insert(mix.end(), after.begin(), after.end());
    // The first 20 ms rise from nothing: decoding starts silent.
    EXPECT_LT(LargestStep(mix, 2 * 882), 2 * 1030 + 400);
    // The new tone is heard within the first few milliseconds after the change.
    int32_t loudest = 0;
    for (size_t i = 0; i < 2 * 441; ++i) loudest = std::max<int32_t>(loudest, std::abs(after[i]));
    EXPECT_GT(loudest, 1000);
    int32_t tail = 0;
    for (size_t i = after.size() - 2 * 441; i < after.size(); ++i) tail = std::max<int32_t>(tail, std::abs(after[i]));
    EXPECT_GT(tail, 12000);
    EXPECT_LT(tail, 17500);     // the old tone is gone: only the new one's half scale
}

class SilentSoundTest : public SoundTest {
protected:
    void BeforeStart() override { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
};

TEST_F(SilentSoundTest, WithoutADeviceHandlesStillWorkAndNothingIsHeard) {
    int32_t tone = LoadTone(10000, 0.5);
    ASSERT_GE(tone, 0);
    EXPECT_EQ(SoundResourceId(tone), 10000);
    SetSoundVolume(200, tone);
    EXPECT_EQ(SoundVolume(tone), 200);
    StartSound(tone, PLAY_LOOP, 1);
    EXPECT_EQ(SoundStartCount(tone), 1);
    EXPECT_EQ(IsSoundPlaying(tone), 0);
    StopSound(tone);
    const char junk[] = "not a sound";
    RegisterTestResource("SE", 10001, junk, sizeof junk);
    EXPECT_EQ(LoadSoundResource(10001, "SE", 1), -1);
    ReleaseAllSounds();
    EXPECT_EQ(LoadedSoundCount(), 0);
}

}  // namespace
