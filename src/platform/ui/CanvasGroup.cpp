/*
 * Combines the group switches found on an object and its ancestors into one opacity or one
 * yes-or-no answer. Each query walks the parents afresh through ForEachGroup, and a shared counter
 * of group creations and destructions lets caches notice when their stored groups may be out of
 * date.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform::UI {

REFLECT_COMPONENT(CanvasGroup) {
    type.Field("Alpha", &CanvasGroup::Alpha)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

namespace {

// Starts at 1, so a cache whose stored generation is still 0 cannot match it.
std::uint64_t groupsGeneration = 1;

template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    // The walk starts at the object itself. A disabled group is passed over entirely, including
    // its IgnoreParentGroups; an enabled one is visited before that flag ends the walk, so its own
    // switches still count.
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        const auto* group = at->GetGameObject().GetComponent<CanvasGroup>();
        if (group != nullptr && group->Enabled()) {
            visit(*group);
            if (group->IgnoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

CanvasGroup::CanvasGroup() {
    ++groupsGeneration;
}

CanvasGroup::~CanvasGroup() {
    ++groupsGeneration;
}

std::uint64_t CanvasGroup::Generation() {
    return groupsGeneration;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts; });
    return allowed;
}

} // namespace Platform::UI
