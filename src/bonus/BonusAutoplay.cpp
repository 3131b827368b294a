/*
 * Works out where a scripted player would tap next in the bonus rooms. NextTap looks at a shown
 * gift first, then the chest room, then the wheel, and returns the first point found. The helpers
 * only read services, screens and saved data and return a point, so sending the touch is left to
 * the caller. An empty result means waiting, and the caller can simply ask again later.
 */
#include "bonus/BonusAutoplay.h"

#include "bonus/ChestGame.h"
#include "bonus/ChestGameService.h"
#include "bonus/FortunaGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/ChestGameUI.h"
#include "ui/screens/FortunaGameUI.h"

using namespace Platform;

namespace {

// Null both without a UI controller and when the controller has no such screen, so callers need
// one check.
template <typename T>
T* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<T>() : nullptr;
}

// Gives a point only for a button that can be pressed now. A hidden or disabled one yields
// nothing, which makes the run wait until it becomes usable.
std::optional<glm::vec2> Centre(const Ref<UI::Button>& button) {
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = button->GetGameObject().GetComponent<UI::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect().Center();
}

std::optional<glm::vec2> ChestTap(bool leave) {
    const auto* service = Norvo::Engine::ChestGameService::Instance;
    ChestGameUI* screen = Screen<ChestGameUI>();
    ChestGame* room = ChestGame::Instance;
    if (service == nullptr || !service->IsOpen() || screen == nullptr || !screen->ActiveSelf() ||
        room == nullptr) {
        return std::nullopt;
    }
    // The order matters when leaving: the continue button wins, then the refusal on the block
    // shown without keys. If neither applies, the chests below are still tried.
    if (!leave) {
        // stays to be looked at
    } else if (auto at = Centre(screen->ContinueButton)) {
        return at;
    } else if (screen->DontHaveKeysBlock && screen->DontHaveKeysBlock->ActiveSelf()) {
        return Centre(screen->NoThanksButton);
    }
    const Camera* camera = Camera::Main();
    // Without a key or while the room refuses taps, no chest is offered, so the run does not tap
    // in vain.
    if (!room->TakesTaps() || camera == nullptr || Norvo::Storage::Storage::Data().Keys <= 0) {
        return std::nullopt;
    }
    for (const auto& chest : room->Chests) {
        if (chest && !chest->IsOpened()) {
            // The point is half a unit above the origin in the chest's own space, then projected;
            // the conversion to two components drops the depth.
            const glm::vec3 screenPoint =
                camera->WorldToScreenPoint(chest->GetTransform().TransformPoint({0.0f, 0.5f, 0.0f}));
            return glm::vec2(screenPoint);
        }
    }
    return std::nullopt;
}

// The first spin is taken whether or not the run may leave. After that only leave allows a tap:
// continue if possible, otherwise the refusal of the advert spin. Nothing is tapped while a prize
// is under way.
std::optional<glm::vec2> WheelTap(bool leave) {
    const auto* service = Norvo::Engine::FortunaGameService::Instance;
    FortunaGameUI* screen = Screen<FortunaGameUI>();
    if (service == nullptr || !service->IsOpen() || screen == nullptr || !screen->ActiveSelf() ||
        service->PrizeUnderWay()) {
        return std::nullopt;
    }
    if (screen->FirstSpinBlock && screen->FirstSpinBlock->ActiveSelf()) {
        return Centre(screen->SpinButton);
    }
    if (!leave) {
        return std::nullopt;
    }
    if (auto at = Centre(screen->ContinueButton)) {
        return at;
    }
    if (screen->AdsSpinBlock && screen->AdsSpinBlock->ActiveSelf()) {
        return Centre(screen->NoThanksButton);
    }
    return std::nullopt;
}

/// A button on a shown screen other than the bonus rooms' own: the gift screen's, while a room
/// waits for its gift to be taken.
std::optional<glm::vec2> GiftScreenTap() {
    for (const auto& [type, screen] : UIController::Screens()) {
        if (!screen || !screen->ActiveSelf() || dynamic_cast<ChestGameUI*>(screen.Get()) != nullptr ||
            dynamic_cast<FortunaGameUI*>(screen.Get()) != nullptr ||
            dynamic_cast<CoinsUI*>(screen.Get()) != nullptr) {
            continue;
        }
        // The last button shown takes the prize without putting it on (claim rather than use now), so a
        // scripted run keeps playing in the skin it started with.
        const auto buttons = screen->GetGameObject().GetComponentsInChildren<UI::Button>();
        // Walks backwards to reach the last usable button first, passing over hidden and disabled
        // ones.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if (auto at = Centre(Ref<UI::Button>(*it))) {
                return at;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<glm::vec2> BonusAutoplay::NextTap(bool leave) {
    const auto* chest = Norvo::Engine::ChestGameService::Instance;
    const auto* wheel = Norvo::Engine::FortunaGameService::Instance;
    // While a gift is shown the rooms are not tried at all, even if no gift button can be pressed
    // yet.
    if ((chest != nullptr && chest->GiftShown()) || (wheel != nullptr && wheel->GiftShown())) {
        return GiftScreenTap();
    }
    if (auto at = ChestTap(leave)) {
        return at;
    }
    return WheelTap(leave);
}
