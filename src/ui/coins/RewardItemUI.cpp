/*
 * Flies one icon between two UI elements, driven from outside. Launch stores the settings and
 * draws the random offset and delay, then Step must be called each frame until Active turns false.
 * Deactivate ends the flight and hides the picture, and the same icon can then be launched again.
 */
#include "ui/coins/RewardItemUI.h"

#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/coins/LayerHelpers.h"

#include <algorithm>
#include <glm/common.hpp>

REGISTER_COMPONENT(RewardItemUI);

void RewardItemUI::SetT(float t) {
    _t = std::clamp(t, 0.0f, 1.0f);
}

Platform::UI::RectTransform& RewardItemUI::Rect() {
    if (!_rectTransform) {
        _rectTransform = &Platform::UI::RectTransform::Require(GetGameObject());
    }
    return *_rectTransform;
}

// May return null, so callers check it; the lookup is repeated until an image is found.
Platform::UI::Image* RewardItemUI::Picture() {
    if (!_image) {
        _image = GetComponent<Platform::UI::Image>();
    }
    return _image.Get();
}

// Does not enable the image: Step does that once the delay is over.
void RewardItemUI::Launch(const RewardItemSettings& settings, Platform::UI::RectTransform& start,
                          Platform::UI::RectTransform& target) {
    Start = &start;
    Target = &target;
    Settings = settings;
    if (Platform::UI::Image* image = Picture()) {
        image->SourceImage = settings.Icon;
        if (settings.Icon) {
            image->SetNativeSize();
        }
    }
    const float x = Platform::Random::Range(-settings.SpawnArea.x, settings.SpawnArea.x);
    const float y = Platform::Random::Range(-settings.SpawnArea.y, settings.SpawnArea.y);
    StartOffset = {x, y, 0.0f};
    Delay = settings.Delay * Platform::Random::Range(0.0f, 1.0f);
    Active = true;
    SetT(0.0f);
}

void RewardItemUI::Step(float dt) {
    if (!Active) {
        return;
    }
    // The step that uses up the delay does not move the icon, and the excess is dropped. With 0.02
    // s left and steps of 0.016 s, the third step is the first to move.
    if (Delay > 0.0f) {
        Delay -= dt;
        return;
    }
    const Platform::UI::RectTransform* start = Start.Get();
    const Platform::UI::RectTransform* target = Target.Get();
    // Either element may disappear during the flight, which ends it early.
    if (start == nullptr || target == nullptr) {
        Deactivate();
        return;
    }
    if (Platform::UI::Image* image = Picture()) {
        image->SetEnabled(true);
    }
    // A flight of no length is over at once.
    SetT(Settings.Duration > 0.0f ? _t + dt / Settings.Duration : 1.0f);
    // Both ends are read on every step, so the path follows elements that move.
    const glm::vec3 from = start->GetTransform().Position() + StartOffset;
    const glm::vec3 to = target->GetTransform().Position();
    // The move curve is clamped, so the icon cannot pass either end; the scale curve below is not.
    const glm::vec3 world = glm::mix(from, to, std::clamp(Settings.MoveCurve.Evaluate(_t), 0.0f, 1.0f));
    Platform::UI::RectTransform& rect = Rect();
    const Platform::Transform* parent = rect.GetTransform().Parent();
    const glm::vec3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    LayerHelpers::PlacePivotAt(rect, glm::vec2(local));
    const float scale = Settings.ScaleCurve.Evaluate(_t);
    rect.GetTransform().SetLocalScale(glm::vec3(scale));
    // Checked last, so the final pose is applied before the icon is hidden.
    if (_t >= 1.0f) {
        Deactivate();
    }
}

void RewardItemUI::Deactivate() {
    Active = false;
    if (Platform::UI::Image* image = Picture()) {
        image->SetEnabled(false);
    }
}
