/*
 * Holds one slot's prize and animates its look. Setup records the prize, then shrinks the
 * container, swaps the contents at size zero and grows it again, while Blink alternates the view's
 * material until StopBlink. Awake must run before both, as it keeps the colour and material they
 * return to.
 */
#include "bonus/FortuneItem.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <string>

using namespace Platform;

void FortuneItem::Awake() {
    if (_back) {
        _backDefaultColour = _back->Colour;
    }
    if (_view) {
        _viewDefaultMaterial = _view->SharedMaterial();
    }
}

// A setup still running is stopped first, so that two of them do not write the same scale; the new
// one starts again from full size.
void FortuneItem::SetupAsCoins(int count) {
    StopRoutine(_setup);
    _setup = StartRoutine(Setup(false, count));
}

void FortuneItem::SetupAsGift() {
    StopRoutine(_setup);
    _setup = StartRoutine(Setup(true, 0));
}

Routine FortuneItem::Setup(bool isGift, int coins) {
    // The prize is the slot's at once; only its look waits for the shrink, so a spin started
    // meanwhile pays what the wheel now shows.
    _isGift = isGift;
    _coins = isGift ? 0 : coins;
    StopBlink();
    co_await Scale(1.0f, 0.0f, _hideCurve, _hideDuration);
    Apply(isGift, coins);
    co_await Scale(0.0f, 1.0f, _showCurve, _showDuration);
}

// The curve is held by reference across the waits, which works because Setup passes members of
// this slot. With 0.2 s and a fixed step of 0.02 s, factor grows by 0.1 a step; the last pass is
// capped at 1 so the scale lands on the curve's end.
Routine FortuneItem::Scale(float from, float to, const AnimationCurve& curve, float duration) {
    GameObject* container = _container.Get();
    if (container == nullptr) {
        co_return;
    }
    // A duration of zero or less jumps to the end instead of dividing by it.
    float factor = duration > 0.0f ? 0.0f : 1.0f;
    while (true) {
        const float scale = from + (to - from) * curve.Evaluate(std::min(factor, 1.0f));
        // Fetched again on each pass, since the container may be destroyed during a wait.
        if (GameObject* alive = _container.Get()) {
            alive->GetTransform().SetLocalScale(glm::vec3(scale));
        }
        if (factor >= 1.0f) {
            co_return;
        }
        co_await WaitForFixedUpdate();
        factor += Time::FixedDeltaTime() / duration;
    }
}

void FortuneItem::Apply(bool isGift, int coins) {
    if (_coinBlock) {
        _coinBlock->SetActive(!isGift);
    }
    if (_giftBlock) {
        _giftBlock->SetActive(isGift);
    }
    if (!isGift && _coinText) {
        _coinText->SetText(std::to_string(coins));
    }
    if (_back) {
        // Coin slots need their own colour back here, or the white of an earlier gift would
        // remain.
        _back->Colour = isGift ? glm::vec4(1.0f) : _backDefaultColour;
    }
}

void FortuneItem::Blink(std::shared_ptr<Material> blinkMaterial, float delay) {
    StopBlink();
    _blink = StartRoutine(BlinkRoutine(std::move(blinkMaterial), delay));
}

// With a delay of 0.5 s a full on-off cycle takes 1 s. The loop ends by itself only when the view
// is gone.
Routine FortuneItem::BlinkRoutine(std::shared_ptr<Material> blinkMaterial, float delay) {
    bool blinkOn = true;
    while (_view) {
        _view->SetSharedMaterial(blinkOn ? blinkMaterial : _viewDefaultMaterial);
        blinkOn = !blinkOn;
        co_await WaitForSecondsRealtime(delay);
    }
}

void FortuneItem::StopBlink() {
    StopRoutine(_blink);
    _blink.reset();
    // The routine may have been stopped with the blink material on, so the original is put back.
    if (_view && _viewDefaultMaterial) {
        _view->SetSharedMaterial(_viewDefaultMaterial);
    }
}

bool FortuneItem::Blinking() const {
    return _blink && !_blink->Finished();
}

REFLECT_COMPONENT(FortuneItem) {
    type.Field("_view", &FortuneItem::_view)
        .Field("_back", &FortuneItem::_back)
        .Field("_coinText", &FortuneItem::_coinText)
        .Field("_container", &FortuneItem::_container)
        .Field("_hideCurve", &FortuneItem::_hideCurve)
        .Field("_hideDuration", &FortuneItem::_hideDuration)
        .Field("_showCurve", &FortuneItem::_showCurve)
        .Field("_showDuration", &FortuneItem::_showDuration)
        .Field("_coinBlock", &FortuneItem::_coinBlock)
        .Field("_giftBlock", &FortuneItem::_giftBlock);
}
