#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

/// Touches, mouse and keys as the game sees them in one frame. Devices, scripts and tests queue
/// raw events at any time; BeginFrame turns them into this frame's phases.
class InputState {
public:
    static constexpr int MOUSE_BUTTONS = 3;
    static constexpr int MOUSE_FINGER = 0;

    /// Queues a finger going down at a pixel position (origin bottom left).
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// A mouse button; the left button also acts as finger 0.
    void MouseButton(int button, bool down, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    /// Drops every touch, key and queued event (focus lost, scene reset in tests).
    void Reset();

    /// Applies the queued events: ended touches of the last frame go, unmoved ones become Stationary.
    /// A touch that began this frame keeps Began; an end queued behind it waits for the next frame.
    void BeginFrame();

    [[nodiscard]] const std::vector<Touch>& Touches() const { return _touches; }
    /// The touch of a finger this frame, or null.
    [[nodiscard]] const Touch* FindTouch(int fingerId) const;
    /// The smallest finger id not in use (new device touches take it).
    [[nodiscard]] int FreeFingerId() const;

    [[nodiscard]] bool GetKey(KeyCode key) const { return _held[Index(key)]; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _down[Index(key)]; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _up[Index(key)]; }
    [[nodiscard]] bool AnyKeyDown() const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] glm::vec2 MousePosition() const { return _mousePosition; }

private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        MouseMove
    };
    struct Event {
        Kind What;
        int Id = 0; ///< Finger, key or button.
        glm::vec2 Position{0.0f};
    };
    static constexpr int KEYS = static_cast<int>(KeyCode::Count);
    static int Index(KeyCode key) { return static_cast<int>(key); }
    /// False when the event must wait for the next frame.
    bool Apply(const Event& event);
    Touch* Find(int fingerId);

    std::deque<Event> _queue;
    std::vector<Touch> _touches;
    std::array<bool, KEYS> _held{};
    std::array<bool, KEYS> _down{};
    std::array<bool, KEYS> _up{};
    std::array<bool, MOUSE_BUTTONS> _buttons{};
    std::array<bool, MOUSE_BUTTONS> _buttonsDown{};
    std::array<bool, MOUSE_BUTTONS> _buttonsUp{};
    glm::vec2 _mousePosition{0.0f};
};

} // namespace Platform
