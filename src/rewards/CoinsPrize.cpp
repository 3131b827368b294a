/*
 * Formats a coin amount into a text in the 3D scene and sets that text's world rotation back to
 * identity in each LateUpdate, undoing any turn it took from its parents.
 */
#include "rewards/CoinsPrize.h"

#include "frame/ExtensionMethods.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

REFLECT_COMPONENT(CoinsPrize) {
    type.Field("_coinText", &CoinsPrize::_coinText).Field("_coinsTemplate", &CoinsPrize::_coinsTemplate);
}

void CoinsPrize::Awake() {
    // A text assigned through the reflected field wins; the search only fills an empty one.
    if (!_coinText) {
        _coinText = GetComponentInChildren<Platform::WorldText>(true);
    }
}

void CoinsPrize::LateUpdate() {
    if (Platform::WorldText* text = _coinText.Get()) {
        text->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void CoinsPrize::SetCoins(int coins) {
    if (Platform::WorldText* text = _coinText.Get()) {
        text->SetText(ExtensionMethods::Format(_coinsTemplate, coins));
    }
}
