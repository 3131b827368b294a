/*
 * Shows a hand image at the pointer while a finger is down and fades it out on release. OnEnable
 * subscribes Init to the game start, and Init hooks the touch, player, defeat and victory events.
 * StartSwipeMovement and Update then place the hand while _swipe is set, until EndSwipeMovement
 * passes it to the Fade routine. Touches show the hand between OnPlayerInitialized and
 * OnGameEnded, which switch gameInProgress. A subscription id of -1 means not subscribed.
 */
#include "ui/FingerCursor.h"

#include "frame/Configs.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <glm/geometric.hpp>

REFLECT_COMPONENT(FingerCursor) {
    type.Operation("Init", &FingerCursor::Init)
        .Operation("StartSwipeMovement", &FingerCursor::StartSwipeMovement)
        .Operation("EndSwipeMovement", &FingerCursor::EndSwipeMovement);
}

namespace {

/// The first touch, or the mouse where there is none; pixels, origin bottom left.
glm::vec2 PointerPixels() {
    if (Platform::Input::TouchCount() > 0) {
        return Platform::Input::GetTouch(0).Position;
    }
    return Platform::Input::MousePosition();
}

void Unsubscribe(Multicast<>& event, int& id) {
    if (id >= 0) {
        event.Remove(id);
        id = -1;
    }
}

} // namespace

void FingerCursor::OnEnable() {
    _rect = &Platform::UI::RectTransform::Require(GetGameObject());
    _rectParent = _rect->ParentRect();
    _group = GetComponent<Platform::UI::CanvasGroup>();
    if (!_group) {
        _group = GetGameObject().AddComponent<Platform::UI::CanvasGroup>();
    }
    SetAlpha(0.0f);
    // OnDisable leaves this subscription in place, so enabling the object again must not add Init
    // a second time.
    if (_startGameId < 0) {
        _startGameId = ServicesEvents::OnStartGame.Add(this, &FingerCursor::Init);
    }
}

void FingerCursor::OnDisable() {
    StopListening();
    _swipe = false;
    fade.reset(); // deactivation has ended it
}

void FingerCursor::OnDestroy() {
    StopListening();
    ServicesEvents::OnStartGame.Remove(_startGameId);
    _startGameId = -1;
    // _source is borrowed, so it is dereferenced only while it is still the current service;
    // otherwise the id is just dropped.
    if (_playerId >= 0 && _source != nullptr && Services::Game() == _source) {
        _source->PlayerInitialized().Remove(_playerId);
    }
    _playerId = -1;
}

void FingerCursor::Init() {
    // There is no editor build: desktop runs are the shipped game too, so only the player's switch
    // counts and HandUIEnabledInEditor is not consulted.
    if (!Norvo::Storage::Storage::Data().HandOn) {
        return;
    }
    IGameService* game = Services::Game();
    if (game == nullptr) {
        return;
    }
    // Also true on the first start, when _source is null. StopListening clears the other ids, so
    // the checks below subscribe everything afresh.
    if (game != _source) {
        StopListening();
        _playerId = -1; // the earlier service is gone with its handler list
        _source = game;
    }
    _initialized = true;
    if (_touchStartedId < 0) {
        _touchStartedId = game->ScreenTouchStarted().Add(this, &FingerCursor::StartSwipeMovement);
    }
    if (_touchEndedId < 0) {
        _touchEndedId = game->ScreenTouchEnded().Add(this, &FingerCursor::EndSwipeMovement);
    }
    if (_playerId < 0) {
        _playerId = game->PlayerInitialized().Add(this, &FingerCursor::OnPlayerInitialized);
    }
    if (_defeatId < 0) {
        _defeatId = ServicesEvents::OnDefeat.Add(this, &FingerCursor::OnGameEnded);
    }
    if (_victoryId < 0) {
        _victoryId = ServicesEvents::OnVictory.Add([this](bool) { OnGameEnded(); });
    }
}

void FingerCursor::StopListening() {
    // Whether or not the switch is still on: a hand switched off must not keep answering touches.
    if (_source != nullptr && Services::Game() == _source) {
        Unsubscribe(_source->ScreenTouchStarted(), _touchStartedId);
        Unsubscribe(_source->ScreenTouchEnded(), _touchEndedId);
    }
    // The ids can still be set here when the service has been replaced; kept, they would stop Init
    // from subscribing to the new one.
    _touchStartedId = -1;
    _touchEndedId = -1;
    Unsubscribe(ServicesEvents::OnDefeat, _defeatId);
    // The victory handler takes a bool, so this event does not fit Unsubscribe, which is for
    // events without arguments.
    if (_victoryId >= 0) {
        ServicesEvents::OnVictory.Remove(_victoryId);
        _victoryId = -1;
    }
}

void FingerCursor::OnPlayerInitialized(PlayerController*, Platform::Transform*) {
    gameInProgress = true;
}

void FingerCursor::OnGameEnded() {
    gameInProgress = false;
    StopFade();
    SetAlpha(0.0f);
}

void FingerCursor::StartSwipeMovement() {
    if (!gameInProgress) {
        return;
    }
    SetAlpha(1.0f);
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    _swipe = true;
    StopFade();
    const glm::vec2 at = PointerInParent();
    PlaceAt(at);
    _swipeStartPosition = at;
}

void FingerCursor::Update() {
    if (!_swipe) {
        return;
    }
    const glm::vec2 at = PointerInParent();
    PlaceAt(at);
    // Compared with the last stored point, not the last frame, so slow moves add up: two steps of
    // 0.006 the same way make 0.012 and are stored. Fade measures its drift from this point.
    if (glm::distance(at, _lastPos) > 0.01f) {
        _lastPos = at;
    }
}

// _swipe is cleared even outside a game, so Update stops following. The hand is placed before the
// fade starts because Fade derives its drift from the hand's position.
void FingerCursor::EndSwipeMovement() {
    _swipe = false;
    if (!gameInProgress) {
        return;
    }
    PlaceAt(PointerInParent());
    StopFade();
    fade = StartRoutine(Fade(Configs::Game.Get().HandFadeDuration));
}

// With a duration of 1 s and a first frame of 0.25 s, t goes 0.25, 0.5, 0.75, 1 and alpha 0.75,
// 0.5, 0.25, 0; the fifth pass ends the routine. A duration of zero or less gives a step of 1, so
// a single pass moves the hand.
Platform::Routine FingerCursor::Fade(float duration) {
    const GameSettings& settings = Configs::Game.Get();
    const float scaleTo = settings.HandFadeScaleTo;
    const float inertia = settings.HandFadeInertia;
    // The step is fixed at the start: the fade takes as many frames as the first frame's pace gives.
    const float step = duration > 0.0f ? Platform::Time::DeltaTime() / duration : 1.0f;
    const glm::vec2 movement = glm::vec2(GetTransform().LocalPosition()) - _lastPos;
    float t = 0.0f;
    while (true) {
        co_await Platform::WaitForEndOfFrame();
        if (t >= 1.0f) {
            SetAlpha(0.0f);
            co_return;
        }
        t += step;
        SetAlpha(1.0f - t);
        GetTransform().SetLocalScale(glm::vec3(1.0f + (scaleTo - 1.0f) * std::clamp(t, 0.0f, 1.0f)));
        // The drift slows as t grows: a movement of 10 units with an inertia of 0.5 adds 3.75
        // units at t = 0.25 and 2.5 at t = 0.5.
        PlaceAt(glm::vec2(GetTransform().LocalPosition()) + movement * (1.0f - t) * inertia);
    }
}

glm::vec2 FingerCursor::PointerInParent() const {
    const glm::vec2 pixels = PointerPixels();
    glm::vec2 local = pixels;
    if (const Platform::UI::RectTransform* parent = _rectParent.Get()) {
        if (!parent->ScreenPointToLocalPoint(pixels, local)) {
            local = glm::vec2(parent->GetTransform().InverseTransformPoint(glm::vec3(pixels, 0.0f)));
        }
    }
    return local;
}

// Turns a point in the parent's space into an offset from the anchors. With a parent rectangle
// from (-200, -400) sized 400 by 800 and both anchors at 0, the point (50, 100) becomes the
// anchored position (250, 500).
void FingerCursor::PlaceAt(glm::vec2 parentLocal) {
    Platform::UI::RectTransform* rect = _rect.Get();
    if (rect == nullptr) {
        return;
    }
    const Platform::UI::RectTransform* parent = rect->ParentRect();
    const Platform::UI::Rect parentRect = parent != nullptr ? parent->GetRect() : Platform::UI::Rect{};
    const glm::vec2 anchorLo = parentRect.Min + parentRect.Size * rect->AnchorMin;
    const glm::vec2 anchorHi = parentRect.Min + parentRect.Size * rect->AnchorMax;
    // Through the anchored position, so the layout pass keeps the hand where it is put.
    rect->AnchoredPosition = parentLocal - (anchorLo + (anchorHi - anchorLo) * rect->Pivot);
    rect->Recalculate(parentRect);
}

void FingerCursor::SetAlpha(float alpha) {
    if (Platform::UI::CanvasGroup* group = _group.Get()) {
        group->Alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void FingerCursor::StopFade() {
    if (fade && !fade->Finished()) {
        StopRoutine(fade);
    }
    fade.reset();
}
