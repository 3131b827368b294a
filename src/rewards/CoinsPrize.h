#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Platform {
class WorldText;
}

/// The coin gift's 3D label, "+500".
class CoinsPrize final : public Platform::Component {
public:
    Platform::Ref<Platform::WorldText> _coinText; ///< Null: the one on this object.
    std::string _coinsTemplate = "+{0}";

    void Awake() override;
    /// The label keeps facing the stage camera while the coin turns with its stand.
    void LateUpdate() override;
    void SetCoins(int coins);
};
