// The sound bank on the real sound platform (dummy audio): which resources the handles
// hold, the same-track rule, StopMusic, jingles, and the volume on every handle.
#include <gtest/gtest.h>
#include <vector>
#include "harness/harness.h"
#include "platform/sound.h"
#include "platform/test_hooks.h"
#include "services/sound_bank.h"
#include "services/settings.h"

namespace {

std::vector<int32_t> AllHandles() {
    std::vector<int32_t> handles = {soundBank.musicHandle};
    for (int32_t h : soundBank.uiEffects) handles.push_back(h);
    for (int32_t h : soundBank.sceneEffects) handles.push_back(h);
    for (int32_t h : soundBank.typingEffects) handles.push_back(h);
    return handles;
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override { StartGame(); }
    void TearDown() override { StopGame(); }
};

TEST_F(Sounds, EffectsHoldTheirResources) {
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(SoundResourceId(soundBank.uiEffects[i]), 10000 + i) << "ui slot " << i;
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(SoundResourceId(soundBank.sceneEffects[i]), 10200 + i) << "scene slot " << i;
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(SoundResourceId(soundBank.typingEffects[i]), 10003 + i) << "typing slot " << i;
}

// Loading the sounds (a start-up) begins with no music: a track of an earlier run is gone
// with that run's sounds, and the same track must start again rather than be skipped.
TEST_F(Sounds, LoadingTheSoundsForgetsTheMusicOfAnEarlierRun) {
    SwitchMusic(1);
    ReleaseAllSounds();
    LoadSounds();
    EXPECT_EQ(soundBank.musicHandle, -1);
    EXPECT_EQ(soundBank.currentMusic, -1);
    SwitchMusic(1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3001);
    EXPECT_EQ(IsSoundPlaying(soundBank.musicHandle), 1);
}

TEST_F(Sounds, SameTrackGoesOnAndStopMusicForgetsIt) {
    SwitchMusic(1);
    const int32_t first = soundBank.musicHandle;
    EXPECT_EQ(SoundResourceId(first), 3001);
    EXPECT_EQ(SoundStartCount(first), 1);
    EXPECT_EQ(IsSoundPlaying(first), 1);
    EXPECT_EQ(soundBank.currentMusic, 1);

    SwitchMusic(1);
    EXPECT_EQ(soundBank.musicHandle, first);
    EXPECT_EQ(SoundStartCount(first), 1) << "the playing track was restarted";

    StopMusic();
    EXPECT_EQ(soundBank.currentMusic, -1);
    EXPECT_EQ(SoundResourceId(first), -1) << "the stopped track is still loaded";

    SwitchMusic(1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3001);
    EXPECT_EQ(SoundStartCount(soundBank.musicHandle), 1);
    EXPECT_EQ(IsSoundPlaying(soundBank.musicHandle), 1);
    EXPECT_EQ(soundBank.currentMusic, 1);
}

TEST_F(Sounds, OnlyOneTrackIsEverLoaded) {
    SwitchMusic(1);
    const int32_t loaded = LoadedSoundCount();
    const int32_t tracks[] = {2, 4, 0, 6, 1};
    for (int32_t track : tracks) {
        const int32_t previous = soundBank.musicHandle;
        SwitchMusic(track);
        EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3000 + track);
        EXPECT_EQ(SoundResourceId(previous), -1) << "track before " << track;
        EXPECT_EQ(LoadedSoundCount(), loaded) << "track " << track;
    }
}

TEST_F(Sounds, JingleStaysCurrentAndADifferentTrackFollows) {
    PlayMusicOnce(3);
    const int32_t jingle = soundBank.musicHandle;
    EXPECT_EQ(SoundResourceId(jingle), 3003);
    EXPECT_EQ(soundBank.currentMusic, 3);
    // Played once unconditionally: a second call starts it again.
    PlayMusicOnce(3);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3003);
    EXPECT_EQ(SoundStartCount(soundBank.musicHandle), 1);
    const int32_t again = soundBank.musicHandle;
    SwitchMusic(3);
    EXPECT_EQ(soundBank.musicHandle, again);
    SwitchMusic(1);
    EXPECT_EQ(SoundResourceId(soundBank.musicHandle), 3001);
    EXPECT_EQ(soundBank.currentMusic, 1);
}

TEST_F(Sounds, VolumeReachesEveryHandle) {
    SwitchMusic(1);
    const struct { int32_t volume, level; } cases[] = {{0, 0}, {33, 84}, {50, 127}, {100, 255}, {1, 2}};
    for (const auto& c : cases) {
        settings.volume = c.volume;
        EXPECT_EQ(VolumeLevel(), c.level);
        ApplyVolume();
        for (int32_t h : AllHandles()) EXPECT_EQ(SoundVolume(h), c.level) << "volume " << c.volume;
    }
    // A track started later takes the current level from the start.
    settings.volume = 33;
    SwitchMusic(2);
    EXPECT_EQ(SoundVolume(soundBank.musicHandle), 84);
    PlayMusicOnce(5);
    EXPECT_EQ(SoundVolume(soundBank.musicHandle), 84);
}

TEST(SoundsAtStart, VolumeFromTheSettingsFileIsApplied) {
    HarnessOptions options;
    options.files.push_back({"Save/Option.Dat", Int32File({1, 0, 0, 0, 0, 1000, 33, 1, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 0})});
    StartGame(options);
    for (int32_t h : soundBank.uiEffects) EXPECT_EQ(SoundVolume(h), 84);
    for (int32_t h : soundBank.sceneEffects) EXPECT_EQ(SoundVolume(h), 84);
    for (int32_t h : soundBank.typingEffects) EXPECT_EQ(SoundVolume(h), 84);
    // The title track, started by the title scene, plays at the same level.
    EXPECT_EQ(SoundVolume(soundBank.musicHandle), 84);
    StopGame();
}

}  // namespace
