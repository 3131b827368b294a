/*
 * Turns the first touch into press, hold and release events. Each frame Update asks Down whether
 * the press goes on and compares the answer with _pressed to choose the event. _allowTouch carries
 * the decision made when the touch began over to later frames.
 */
#include "play/InputService.h"

#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#ifdef SKEWER_GAME_HAS_UI
#include "platform/ui/UISystem.h"
#endif

void InputService::Awake() {
    Instance = this;
    Services::Register<IInputService>(this);
}

void InputService::Start() {
    _enabled = true;
}

void InputService::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IInputService>(this);
}

bool InputService::IsPointerOverUI(int fingerId) {
#ifdef SKEWER_GAME_HAS_UI
    return Platform::UI::UISystem::IsPointerOverUI(fingerId);
#else
    (void)fingerId;
    return false;
#endif
}

bool InputService::Down() {
    using Platform::Input;
    // An accepted press lasts until no finger is left, even if it slides over UI.
    if (_allowTouch) {
        return Input::TouchCount() > 0;
    }
    if (Input::TouchCount() == 0 || Input::GetTouch(0).Phase != Platform::TouchPhase::Began) {
        _allowTouch = false;
        return false;
    }
    // A touch refused here is past its Began phase next frame, so it stays refused.
    _allowTouch = !IsPointerOverUI(Input::GetTouch(0).FingerId);
    return _allowTouch;
}

void InputService::Update() {
    if (!_enabled) {
        _pressed = false;
        return;
    }
    const bool down = Down();
    _point = glm::vec3(0.0f);
    if (down) {
        const glm::vec2 position = Platform::Input::GetTouch(0).Position;
        _point = glm::vec3(position, 0.0f);
    } else {
        _allowTouch = false;
    }
    const glm::vec2 point = Point();
    if (down) {
        // The first frame of a press fires both pressed and hold.
        if (!_pressed) {
            _onPressed.Invoke(point);
        }
        _onHold.Invoke(point);
        _pressed = true;
    } else if (_pressed) {
        _onReleased.Invoke(point);
        _pressed = false;
    }
}

REFLECT_COMPONENT(InputService) {}
