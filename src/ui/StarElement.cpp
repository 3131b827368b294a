/*
 * Shows a numbered star at once and takes it away with a scaling fade. SetActive compares with
 * _active, then either stops the fade and restores the parts or starts the Fade routine, which
 * disables the image and text at its end.
 */
#include "ui/StarElement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <string>

namespace UI {

void StarElement::SetActive(bool active) {
    if (_active == active) {
        return;
    }
    _active = active;
    if (active) {
        // A star shown again after a fade would otherwise keep the fade's last, vanishing scale.
        StopRoutine(_fade);
        SetScale(1.0f);
        SetShown(true);
    } else {
        _fade = StartRoutine(Fade());
    }
}

void StarElement::SetNumber(int number) {
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->SetText(std::to_string(number));
    }
}

// The curve sets the scale, while the length stays at one second of game time. With the linear
// curve the scale is 1.5 at t = 0.25, 1 at t = 0.5 and 0 at t = 1, so the star first jumps to
// nearly double size and then shrinks.
Platform::Routine StarElement::Fade() {
    float t = 0.0f;
    while (true) {
        t += static_cast<float>(Platform::Time::DeltaTime());
        const float s = std::clamp(_curve.Evaluate(t), 0.0f, 1.0f);
        SetScale(2.0f * (1.0f - s));
        co_await Platform::NextFrame();
        if (t >= 1.0f) {
            SetShown(false);
            co_return;
        }
    }
}

void StarElement::SetScale(float scale) {
    // The casts give both parts one type, as the braced list needs; an unset part is skipped.
    for (Platform::Component* part : {static_cast<Platform::Component*>(_image.Get()),
                                      static_cast<Platform::Component*>(_textMesh.Get())}) {
        if (part != nullptr) {
            part->GetTransform().SetLocalScale(glm::vec3(scale));
        }
    }
}

void StarElement::SetShown(bool shown) {
    if (Platform::UI::Image* image = _image.Get()) {
        image->SetEnabled(shown);
    }
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->SetEnabled(shown);
    }
}

} // namespace UI

using StarElement = UI::StarElement;

REFLECT_COMPONENT(StarElement) {
    type.Field("_image", &StarElement::_image)
        .Field("_textMesh", &StarElement::_textMesh)
        .Operation("SetNumber", &StarElement::SetNumber);
}
