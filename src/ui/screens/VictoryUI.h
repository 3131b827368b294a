#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"
#include "ui/coins/SpawnCoinsData.h"
#include "ui/screens/MultiplierBoxUI.h"
#include "ui/screens/MultiplyCoinsButtonUI.h"

#include <glm/vec2.hpp>
#include <string>

/// The level-complete screen: the level number, the stage roadmap, the coins earned and the coin
/// multiplier beside the buttons that go on without it. The game service owns the coins, the
/// advert and what follows; the screen owns its widgets, the selector and its own button duties.
class VictoryUI : public BaseUI {
public:
    Platform::Ref<MultiplyCoinsButtonUI> MultiplieCoinsButton; ///< Multiplies the coins for an advert.
    Platform::Ref<Platform::UI::Button> ContinueButton;        ///< Goes on without the multiplier.
    Platform::Ref<Platform::UI::Button> NoThanksButton;        ///< Declines the multiplier.
    Platform::Ref<Platform::UI::Button> RestartButton;         ///< Plays the level again.
    Platform::Ref<Platform::UI::Button> ContinueOneBtn;        ///< Turns from the first page to the second.
    Platform::Ref<Platform::GameObject> test1;                 ///< First page of the panel.
    Platform::Ref<Platform::GameObject> test2;                 ///< Second page of the panel.
    Platform::Ref<Platform::GameObject> ActiveRewardObject;    ///< Shown while the reward is on offer.
    Platform::Ref<Platform::GameObject> InActiveRewardObject;  ///< Its opposite.
    Platform::Ref<MultiplierBoxUI> MultiplierBox;              ///< The multiplier bar.
    Platform::Ref<Platform::GameObject> Roadmap;               ///< Shown when the win completes a stage.
    Platform::Ref<Platform::UI::Text> _coinsTextMesh;          ///< Coins line.
    std::string _coinsTemplate;                                ///< Its authored format ("+{0}").
    Platform::Ref<Platform::UI::Text> _multiplieCoinsTextMesh; ///< Multiplied-coins line.
    std::string _multiplieCoinsTemplate;                       ///< Its authored format ("GET {0}").
    Platform::Ref<Platform::UI::Text> _levelText;              ///< Authored as a format: "LEVEL {0}".
    Platform::Ref<Platform::GameObject> MultiplyCoinsBlock;    ///< Alternative button block, hidden on show.
    Platform::Ref<Platform::GameObject> ContinueBlock;      ///< Block of the continue button, shown on show.
    Platform::Ref<Platform::UI::Image> _backdrop;           ///< Darkens the level behind the first page.
    Platform::Ref<Platform::UI::Button> _backToPanelButton; ///< On the second page: back to the first.

    /// Binds the screen's own button duties (before anyone else's), reads the line formats and
    /// listens for victories.
    void Awake() override;
    void OnDestroy() override;
    /// Each show: the first page, the continue block, and restart only where the remote allows it.
    void OnEnable() override;

    /// The level's coins go to the bar and both lines are written now, before the first frame draws
    /// them, with the multiplied line at the cell under the selector.
    void ShowEpisodeCoins(int coins);
    /// Coins line shows coins, multiplied line addRewarded, each in its authored format.
    void SetupMultiplieCoinsButton(int coins, int addRewarded);
    /// Flies coins from the coins line and rewarded coins from the multiplied line into the counter.
    void SpawnCoins(int coins, int rewarded);
    /// A level was won: the win jingle over silenced music, the level number, the roadmap on a stage.
    void ShowWinPanel(bool isStage);
    /// Leaving the screen: music back up, the more-games button and the native advert away, and the
    /// channel's after-win advert requested.
    void OnNextLevel();
    /// The multiply button's own part: as going on, without the going-on advert.
    void OnMultiplyPressed();
    /// Turns to the second page, where the won level shows through.
    void OnNextLevel1();
    /// Back from the second page to the first, its reward still on offer.
    void OnBackToPanel();
    /// Ramps the music back to full volume.
    void SetMusicVolumeMax();

    /// How the victory coins fly: the burst spreads wider the more coins there are.
    [[nodiscard]] static SpawnCoinsData SpawnDescription(int coins, int rewarded);
    /// Where an element sits on screen, in UI units (its position divided by the UI scale factor).
    [[nodiscard]] static glm::vec2 ScreenPositionOf(const Platform::Component& element);

private:
    void LeaveScreen();

    std::string _levelFormat;
    int _victoryId = -1;
};
