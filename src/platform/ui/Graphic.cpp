/*
 * Caches a drawable's local mesh: GetMesh compares the size, pivot and colour of the last build
 * with the current ones and calls the virtual Populate when one differs, the dirty flag is set or
 * the subclass reports a change.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

REFLECT_COMPONENT(Graphic) {
    type.Field("Color", &Graphic::Color).Field("RaycastTarget", &Graphic::RaycastTarget);
}

void Graphic::Awake() {
    (void)GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() const {
    if (_rect == nullptr) {
        _rect = &RectTransform::Require(GetGameObject());
    }
    return *_rect;
}

const UIMesh& Graphic::GetMesh() {
    // Asked first, outside the condition, because an override may record the new state as it
    // compares; a short-circuit would skip that and cause a second rebuild.
    const bool changed = ContentChanged();
    if (_dirty || changed || _meshSize != GetRectTransform().Size() ||
        _meshPivot != GetRectTransform().Pivot || _meshColor != Color) {
        _mesh.Clear();
        Populate(_mesh);
        _meshSize = GetRectTransform().Size();
        _meshPivot = GetRectTransform().Pivot;
        _meshColor = Color;
        _dirty = false;
    }
    return _mesh;
}

void Graphic::Populate(UIMesh& mesh) {
    mesh.AddQuad({}, GetRectTransform().GetRect(), {{0, 0}, {1, 1}}, Color);
}

} // namespace Platform::UI
