#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <vector>

class SequenceObject;

/// Raises OnActivated once every checkpoint is active; in order, touching one out of turn resets them all.
class SequenceController final : public Platform::Component {
public:
    std::vector<Platform::Ref<SequenceObject>> _sequence; ///< The checkpoints, in order.
    bool _order = false;                                  ///< Checkpoints must be touched in list order.
    Platform::Event<> OnActivated;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool Activated() const { return _activated; }
    /// May the checkpoint activate now? Refusing resets every checkpoint.
    bool Check(SequenceObject& checkpoint);

private:
    bool _activated = false;
};
