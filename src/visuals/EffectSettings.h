#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"

#include <vector>

/// The emission of one effect template (and of each sub-effect below it): how many particles one
/// emission gives, after the particle system's own start delay.
class EffectSettings final : public Platform::Component {
public:
    /// Emissions waiting at once per effect before the oldest is dropped; keeps emitting allocation-free.
    static constexpr size_t MAX_PENDING = 32;

    int _emissionCount = 1; ///< Particles per emission.

    /// Emits here after one frame and the start delay, then asks the sub-effects to do the same.
    void Emit(glm::vec3 position, bool applyShape);

    /// Emissions still waiting for their frame or delay.
    [[nodiscard]] size_t PendingCount() const { return _pending.size(); }

    void Update() override;

private:
    struct Pending {
        Platform::EmitParams Params;
        std::int64_t AfterFrame = 0; ///< Emits from the frame after this one.
        double At = 0.0;             ///< Game time at which the delay is over, once the frame has passed.
        bool Timed = false;
    };

    void FirstUse();

    bool _prepared = false;
    Platform::Ref<Platform::ParticleSystem> _effect;
    std::vector<Platform::Ref<EffectSettings>> _settings;
    std::vector<Pending> _pending;
};
