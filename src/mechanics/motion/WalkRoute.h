#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>
#include <vector>

/// Sends the agent on its object from point to point, round and round.
class WalkRoute final : public Platform::Component {
public:
    std::vector<glm::vec3> Points; ///< World positions, visited in order, metres.
    float WaitAtPoints = 0.0f;     ///< Game seconds it rests on arrival.

    /// Walks to the next point of the route.
    void Next();

    void Update() override;
    void OnDestroy() override;

private:
    void Arrived();

    int _next = 0;
    int _listener = 0;
    bool _begun = false;
};
