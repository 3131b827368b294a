/*
 * Checks the mixer's decibel arithmetic and its timed snapshot fades without opening an audio
 * device; time passes only through Update.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(AudioMixer, DecibelsMapToGains) {
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(0.0f), 1.0f);
    // A gain of 10^(-6.0206 / 20) is one half. The floor of -80 dB is treated as exact silence,
    // not as 0.0001.
    EXPECT_NEAR(AudioMixer::DbToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.0206f, 1e-3f);
}

TEST(AudioMixer, GroupGainAddsMasterAndGroupDecibels) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
    // Decibels add, so gains multiply: 0.5 * 0.5 = 0.25. SFX has only the master's half.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("SFX"), 0.5f, 1e-4f);
    mixer.SetFloat("SFXVolume", -80.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("SFX"), 0.0f);
}

TEST(AudioMixer, SnapshotTransitionReachesItsValuesAfterItsTime) {
    AudioMixer mixer;
    mixer.AddSnapshot("Muted", {{"MusicVolume", -80.0f}, {"SFXVolume", -20.0f}});
    ASSERT_TRUE(mixer.TransitionTo("Muted", 1.0f));
    EXPECT_FLOAT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    // The fade is linear in decibels: halfway from 0 to -80 is -40.
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(mixer.GetFloat("MusicVolume"), -40.0f);
    EXPECT_FLOAT_EQ(mixer.GetFloat("SFXVolume"), -10.0f);
    // A total of 1.1 s overshoots the fade, and the values stop at their targets.
    mixer.Update(0.6f);
    EXPECT_FLOAT_EQ(mixer.GetFloat("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(mixer.GetFloat("SFXVolume"), -20.0f);
    EXPECT_EQ(mixer.ActiveSnapshot(), "Muted");
    // A zero-time transition jumps; an unknown snapshot changes nothing.
    ASSERT_TRUE(mixer.TransitionTo("Snapshot", 0.0f));
    EXPECT_FLOAT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    EXPECT_FALSE(mixer.TransitionTo("Missing", 1.0f));
}

} // namespace
