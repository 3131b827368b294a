#pragma once

#include "frame/LocationType.h"
#include "frame/Multicast.h"

#include <glm/vec3.hpp>

struct EpisodeInfo;
class PlayerController;
namespace Platform {
class Transform;
}

/// The level lifecycle: start, victory, defeat, restart, skip, and the per-level counters.
class IGameService {
public:
    virtual ~IGameService() = default;

    /// The level number being played (1-based).
    [[nodiscard]] virtual int Level() const = 0;
    [[nodiscard]] virtual LocationType Location() const = 0;
    virtual void SetLocation(LocationType location) = 0;
    [[nodiscard]] virtual bool StartFromLevelMenu() const = 0;
    virtual void SetStartFromLevelMenu(bool value) = 0;
    /// Where the current level sits in its episode.
    [[nodiscard]] virtual const EpisodeInfo& GetEpisodeInfo() const = 0;
    /// Whether the current level is a stage of an episode.
    [[nodiscard]] virtual bool IsStage() const = 0;

    virtual Multicast<>& ScreenTouchStarted() = 0;
    virtual Multicast<>& ScreenTouchHold() = 0;
    virtual Multicast<>& ScreenTouchEnded() = 0;
    /// The player character and the placement it starts from.
    virtual Multicast<PlayerController*, Platform::Transform*>& PlayerInitialized() = 0;
    /// The goal fork's placement.
    virtual Multicast<Platform::Transform*>& ForkInitialized() = 0;
    virtual Multicast<>& SausageSwiped() = 0;
    /// Duration (seconds), amplitude and frequency of a camera shake.
    virtual Multicast<float, float, float>& ScreenShake() = 0;

    virtual void Init() = 0;
    virtual void DeInit() = 0;
    virtual void Victory() = 0;
    virtual void Defeat() = 0;
    virtual void JumpLevel() = 0;
    virtual void Restart() = 0;
    virtual void PlayerStartedClick() = 0;
    virtual void PlayerHold() = 0;
    virtual void PlayerEndedClick() = 0;
    virtual void ToggleSound() = 0;
    virtual void ToggleMusic() = 0;
    virtual void ToggleHaptic() = 0;
    /// Fades the music to targetValue (0..1) over time seconds.
    virtual void SetMusicVolume(float targetValue, float time) = 0;
    virtual void LaunchMainMenu() = 0;
    virtual void LoadLevelByIndex(int index) = 0;
    /// Adds level coins, flying from a world position.
    virtual void AddCoins(int count, glm::vec3 worldPosition) = 0;
    virtual void AddKeys(int count) = 0;
};
