#pragma once

#include <string>

namespace Platform {

class Scene;

/// A scene load or unload in progress; polled once per frame until done.
class AsyncOperation {
public:
    [[nodiscard]] bool IsDone() const { return _done; }
    /// 0 until the work runs, 1 when done.
    [[nodiscard]] float Progress() const { return _done ? 1.0f : 0.0f; }
    /// Done without doing the work; Error() says why.
    [[nodiscard]] bool Failed() const { return !_error.empty(); }
    [[nodiscard]] const std::string& Error() const { return _error; }
    /// The scene loaded (null for unloads and failures).
    [[nodiscard]] Scene* GetScene() const { return _scene; }

private:
    friend class SceneManager;
    bool _done = false;
    std::string _error;
    Scene* _scene = nullptr;
};

} // namespace Platform
