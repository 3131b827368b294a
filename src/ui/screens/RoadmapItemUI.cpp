/*
 * Dresses a roadmap marker as a number on a background or as an icon, then lays the check mark
 * over it. Each Init sets the number, icon, background and badge before calling SetCheck, which
 * may hide some of them again, so that order matters. Unchecking does not bring the number or
 * badge back; another Init does.
 */
#include "ui/screens/RoadmapItemUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

void RoadmapItemUI::Awake() {
    DefaultColor();
}

glm::vec4 RoadmapItemUI::DefaultColor() {
    // Caching the first colour keeps later tints out of the default. Without a background, white
    // is returned but not stored, so a background assigned later still supplies its own colour.
    if (!_defaultColor) {
        const Platform::UI::Image* back = _back.Get();
        if (back == nullptr) {
            return glm::vec4(1.0f);
        }
        _defaultColor = back->Color;
    }
    return *_defaultColor;
}

void RoadmapItemUI::Init(int level, bool check) {
    ScreenHelpers::SetShown(_icon.Get(), false);
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->SetText(std::to_string(level));
        ScreenHelpers::SetShown(text, true);
    }
    if (Platform::UI::Image* back = _back.Get()) {
        back->Color = DefaultColor();
        ScreenHelpers::SetShown(back, true);
    }
    ScreenHelpers::SetShown(_new.Get(), false);
    // For a passed stage this hides the number shown just above, leaving the background and the
    // check mark.
    SetCheck(check, false);
}

void RoadmapItemUI::Init(std::shared_ptr<Platform::UI::Sprite> icon, bool check, bool isNew) {
    ScreenHelpers::SetShown(_textMesh.Get(), false);
    if (Platform::UI::Image* image = _icon.Get()) {
        image->SourceImage = std::move(icon);
        ScreenHelpers::SetShown(image, true);
    }
    ScreenHelpers::SetShown(_back.Get(), false);
    ScreenHelpers::SetShown(_new.Get(), isNew);
    // Comes after the badge is set, so a stage that is both new and passed ends up without its
    // badge.
    SetCheck(check, false);
}

void RoadmapItemUI::SetCheck(bool check, bool animated) {
    if (check) {
        ScreenHelpers::SetShown(_new.Get(), false);
        ScreenHelpers::SetShown(_textMesh.Get(), false);
        Platform::Animator* animation = _checkAnimation.Get();
        // The clip is optional: without an animator or controller the mark simply appears.
        if (animated && animation != nullptr && animation->HasController()) {
            animation->Play(CHECK_STATE);
        }
    }
    Platform::UI::Image* mark = _check.Get();
    if (mark == nullptr) {
        return;
    }
    ScreenHelpers::SetShown(mark, check);
    // Opacity, scale and rotation return to rest values, so a marker used again does not keep a
    // pose from an earlier animation. The quaternion, written w first, means no rotation.
    SetAlpha(mark, 1.0f);
    Platform::Transform& transform = mark->GetTransform();
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void RoadmapItemUI::SetAlpha(Platform::UI::Image* image, float a) {
    if (image != nullptr) {
        image->Color.a = a;
    }
}

bool RoadmapItemUI::IsChecked() const {
    const Platform::UI::Image* mark = _check.Get();
    // Reads the mark's own active flag, so a checked marker still counts as checked while a parent
    // is hidden.
    return mark != nullptr && mark->GetGameObject().ActiveSelf();
}

REFLECT_COMPONENT(RoadmapItemUI) {
    type.Field("_textMesh", &RoadmapItemUI::_textMesh)
        .Field("_check", &RoadmapItemUI::_check)
        .Field("_new", &RoadmapItemUI::_new)
        .Field("_icon", &RoadmapItemUI::_icon)
        .Field("_back", &RoadmapItemUI::_back)
        .Field("_checkAnimation", &RoadmapItemUI::_checkAnimation);
}
