/*
 * Keeps the list of enabled renderers and answers, per sub-mesh slot, which material and which
 * overrides apply. Materials are resolved on each request by falling through several sources, so a
 * change to any of them shows at the next call. Overrides live apart from materials, in one block
 * for all slots and a short list of per-slot blocks. Visibility is a frame stamp that drawing code
 * sets and IsVisible compares with the current frame.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Models.h"

#include <algorithm>

namespace Platform {

namespace {
std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> all;
    return all;
}
} // namespace

const std::vector<Renderer*>& Renderer::All() {
    return EnabledRenderers();
}

// A subclass that overrides OnEnable or OnDisable must call this one too, or All() loses track of
// it. Both change the list All() refers to, so don't toggle renderers while looping over it.
void Renderer::OnEnable() {
    EnabledRenderers().push_back(this);
}
void Renderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (Materials.empty()) {
        Materials.push_back(std::move(material));
    } else {
        Materials[0] = std::move(material);
    }
}

// Clones whatever slot 0 resolves to and stores the clone in Materials, so a second call finds it
// there and returns the same copy.
std::shared_ptr<Material> Renderer::GetMaterial() {
    std::shared_ptr<Material> shared = MaterialFor(0);
    // Possible only when an override of DefaultMaterial returns null.
    if (!shared) {
        shared = std::make_shared<Material>("Lit");
    }
    if (_ownsSlot0 && !Materials.empty() && Materials[0] == shared) {
        return shared;
    }
    auto own = shared->Clone();
    SetSharedMaterial(own);
    _ownsSlot0 = true;
    return own;
}

// AuthoredMaterial does not affect the count: with a mesh that brings three materials the answer
// is 3, and each slot resolves to the authored one.
int Renderer::MaterialCount() const {
    if (!Materials.empty()) {
        return static_cast<int>(Materials.size());
    }
    if (const auto* own = MeshMaterials(); own != nullptr && !own->empty()) {
        return static_cast<int>(own->size());
    }
    return 1;
}

// Sources are tried in order: Materials, AuthoredMaterial, the mesh's own, the default. A null
// entry falls through to the next source. Slots are clamped, so with two Materials slot 5 uses
// index 1.
std::shared_ptr<Material> Renderer::MaterialFor(int slot) const {
    if (!Materials.empty()) {
        const auto& chosen =
            Materials[static_cast<size_t>(std::clamp(slot, 0, static_cast<int>(Materials.size()) - 1))];
        if (chosen) {
            return chosen;
        }
    }
    if (AuthoredMaterial) {
        return AuthoredMaterial;
    }
    if (const auto* own = MeshMaterials(); own != nullptr && !own->empty()) {
        const auto& chosen =
            (*own)[static_cast<size_t>(std::clamp(slot, 0, static_cast<int>(own->size()) - 1))];
        if (chosen) {
            return chosen;
        }
    }
    return DefaultMaterial();
}

std::shared_ptr<Material> Renderer::DefaultMaterial() const {
    static auto fallback = [] {
        auto m = std::make_shared<Material>("Lit");
        m->Name = "Default";
        return m;
    }();
    return fallback;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    for (auto& [index, stored] : _slotBlocks) {
        if (index == slot) {
            stored = block;
            return;
        }
    }
    _slotBlocks.emplace_back(slot, block);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    for (const auto& [index, stored] : _slotBlocks) {
        if (index == slot) {
            out = stored;
            return;
        }
    }
    out.Clear();
}

bool Renderer::HasPropertyBlock() const {
    return !_block.IsEmpty() || std::any_of(_slotBlocks.begin(), _slotBlocks.end(),
                                            [](const auto& s) { return !s.second.IsEmpty(); });
}

// Gives only the slot's own entry; the all-slot block comes from Block(). Entries emptied by
// SetPropertyBlock stay in the list, hence the IsEmpty test. Setting a block for a new slot can
// move the entries and invalidate the pointer.
const MaterialPropertyBlock* Renderer::SlotBlock(int slot) const {
    for (const auto& [index, stored] : _slotBlocks) {
        if (index == slot && !stored.IsEmpty()) {
            return &stored;
        }
    }
    return nullptr;
}

// A renderer marked in frame 10 counts as visible in frames 10 and 11, not 12. The first test
// keeps the initial -1 from passing in frame 0.
bool Renderer::IsVisible() const {
    return _visibleFrame >= 0 && _visibleFrame + 1 >= Time::FrameCount();
}
void Renderer::MarkVisible() {
    _visibleFrame = Time::FrameCount();
}

glm::mat4 Renderer::RenderMatrix() const {
    return GetTransform().LocalToWorldMatrix();
}

Bounds Renderer::WorldBounds() const {
    auto mesh = RenderMesh();
    if (!mesh) {
        const glm::vec3 p = GetTransform().Position();
        return {p, p};
    }
    // Goes through the virtual RenderMatrix, so geometry already built in world space is not
    // transformed twice.
    return mesh->LocalBounds().Transformed(RenderMatrix());
}

REFLECT_COMPONENT(Renderer) {
    // "Material" and "material" both fill AuthoredMaterial, so data may use either spelling.
    type.Field("Materials", &Renderer::Materials)
        .Field("Material", &Renderer::AuthoredMaterial)
        .Field("material", &Renderer::AuthoredMaterial)
        .Field("Colour", &Renderer::Colour)
        .Field("CastShadows", &Renderer::CastShadows)
        .Field("ReceiveShadows", &Renderer::ReceiveShadows)
        .Field("SortingOrder", &Renderer::SortingOrder);
}

} // namespace Platform
