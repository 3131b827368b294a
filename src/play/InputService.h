#pragma once

#include "frame/IInputService.h"
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

/// Polls the first touch each frame and reports press, hold and release with its position.
/// A touch that begins over UI is ignored for its whole life.
class InputService final : public Platform::Component, public IInputService {
public:
    /// The service of the services scene; null when there is none.
    static inline InputService* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    Multicast<glm::vec2>& OnPressed() override { return _onPressed; }
    Multicast<glm::vec2>& OnHold() override { return _onHold; }
    Multicast<glm::vec2>& OnReleased() override { return _onReleased; }
    [[nodiscard]] bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    [[nodiscard]] bool IsPressed() const override { return _pressed; }
    [[nodiscard]] glm::vec2 Point() const override { return {_point.x, _point.y}; }

    /// Whether a finger is over a UI element: the UI event system's answer when the game has one.
    [[nodiscard]] static bool IsPointerOverUI(int fingerId);

private:
    /// Whether the press goes on this frame.
    bool Down();

    Multicast<glm::vec2> _onPressed;
    Multicast<glm::vec2> _onHold;
    Multicast<glm::vec2> _onReleased;
    bool _enabled = false;
    glm::vec3 _point{0.0f};
    bool _pressed = false;
    bool _allowTouch = false;
};
