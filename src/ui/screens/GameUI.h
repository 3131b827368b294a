#pragma once

#include "frame/IGameHud.h"
#include "frame/Multicast.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"

#include <glm/vec4.hpp>
#include <string>

class IGameService;

/// The keys row of the HUD; the chest game's keys display fills it in.
class IKeysDisplay {
public:
    virtual ~IKeysDisplay() = default;
    /// Shows count keys arriving after start keys already held.
    virtual void ShowKeys(int start, int count) = 0;
};

/// The in-level HUD: the play area that takes swipes, the settings toggles, the shop button, and
/// the restart (or skip) button that replaces them once the player starts swiping.
class GameUI : public BaseUI, public IGameHud {
public:
    static constexpr float SHOP_TUTORIAL_TINT = 0.7f;
    /// Real seconds from the first swipe to the skip button; fixed, whatever the remote carries.
    static constexpr float SKIP_BUTTON_SHOW_DELAY = 5.0f;

    Platform::Ref<Platform::UI::Button> RestartButton; ///< The game service binds it to Restart.
    Platform::Ref<Platform::UI::Button> SkipButton;    ///< The game service binds it to its skip.
    Platform::Ref<Platform::UI::Button> PrivacyButton;
    Platform::Ref<Platform::UI::Button> UserAgreementButton;
    Platform::Ref<Platform::GameObject> PlayerReceiverObject; ///< The play area under the buttons.
    Platform::Ref<Platform::GameObject> OtherUIObjects;       ///< Everything else; hidden by HideGameUI.
    Platform::Ref<Platform::GameObject> MiniAdObj;            ///< The small advert slot.
    Platform::Ref<Platform::GameObject> _openMenuButton;
    Platform::Ref<Platform::UI::Button> _toggleMusicButton;
    Platform::Ref<Platform::UI::Button> _toggleSoundButton;
    Platform::Ref<Platform::UI::Button> _toggleHapticButton;
    Platform::Ref<Platform::UI::Button> _shopButton;
    Platform::Ref<Platform::UI::Image> _musicImage;
    Platform::Ref<Platform::UI::Image> _soundImage;
    Platform::Ref<Platform::UI::Image> _hapticImage;
    Platform::Ref<Platform::UI::Text> _levelText;        ///< Authored as a format: "LEVEL {0}".
    glm::vec4 _passedStageColor{1.0f};                   ///< Editor data.
    glm::vec4 _currentStageColor{1.0f};                  ///< Editor data.
    glm::vec4 _futureStageColor{1.0f};                   ///< Editor data.
    Platform::Ref<Platform::UI::Image> _tintImage;       ///< Darkens the HUD behind the shop-button tutorial.
    Platform::RoutineHandle _skipButtonShowDelayRoutine; ///< The pending skip button, if any.
    Multicast<> OnShopButton;                            ///< The shop button was clicked.
    IKeysDisplay* KeysDisplay = nullptr;                 ///< Borrowed; null until the keys row exists.

    /// Binds the controls and listens for level starts and swipes.
    void Awake() override;
    void OnDestroy() override;
    /// Refreshes the caption, the toggles, the shop button and its tutorial.
    void OnEnable() override;
    /// Cancels a pending skip button.
    void OnDisable() override;

    /// Back to the start of a level: toggles and shop shown, restart and skip hidden.
    void ResetButtons();
    /// The player started a swipe: the menu controls give way to restart (or, later, skip).
    void OnSausageSwiped();

    /// Tint alpha 0..1; the tint only draws (and blocks touches) above 0.
    void SetTint(float alpha);
    /// Colours the three toggles by their stored settings.
    void SetButtonsBack();
    void SetShopButtonTutorial(bool active);
    /// Passes new keys on to the keys row.
    void ShowKeys(int start, int count) override;
    /// Completes the shop tutorial, clears the tint and raises OnShopButton.
    void OnShop();
    void OnPrivacy();
    void OnUserAgreement();
    /// The menu button: back to the title screen, from where PLAY returns to this level.
    void OnOpenMenu();
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptic();

private:
    void ListenToSwipes();
    void StopListeningToSwipes();
    Platform::Routine ShowSkipButtonLater(float seconds);

    std::string _levelFormat; ///< The caption as authored, before any level was written into it.
    int _initId = -1;
    IGameService* _swipeSource = nullptr;
    int _swipeId = -1;
};
