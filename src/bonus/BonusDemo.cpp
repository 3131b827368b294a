/*
 * Drives a bonus room by touch, one small step per frame: wait for the level, open the room, then
 * alternate presses from BonusAutoplay with releases.
 */
#include "bonus/BonusDemo.h"

#include "bonus/BonusAutoplay.h"
#include "frame/EngineConstants.h"
#include "frame/IChestGameService.h"
#include "frame/IFortunaGameService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

/// Seconds of the first level before the room opens, so the level has settled behind its curtain.
constexpr double OPEN_AFTER = 1.5;
/// Seconds between two taps, about a player's pace.
constexpr double TAP_GAP = 1.2;

} // namespace

void BonusDemo::Frame() {
    // A tap spans two calls: the press is stored and let go at the same point on the next one,
    // before anything else is considered.
    if (_pressed) {
        Platform::Input::State().TouchUp(0, *_pressed);
        _pressed.reset();
        return;
    }
    if (!_opened) {
        const ISceneService* scenes = Services::Scene();
        if (scenes == nullptr || scenes->BuildIndex() < EngineConstants::START_LEVEL_INDEX ||
            Platform::Time::GameTime() < OPEN_AFTER) {
            return;
        }
        // Set before the services are asked, so opening is tried only once. Without a wheel
        // service, "wheel" falls through to the chest room.
        _opened = true;
        if (_room == "wheel" && Services::FortunaGame() != nullptr) {
            Services::FortunaGame()->OpenFortunaGame(nullptr);
        } else if (Services::ChestGame() != nullptr) {
            Services::ChestGame()->OpenChestGame(nullptr);
        }
        return;
    }
    // The gap counts from press to press: after one at 10.0, the next comes at 11.2 or later.
    if (Platform::Time::RealtimeSinceStartup() < _lastTap + TAP_GAP) {
        return;
    }
    if (const auto at = BonusAutoplay::NextTap(false)) {
        Platform::Input::State().TouchDown(0, *at);
        _pressed = at;
        _lastTap = Platform::Time::RealtimeSinceStartup();
    }
}
