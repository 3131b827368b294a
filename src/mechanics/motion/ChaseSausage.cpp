/*
 * Hands the body centre it is told of to the navigation agent on the same object as a locked
 * target, so a moving sausage is searched for again.
 */
#include "mechanics/motion/ChaseSausage.h"

#include "mechanics/motion/NavigationAgentBase.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

void ChaseSausage::SausageInPlay(PlayerController&, Platform::Transform* bodyCenter) {
    // Without an agent or a body centre no order is given.
    if (auto* agent = GetComponent<NavigationAgentBase>(); agent != nullptr && bodyCenter != nullptr) {
        agent->GoTo(&bodyCenter->GetGameObject(), true, AllwaysFollow);
    }
}

REFLECT_COMPONENT(ChaseSausage) {
    type.Base<SausageWatcher>().Field("AllwaysFollow", &ChaseSausage::AllwaysFollow);
}
