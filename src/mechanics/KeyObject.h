#pragma once

#include "platform/engine/Component.h"

/// The key of a key level: shown until it is collected once, stored the moment it is touched.
class KeyObject final : public Platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    [[nodiscard]] bool Collected() const { return _starIsCollected; }

private:
    /// Hides the key on a level that has none to give, else sets its sparkle going.
    void ShowIfCollectable();

    bool _starIsCollected = false;
    int _startGameId = 0;
};
