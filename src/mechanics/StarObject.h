#pragma once

#include "platform/engine/Component.h"

/// A coin star: the first body part to touch it collects its coins, once.
class StarObject final : public Platform::Component {
public:
    int _addCoinsCount = 5;

    void Start() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    [[nodiscard]] bool Collected() const { return _starIsCollected; }

private:
    bool _starIsCollected = false;
};
