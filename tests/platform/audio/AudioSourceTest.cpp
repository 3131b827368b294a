#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/TempFolder.h"

#include <SDL_mixer.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// The shipped sounds through SDL's dummy driver, on the manual clock.
class AudioScene : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        audio = engine->AddSystem<AudioSystem>();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { engine.reset(); }
    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioScene, AClipPlaysToItsEndAndStops) {
    ASSERT_TRUE(audio->HasDevice());
    source->Clip = "coin";
    source->Play();
    ASSERT_TRUE(source->LoadedClip());
    const float length = source->LoadedClip()->Length();
    EXPECT_NEAR(length, 0.3f, 0.01f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GE(source->Channel(), 0);
    EXPECT_NE(Mix_Playing(source->Channel()), 0);
    engine->RunFrames(10, 0.02);
    EXPECT_TRUE(source->IsPlaying());
    engine->RunFrames(10, 0.02);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioScene, ALoopingClipWrapsUntilStopped) {
    source->Clip = "button";
    source->Loop = true;
    source->Play();
    engine->RunFrames(60, 1.0 / 60.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->PlaybackTime(), source->LoadedClip()->Length());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioScene, MuteAndGroupVolumeReachTheChannel) {
    source->Clip = "music_loop";
    source->Group = "Music";
    source->Loop = true;
    source->Volume = 0.5f;
    source->Play();
    const int channel = source->Channel();
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    audio->Mixer().SetFloat("MusicVolume", -6.0206f);
    engine->RunFrames(1);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    source->Mute = true;
    engine->RunFrames(1);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioScene, SnapshotTransitionFadesPlayingMusicOnRealTime) {
    source->Clip = "music_loop";
    source->Group = "Music";
    source->Loop = true;
    source->Play();
    audio->Mixer().AddSnapshot("Quiet", {{"MusicVolume", -80.0f}});
    audio->Mixer().TransitionTo("Quiet", 0.5f);
    engine->RunFrames(15, 0.02);
    EXPECT_GT(Mix_Volume(source->Channel(), -1), 0);
    engine->RunFrames(15, 0.02);
    EXPECT_EQ(Mix_Volume(source->Channel(), -1), 0);
}

TEST_F(AudioScene, OneShotsOverlapTheMainClip) {
    source->Clip = "saw";
    source->Play();
    source->PlayOneShot("coin", 0.5f);
    source->PlayOneShot("key");
    EXPECT_EQ(source->OneShotCount(), 2);
    engine->RunFrames(20, 0.02);
    EXPECT_EQ(source->OneShotCount(), 1); // the coin is over, the key still rings
    source->PlayOneShot("no_such_sound");
    EXPECT_EQ(source->OneShotCount(), 1);
}

TEST(AudioWithoutDevice, StaysSilentAndKeepsWorking) {
    Testing::TempFolder data, persistent;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Engine engine(
        {.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    auto* audio = engine.AddSystem<AudioSystem>();
    EXPECT_FALSE(audio->HasDevice());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->Clip = "coin";
    source->Play();
    EXPECT_EQ(source->Channel(), -1);
    engine.RunFrames(5);
    EXPECT_FALSE(source->IsPlaying());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
