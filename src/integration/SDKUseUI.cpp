#include "integration/SDKUseUI.h"

#include "frame/Debug.h"
#include "integration/SdkController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <optional>
#include <string>

using Platform::ScreenRect;

namespace {

bool ChannelNameIs(const char* name) {
    const Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current();
    return sdk != nullptr && sdk->ChannelName() == name;
}

glm::vec2 ScreenPixels() {
    const Platform::UI::UISystem* ui = Platform::UI::UISystem::Current();
    return ui != nullptr ? ui->ScreenSize() : glm::vec2(1080.0f, 1920.0f);
}

/// A slot given in fractions of the screen.
ScreenRect Fraction(float x, float y, float width, float height) {
    const glm::vec2 screen = ScreenPixels();
    return {x * screen.x, y * screen.y, width * screen.x, height * screen.y};
}

/// The rectangle on screen; nothing when it is gone or has no area yet.
std::optional<ScreenRect> OnScreen(const Platform::Ref<Platform::UI::RectTransform>& rect) {
    const Platform::UI::RectTransform* transform = rect.Get();
    if (transform == nullptr) {
        return std::nullopt;
    }
    const Platform::UI::Rect pixels = transform->ScreenRect();
    if (pixels.Size.x <= 0.0f || pixels.Size.y <= 0.0f) {
        return std::nullopt;
    }
    return ScreenRect{pixels.Min.x, pixels.Min.y, pixels.Size.x, pixels.Size.y};
}

} // namespace

void SDKUseUI::Awake() {
    Instance = this;
    if (Platform::UI::Button* more = MoreBtn_op.Get()) {
        more->OnClick.AddListener([] { SdkController::openMoreGame(); });
    }
}

void SDKUseUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SDKUseUI::ShowMoreBtn(bool isShown) {
    Platform::UI::Button* more = MoreBtn_op.Get();
    if (more == nullptr) {
        if (isShown) {
            Debug::Log("this channel has no more-games button; none is shown");
        }
        return;
    }
    more->GetGameObject().SetActive(isShown);
}

void SDKUseUI::ShowMoreGames(bool isShown) {
    if (Instance != nullptr) {
        Instance->ShowMoreBtn(isShown);
    } else if (isShown) {
        Debug::LogWarning("no channel shell; the more-games button is not shown");
    }
}

bool SDKUseUI::IsChannel() {
    return ChannelNameIs(CHANNEL_NAME);
}

bool SDKUseUI::IsCommon() {
    return ChannelNameIs(COMMON_NAME);
}

ScreenRect SDKUseUI::LoadMsgRect() {
    std::optional<ScreenRect> rect = Instance != nullptr ? OnScreen(Instance->LoadMsgIMG) : std::nullopt;
    // The middle of the screen, as wide as a dialog.
    return rect.value_or(Fraction(0.1f, 0.35f, 0.8f, 0.3f));
}

ScreenRect SDKUseUI::MiniVideoRect() {
    std::optional<ScreenRect> rect = Instance != nullptr ? OnScreen(Instance->MiniVideoIMG) : std::nullopt;
    // A strip above the bottom edge, where the HUD keeps its advert slot.
    return rect.value_or(Fraction(0.2f, 0.08f, 0.6f, 0.1f));
}

REFLECT_COMPONENT(SDKUseUI) {
    type.Field("LoadMsgIMG", &SDKUseUI::LoadMsgIMG)
        .Field("MiniVideoIMG", &SDKUseUI::MiniVideoIMG)
        .Field("MoreBtn_op", &SDKUseUI::MoreBtn_op)
        .Field("isGame", &SDKUseUI::isGame)
        .Field("deaftNum", &SDKUseUI::deaftNum);
}
