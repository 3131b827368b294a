/*
 * Builds and drives the two faces of a box of water. Awake loads the materials that were not set,
 * then makes the missing meshes as child objects, and then writes the wave values onto the
 * renderers. Start goes on to SetRefraction, which swaps the shared materials and writes the wave
 * again. The wave values live in each renderer's property block, so the materials shared with
 * other renderers stay unchanged.
 */
#include "visuals/WaterSurface.h"

#include "frame/Debug.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"

#include <fmt/format.h>

using namespace Platform;

namespace {

/// Quads along x of the built meshes; the wave needs vertices to bend.
constexpr int WAVE_STEPS = 48;

/// A grid of WAVE_STEPS × rows quads over width × height in its own XY (or XZ) plane. The v coordinate is
/// 1 along the waving edge, so the shader bends that edge and keeps the far one still.
std::shared_ptr<Mesh> Grid(glm::vec2 size, int rows, bool horizontal) {
    // The grid has one more vertex than quads each way: the top with 8 rows gets 49 × 9 = 441
    // vertices, the front with 2 rows 49 × 3 = 147.
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = horizontal ? "water_top" : "water_front";
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= WAVE_STEPS; ++i) {
            const float u = static_cast<float>(i) / WAVE_STEPS, v = static_cast<float>(j) / rows;
            const float x = (u - 0.5f) * size.x, y = (v - 0.5f) * size.y;
            // The top runs towards -z as v grows, so its last row lies on the front edge of the
            // box, where the upper edge of the front face is.
            mesh->Positions.push_back(horizontal ? glm::vec3(x, 0.0f, -y) : glm::vec3(x, y, 0.0f));
            mesh->Normals.push_back(horizontal ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1));
            // The top takes v = 1 at every vertex, so the whole of it waves, not just one edge.
            mesh->Uvs.emplace_back(u, horizontal ? 1.0f : v);
        }
    }
    // Vertices are stored row by row, 49 to a row, so at(2, 1) is 1 × 49 + 2 = 51. This must match
    // the loop order above.
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (WAVE_STEPS + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < WAVE_STEPS; ++i) {
            // Counter-clockwise seen from the face's outside (above the top, in front of the front).
            if (horizontal) {
                mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                                           at(i + 1, j + 1), at(i, j + 1)});
            } else {
                mesh->Indices.insert(mesh->Indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                           at(i + 1, j + 1), at(i + 1, j)});
            }
        }
    }
    mesh->Changed();
    return mesh;
}

// A material that cannot be loaded is logged and comes back as null.
std::shared_ptr<Material> Shipped(const char* name) {
    auto material = Material::Load(name);
    if (!material) {
        Log::Error(material.Error());
        return nullptr;
    }
    return material.Value();
}

} // namespace

void WaterSurface::Awake() {
    if (!_refractionTM) {
        _refractionTM = Shipped("water/TopRefraction");
    }
    if (!_refractionFM) {
        _refractionFM = Shipped("water/FrontRefraction");
    }
    if (!_noRefractionTM) {
        _noRefractionTM = Shipped("water/Top");
    }
    if (!_noRefractionFM) {
        _noRefractionFM = Shipped("water/Front");
    }
    BuildMeshes();
    ApplyWave();
}

void WaterSurface::BuildMeshes() {
    // The child is mounted before its local position is set, so the position is in the same space
    // as Center and Size.
    const auto make = [this](const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 at) {
        auto* object = GameObject::Create(name, GetGameObject().GetScene());
        object->GetTransform().SetParent(&GetTransform(), false);
        object->GetTransform().SetLocalPosition(at);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->Mesh.Value.MeshData = std::move(mesh);
        renderer->CastShadows = false;
        return renderer;
    };
    // With the default Size of (4, 2, 2) and Center at zero, the top sits at y = 1 and the front
    // at z = -1. Each is checked on its own, so one may be authored and the other built.
    const glm::vec3 half = Size * 0.5f;
    if (!_tmRenderer) {
        _tmRenderer = make("Top", Grid({Size.x, Size.z}, 8, true), Center + glm::vec3(0, half.y, 0));
    }
    if (!_fmRenderer) {
        // Its upper edge is the front edge of the top, so both bend together.
        _fmRenderer = make("Front", Grid({Size.x, Size.y}, 2, false), Center - glm::vec3(0, 0, half.z));
    }
}

void WaterSurface::ApplyWave() {
    MaterialPropertyBlock block;
    for (MeshRenderer* renderer : {_tmRenderer.Get(), _fmRenderer.Get()}) {
        if (renderer == nullptr) {
            continue;
        }
        // The renderer's block is read first, so other values it carries are written back along
        // with the two wave values.
        renderer->GetPropertyBlock(block);
        const std::shared_ptr<Material> material = renderer->SharedMaterial();
        // The base height comes from the material and not from the block, so repeated calls do not
        // compound: 0.08 at a power of 0.5 gives 0.04 every time.
        const float height = material ? material->GetFloat("_WaveHeight") : 0.08f;
        block.SetFloat("_WaveHeight", height * _noizePower);
        block.SetFloat("_WaveSpeed", _noizeSpeed);
        renderer->SetPropertyBlock(block);
    }
}

void WaterSurface::SetRefraction(bool active) {
    Debug::Log(fmt::format("Set refraction: {0}", active ? "True" : "False"));
    _refracting = active;
    if (MeshRenderer* front = _fmRenderer.Get()) {
        front->SetSharedMaterial(active ? _refractionFM : _noRefractionFM);
    }
    if (MeshRenderer* top = _tmRenderer.Get()) {
        top->SetSharedMaterial(active ? _refractionTM : _noRefractionTM);
    }
    // The height is a share of the current material's own, so it must be worked out again after
    // the swap.
    ApplyWave();
}

REFLECT_COMPONENT(WaterSurface) {
    type.Field("_refractionTM", &WaterSurface::_refractionTM)
        .Field("_refractionFM", &WaterSurface::_refractionFM)
        .Field("_noRefractionTM", &WaterSurface::_noRefractionTM)
        .Field("_noRefractionFM", &WaterSurface::_noRefractionFM)
        .Field("_tmRenderer", &WaterSurface::_tmRenderer)
        .Field("_fmRenderer", &WaterSurface::_fmRenderer)
        .Field("Size", &WaterSurface::Size)
        .Field("Center", &WaterSurface::Center)
        .Field("_noizeSpeed", &WaterSurface::_noizeSpeed)
        .Field("_noizePower", &WaterSurface::_noizePower)
        .Operation("SetRefraction", &WaterSurface::SetRefraction);
}
