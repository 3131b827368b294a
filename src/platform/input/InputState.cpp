/*
 * Turns raw input events into per-frame state. The event methods only append to a queue;
 * BeginFrame clears the last frame's edges and then applies the queue in order. An event that
 * would hide a phase from the game is kept for the next frame. The left mouse button is fed
 * through the same touch path as a finger.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace Platform {

void InputState::TouchDown(int fingerId, glm::vec2 position) {
    _queue.push_back({Kind::TouchDown, fingerId, position});
}
void InputState::TouchMove(int fingerId, glm::vec2 position) {
    _queue.push_back({Kind::TouchMove, fingerId, position});
}
void InputState::TouchUp(int fingerId, glm::vec2 position) {
    _queue.push_back({Kind::TouchUp, fingerId, position});
}
void InputState::TouchCancel(int fingerId) {
    _queue.push_back({Kind::TouchCancel, fingerId, {}});
}
void InputState::KeyDown(KeyCode key) {
    _queue.push_back({Kind::KeyDown, Index(key), {}});
}
void InputState::KeyUp(KeyCode key) {
    _queue.push_back({Kind::KeyUp, Index(key), {}});
}
void InputState::MouseMove(glm::vec2 position) {
    _queue.push_back({Kind::MouseMove, 0, position});
}
void InputState::MouseButton(int button, bool down, glm::vec2 position) {
    _queue.push_back({down ? Kind::ButtonDown : Kind::ButtonUp, button, position});
}

// Clears without producing up edges or ended touches, so held keys and fingers simply vanish. The
// mouse position is kept.
void InputState::Reset() {
    _queue.clear();
    _touches.clear();
    _held = {};
    _down = {};
    _up = {};
    _buttons = {};
    _buttonsDown = {};
    _buttonsUp = {};
}

// The pointer goes into _touches, so adding or erasing a touch can invalidate it.
Touch* InputState::Find(int fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Touch& t) { return t.FingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

const Touch* InputState::FindTouch(int fingerId) const {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Touch& t) { return t.FingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

// With fingers 0 and 2 in the list this gives 1. A touch that ended this frame still occupies its
// id until the next BeginFrame removes it.
int InputState::FreeFingerId() const {
    int id = 0;
    while (FindTouch(id) != nullptr) {
        ++id;
    }
    return id;
}

void InputState::BeginFrame() {
    // Ended touches stayed listed for one frame so the game could read them. They must go before
    // the queue is applied, or a new touch with the same id would be made to wait again.
    std::erase_if(_touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    // Began also becomes Stationary here, which is what lets an up that waited behind it apply in
    // this frame.
    for (Touch& touch : _touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {0.0f, 0.0f};
    }
    _down = {};
    _up = {};
    _buttonsDown = {};
    _buttonsUp = {};

    // Waiting events are collected apart from _queue, because putting them back while the loop
    // drains it would keep it from ever emptying.
    std::deque<Event> later;
    std::vector<int> blockedFingers;
    while (!_queue.empty()) {
        Event event = _queue.front();
        _queue.pop_front();
        const bool isTouch = event.What == Kind::TouchDown || event.What == Kind::TouchMove ||
                             event.What == Kind::TouchUp || event.What == Kind::TouchCancel;
        // Keep a finger's events in order: once one waits, the rest of that finger waits too.
        if (isTouch &&
            std::find(blockedFingers.begin(), blockedFingers.end(), event.Id) != blockedFingers.end()) {
            later.push_back(event);
            continue;
        }
        // Only touch events block their finger; other events behind a waiting one are still tried
        // in this frame.
        if (!Apply(event)) {
            later.push_back(event);
            if (isTouch) {
                blockedFingers.push_back(event.Id);
            }
        }
    }
    _queue = std::move(later);
}

bool InputState::Apply(const Event& event) {
    switch (event.What) {
    case Kind::TouchDown: {
        Touch* touch = Find(event.Id);
        if (touch != nullptr) {
            if (touch->Phase != TouchPhase::Stationary && touch->Phase != TouchPhase::Moved) {
                return false; // it ended this frame; the new touch starts next frame
            }
            // A second down without an up: treat as a move of the same finger.
            touch->DeltaPosition += event.Position - touch->Position;
            touch->Position = event.Position;
            touch->Phase = TouchPhase::Moved;
            return true;
        }
        _touches.push_back({.FingerId = event.Id,
                            .Position = event.Position,
                            .DeltaPosition = {0, 0},
                            .Phase = TouchPhase::Began});
        return true;
    }
    case Kind::TouchMove: {
        Touch* touch = Find(event.Id);
        if (touch == nullptr || touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled) {
            return true; // a move without a touch is noise
        }
        // Deltas add up over the frame: moves from x = 10 to 14 and then 17 give 4 + 3 = 7.
        touch->DeltaPosition += event.Position - touch->Position;
        touch->Position = event.Position;
        // A finger that lands and moves in one frame still reports Began, with the movement in its
        // delta.
        if (touch->Phase != TouchPhase::Began) {
            touch->Phase = TouchPhase::Moved;
        }
        return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        Touch* touch = Find(event.Id);
        if (touch == nullptr) {
            return true;
        }
        // For a quick tap with down and up queued together, frame 1 shows Began and the up waits,
        // frame 2 shows Ended, and frame 3 drops the touch.
        if (touch->Phase == TouchPhase::Began || touch->Phase == TouchPhase::Ended ||
            touch->Phase == TouchPhase::Canceled) {
            return false; // the game must see Began (and each end) in a frame of its own
        }
        // A cancel carries no position, so the touch keeps its last one.
        if (event.What == Kind::TouchUp) {
            touch->DeltaPosition += event.Position - touch->Position;
            touch->Position = event.Position;
        }
        touch->Phase = event.What == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    case Kind::KeyDown:
        // Repeated downs of a held key set no new edge. A down and up in one frame leave both
        // edges set and the key not held, so GetKeyDown is true while GetKey is false.
        if (!_held[event.Id]) {
            _held[event.Id] = true;
            _down[event.Id] = true;
        }
        return true;
    case Kind::KeyUp:
        if (_held[event.Id]) {
            _held[event.Id] = false;
            _up[event.Id] = true;
        }
        return true;
    case Kind::ButtonDown:
        // Reporting an unknown button as handled drops the event; returning false would requeue it
        // each frame.
        if (event.Id < 0 || event.Id >= MOUSE_BUTTONS) {
            return true;
        }
        _mousePosition = event.Position;
        if (!_buttons[event.Id]) {
            _buttons[event.Id] = true;
            _buttonsDown[event.Id] = true;
            if (event.Id == 0) {
                return Apply({Kind::TouchDown, MOUSE_FINGER, event.Position});
            }
        }
        return true;
    case Kind::ButtonUp:
        if (event.Id < 0 || event.Id >= MOUSE_BUTTONS) {
            return true;
        }
        // The touch goes first because its up may have to wait. Returning before anything else
        // changes keeps the button held and the mouse position as it was, so the whole event can
        // be retried next frame.
        if (event.Id == 0 && _buttons[0]) {
            if (!Apply({Kind::TouchUp, MOUSE_FINGER, event.Position})) {
                return false;
            }
        }
        _mousePosition = event.Position;
        if (_buttons[event.Id]) {
            _buttons[event.Id] = false;
            _buttonsUp[event.Id] = true;
        }
        return true;
    case Kind::MouseMove:
        _mousePosition = event.Position;
        // Without the left button held, moving the mouse changes only the pointer position and
        // creates no touch.
        if (_buttons[0]) {
            return Apply({Kind::TouchMove, MOUSE_FINGER, event.Position});
        }
        return true;
    }
    return true;
}

bool InputState::AnyKeyDown() const {
    return std::any_of(_down.begin(), _down.end(), [](bool b) { return b; });
}

bool InputState::GetMouseButton(int button) const {
    // The range test comes first, so an unknown button reads as not pressed instead of indexing
    // past the array.
    return button >= 0 && button < MOUSE_BUTTONS && _buttons[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && _buttonsDown[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && _buttonsUp[button];
}

} // namespace Platform
