#pragma once

#include "platform/engine/Component.h"

#include <string>

/// Marks an object that a TargetPlace waits for.
class TargetObject final : public Platform::Component {
public:
    std::string _tag;

    [[nodiscard]] const std::string& Tag() const { return _tag; }
};
