/*
 * Gives the entering sausage the pad's size, then shows the pad as used up. _canSwitch says
 * whether the pad is armed, and _inTriggerBodies holds the player's bodies now inside, so a
 * sausage of many parts counts as one visit. Enter uses the pad up, the last exit may start Flip,
 * and Flip or UpdateObject arms it again. SetType changes the size and look but never arms.
 */
#include "mechanics/SizeObject.h"

#include "platform/animation/Animator.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace {

void ShowAll(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool shown) {
    for (const auto& ref : objects) {
        if (Platform::GameObject* object = ref.Get()) {
            object->SetActive(shown);
        }
    }
}

void Replay(const Platform::Ref<Platform::GameObject>& effect) {
    if (Platform::GameObject* shown = effect.Get()) {
        shown->SetActive(false);
        shown->SetActive(true);
    }
}

} // namespace

void SizeObject::Start() {
    // Returning here leaves _canSwitch false, so touching the pad does nothing until something
    // arms it.
    if (_defaultDisable) {
        ShowDisabled();
        return;
    }
    SetType(_currentType, false, true);
    _canSwitch = true;
}

void SizeObject::SetType(SizeType type, bool setByDependent, bool /*init*/) {
    ChangeColors(type == SizeType::Default ? _increaseMaterials : _reduceMaterials);
    ShowAll(_increaseObjects, type == SizeType::Default);
    ShowAll(_reduceObjects, type != SizeType::Default);
    // Hidden last, so an object that is also in one of the lists above ends up hidden.
    ShowAll(_disabledObjects, false);
    _currentType = type;
    // Dependants are called with setByDependent true and stop here, so two pads that list each
    // other do not call back and forth without end.
    if (setByDependent) {
        return;
    }
    for (const auto& ref : _dependentedObjects) {
        if (SizeObject* dependent = ref.Get(); dependent != nullptr && dependent != this) {
            dependent->SetType(type, true, false);
        }
    }
}

void SizeObject::UpdateObject() {
    SetType(_currentType, false, false);
    _canSwitch = true;
}

// Leaves _currentType alone; OnTriggerExit and Flip still need the size that was given.
void SizeObject::ShowDisabled() {
    ShowAll(_increaseObjects, false);
    ShowAll(_reduceObjects, false);
    ShowAll(_disabledObjects, true);
    ChangeColors(_noneMaterials);
}

void SizeObject::ChangeColors(const std::vector<std::shared_ptr<Platform::Material>>& materials) {
    // Pairs by index up to the shorter list: with three renderers and two materials the third
    // keeps its material, as does one whose entry is empty.
    for (size_t i = 0; i < _pedestalRenderers.size() && i < materials.size(); ++i) {
        if (Platform::MeshRenderer* renderer = _pedestalRenderers[i].Get();
            renderer != nullptr && materials[i]) {
            renderer->SetSharedMaterial(materials[i]);
        }
    }
}

void SizeObject::OnTriggerEnter(Platform::Collider& other) {
    PlayerController* player = other.GetGameObject().GetComponentInParent<PlayerController>();
    if (player == nullptr) {
        return;
    }
    // Only the first part in can switch: the test comes before the part is counted.
    if (_canSwitch && _inTriggerBodies.empty() && player->CurrentSizeType != _currentType) {
        Replay(_currentType == SizeType::Default ? _increaseParticles : _reduceParticles);
        player->ApplySize(_currentType, false, false);
        _canSwitch = false;
        ShowDisabled();
        if (Platform::Animator* animator = _activateAnimator.Get()) {
            animator->SetTrigger(ACTIVATE_TRIGGER);
        }
    }
    Platform::Rigidbody* body = other.AttachedRigidbody();
    // A body with several colliders is listed once.
    if (body != nullptr &&
        std::ranges::none_of(_inTriggerBodies, [body](const auto& r) { return r.Get() == body; })) {
        _inTriggerBodies.emplace_back(body);
    }
}

void SizeObject::OnTriggerExit(Platform::Collider& other) {
    PlayerController* player = other.GetGameObject().GetComponentInParent<PlayerController>();
    if (player == nullptr) {
        return;
    }
    Platform::Rigidbody* body = other.AttachedRigidbody();
    // Also drops references to bodies that no longer exist, which would otherwise keep the pad
    // looking occupied.
    std::erase_if(_inTriggerBodies, [body](const auto& r) { return r.Get() == body || r.Get() == nullptr; });
    // One flip runs at a time: leaving, returning and leaving again within the delay keeps the
    // first timer.
    const bool flipping = _flip && !_flip->Finished();
    if (_inTriggerBodies.empty() && player->CurrentSizeType == _currentType && _switchEffectAfterApply &&
        !flipping) {
        _flip = StartRoutine(Flip());
    }
}

Platform::Routine SizeObject::Flip() {
    co_await Platform::WaitForSeconds(APPLY_DELAY);
    // Checked again after the wait: if the sausage is back inside, the size stays and the pad is
    // not armed here; its next full exit can start a new flip.
    if (_inTriggerBodies.empty()) {
        SetType(_currentType == SizeType::Default ? SizeType::Reduce : SizeType::Default, false, false);
        _canSwitch = true;
    }
}

REFLECT_COMPONENT(SizeObject) {
    type.Field("_currentType", &SizeObject::_currentType)
        .Field("_defaultDisable", &SizeObject::_defaultDisable)
        .Field("_switchEffectAfterApply", &SizeObject::_switchEffectAfterApply)
        .Field("_increaseObjects", &SizeObject::_increaseObjects)
        .Field("_reduceObjects", &SizeObject::_reduceObjects)
        .Field("_disabledObjects", &SizeObject::_disabledObjects)
        .Field("_increaseParticles", &SizeObject::_increaseParticles)
        .Field("_reduceParticles", &SizeObject::_reduceParticles)
        .Field("_dependentedObjects", &SizeObject::_dependentedObjects)
        .Field("_activateAnimator", &SizeObject::_activateAnimator)
        .Field("_pedestalRenderers", &SizeObject::_pedestalRenderers)
        .Field("_increaseMaterials", &SizeObject::_increaseMaterials)
        .Field("_reduceMaterials", &SizeObject::_reduceMaterials)
        .Field("_noneMaterials", &SizeObject::_noneMaterials)
        .Operation("UpdateObject", &SizeObject::UpdateObject);
}
