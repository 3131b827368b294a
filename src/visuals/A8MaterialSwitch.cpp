/*
 * Puts one of two materials on a renderer as its shared material; Start picks _support, and
 * SetSupport, also registered as an operation, can switch it later.
 */
#include "visuals/A8MaterialSwitch.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Models.h"
#include "platform/render/Renderer.h"

// Without a renderer the call does nothing.
void A8MaterialSwitch::SetSupport(bool supported) {
    if (Platform::Renderer* renderer = _renderer.Get()) {
        renderer->SetSharedMaterial(supported ? _support : _notSupport);
    }
}

REFLECT_COMPONENT(A8MaterialSwitch) {
    type.Field("_renderer", &A8MaterialSwitch::_renderer)
        .Field("_support", &A8MaterialSwitch::_support)
        .Field("_notSupport", &A8MaterialSwitch::_notSupport)
        .Operation("SetSupport", &A8MaterialSwitch::SetSupport);
}
