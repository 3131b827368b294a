/*
 * Switches the lit shaders' table look-up for a location. Apply asks Table for the grade: without
 * one it turns the shader keyword off, otherwise it turns it on and writes the table into the
 * property block of each lit renderer it finds. Lit renderers created afterwards are not covered
 * until Apply runs again.
 */
#include "visuals/LocationGrade.h"

#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "visuals/ColorSchemesController.h"
#include "visuals/LUTAsset.h"

#include <vector>

using namespace Platform;

namespace {

constexpr const char* LUT_KEYWORD = "USE_LUT";
constexpr const char* LUT_PROPERTY = "_LutTex";

bool DrawsLit(const Renderer& renderer) {
    for (int slot = 0; slot < renderer.MaterialCount(); ++slot) {
        // One lit slot is enough, since the block is set for the renderer as a whole; empty slots
        // are skipped.
        if (const auto material = renderer.MaterialFor(slot); material && material->Info().Lit) {
            return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<Texture> LocationGrade::Table(LocationType location) {
    const std::string scheme = ColorSchemesController::SchemeFolder(location);
    if (scheme.empty()) {
        return nullptr;
    }
    auto grade = Norvo::LUT::LUTAsset::Load(scheme);
    if (!grade) {
        Log::Warning(grade.Error());
        return nullptr;
    }
    return grade.Value()->LUT;
}

void LocationGrade::Apply(LocationType location) {
    const std::shared_ptr<Texture> table = Table(location);
    if (!table) {
        Shader::DisableKeyword(LUT_KEYWORD);
        return;
    }
    Shader::EnableKeyword(LUT_KEYWORD);
    static const int LUT = Shader::PropertyToID(LUT_PROPERTY);
    MaterialPropertyBlock block;
    const std::vector<Renderer*> renderers = Renderer::All();
    for (Renderer* renderer : renderers) {
        if (DrawsLit(*renderer)) {
            // Refilled from each renderer in turn, so one block serves them all and their other
            // properties are kept.
            renderer->GetPropertyBlock(block);
            block.SetTexture(LUT, table);
            renderer->SetPropertyBlock(block);
        }
    }
}
