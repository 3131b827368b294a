/*
 * Answers whether an object may be interacted with from a stored list of its groups, collecting
 * the list again when the object, the group generation or the transform version differs from the
 * stored one.
 */
#include "platform/ui/CanvasGroupChain.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform::UI {

void CanvasGroupChain::Collect(const GameObject& object) {
    _groups.clear();
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        // Disabled groups and those above an IgnoreParentGroups are stored too, because those
        // flags can change without causing a new collection. AllowsInteraction applies them on
        // each call.
        if (auto* group = at->GetGameObject().GetComponent<CanvasGroup>()) {
            _groups.emplace_back(group);
        }
    }
    _object = &object;
    _groupsGeneration = CanvasGroup::Generation();
    _transformVersion = object.GetTransform().Version();
}

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
    // A re-parent anywhere above moves this transform too, so its version covers the chain.
    if (_object != &object || _groupsGeneration != CanvasGroup::Generation() ||
        _transformVersion != object.GetTransform().Version()) {
        Collect(object);
    }
    bool allowed = true;
    for (const Ref<CanvasGroup>& ref : _groups) {
        const CanvasGroup* group = ref.Get();
        // Skipped before its IgnoreParentGroups is read, so a disabled group does not cut off the
        // ones above it.
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        allowed = allowed && group->Interactable;
        if (group->IgnoreParentGroups) {
            break;
        }
    }
    return allowed;
}

} // namespace Platform::UI
