#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

namespace Platform::UI {

/// Opacity and touch switches for a whole branch of the UI; nested groups multiply.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;              ///< 0 transparent .. 1 opaque, applied to every graphic below.
    bool Interactable = true;        ///< False: buttons and fields below ignore presses.
    bool BlocksRaycasts = true;      ///< False: touches pass through the graphics below.
    bool IgnoreParentGroups = false; ///< True: groups above this one have no effect below it.

    CanvasGroup();
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;
    /// Grows whenever a group is created or destroyed; cached group chains compare it.
    [[nodiscard]] static std::uint64_t Generation();

    /// Combined alpha of the groups at and above an object.
    static float EffectiveAlpha(const GameObject& object);
    /// False when any group at or above the object is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False when any group at or above the object lets touches pass.
    static bool AllowsRaycasts(const GameObject& object);
};

} // namespace Platform::UI
