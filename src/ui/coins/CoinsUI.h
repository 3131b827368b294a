#pragma once

#include "platform/engine/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"
#include "ui/coins/CoinFlight.h"
#include "ui/coins/SpawnCoinsData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <vector>

/// The coin counter: shows the player's coins and flies bursts of coin icons into itself. The number
/// is only the display; the services change the stored balance.
/// (Public interface agreed with the victory screen and the game screens adapter.)
///
/// The counter's object is the layer the coins fly in: it covers the screen with its pivot at the
/// bottom-left corner, so its local coordinates are screen UI units.
class CoinsUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Text> _coinsText; ///< The displayed number.
    /// Coin templates: template names or object nodes; each flying coin copies a random one.
    std::vector<nlohmann::json> _moneyPool;
    float _moneySpawnRadius = 1.0f; ///< Launch spread, UI units, when a launch gives none.
    float _moneyMoveRadius = 3.0f;  ///< Midway spread, UI units, when a launch gives none.
    float _moneySpeed = 2.0f;       ///< Flight fractions per second when a launch gives none.
    float _addScale = 0.05f;        ///< Growth of the counter group per landing coin.
    float _scaleDownSpeed = 20.0f;  ///< How fast the counter group shrinks back, per second.
    Platform::Ref<Platform::UI::RectTransform> _coinsParent; ///< The counter group that grows and shrinks.
    Platform::Ref<Platform::UI::Graphic> _glowImage;         ///< Its alpha follows the group's growth.
    Platform::Ref<Platform::UI::Image> _moneyIcon;           ///< The coin icon the coins fly to.
    int _moneyPoolCount = 100;                               ///< Coins built in advance.
    float _moneySoundsDelay = 0.1f; ///< Kept for data; the feedback service spaces the landing ticks.
    std::vector<Platform::Ref<Platform::UI::RectTransform>> _moneyObjectsPool; ///< Every coin built so far.

    /// The displayed number.
    [[nodiscard]] int Coins() const;
    /// Sets the displayed number and its text.
    void SetCoins(int coins);
    /// Whether the counter's object is active.
    [[nodiscard]] bool Enabled() const;
    /// Activates or deactivates the counter's object as asked (HideGameUI is not consulted).
    void SetEnabled(bool enabled);
    /// Shows the counter only when active and the stored HideGameUI flag is off.
    void SetActive(bool active) override;

    /// Launches count coins from a world point (the screen centre without a main camera).
    void SpawnCoins(glm::vec3 worldPosition, int count, const SpawnCoinsData& data);
    /// Launches count coins from a screen point in UI units (pixels divided by the UI scale factor).
    void SpawnCoins(glm::vec2 screenPosition, int count, const SpawnCoinsData& data);
    /// Ends every flight and hides every coin; the number stays where it got to.
    void Stop();

    void Awake() override;
    /// Builds the pool on the counter's first frame.
    void Start() override;
    /// The counter group shrinks back and its glow fades.
    void Update() override;
    /// Flights end with the object; their coins go back to the pool.
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One coin in the air and what it adds when it lands.
    struct FlyingCoin {
        Platform::Ref<Platform::UI::RectTransform> Coin;
        CoinFlight Flight;
    };

    void BuildPool();
    /// A hidden pooled coin, shown under the counter's parent; a new one when none is free.
    Platform::UI::RectTransform* TakeCoin();
    Platform::UI::RectTransform* BuildCoin();
    [[nodiscard]] float ScaleFactor() const;
    /// Where the coins land, in the counter's coordinates.
    [[nodiscard]] glm::vec2 EndPoint() const;
    void Land(const SpawnCoinsData& data, int& left);
    Platform::Routine Flight(std::vector<Platform::Ref<Platform::UI::RectTransform>> coins, glm::vec2 from,
                             int count, SpawnCoinsData data);

    int _coins = 0;
    bool _stop = false; ///< Cleared at each launch; kept as the counter's own record.
    bool _poolBuilt = false;
    int _deInitId = -1;
    std::vector<Platform::RoutineHandle> _flights;
};
