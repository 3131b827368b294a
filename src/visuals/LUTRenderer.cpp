/*
 * Hands the asset's table to the renderer on each update, so a newly assigned Asset takes effect
 * at the next one.
 */
#include "visuals/LUTRenderer.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace Norvo::LUT {

void LUTRenderer::Update() {
    Platform::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr || !Asset) {
        return;
    }
    if (!_block) {
        _block.emplace();
    }
    // Reading the current block first keeps the other properties already set on the renderer.
    renderer->GetPropertyBlock(*_block);
    _block->SetTexture(_property, Asset->LUT);
    renderer->SetPropertyBlock(*_block);
}

} // namespace Norvo::LUT

using Norvo::LUT::LUTRenderer;
REFLECT_COMPONENT(LUTRenderer) {
    type.Field("_renderer", &LUTRenderer::_renderer)
        .Field("_property", &LUTRenderer::_property)
        .Field("Asset", &LUTRenderer::Asset);
}
