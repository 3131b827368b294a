/*
 * Runs the UI's share of a frame: touches are gathered and dispatched at the start, and rendering
 * later lays the tree out again and draws it. Touches are handled against a freshly laid out tree,
 * while a frame without them skips that layout. With a renderer the draw list is built every
 * frame; without one it is only marked stale and built on request.
 */
#include "platform/ui/UISystem.h"

#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace Platform::UI {

UISystem::UISystem()
    : _touchSource([] { return std::span<const Touch>(Input::State().Touches()); }), _screenSource([] {
          return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
      }) {}

UISystem* UISystem::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetSystem<UISystem>() : nullptr;
}

bool UISystem::IsPointerOverUI(int fingerId) {
    const UISystem* system = Current();
    return system != nullptr && system->_events.IsPointerOverUI(fingerId);
}

void UISystem::Refresh() {
    // Without a source the size keeps its last value, which is 1080 by 1920 if none was ever set.
    if (_screenSource) {
        _screen = _screenSource();
    }
    _tree.Refresh(_screen);
}

void UISystem::ProcessTouches(std::span<const Touch> touches) {
    Refresh();
    _events.Process(touches, _tree);
}

void UISystem::OnBeginFrame() {
    _frameTouches.clear();
    if (_touchSource) {
        const auto touches = _touchSource();
        _frameTouches.assign(touches.begin(), touches.end());
    }
    _frameTouches.insert(_frameTouches.end(), _queued.begin(), _queued.end());
    // The queue is emptied before dispatch, so a touch queued by an event handler waits for the
    // next frame instead of being lost or changing the list being processed.
    _queued.clear();
    // A frame without touches still clears fingers lifted last frame.
    if (_frameTouches.empty()) {
        _events.Process({}, _tree);
        return;
    }
    ProcessTouches(_frameTouches);
}

UISystem::~UISystem() {
    // The renderer must not call into a UI that is gone.
    if (RenderSystem* render = RenderSystem::Current()) {
        render->SetOverlay(nullptr);
    }
}

const DrawList& UISystem::LastDrawList() const {
    if (_drawListStale) {
        _drawList.Build(_tree);
        _drawListStale = false;
    }
    return _drawList;
}

void UISystem::OnRender() {
    Refresh();
    if (!_renderer) {
        _drawListStale = true;
        return;
    }
    _drawList.Build(_tree);
    _drawListStale = false;
    // With a window, the renderer draws the UI over its cameras, just before it shows the frame.
    if (RenderSystem* render = RenderSystem::Current(); render != nullptr && !render->IsHeadless()) {
        // The callback reads the members when it runs, so it draws the list and screen size
        // current at that moment.
        render->SetOverlay([this] { _renderer->Draw(_drawList, _screen); });
    } else {
        _renderer->Draw(_drawList, _screen);
    }
}

} // namespace Platform::UI
