/*
 * Tells which kind of build is running by comparing the channel SDK's name with fixed names, and
 * runs the exit and debug panels. Awake publishes the object as Instance, through which the static
 * functions reach its button and advert slots; without it they use default slots or write a log
 * line. The back key leads either to the store's dialog or to the game's panel, whose buttons
 * answer through OnExitPanelClick. Adverts are requested from SdkController, which in turn asks
 * this class for the build kind and the slot rectangles.
 */
#include "integration/SDKUseUI.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "integration/ChannelShellSettings.h"
#include "integration/SdkController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <string>

using Platform::ScreenRect;

namespace {

// Without a channel SDK no name matches, so IsChannel and IsCommon are both false and
// IsAdvertBuild is true.
bool ChannelNameIs(const char* name) {
    const Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current();
    return sdk != nullptr && sdk->ChannelName() == name;
}

glm::vec2 ScreenPixels() {
    const Platform::UI::UISystem* ui = Platform::UI::UISystem::Current();
    // Without a UI system a portrait screen of 1080 by 1920 is assumed, so a default slot still
    // has an area.
    return ui != nullptr ? ui->ScreenSize() : glm::vec2(1080.0f, 1920.0f);
}

/// A slot given in fractions of the screen.
ScreenRect Fraction(float x, float y, float width, float height) {
    // On a 1080 by 1920 screen the default "load_msg" slot (0.1, 0.35, 0.8, 0.3) becomes x 108, y
    // 672, width 864 and height 576.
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
    // A panel already set on the component wins; the pending one only fills the gap.
    if (!debugpenl) {
        debugpenl = PendingDebugPanel;
    }
    if (Platform::UI::Button* debug = debugBtn.Get()) {
        // Decided once, here: a channel SDK installed after Awake does not change whether the
        // button is visible.
        debug->GetGameObject().SetActive(IsTest());
        // The listener keeps a Ref instead of a plain this and looks the shell up on each click,
        // so a click after the shell is gone does nothing.
        debug->OnClick.AddListener([self = Platform::Ref<SDKUseUI>(this)] {
            if (SDKUseUI* shell = self.Get()) {
                shell->Ondebug();
            }
        });
    }
    if (Platform::UI::Button* more = MoreBtn_op.Get()) {
        more->OnClick.AddListener([] { SdkController::openMoreGame(); });
    }
}

void SDKUseUI::Update() {
    if (!Platform::Input::GetKeyDown(Platform::KeyCode::Escape) || !isGame) {
        return;
    }
    Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current();
    // The store's dialog replaces the whole sequence below: no exit advert is requested and the
    // "mini_video" advert stays as it is.
    if (sdk != nullptr && sdk->HasExitDialog()) {
        sdk->OpenExitDialog();
        return;
    }
    const IGameService* game = Services::Game();
    // Without a game service the advert's level check is made for level 1.
    SdkController::creatAd(SdkController::EXIT_GAME, game != nullptr ? game->Level() : 1);
    // Closed before the panel asks for the "load_msg" advert, so that the two native adverts are
    // not requested together. MiniAdObj asks for this one again when its object is next enabled.
    SdkController::OpenYsAdWhenRead(false);
    SetexitPanelEnable(true);
}

void SDKUseUI::SetDebugPanel(Platform::GameObject* panel) {
    // Kept even when a shell exists, so that a later shell can pick it up in Awake. A live shell
    // takes the new panel at once, in place of the one it had.
    PendingDebugPanel = panel;
    if (Instance != nullptr) {
        Instance->debugpenl = panel;
    }
}

void SDKUseUI::Ondebug() {
    if (isGame && debugpenl) {
        debugpenl->SetActive(true);
    }
}

void SDKUseUI::SetexitPanelEnable(bool isActive) {
    Platform::Log::Info("开始原生3");
    // The advert follows the panel both ways. creatYsAD ignores a repeated state and builds
    // without adverts, so in those cases only the panel changes.
    SdkController::creatYsAD(isActive);
    if (Platform::GameObject* panel = panelExit.Get()) {
        panel->SetActive(isActive);
    }
}

void SDKUseUI::OnExitPanelClick(bool isExit) {
    if (!isExit) {
        SetexitPanelEnable(false);
        return;
    }
    if (Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current()) {
        sdk->QuitApplication();
    } else {
        // Nothing else happens in this case, and the exit panel stays open.
        Debug::LogWarning("no channel SDK to quit through");
    }
}

void SDKUseUI::creatShowTips(const std::string& /*tips*/) {}

void SDKUseUI::OnDestroy() {
    // A newer shell may already have taken over Instance, and then it is left alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SDKUseUI::ShowMoreBtn(bool isShown) {
    Platform::UI::Button* more = MoreBtn_op.Get();
    if (more == nullptr) {
        // Hiding a button that does not exist needs no message, since the wanted state already
        // holds.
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

bool SDKUseUI::IsTest() {
    // Channel builds count as test builds too: they are the ones made for recording material.
    if (IsChannel()) {
        return true;
    }
    const Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current();
    // With no SDK there is no project id to compare, so the settings are not even loaded.
    if (sdk == nullptr) {
        return false;
    }
    const std::vector<std::string>& ids = ChannelShellSettings::Current().TestProjectIds;
    // The id must equal a configured one exactly. With an empty list only channel builds count as
    // test builds.
    return std::ranges::find(ids, sdk->ProjectId()) != ids.end();
}

std::string SDKUseUI::SwitchesLine() {
    // The line can be built without an SDK too: channel and project then read "none", each channel
    // switch reads "no", adverts reads "yes" and exit reads "the game's panel".
    const Platform::IChannelSdk* sdk = Platform::ChannelSdk::Current();
    const auto yes = [](bool value) { return value ? "yes" : "no"; };
    return fmt::format(
        "channel {} (project {}): IsChannel {}, IsCommon {}, IsTest {}, oppo {}, vivo {}, adverts {}, "
        "exit {}",
        sdk != nullptr ? sdk->ChannelName() : "none", sdk != nullptr ? sdk->ProjectId() : "none",
        yes(IsChannel()), yes(IsCommon()), yes(IsTest()), yes(ischannelType(channelType::oppo)),
        yes(ischannelType(channelType::vivo)), yes(IsAdvertBuild()),
        sdk != nullptr && sdk->HasExitDialog() ? "the store's dialog" : "the game's panel");
}

bool SDKUseUI::ischannelType(channelType type) {
    switch (type) {
    case channelType::vivo:
        return ChannelNameIs(VIVO_NAME);
    case channelType::oppo:
        return ChannelNameIs(OPPO_NAME);
    case channelType::ov:
        return ChannelNameIs(OPPO_NAME) || ChannelNameIs(VIVO_NAME);
    case channelType::none:
        return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

ScreenRect SDKUseUI::LoadMsgRect() {
    std::optional<ScreenRect> rect = Instance != nullptr ? OnScreen(Instance->LoadMsgIMG) : std::nullopt;
    // The middle of the screen, as wide as a dialog.
    return rect.value_or(Fraction(0.1f, 0.35f, 0.8f, 0.3f));
}

ScreenRect SDKUseUI::MiniVideoRect() {
    // Measured anew on each call, so a request made before the layout has given the rectangle an
    // area gets the default slot. On a 1080 by 1920 screen that is x 216, y 153.6, width 648 and
    // height 192.
    std::optional<ScreenRect> rect = Instance != nullptr ? OnScreen(Instance->MiniVideoIMG) : std::nullopt;
    // A strip above the bottom edge, where the HUD keeps its advert slot.
    return rect.value_or(Fraction(0.2f, 0.08f, 0.6f, 0.1f));
}

REFLECT_COMPONENT(SDKUseUI) {
    // The quoted names are what the type registry knows these members by. Renaming a C++ member
    // does not change them, so anything that refers to a member by name depends on the text here.
    type.Field("LoadMsgIMG", &SDKUseUI::LoadMsgIMG)
        .Field("MiniVideoIMG", &SDKUseUI::MiniVideoIMG)
        .Field("MoreBtn_op", &SDKUseUI::MoreBtn_op)
        .Field("panelExit", &SDKUseUI::panelExit)
        .Field("debugpenl", &SDKUseUI::debugpenl)
        .Field("debugBtn", &SDKUseUI::debugBtn)
        .Field("isGame", &SDKUseUI::isGame)
        .Field("deaftNum", &SDKUseUI::deaftNum)
        .Operation("Ondebug", &SDKUseUI::Ondebug)
        .Operation("SetexitPanelEnable", &SDKUseUI::SetexitPanelEnable)
        .Operation("OnExitPanelClick", &SDKUseUI::OnExitPanelClick)
        .Operation("ShowMoreBtn", &SDKUseUI::ShowMoreBtn);
}
