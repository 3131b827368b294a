#pragma once

#include "platform/engine/Routine.h"

#include <functional>
#include <typeindex>

class BaseUI;
namespace Platform {
class Canvas;
}

/// The fade curtain between scenes.
class ITransitionController {
public:
    virtual ~ITransitionController() = default;

    /// Covers the screen, calls back while covered, then uncovers; duration in real seconds.
    virtual void Transition(std::function<void()> callback, float duration) = 0;
    /// Shows or hides the curtain over duration real seconds.
    virtual Platform::Routine Show(bool show, float duration) = 0;
};

/// The screen registry: every screen is built once and found by type.
class IUIController {
public:
    virtual ~IUIController() = default;

    virtual void HideAll() = 0;
    /// The screen of type T, or null.
    template <typename T>
    T* Get() {
        return static_cast<T*>(GetScreen(typeid(T)));
    }
    [[nodiscard]] virtual ITransitionController* Transition() const = 0;
    /// The root UI surface.
    [[nodiscard]] virtual Platform::Canvas* Canvas() const = 0;

protected:
    /// The screen whose exact type is given, or null.
    virtual BaseUI* GetScreen(std::type_index type) = 0;
};
