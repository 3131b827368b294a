#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UITree.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {

/// Draws a frame's draw list (a GL pass in the window build; none headless).
class IUIRenderer {
public:
    virtual ~IUIRenderer() = default;
    virtual void Draw(const DrawList& list, glm::vec2 screenPixels) = 0;
};

/// The UI's place in the engine frame: touches become pointer events at the start of the frame,
/// and after LateUpdate the layout runs, the draw list is built and handed to the renderer.
/// Without a renderer (headless) layout, raycasts and events work the same.
/// The window build draws with GlUIRenderer.
class UISystem final : public EngineSystem {
public:
    /// The current engine's UI system, or null.
    static UISystem* Current();
    /// True when the finger is over a UI element (false without a UI system).
    static bool IsPointerOverUI(int fingerId);

    /// Reads the input system's touches and the screen's size; add it after the input system.
    UISystem();
    ~UISystem() override;

    /// Where touches come from (the input system's unless replaced; null: only queued touches).
    void SetTouchSource(std::function<std::span<const Touch>()> source) { _touchSource = std::move(source); }
    /// Touches handled at the start of the next frame, after the source's (tests, scripts).
    void QueueTouch(Touch touch) { _queued.push_back(touch); }
    /// A fixed screen size in pixels (headless runs and tests); stops following the screen.
    void SetScreenSize(glm::vec2 pixels) {
        _screen = pixels;
        _screenSource = nullptr;
    }
    /// Asked each frame for the screen size (the window's drawable size).
    void SetScreenSizeSource(std::function<glm::vec2()> source) { _screenSource = std::move(source); }
    [[nodiscard]] glm::vec2 ScreenSize() const { return _screen; }
    void SetRenderer(std::unique_ptr<IUIRenderer> renderer) { _renderer = std::move(renderer); }

    /// Runs layout and collects the tree now (tests, code that measures right after building UI).
    void Refresh();
    /// Handles touches at once against a fresh tree.
    void ProcessTouches(std::span<const Touch> touches);

    [[nodiscard]] EventSystem& Events() { return _events; }
    [[nodiscard]] const UITree& Tree() const { return _tree; }
    /// The draw commands of the last frame. Without a renderer nobody draws them, so they are only
    /// built when asked for.
    [[nodiscard]] const DrawList& LastDrawList() const;

    void OnBeginFrame() override;
    void OnRender() override;

private:
    std::function<std::span<const Touch>()> _touchSource;
    std::function<glm::vec2()> _screenSource;
    std::vector<Touch> _queued;
    std::vector<Touch> _frameTouches;
    glm::vec2 _screen{1080.0f, 1920.0f};
    EventSystem _events;
    UITree _tree;
    mutable DrawList _drawList;
    mutable bool _drawListStale = false;
    std::unique_ptr<IUIRenderer> _renderer;
};

} // namespace Platform::UI
