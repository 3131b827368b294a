/*
 * Runs the chest game's display: a row of key icons, a best-prize block and a first-time finger
 * hint. SetKeys throws the old row away, builds a new one and starts one ShowKey routine per key,
 * each with a longer delay. The two SetBestPrize overloads share a pair of blocks and leave just
 * one of them shown. The hint follows the stored FirstChestRoomOpen flag, read in Start and
 * cleared by OnChestOpened.
 */
#include "ui/screens/ChestGameUI.h"

#include "frame/Debug.h"
#include "persistence/Storage.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

#include <algorithm>

using namespace Platform;

namespace {

constexpr float POP_SECONDS = 0.15f;
constexpr const char* SHOW_TRIGGER = "Show";

} // namespace

void ChestGameUI::Awake() {
    if (_bestPrizeCoins) {
        // The authored text is the number format, so it has to be taken before SetBestPrize writes
        // a number to the label.
        _bestPrizeCoinsTemplate = _bestPrizeCoins->Value;
    }
}

void ChestGameUI::Start() {
    ScreenHelpers::SetShown(_fingerObject.Get(), Norvo::Storage::Storage::Data().FirstChestRoomOpen);
}

void ChestGameUI::SetKeys(int count, bool showGlow) {
    GameObject* original = _keyObject.Get();
    if (original == nullptr) {
        return;
    }
    original->SetActive(false);
    for (const auto& key : _keys) {
        if (key) {
            Destroy(key.Get());
        }
    }
    _keys.clear();
    Transform* row = original->GetTransform().Parent();
    for (int i = 0; i < count; ++i) {
        auto copy = _keyTemplate.Empty() ? Templates::Clone(*original, row)
                                         : Templates::Instantiate(_keyTemplate.Name, row);
        if (!copy) {
            Debug::LogWarning("the key row cannot show its keys: " + copy.Error());
            // The keys made before the failure stay in the row and in _keys, so the row can end up
            // shorter than count.
            return;
        }
        GameObject* key = copy.Value();
        key->SetActive(true);
        if (auto* animator = key->GetComponent<Animator>();
            animator != nullptr && animator->HasController()) {
            animator->SetEnabled(showGlow);
        }
        _keys.emplace_back(key);
        // The delay grows with the index: at 0.1 s, keys 0, 1 and 2 start at 0, 0.1 and 0.2 s.
        StartRoutine(ShowKey(Ref<GameObject>(key), _showKeysDelay * static_cast<float>(i)));
    }
}

// SetKeys may destroy the key while this routine waits, so it holds a Ref and tests it again after
// every wait.
Routine ChestGameUI::ShowKey(Ref<GameObject> key, float delay) {
    if (key) {
        // Zero scale hides the key until its turn while the object stays active.
        key->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    co_await WaitForSecondsRealtime(delay);
    if (!key) {
        co_return;
    }
    if (auto* animator = key->GetComponent<Animator>(); animator != nullptr && animator->HasController()) {
        animator->SetTrigger(SHOW_TRIGGER);
        key->GetTransform().SetLocalScale(glm::vec3(1.0f));
        co_return;
    }
    // Without an authored clip the key pops in by itself.
    for (float t = 0.0f; key; t += Time::UnscaledDeltaTime() / POP_SECONDS) {
        const float f = std::min(t, 1.0f);
        // The factor is 1 at both ends and 1.25 halfway, so at f = 0.5 the scale is 0.625 rather
        // than 0.5: the key grows fast and then eases in.
        const float overshoot = 1.0f + 0.25f * std::sin(f * 3.14159265f);
        key->GetTransform().SetLocalScale(glm::vec3(f * overshoot));
        if (f >= 1.0f) {
            // The sine of a rounded pi is not exactly zero, so the final scale is set outright.
            key->GetTransform().SetLocalScale(glm::vec3(1.0f));
            co_return;
        }
        co_await NextFrame();
    }
}

void ChestGameUI::SetBestPrize(std::shared_ptr<UI::Sprite> picture) {
    if (_bestPrizeImage) {
        // Without a picture the block's own drawing of a present shows instead of a blank square.
        ScreenHelpers::SetShown(_bestPrizeImage.Get(), picture != nullptr);
        _bestPrizeImage->SourceImage = std::move(picture);
    }
    ScreenHelpers::SetShown(_prizeItemBlock.Get(), true);
    ScreenHelpers::SetShown(_prizeCoinsBlock.Get(), false);
}

void ChestGameUI::SetBestPrize(int coins) {
    ScreenHelpers::ShowNumber(_bestPrizeCoins.Get(), _bestPrizeCoinsTemplate, coins);
    ScreenHelpers::SetShown(_prizeItemBlock.Get(), false);
    ScreenHelpers::SetShown(_prizeCoinsBlock.Get(), true);
}

void ChestGameUI::OnChestOpened() {
    GameObject* finger = _fingerObject.Get();
    // A visible finger means the first opening is still to be recorded; later openings return here
    // and do not save again.
    if (finger == nullptr || !finger->ActiveSelf()) {
        return;
    }
    finger->SetActive(false);
    Norvo::Storage::Storage::Data().FirstChestRoomOpen = false;
    Norvo::Storage::Storage::Save();
}

REFLECT_COMPONENT(ChestGameUI) {
    type.Field("GetKeysButton", &ChestGameUI::GetKeysButton)
        .Field("NoThanksButton", &ChestGameUI::NoThanksButton)
        .Field("ContinueButton", &ChestGameUI::ContinueButton)
        .Field("_keyObject", &ChestGameUI::_keyObject)
        .Field("_prizeItemBlock", &ChestGameUI::_prizeItemBlock)
        .Field("_prizeCoinsBlock", &ChestGameUI::_prizeCoinsBlock)
        .Field("_fingerObject", &ChestGameUI::_fingerObject)
        .Field("_bestPrizeImage", &ChestGameUI::_bestPrizeImage)
        .Field("_bestPrizeCoins", &ChestGameUI::_bestPrizeCoins)
        .Field("_keyTemplate", &ChestGameUI::_keyTemplate)
        .Field("_showKeysDelay", &ChestGameUI::_showKeysDelay)
        .Field("HaveKeysBlock", &ChestGameUI::HaveKeysBlock)
        .Field("DontHaveKeysBlock", &ChestGameUI::DontHaveKeysBlock);
}
