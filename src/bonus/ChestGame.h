#pragma once

#include "bonus/Chest.h"
#include "bonus/ChestData.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"

#include <glm/vec2.hpp>
#include <vector>

/// The chest room: turns taps into opened chests while keys last, and moves the character's gaze.
class ChestGame final : public Platform::Component {
public:
    /// The room of the loaded chest scene, or null.
    static inline ChestGame* Instance = nullptr;

    float _showPrizeDelay = 0.25f; ///< Real seconds from a tap to its prize; also the least gap between taps.
    std::vector<Platform::Ref<Platform::GameObject>> _eyesTargets; ///< Points the character glances at.
    /// Raised at the tap that opens a chest, once its key is spent and its coins are saved.
    Multicast<const ChestData&> OnChestOpening;
    /// Raised when an opened chest shows its prize.
    Multicast<const ChestData&> OnChestOpened;
    Platform::Ref<Platform::GameObject> PlayerPreviewParent; ///< Where the character is spawned.
    Platform::Ref<Platform::GameObject> PlayerLookTarget;    ///< The point the character's eyes follow.
    std::vector<Platform::Ref<Chest>> Chests; ///< Every chest below the room, in hierarchy order.

    /// Real seconds between the eye routine's glances.
    static constexpr double EYES_SECONDS = 2.0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Accepts a tap once the previous one is _showPrizeDelay seconds old.
    void Update() override;

    /// Opens the chest under a screen point (pixels), if it is a closed one.
    void OnClick(glm::vec2 position);
    /// Spends a key on the chest, if one is left.
    void OpenChest(Chest& chest);
    void StartEyesMoving();
    /// The gift of the item chest was taken: taps resume.
    void OnCollect() { _lastClickTime = 0.0; }
    /// Keys came from an advert: taps resume after the usual gap.
    void OnGetKeys();
    /// Whether a tap now would be accepted.
    [[nodiscard]] bool TakesTaps() const;
    /// Blocks taps until OnCollect.
    void BlockTaps() { _lastClickTime = BLOCKED; }

private:
    static constexpr double BLOCKED = 2147483648.0;

    Platform::Routine OpeningRoutine(ChestData data);
    Platform::Routine EyesRoutine();
    void LookAt(glm::vec3 point);

    double _lastClickTime = -2147483648.0;
    Platform::RoutineHandle _eyes;
    int _spawnedId = -1;
};
