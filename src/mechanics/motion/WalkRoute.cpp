/*
 * The first Update subscribes to the agent's OnGotPosition and sends it to the first point. Each
 * arrival then leads through Arrived to Next, at once or after the wait, which keeps the walk
 * going.
 */
#include "mechanics/motion/WalkRoute.h"

#include "mechanics/motion/NavigationAgentBase.h"
#include "platform/engine/TypeRegistry.h"

void WalkRoute::Update() {
    // Begins on the first frame, once every Start (the level's mesh bake among them) has run.
    if (_begun) {
        return;
    }
    _begun = true;
    if (auto* agent = GetComponent<NavigationAgentBase>(); agent != nullptr && !Points.empty()) {
        _listener = agent->OnGotPosition.AddListener([this] { Arrived(); });
        Next();
    }
}

void WalkRoute::OnDestroy() {
    // Zero stands for no subscription, as when the route never began.
    if (auto* agent = GetComponent<NavigationAgentBase>(); agent != nullptr && _listener != 0) {
        agent->OnGotPosition.RemoveListener(_listener);
    }
}

void WalkRoute::Arrived() {
    if (WaitAtPoints > 0.0f) {
        Invoke("Next", WaitAtPoints);
    } else {
        Next();
    }
}

void WalkRoute::Next() {
    auto* agent = GetComponent<NavigationAgentBase>();
    if (agent == nullptr || Points.empty()) {
        return;
    }
    agent->GoTo(Points[static_cast<std::size_t>(_next)]);
    // The index wraps: with three points it runs 0, 1, 2, 0, and with one it stays 0.
    _next = (_next + 1) % static_cast<int>(Points.size());
}

REFLECT_COMPONENT(WalkRoute) {
    type.Field("Points", &WalkRoute::Points)
        .Field("WaitAtPoints", &WalkRoute::WaitAtPoints)
        .Operation("Next", &WalkRoute::Next);
}
