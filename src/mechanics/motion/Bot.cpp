/*
 * Each time the base class raises its arrival event, the object's name and the target point, not
 * its own position, are logged to two decimals.
 */
#include "mechanics/motion/Bot.h"

#include "frame/Debug.h"
#include "frame/ExtensionMethods.h"
#include "platform/engine/TypeRegistry.h"

#include <fmt/format.h>

void Bot::Start() {
    OnGotPosition.AddListener([this] {
        const glm::vec3 p = _targetPosition;
        Debug::Log(ExtensionMethods::Format("{0} got Position {1}", GetGameObject().Name(),
                                            fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z)));
    });
}

REFLECT_COMPONENT(Bot) {
    type.Base<NavigationAgentBase>();
}
