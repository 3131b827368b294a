/*
 * Chooses the mesh a renderer draws: a non-empty MeshFilter on the same object wins over the
 * renderer's own mesh. Mesh and materials are both read from that one source, so they match.
 * Setting by name goes through the Models cache.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/MeshFilter.h"

namespace Platform {

namespace {
// The reference is assigned only after a successful lookup, so a failed one leaves the old mesh in
// place.
bool SetByName(MeshRef& ref, const std::string& name) {
    auto model = Models::Get(name);
    if (!model) {
        Log::Error(model.Error());
        return false;
    }
    ref.Value = model.Value();
    return true;
}
} // namespace

bool MeshFilter::SetMesh(const std::string& name) {
    return SetByName(Mesh, name);
}
bool MeshRenderer::SetMesh(const std::string& name) {
    return SetByName(Mesh, name);
}

const MeshRef& MeshRenderer::Source() const {
    if (const MeshFilter* filter = GetComponent<MeshFilter>(); filter != nullptr && !filter->Mesh.Empty()) {
        return filter->Mesh;
    }
    return Mesh;
}

std::shared_ptr<Mesh> MeshRenderer::RenderMesh() const {
    return Source().Value.MeshData;
}

// Points into the chosen MeshRef, so it is valid only while that component lives.
const std::vector<std::shared_ptr<Material>>* MeshRenderer::MeshMaterials() const {
    return &Source().Value.Materials;
}

REFLECT_COMPONENT(MeshFilter) {
    type.Field("Mesh", &MeshFilter::Mesh).Field("mesh", &MeshFilter::Mesh);
}

REFLECT_COMPONENT(MeshRenderer) {
    type.Base<Renderer>().Field("Mesh", &MeshRenderer::Mesh).Field("mesh", &MeshRenderer::Mesh);
}

} // namespace Platform
