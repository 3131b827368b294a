#include "mechanics/motion/SausageTrails.h"

#include "mechanics/motion/TrailGUID.h"
#include "mechanics/motion/TrailReceiver.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"

void SausageTrails::SausageInPlay(PlayerController& player, Platform::Transform* bodyCenter) {
    Platform::GameObject& root = player.GetGameObject();
    if (root.GetComponent<TrailReceiver>() != nullptr) {
        return;
    }
    auto* receiver = root.AddComponent<TrailReceiver>();
    // The root stays where the level put it; the trails ride on the middle of the body.
    if (bodyCenter != nullptr) {
        receiver->TrailContainer = &bodyCenter->GetGameObject();
        for (const auto& trail : receiver->Trails()) {
            if (trail != nullptr) {
                trail->GetTransform().SetParent(bodyCenter, false);
            }
        }
    }
}

REFLECT_COMPONENT(SausageTrails) {
    type.Base<SausageWatcher>();
}
