#pragma once

#include "frame/AudioServiceData.h"
#include "frame/ConfigReader.h"
#include "frame/EffectAsset.h"
#include "frame/UnlockData.h"

#include <glm/vec3.hpp>
#include <vector>

/// Tuning values, templates, effects and sounds of the game ("config/GameSettings").
/// The initial values are the defaults a setting keeps when the file does not give it.
struct GameSettings {
    Platform::TemplateRef ConfettiEffect;       ///< Spawned when a shop item is bought.
    Platform::TemplateRef BossEffect2DTemplate; ///< Boss-level effect on the camera, flat backdrop.
    Platform::TemplateRef BossEffect3DTemplate; ///< Boss-level effect on the camera, 3D backdrop.
    float MaxSwipeDistance = 0.3f;              ///< Swipe length in screen widths that gives full force.
    float DeadZone = 0.1f;                      ///< Shortest swipe, as a fraction of MaxSwipeDistance.
    float MaxForcePower = 300.0f;               ///< Total force of a full swipe.
    bool sausageBoomEnabled = false;            ///< The player bursts into pieces on death.
    Platform::TemplateRef sausageBoomTemplate;  ///< The burst player's pieces.
    Platform::TemplateRef sausageBoomEffectTemplate;
    float MaxFrameRotationValue =
        0.03f; ///< Rotation change per physics step at which rotating weights apply fully.
    std::vector<float> NoRotationWeights;  ///< Force share by distance from the touched part, not rotating.
    std::vector<float> MaxRotationWeights; ///< The same, rotating.
    float MinMovingVelocity = 1.0f;        ///< Speed (units/s) above which the body counts as moving.
    float SausageStickTime = 1.5f;    ///< Seconds of the slide onto the goal fork, and of the wait after.
    float SausageStickDisance = 2.0f; ///< Length of that slide, world units.
    glm::vec3 ForkWinPosition{0.0f};  ///< Where the goal fork stands for the victory pose.
    float CameraWinSize = 0.0f;       ///< Orthographic size of the victory view, level outside an episode.
    float CameraWinSizeStage = 0.0f;  ///< The same for a stage of an episode.
    glm::vec3 CameraWinOffset{0.0f};  ///< Follow offset of the victory view, level outside an episode.
    glm::vec3 CameraWinOffsetStage{0.0f};  ///< The same for a stage of an episode.
    float PartMagnitudeForParticle = 2.0f; ///< Lowest part speed at a collision for an effect and a sound.
    EffectAsset SausageTouch;              ///< Where a body part hits something.
    EffectAsset SausageForkTouch;          ///< Where a body part sticks to a fork.
    EffectAsset StarPickUp;
    EffectAsset KeyPickup;
    Platform::TemplateRef CoinIdleParticles;    ///< Idle sparkle of a coin star.
    Platform::TemplateRef KeyIdleParticles;     ///< Idle sparkle of a key.
    std::vector<Platform::TemplateRef> Trails;  ///< Trail effects a player skin can carry.
    float PartMagnitudeForMiddleSound = 8.0f;   ///< Collision speed for the medium hit sound.
    float PartMagnitudeForHighSound = 15.0f;    ///< Collision speed for the hard hit sound.
    float TimeBetweenSounds = 1.0f;             ///< Shortest seconds between hit sounds.
    float LowVolumeValue = 0.1f;                ///< Music volume while the victory panel opens.
    float TimeForLowVolume = 0.2f;              ///< Seconds to fade the music down.
    float TimeForFullVolume = 1.0f;             ///< Seconds to fade it back up.
    bool HandUIEnabledInEditor = true;          ///< The finger cursor shows in development builds.
    float HandFadeDuration = 0.5f;              ///< Seconds of the finger cursor's fade-out.
    float HandFadeInertia = 0.1f;               ///< The finger cursor's drift while fading.
    float HandFadeScaleTo = 0.5f;               ///< The finger cursor's scale at the end of the fade.
    float DelayAfterGetMoney = 2.0f;            ///< Seconds between multiplied coins paid and the next step.
    int AddCoinsRewardAmount = 100;             ///< Coins of the shop's rewarded get-money button.
    float NoThanksButtonAppearTime = 2.0f;      ///< Seconds before the no-thanks button shows.
    float ReduceSize = 0.5f;                    ///< Scale and mass factor of the reduced player.
    int LoopLevelsAfter = 50;                   ///< Leading levels not repeated once all are played.
    int ChangeColorSchemeAfter = 50;            ///< Levels per location when locations change by count.
    float LongLevelStartTransitionDelay = 3.0f; ///< Seconds before the long-level camera transition.
    float LongLevelTransitionTime = 1.5f;       ///< Seconds of that transition.
    Platform::TemplateRef CoinsPrizeTemplate;   ///< Coin prize shown by the gift box.
    AudioServiceData Audio_Gift;
    AudioServiceData Audio_Coins;
    AudioServiceData Audio_Keys;
    AudioServiceData Audio_Chest;
    AudioServiceData Audio_Fortuna;
    AudioServiceData Audio_Sausage_OnAFork;
    AudioServiceData Audio_Sausage_HardHit;
    AudioServiceData Audio_Sausage_MediumHit;
    AudioServiceData Audio_Sausage_SoftHit;
    AudioServiceData Audio_Pudding;
    AudioServiceData Audio_Saw_sausage;
    AudioServiceData Audio_Button;
    AudioServiceData Audio_Level_Selection;
    AudioServiceData Audio_Win_3Stars;
    AudioServiceData Audio_Toaster;
    AudioServiceData Audio_Object_Fall_Small;
    AudioServiceData Audio_Object_Fall_Med;
    AudioServiceData Audio_Object_Fall_Big;
    AudioServiceData Audio_Bomb;
    AudioServiceData Audio_Sad;
    AudioServiceData Audio_Happy;
    AudioServiceData Audio_Background;
    AudioServiceData Audio_Background_Birds;
    AudioServiceData Audio_Swipe;
    std::vector<UnlockMechanicData> UnlockMechanics; ///< One per mechanic that can be announced.
    std::vector<UnlockLocationData> UnlockLocations; ///< One per location that can be announced.
    Platform::AssetPath EuropeanFont; ///< Font of game texts when the Asian font is not asked for.
    Platform::AssetPath AsianFont;    ///< Font of game texts when it is.
    bool IsDebug = false;             ///< The debug console may be opened.

    /// Reads every setting; values later code cannot work with (a zero divisor) keep their defaults.
    static void ReadConfig(ConfigReader& reader, GameSettings& settings);
};
