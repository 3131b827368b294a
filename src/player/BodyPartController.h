#pragma once

#include "frame/Multicast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Rigidbody;
}

/// One body part of the player: reports its own hard contacts with the world.
class BodyPartController final : public Platform::Component {
public:
    /// Raised with the part's speed (m/s) when it hits something fast enough to be heard.
    Multicast<float> PartCollisionHappened;

    void Awake() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// The part's own body, found when the component is created.
    [[nodiscard]] Platform::Rigidbody* Body() const { return _rigidbody.Get(); }

private:
    Platform::Ref<Platform::Rigidbody> _rigidbody;
};
