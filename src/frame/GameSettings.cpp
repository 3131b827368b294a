/*
 * Fills a GameSettings record from one JSON object, field by field. Fields read directly take
 * whatever value the reader could parse, with no range check here. The few that need a lower bound
 * go through ReadAbove, which logs a value at or below the bound and leaves the field alone.
 * Nothing here stops the load: after a bad field the remaining ones are still read.
 */
#include "frame/GameSettings.h"

namespace {

/// Reads a setting that must be above a floor; a value at or below it keeps the default.
template <typename T>
void ReadAbove(ConfigReader& reader, const char* field, T& out, T floor, const char* why) {
    // Reading into a copy keeps a refused value away from out. With out at 5, a floor of 0 and 0
    // in the file, the copy becomes 0, the field is rejected and out stays 5.
    T value = out;
    reader.Read(field, value);
    // The test is strict, so the floor itself is refused. A missing or mistyped member leaves the
    // copy at the default, which is tested too: a default must lie above its floor, or a rejection
    // is logged for a field the file never set.
    if (value <= floor) {
        reader.Reject(field, why);
    } else {
        out = value;
    }
}

} // namespace

void GameSettings::ReadConfig(ConfigReader& reader, GameSettings& s) {
    reader.Read("ConfettiEffect", s.ConfettiEffect);
    reader.Read("BossEffect2DTemplate", s.BossEffect2DTemplate);
    reader.Read("BossEffect3DTemplate", s.BossEffect3DTemplate);
    // The swipe force is divided by this distance.
    ReadAbove(reader, "MaxSwipeDistance", s.MaxSwipeDistance, 0.0f, "must be above 0");
    reader.Read("DeadZone", s.DeadZone);
    reader.Read("MaxForcePower", s.MaxForcePower);
    // The quoted key is matched letter for letter, case included, so it has to stay as the
    // configuration file spells it. Changing only the string would leave the file's entry unread
    // and the field at its default.
    reader.Read("sausageBoomEnabled", s.sausageBoomEnabled);
    reader.Read("sausageBoomTemplate", s.sausageBoomTemplate);
    reader.Read("sausageBoomEffectTemplate", s.sausageBoomEffectTemplate);
    ReadAbove(reader, "MaxFrameRotationValue", s.MaxFrameRotationValue, 0.0f, "must be above 0");
    reader.Read("NoRotationWeights", s.NoRotationWeights);
    reader.Read("MaxRotationWeights", s.MaxRotationWeights);
    reader.Read("MinMovingVelocity", s.MinMovingVelocity);
    reader.Read("SausageStickTime", s.SausageStickTime);
    reader.Read("SausageStickDisance", s.SausageStickDisance);
    reader.Read("ForkWinPosition", s.ForkWinPosition);
    reader.Read("CameraWinSize", s.CameraWinSize);
    reader.Read("CameraWinSizeStage", s.CameraWinSizeStage);
    reader.Read("CameraWinOffset", s.CameraWinOffset);
    reader.Read("CameraWinOffsetStage", s.CameraWinOffsetStage);
    reader.Read("PartMagnitudeForParticle", s.PartMagnitudeForParticle);
    reader.Read("SausageTouch", s.SausageTouch);
    reader.Read("SausageForkTouch", s.SausageForkTouch);
    reader.Read("StarPickUp", s.StarPickUp);
    reader.Read("KeyPickup", s.KeyPickup);
    reader.Read("CoinIdleParticles", s.CoinIdleParticles);
    reader.Read("KeyIdleParticles", s.KeyIdleParticles);
    reader.Read("Trails", s.Trails);
    reader.Read("PartMagnitudeForMiddleSound", s.PartMagnitudeForMiddleSound);
    reader.Read("PartMagnitudeForHighSound", s.PartMagnitudeForHighSound);
    reader.Read("TimeBetweenSounds", s.TimeBetweenSounds);
    reader.Read("LowVolumeValue", s.LowVolumeValue);
    reader.Read("TimeForLowVolume", s.TimeForLowVolume);
    reader.Read("TimeForFullVolume", s.TimeForFullVolume);
    reader.Read("HandUIEnabledInEditor", s.HandUIEnabledInEditor);
    reader.Read("HandFadeDuration", s.HandFadeDuration);
    reader.Read("HandFadeInertia", s.HandFadeInertia);
    reader.Read("HandFadeScaleTo", s.HandFadeScaleTo);
    reader.Read("DelayAfterGetMoney", s.DelayAfterGetMoney);
    reader.Read("AddCoinsRewardAmount", s.AddCoinsRewardAmount);
    reader.Read("NoThanksButtonAppearTime", s.NoThanksButtonAppearTime);
    // T is deduced from both the field and the floor, so the literal must have the field's exact
    // type: 0.0f for a float, 0 or -1 for an int.
    ReadAbove(reader, "ReduceSize", s.ReduceSize, 0.0f, "must be above 0");
    // A floor of -1 lets 0 through, since 0 is above it, and refuses -1 and below.
    ReadAbove(reader, "LoopLevelsAfter", s.LoopLevelsAfter, -1, "must not be negative");
    // Locations change every this many levels: a zero would divide by zero.
    ReadAbove(reader, "ChangeColorSchemeAfter", s.ChangeColorSchemeAfter, 0, "must be above 0");
    reader.Read("LongLevelStartTransitionDelay", s.LongLevelStartTransitionDelay);
    reader.Read("LongLevelTransitionTime", s.LongLevelTransitionTime);
    reader.Read("CoinsPrizeTemplate", s.CoinsPrizeTemplate);
    reader.Read("Audio_Gift", s.Audio_Gift);
    reader.Read("Audio_Coins", s.Audio_Coins);
    reader.Read("Audio_Keys", s.Audio_Keys);
    reader.Read("Audio_Chest", s.Audio_Chest);
    reader.Read("Audio_Fortuna", s.Audio_Fortuna);
    reader.Read("Audio_Sausage_OnAFork", s.Audio_Sausage_OnAFork);
    reader.Read("Audio_Sausage_HardHit", s.Audio_Sausage_HardHit);
    reader.Read("Audio_Sausage_MediumHit", s.Audio_Sausage_MediumHit);
    reader.Read("Audio_Sausage_SoftHit", s.Audio_Sausage_SoftHit);
    reader.Read("Audio_Pudding", s.Audio_Pudding);
    reader.Read("Audio_Saw_sausage", s.Audio_Saw_sausage);
    reader.Read("Audio_Button", s.Audio_Button);
    reader.Read("Audio_Level_Selection", s.Audio_Level_Selection);
    reader.Read("Audio_Win_3Stars", s.Audio_Win_3Stars);
    reader.Read("Audio_Toaster", s.Audio_Toaster);
    reader.Read("Audio_Object_Fall_Small", s.Audio_Object_Fall_Small);
    reader.Read("Audio_Object_Fall_Med", s.Audio_Object_Fall_Med);
    reader.Read("Audio_Object_Fall_Big", s.Audio_Object_Fall_Big);
    reader.Read("Audio_Bomb", s.Audio_Bomb);
    reader.Read("Audio_Sad", s.Audio_Sad);
    reader.Read("Audio_Happy", s.Audio_Happy);
    reader.Read("Audio_Background", s.Audio_Background);
    reader.Read("Audio_Background_Birds", s.Audio_Background_Birds);
    reader.Read("Audio_Swipe", s.Audio_Swipe);
    // Order counts in these tables when entries share a type, because the DataUtils lookups return
    // the first match.
    reader.Read("UnlockMechanics", s.UnlockMechanics);
    reader.Read("UnlockLocations", s.UnlockLocations);
    reader.Read("EuropeanFont", s.EuropeanFont);
    reader.Read("AsianFont", s.AsianFont);
    // A new setting needs its own Read in this method. Read also records the name as known, and
    // when the record is parsed through ConfigValue, ReportUnknownFields runs right after this
    // method returns and logs members that were not asked for.
    reader.Read("IsDebug", s.IsDebug);
}
