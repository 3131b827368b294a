#pragma once

#include "integration/ChannelType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/channel/IChannelSdk.h"

#include <string>

namespace Platform::UI {
class Button;
class RectTransform;
} // namespace Platform::UI

/// The channel shell on the persistent UI: tells which kind of build is running and where the two
/// native adverts are drawn.
class SDKUseUI final : public Platform::Component {
public:
    static constexpr const char* CHANNEL_NAME = "sucai";
    static constexpr const char* COMMON_NAME = "common";
    static constexpr const char* OPPO_NAME = "oppo";
    static constexpr const char* VIVO_NAME = "vivo";

    Platform::Ref<Platform::UI::RectTransform> LoadMsgIMG; ///< Where the "load_msg" native advert is drawn.
    Platform::Ref<Platform::UI::RectTransform>
        MiniVideoIMG; ///< Where the "mini_video" native advert is drawn.

    Platform::Ref<Platform::UI::Button>
        MoreBtn_op; ///< The more-games button; channels without one leave it unset.
    Platform::Ref<Platform::GameObject> panelExit; ///< The exit confirmation panel.
    Platform::Ref<Platform::GameObject> debugpenl; ///< The debug panel.
    Platform::Ref<Platform::UI::Button> debugBtn;  ///< Opens the debug panel; shown in test builds only.

    /// The shell of the UI; null while there is none.
    static inline SDKUseUI* Instance = nullptr;
    /// The debug panel named before the shell existed.
    static inline Platform::Ref<Platform::GameObject> PendingDebugPanel;

    bool isGame =
        false;        ///< The first level has been asked for; the back key and debug panel work from then on.
    int deaftNum = 0; ///< Kept for data; the player counts the defeats between adverts.

    /// Registers the shell and points the more-games button at the channel's page.
    void Awake() override;
    void OnDestroy() override;
    /// The back key (Escape on the desktop), once the game has begun: the store's exit dialog, or
    /// the exit advert and the game's own exit panel.
    void Update() override;

    /// Shows the debug panel once the game has begun.
    void Ondebug();
    /// Names the debug panel for the shell, now or for a shell created later.
    static void SetDebugPanel(Platform::GameObject* panel);
    /// Shows or hides the exit panel with its native advert.
    void SetexitPanelEnable(bool isActive);
    /// The exit panel's buttons: quit through the channel, or close the panel.
    void OnExitPanelClick(bool isExit);
    /// Tips have no place in this shell; kept for the callers.
    void creatShowTips(const std::string& tips);

    /// Shows or hides the more-games button.
    void ShowMoreBtn(bool isShown);
    /// ShowMoreBtn on the shell of the UI; says so when there is no shell or no button to show.
    static void ShowMoreGames(bool isShown);

    /// A build for the channel that shows no adverts and grants rewards at once.
    [[nodiscard]] static bool IsChannel();
    /// A common build: no adverts either.
    [[nodiscard]] static bool IsCommon();
    /// A test build: one of the configured test project ids, or a channel build.
    [[nodiscard]] static bool IsTest();
    /// Whether the build is for that channel (ov: either of the two stores; none: never).
    [[nodiscard]] static bool ischannelType(channelType type);
    /// Which switches hold for the channel in use ("channel sucai (project 100000): IsChannel yes, ...").
    [[nodiscard]] static std::string SwitchesLine();
    /// A build that shows adverts: neither of the two above.
    [[nodiscard]] static bool IsAdvertBuild() { return !IsChannel() && !IsCommon(); }

    /// Screen pixels of the "load_msg" slot; a default slot when there is no shell or no rectangle.
    [[nodiscard]] static Platform::ScreenRect LoadMsgRect();
    /// Screen pixels of the "mini_video" slot; a default slot when there is no shell or no rectangle.
    [[nodiscard]] static Platform::ScreenRect MiniVideoRect();
};
