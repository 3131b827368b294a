#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/SizeType.h"

#include <memory>
#include <vector>

namespace Platform {
class Animator;
class Material;
class MeshRenderer;
class Rigidbody;
} // namespace Platform

/// A size pad: the sausage that enters takes the pad's size; a pad can flip its size once the
/// sausage has been gone a while, so the same pad shrinks and later enlarges.
class SizeObject final : public Platform::Component {
public:
    /// Game seconds after the sausage left before the pad flips its size.
    static constexpr float APPLY_DELAY = 1.5f;
    static constexpr const char* ACTIVATE_TRIGGER = "Activate";

    SizeType _currentType = SizeType::Reduce; ///< The size this pad gives.
    bool _defaultDisable = false;             ///< Starts used up: shows its disabled look, never switches.
    bool _switchEffectAfterApply = false;     ///< After use, flips its size once the sausage has left.
    std::vector<Platform::Ref<Platform::GameObject>> _increaseObjects; ///< Shown while it gives Default.
    std::vector<Platform::Ref<Platform::GameObject>> _reduceObjects;   ///< Shown while it gives Reduce.
    std::vector<Platform::Ref<Platform::GameObject>> _disabledObjects; ///< Shown while used up.
    Platform::Ref<Platform::GameObject> _increaseParticles;
    Platform::Ref<Platform::GameObject> _reduceParticles;
    std::vector<Platform::Ref<SizeObject>>
        _dependentedObjects; ///< Pads that take this pad's size when it changes.
    Platform::Ref<Platform::Animator> _activateAnimator;
    std::vector<Platform::Ref<Platform::MeshRenderer>> _pedestalRenderers; ///< The pad's coloured parts.
    std::vector<std::shared_ptr<Platform::Material>> _increaseMaterials;   ///< One per pedestal renderer.
    std::vector<std::shared_ptr<Platform::Material>> _reduceMaterials;
    std::vector<std::shared_ptr<Platform::Material>> _noneMaterials;

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    /// Sets the pad's size and look; unless set by a dependant, its dependants follow.
    void SetType(SizeType type, bool setByDependent, bool init);
    /// Shows the current size again and re-arms the pad.
    void UpdateObject();

    [[nodiscard]] bool Armed() const { return _canSwitch; }
    [[nodiscard]] bool PlayerInTrigger() const { return !_inTriggerBodies.empty(); }

private:
    void ShowDisabled();
    void ChangeColors(const std::vector<std::shared_ptr<Platform::Material>>& materials);
    Platform::Routine Flip();

    bool _canSwitch = false;
    std::vector<Platform::Ref<Platform::Rigidbody>> _inTriggerBodies;
    Platform::RoutineHandle _flip;
};
