#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroupChain.h"
#include "platform/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace Platform::UI {

class Graphic;

/// Base of controls a finger presses: the interactable switch and the colour transition of
/// their target graphic (normal, pressed, disabled), faded over real time.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic; ///< Tinted by the state; null: the graphic on this object.
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float FadeDuration = 0.1f; ///< Real seconds of a colour change.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Interactable, and no canvas group above forbids it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    [[nodiscard]] glm::vec4 StateColor() const;

private:
    bool _pressed = false;
    mutable CanvasGroupChain _groups; // asked every frame for the state colour
};

} // namespace Platform::UI
