#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec4.hpp>
#include <memory>
#include <optional>

/// One stage marker on the roadmap: the level number on its background, or an icon for a stage that
/// brings a mechanic or a boss, and the check mark once the stage is passed.
class RoadmapItemUI : public Platform::Component {
public:
    static constexpr const char* CHECK_STATE = "Check"; ///< The check mark's clip.

    Platform::Ref<Platform::UI::Text> _textMesh;       ///< The level number.
    Platform::Ref<Platform::UI::Image> _check;         ///< The check mark.
    Platform::Ref<Platform::GameObject> _new;          ///< The "new" badge.
    Platform::Ref<Platform::UI::Image> _icon;          ///< Mechanic or boss icon.
    Platform::Ref<Platform::UI::Image> _back;          ///< Background of a numbered marker.
    Platform::Ref<Platform::Animator> _checkAnimation; ///< Plays the check mark's clip; may be unset.

    void Awake() override;

    /// A numbered stage, checked when passed.
    void Init(int level, bool check);
    /// A stage shown by its icon; isNew shows the badge until it is checked.
    void Init(std::shared_ptr<Platform::UI::Sprite> icon, bool check, bool isNew);
    /// Shows or hides the check mark; a new check hides the number and badge, animated if asked.
    void SetCheck(bool check, bool animated);
    /// Sets an image's opacity, keeping its colour.
    static void SetAlpha(Platform::UI::Image* image, float a);

    [[nodiscard]] bool IsChecked() const;

private:
    /// The background's authored colour, taken the first time it is needed: the roadmap sets its
    /// markers up in its own OnEnable, before theirs have woken.
    glm::vec4 DefaultColor();

    std::optional<glm::vec4> _defaultColor;
};
