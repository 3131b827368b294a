/*
 * Switches between two objects so that the one matching the given reachability is shown and the
 * other hidden.
 */
#include "ui/screens/RewardButton.h"

#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

// Both objects are set on every call, so the result does not depend on which was showing before.
void RewardButton::UpdateStatus(bool reachable) {
    ScreenHelpers::SetShown(_reachabilityObject.Get(), reachable);
    ScreenHelpers::SetShown(_notReachabilityObject.Get(), !reachable);
}

REFLECT_COMPONENT(RewardButton) {
    type.Field("_adPlace", &RewardButton::_adPlace)
        .Field("_reachabilityObject", &RewardButton::_reachabilityObject)
        .Field("_notReachabilityObject", &RewardButton::_notReachabilityObject)
        .Operation("UpdateStatus", &RewardButton::UpdateStatus);
}
