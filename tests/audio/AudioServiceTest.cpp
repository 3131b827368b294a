/*
 * Runs the audio service inside a real engine without sound hardware and checks which sources
 * exist, what they play and when. The fixture builds the engine, adds the audio system and then
 * places the service; the tests step frames by hand, so delays and fades come out at known times.
 * Sources are reached by name or by index, and both ways lead to the same objects, which is why
 * many tests act through one and check through the other.
 */
#include "audio/AudioService.h"
#include "frame/Configs.h"
#include "frame/Services.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace Platform;

namespace {

// Clips are stored as paths under the sounds folder, while the service reports them by bare name:
// "sounds/coin.wav" comes back as "coin".
AudioServiceData Entry(std::vector<std::string> clips, AudioServiceData::PlaybackMethod playback,
                       float volume = 1.0f) {
    AudioServiceData data;
    for (std::string& clip : clips) {
        data.clips.push_back({"sounds/" + clip + ".wav"});
    }
    data.Playback = playback;
    data.volume = volume;
    return data;
}

/// The audio service in a services scene over the shipped sounds, SDL's dummy driver and the manual clock.
class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when it opens audio, so it has to be set before the audio system
        // is added.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        system = engine->AddSystem<AudioSystem>();
        Scene* scene = engine->Scenes().CreateScene("Services");
        service = GameObject::Create("Audio", scene)->AddComponent<AudioService>();
    }
    void TearDown() override {
        engine.reset();
        // The configs are static and outlive the engine, so they are reset here to keep one test's
        // values out of the next.
        Configs::ResetAll();
    }
    [[nodiscard]] AudioSource* Sfx() const {
        return service->GetSource(AudioService::SFX_SOURCE_NAME, false);
    }
    [[nodiscard]] AudioSource* Music() const {
        return service->GetSource(AudioService::MUSIC_SOURCE_NAME, false);
    }

    // Declared before the engine, so the folder is still there while the engine shuts down.
    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
    // Both pointers are borrowed from the engine and dangle once TearDown has reset it.
    AudioSystem* system = nullptr;
    AudioService* service = nullptr;
};

} // namespace

TEST_F(AudioServiceTest, MusicAndEffectsAreTheFirstTwoSourcesInTheContainer) {
    ASSERT_TRUE(system->HasDevice());
    EXPECT_EQ(Services::Audio(), service);
    EXPECT_EQ(service->GetSourceId(Music()), 0);
    EXPECT_EQ(service->GetSourceId(Sfx()), 1);
    EXPECT_EQ(Music()->Group, "Music");
    EXPECT_EQ(Music()->GetTransform().Parent()->GetGameObject().Name(), AudioService::AUDIO_OBJECT_NAME);
    EXPECT_EQ(service->SourceCount(), 2) << "looking them up made no new ones";
}

TEST_F(AudioServiceTest, ClipsAreChosenByTheEntrysRule) {
    using P = AudioServiceData::PlaybackMethod;
    AudioServiceData inTurn = Entry({"coin", "key", "bomb"}, P::OneAfterAnother);
    std::vector<std::string> played;
    // Five draws over three clips go past the end once, which shows the order wrapping back to the
    // first clip.
    for (int i = 0; i < 5; ++i) {
        played.push_back(service->NextClip(inTurn));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"coin", "key", "bomb", "coin", "key"}));

    // With two clips, barring the last one leaves a single candidate, so even a random choice has
    // a predictable result.
    AudioServiceData noRepeat = Entry({"coin", "key"}, P::DontRepeatLastClip);
    played.clear();
    for (int i = 0; i < 6; ++i) {
        played.push_back(service->NextClip(noRepeat));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"key", "coin", "key", "coin", "key", "coin"}))
        << "strict alternation, and the first draw avoids clip 0 as well";

    // A lone clip has to be allowed to repeat, or the rule would leave nothing to play.
    AudioServiceData single = Entry({"saw"}, P::DontRepeatLastClip);
    EXPECT_EQ(service->NextClip(single), "saw");
    EXPECT_EQ(service->NextClip(single), "saw");

    AudioServiceData any = Entry({"coin", "key", "bomb"}, P::Default);
    std::set<std::string> seen;
    // With an even draw, the chance of missing a given clip sixty times is (2/3)^60, about 3 in
    // 100 billion.
    for (int i = 0; i < 60; ++i) {
        seen.insert(service->NextClip(any));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AudioServiceTest, AnEntryWithoutClipsTakesTheBanksAndAnUnknownOneStaysSilent) {
    service->PlayMusic(Configs::Game.Get().Audio_Background, true);
    EXPECT_TRUE(service->IsMusicPlaying());
    EXPECT_EQ(Music()->Clip, "music_loop");
    EXPECT_TRUE(Music()->Loop);
    EXPECT_FLOAT_EQ(Music()->Volume, Configs::Game.Get().Audio_Background.volume);

    // Capturing starts before the stop, so the single line expected also shows that stopping music
    // logs nothing and that the empty entry is reported once.
    Testing::LogCapture log;
    service->StopMusic();
    AudioServiceData nothing;
    service->PlayMusic(nothing, true);
    EXPECT_FALSE(service->IsMusicPlaying());
    EXPECT_EQ(log.Lines.size(), 1u);
}

TEST_F(AudioServiceTest, MuteFXReachesInGameEffectSourcesOnly) {
    // The second argument marks a source as in-game. That mark, not the name, decides whether the
    // effects switch reaches it.
    AudioSource* birds = service->NewSource("Birds", true);
    AudioSource* other = service->NewSource("Other", false);
    service->SetMuteFX(true);
    EXPECT_TRUE(service->MuteFX());
    EXPECT_TRUE(Sfx()->Mute);
    EXPECT_TRUE(birds->Mute);
    EXPECT_FALSE(Music()->Mute);
    EXPECT_FALSE(other->Mute);
    EXPECT_TRUE(service->NewSource("Saw", true)->Mute) << "a later in-game source starts muted";

    service->SetMuteMusic(true);
    EXPECT_TRUE(Music()->Mute);
    EXPECT_FALSE(other->Mute);
    service->SetMuteFX(false);
    EXPECT_FALSE(birds->Mute);

    // The overall mute also reaches the source that neither the music nor the effects switch
    // touched.
    service->SetMute(true);
    for (AudioSource* source : {Music(), Sfx(), birds, other}) {
        EXPECT_TRUE(source->Mute) << source->GetGameObject().Name();
    }
}

TEST_F(AudioServiceTest, NamedAndIndexedSourcesPlayReplaceAndStop) {
    AudioServiceData loop = Entry({"saw"}, AudioServiceData::PlaybackMethod::Default, 0.5f);
    service->PlaySource("SawLoop", loop, true);
    AudioSource* saw = service->GetSource("SawLoop", true);
    EXPECT_EQ(service->GetSourceId(saw), 2) << "made on first use";
    EXPECT_TRUE(saw->IsPlaying());
    EXPECT_TRUE(saw->Loop);
    EXPECT_FLOAT_EQ(saw->Volume, 0.5f);

    // Index 2 is the source made above as "SawLoop", since music and effects hold 0 and 1. Playing
    // on it replaces both the clip and the loop flag.
    service->PlaySource(2, Entry({"bomb"}, AudioServiceData::PlaybackMethod::Default), false);
    EXPECT_EQ(saw->Clip, "bomb");
    EXPECT_FALSE(saw->Loop);
    service->StopSource("SawLoop");
    EXPECT_FALSE(saw->IsPlaying());

    // The source was stopped just before, so a disabled entry that did play would show up here.
    AudioServiceData off = loop;
    off.enabled = false;
    service->PlaySource(2, off, true);
    EXPECT_FALSE(saw->IsPlaying()) << "a disabled entry plays nothing";

    Testing::LogCapture log;
    // Playing on an index that does not exist, too high or negative, is ignored without an error
    // and makes no source; the count stays at three.
    service->PlaySource(7, loop, true);
    service->PlaySourceOnce(-1, loop);
    service->StopSource(7);
    EXPECT_EQ(log.Errors.size(), 1u) << "only stopping a missing index is an error";
    EXPECT_EQ(service->SourceCount(), 3);

    // Destroy takes effect with the frame that follows. The dead source keeps its index, so the
    // replacement gets 3 instead of reusing 2.
    Destroy(&saw->GetGameObject());
    engine->RunFrames(1);
    AudioSource* fresh = service->GetSource("SawLoop", true);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(service->GetSourceId(fresh), 3) << "a destroyed source is skipped and replaced";
}

TEST_F(AudioServiceTest, OneShotsOverlapOnTheSourceAndPlayFXWaitsAFrame) {
    AudioServiceData coin = Entry({"coin"}, AudioServiceData::PlaybackMethod::Default, 0.4f);
    // Index 1 and the name "SFX" address one source, so a count of two means the second shot did
    // not cut off the first.
    service->PlaySourceOnce(1, coin);
    service->PlaySourceOnce("SFX", coin);
    EXPECT_EQ(Sfx()->OneShotCount(), 2);
    // 30 frames of 0.02 s make 0.6 s.
    engine->RunFrames(30, 0.02); // longer than the clip
    EXPECT_EQ(Sfx()->OneShotCount(), 0);

    service->PlayFX(coin);
    EXPECT_EQ(Sfx()->OneShotCount(), 0);
    engine->RunFrames(1);
    EXPECT_EQ(Sfx()->OneShotCount(), 1);
}

TEST_F(AudioServiceTest, DelayedEffectsWaitRealSecondsInSlowMotion) {
    Time::SetTimeScale(0.25f);
    service->PlayFX(Entry({"victory"}, AudioServiceData::PlaybackMethod::Default), 0.5f);
    // 25 frames are about 0.42 real seconds, short of the 0.5 s delay; 15 more make about 0.67 s.
    // Measured in game time at a quarter speed, the delay would need 120 frames.
    engine->RunFrames(25, 1.0 / 60.0);
    EXPECT_EQ(Sfx()->OneShotCount(), 0);
    engine->RunFrames(15, 1.0 / 60.0);
    EXPECT_EQ(Sfx()->OneShotCount(), 1) << "half a real second, not two";
}

TEST_F(AudioServiceTest, ASnapshotReachesItsValuesOverItsTime) {
    AudioMixer& mixer = system->Mixer();
    service->SetActiveSnapshot("Quiet", 1.0f);
    // Half of the one-second fade is over, so the value is half way from 0 to -20. One frame moves
    // it by a third of a decibel, so the tolerance allows for about one frame of slip.
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(mixer.GetFloat(AudioServiceParams::MUSIC_VOLUME_PARAM), -10.0f, 0.5f);
    engine->RunFrames(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(mixer.GetFloat(AudioServiceParams::MUSIC_VOLUME_PARAM), -20.0f);
    EXPECT_FLOAT_EQ(mixer.GetFloat(AudioServiceParams::SFX_VOLUME_PARAM), -10.0f);

    // An unknown name leaves the active snapshot as it was.
    service->SetActiveSnapshot("NoSuchSnapshot", 1.0f);
    EXPECT_EQ(mixer.ActiveSnapshot(), "Quiet");
    service->SetFloatParam(AudioServiceParams::MASTER_VOLUME_PARAM, -6.0f);
    EXPECT_FLOAT_EQ(mixer.GetFloat(AudioServiceParams::MASTER_VOLUME_PARAM), -6.0f);
}

TEST_F(AudioServiceTest, ClearDestroysEverySourceAndLeavesTheServiceSafe) {
    AudioSource* birds = service->NewSource("Birds", true);
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    Ref<AudioSource> watched(birds);
    service->Clear();
    engine->RunFrames(1);
    EXPECT_FALSE(watched);
    EXPECT_EQ(service->SourceCount(), 0);
    EXPECT_FALSE(service->IsMusicPlaying());
    // These calls have no expectations of their own: they must simply not crash without sources.
    // Two frames are run because PlayFX starts its sound a frame late.
    service->SetMuteFX(true);
    service->PlayMusic(Configs::Game.Get().Audio_Background, true);
    service->PlayFX(Configs::Game.Get().Audio_Coins);
    engine->RunFrames(2);
}
