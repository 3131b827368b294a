#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

class IGameService;
class PlayerController;

/// A hand on the game screen that shows where the player touches, follows the finger during a
/// swipe and, when the finger lifts, drifts on a little while it shrinks and fades. Shown only when
/// the player has switched the hand on (stored HandOn).
class FingerCursor : public Platform::Component {
public:
    bool gameInProgress = false;                      ///< From the player's start to victory or defeat.
    glm::vec2 _swipeStartPosition{0.0f};              ///< Where the last swipe began, in the parent's units.
    Platform::Ref<Platform::UI::RectTransform> _rect; ///< The hand's own rectangle.
    bool _swipe = false;                              ///< A finger is down.
    Platform::Ref<Platform::UI::RectTransform> _rectParent; ///< The rectangle the hand moves in.
    Platform::Ref<Platform::UI::CanvasGroup> _group;        ///< The hand's opacity.
    Platform::RoutineHandle fade;                           ///< The running fade, if any.
    /// The finger's last position, in the parent's units (UI units from its pivot).
    glm::vec2 _lastPos{0.0f};
    bool _initialized = false; ///< The hand listens to touches since the last game start.

    /// Looks up its parts, hides the hand and waits for the game start.
    void OnEnable() override;
    /// Stops listening to touches and to the end of the game.
    void OnDisable() override;
    void OnDestroy() override;
    /// Follows the finger during a swipe.
    void Update() override;

    /// Game start: listens to touches when the player has the hand switched on.
    void Init();
    void OnPlayerInitialized(PlayerController* player, Platform::Transform* start);
    /// Victory or defeat: the hand goes away until the next player start.
    void OnGameEnded();
    /// A finger went down on the play area: the hand shows there at full size.
    void StartSwipeMovement();
    /// The finger lifted: the hand fades out from where it was.
    void EndSwipeMovement();

private:
    [[nodiscard]] glm::vec2 PointerInParent() const;
    void PlaceAt(glm::vec2 parentLocal);
    void SetAlpha(float alpha);
    void StopFade();
    void StopListening();
    Platform::Routine Fade(float duration);

    IGameService* _source = nullptr; ///< The game service listened to; borrowed.
    int _startGameId = -1;
    int _touchStartedId = -1;
    int _touchEndedId = -1;
    int _playerId = -1;
    int _defeatId = -1;
    int _victoryId = -1;
};
