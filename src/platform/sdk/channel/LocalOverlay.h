#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace Platform {

namespace UI {
class Text;
}

/// Building blocks of what the local channel draws over the game: its adverts, pages and messages
/// live in a scene of their own on canvases above every screen.
namespace LocalOverlay {

inline constexpr const char* SCENE_NAME = "LocalChannel";

/// A root object on its own canvas in the channel's scene, scaled like the game's screens.
GameObject& CreateRoot(const char* name, int sortOrder);
/// A child that fills its parent.
GameObject& StretchedChild(const char* name, GameObject& parent);
/// A child between two corners given as fractions of its parent.
GameObject& AnchoredChild(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax);
/// A text on a child of the given corners; it never takes touches.
UI::Text& AddText(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  int fontSize);
/// A plain-colour backdrop over the whole parent; blocking, it stops touches from reaching below.
void AddBackdrop(GameObject& parent, glm::vec4 colour, bool blocking);

/// The root object of an overlay while it is up.
class Root {
public:
    void Set(GameObject& root) { _root = &root; }
    [[nodiscard]] GameObject* Get() const { return _root.Get(); }
    [[nodiscard]] bool IsShown() const;
    /// Takes the overlay down: inactive at once, so it neither draws nor takes touches for the rest
    /// of the frame, and destroyed at its end.
    void Remove();
    explicit operator bool() const { return _root.Get() != nullptr; }

private:
    Ref<GameObject> _root;
};

} // namespace LocalOverlay

} // namespace Platform
