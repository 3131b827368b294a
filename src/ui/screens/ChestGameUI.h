#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"

#include <memory>
#include <string>
#include <vector>

/// The chest game's screen: the row of keys, the best prize, the first-time finger hint, and the
/// get-keys, no-thanks and continue buttons the chest service binds and shows.
class ChestGameUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> GetKeysButton;
    Platform::Ref<Platform::UI::Button> NoThanksButton;
    Platform::Ref<Platform::UI::Button> ContinueButton;
    Platform::Ref<Platform::GameObject> _keyObject; ///< Sample of one key icon, kept hidden.
    Platform::TemplateRef _keyTemplate; ///< What each key is built from; a copy of the sample when unset.
    Platform::Ref<Platform::GameObject> _prizeItemBlock;
    Platform::Ref<Platform::GameObject> _prizeCoinsBlock;
    Platform::Ref<Platform::GameObject> _fingerObject; ///< First-time hint pointing at a chest.
    Platform::Ref<Platform::UI::Image> _bestPrizeImage;
    Platform::Ref<Platform::UI::Text> _bestPrizeCoins;
    float _showKeysDelay = 0.1f; ///< Seconds (real time) between two keys appearing.
    Platform::Ref<Platform::GameObject> HaveKeysBlock;
    Platform::Ref<Platform::GameObject> DontHaveKeysBlock;

    void Awake() override;
    /// The finger hint shows while the player has never opened a chest.
    void Start() override;

    /// Rebuilds the key row with count keys popping in one after another.
    void SetKeys(int count, bool showGlow);
    /// Shows the best prize as an item picture.
    void SetBestPrize(std::shared_ptr<Platform::UI::Sprite> picture);
    /// Shows the best prize as coins.
    void SetBestPrize(int coins);
    /// Retires the first-time finger hint for good.
    void OnChestOpened();

    /// Shows a key icon after delay real seconds: its "Show" trigger, or a pop without a clip.
    static Platform::Routine ShowKey(Platform::Ref<Platform::GameObject> key, float delay);

    /// The key icons shown now.
    [[nodiscard]] const std::vector<Platform::Ref<Platform::GameObject>>& Keys() const { return _keys; }

private:
    std::string _bestPrizeCoinsTemplate = "{0}";
    std::vector<Platform::Ref<Platform::GameObject>> _keys;
};
