#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UIMesh.h"

#include <glm/glm.hpp>

namespace Platform::UI {

class RectTransform;

/// Anything a canvas draws. Keeps its geometry in local units until its size, colour or content
/// changes; the batcher places it on screen each frame.
class Graphic : public Component {
public:
    glm::vec4 Color{1.0f};     ///< Authored colour, multiplied into every vertex.
    bool RaycastTarget = true; ///< False: touches pass through this graphic.

    void Awake() override;

    [[nodiscard]] RectTransform& GetRectTransform() const;
    /// Multiplied over the colour without changing it: button colour transitions use it.
    glm::vec4 Tint{1.0f};

    /// The local geometry, rebuilt first when something changed.
    const UIMesh& GetMesh();
    /// Marks the geometry for a rebuild on its next use.
    void SetVerticesDirty() { _dirty = true; }
    [[nodiscard]] bool IsDirty() const { return _dirty; }
    /// Whether a touch at this local point hits the graphic (inside the rectangle already checked).
    [[nodiscard]] virtual bool HitsLocalPoint(glm::vec2 /*local*/) const { return true; }

protected:
    /// Fills the geometry in units relative to the pivot; the default is a plain rectangle.
    virtual void Populate(UIMesh& mesh);
    /// Something only the subclass knows changed (its text, its sprite): true asks for a rebuild.
    virtual bool ContentChanged() { return false; }

private:
    mutable RectTransform* _rect = nullptr;
    UIMesh _mesh;
    glm::vec2 _meshSize{-1.0f};
    glm::vec2 _meshPivot{-1.0f};
    glm::vec4 _meshColor{-1.0f};
    bool _dirty = true;
};

} // namespace Platform::UI
