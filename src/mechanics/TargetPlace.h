#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string>

/// A trigger volume that reports a target object of its tag arriving and leaving.
class TargetPlace final : public Platform::Component {
public:
    std::string _tag; ///< Compared exactly, letter case included.
    Platform::Event<> OnEnter;
    Platform::Event<> OnExit;

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

private:
    [[nodiscard]] bool IsMine(const Platform::Collider& other) const;
};
