/*
 * Plays the game's real sound files through SDL_mixer and compares what AudioSource reports with
 * what the mixer channel is doing. Each fixture test builds an engine with an AudioSystem and one
 * speaker, then moves time on with RunFrames, which lets sounds end or fade at known moments. The
 * SDL device and the loaded clips outlive a single engine, so tests share them, and the test
 * without a device must close it before and after. The last test checks that messages from SDL and
 * ALSA arrive in the engine's log.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SystemLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

/// The shipped sounds through SDL's dummy driver, on the manual clock.
class AudioScene : public ::testing::Test {
protected:
    // The driver variable has to be set before AudioSystem opens the device, since SDL reads it at
    // that point. It has no effect on a device kept open from an earlier test.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        audio = engine->AddSystem<AudioSystem>();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Ends the engine while the persistent folder still exists. The raw audio and source pointers
    // must not be used after this.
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
    // The clip lasts about 0.3 s: after 0.2 s of frames it still plays, and after 0.4 s it must
    // have ended.
    engine->RunFrames(10, 0.02);
    EXPECT_TRUE(source->IsPlaying());
    engine->RunFrames(10, 0.02);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioScene, ALoopingClipWrapsUntilStopped) {
    source->Clip = "button";
    source->Loop = true;
    source->Play();
    // One second of frames; the reported time has to stay inside the clip instead of growing with
    // the total time played.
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
    // A volume of -1 makes Mix_Volume return the current value without changing it. Half of the
    // maximum of 128 is 64, and the group's further -6 dB halves that to 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    audio->Mixer().SetFloat("MusicVolume", -6.0206f);
    // The new group volume is read back after a frame has run, which gives the audio system its
    // chance to pass it to the channel.
    engine->RunFrames(1);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    source->Mute = true;
    engine->RunFrames(1);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    // Muting only silences the channel; the clip keeps its place and goes on playing.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioScene, SnapshotTransitionFadesPlayingMusicOnRealTime) {
    source->Clip = "music_loop";
    source->Group = "Music";
    source->Loop = true;
    source->Play();
    audio->Mixer().AddSnapshot("Quiet", {{"MusicVolume", -80.0f}});
    audio->Mixer().TransitionTo("Quiet", 0.5f);
    // After 0.3 s of the 0.5 s fade the group is at -80 * 0.6 = -48 dB, very quiet but not silent.
    // The second batch reaches 0.6 s, past the end, where -80 dB means a volume of exactly zero.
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
    // The main clip is not part of this count, only the sounds laid over it.
    EXPECT_EQ(source->OneShotCount(), 2);
    engine->RunFrames(20, 0.02);
    EXPECT_EQ(source->OneShotCount(), 1); // the coin is over, the key still rings
    // A sound that cannot be found adds no one-shot and leaves the running one alone.
    source->PlayOneShot("no_such_sound");
    EXPECT_EQ(source->OneShotCount(), 1);
}

TEST_F(AudioScene, ShippedSoundsAreAtTheMixersFormat) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns zero when no device is open, and the comparisons below would then have
    // nothing to compare with.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    for (const char* sound : {"coin", "swipe", "victory", "music_loop"}) {
        // As a path: g++ 12 sees a false out-of-bounds copy in the chained string concatenation
        // (-Warray-bounds, depending on the length of the data folder's path).
        const std::string path =
            (std::filesystem::path(SKEWER_DATA_DIR) / "sounds" / (std::string(sound) + ".wav")).string();
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        // SDL_LoadWAV reports the format stored in the file. SDL_mixer converts clips to the
        // device's format while loading, so a loaded clip would hide a difference.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &samples, &bytes), nullptr) << path;
        SDL_FreeWAV(samples);
        EXPECT_EQ(spec.freq, frequency) << sound;
        EXPECT_EQ(spec.format, format) << sound;
        EXPECT_EQ(spec.channels, channels) << sound;
    }
}

TEST_F(AudioScene, TheNextLaunchKeepsTheDeviceAndTheLoadedClips) {
    source->Clip = "coin";
    source->Play();
    ASSERT_TRUE(source->LoadedClip());
    // Holding the first clip keeps it alive, so a newly loaded one could not take over its
    // address. Equal pointers later therefore prove that the clip was reused.
    const std::shared_ptr<AudioClip> first = source->LoadedClip();
    engine.reset();
    // Channel -1 asks for the number of playing channels in the whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 0); // a finished launch leaves nothing sounding

    // Calling SetUp again acts as the second launch and replaces the audio and source pointers,
    // which belonged to the engine just destroyed.
    SetUp();
    EXPECT_TRUE(audio->HasDevice());
    source->Clip = "coin";
    source->Play();
    ASSERT_TRUE(source->LoadedClip());
    EXPECT_EQ(source->LoadedClip(), first) << "loaded again";
    EXPECT_NE(Mix_Playing(source->Channel()), 0);
}

TEST(AudioWithoutDevice, StaysSilentAndSaysSoOnce) {
    Testing::TempFolder persistent;
    // An open device would survive from earlier tests, and the unusable driver name would then
    // never be tried.
    AudioSystem::CloseDevice();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        // The engine lives in its own block, so whatever it logs while shutting down is still
        // collected and counted.
        Engine engine(
            {.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        auto* audio = engine.AddSystem<AudioSystem>();
        EXPECT_FALSE(audio->HasDevice());
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Six play requests on three clips must not add a line each: the whole run is allowed one
        // message.
        for (const char* clip : {"coin", "key", "button"}) {
            source->Clip = clip;
            source->Play();
            source->PlayOneShot(clip);
        }
        EXPECT_EQ(source->Channel(), -1);
        engine.RunFrames(5);
        EXPECT_FALSE(source->IsPlaying());
    }
    // The sink refers to the local list, so it has to be replaced before this function returns.
    Log::SetSink(previous);
    EXPECT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    // Puts the dummy driver back and leaves no device state behind, so a later test can open the
    // device normally.
    AudioSystem::CloseDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SystemLog, SdlAndAlsaMessagesBecomeInfoLines) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    const Log::Sink previous =
        Log::SetSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    SystemLog::RouteSdl();
    // Sent as a warning but expected as Info: library messages are recorded at a lower level than
    // the engine's own.
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "mixer %d", 7);
    SystemLog::RouteAlsa();
    // ALSA's own entry point for its messages, as its device code calls it.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // RTLD_NOLOAD returns a handle only if the library is already in the process. Otherwise the
    // pointer is null and the ALSA half of the test is skipped.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    // ALSA exports snd_lib_error as a variable holding a function pointer, so dlsym gives the
    // address of that variable and it takes one more dereference to reach the handler.
    auto* current = alsa != nullptr ? static_cast<Handler*>(dlsym(alsa, "snd_lib_error")) : nullptr;
    if (current != nullptr && *current != nullptr) {
        (*current)("pcm.c", 12, "snd_pcm_open", -2, "Unknown PCM %s", "default");
    }
    Log::SetSink(previous);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_NE(lines[0].second.find("mixer 7"), std::string::npos) << lines[0].second;
    if (current != nullptr) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].first, LogLevel::Info);
        EXPECT_NE(lines[1].second.find("Unknown PCM default"), std::string::npos) << lines[1].second;
    }
}

} // namespace
