#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace Platform {

class Camera;
class Texture;

/// Anything drawn: the materials per sub-mesh, per-renderer overrides and shadow switches.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> Materials; ///< One per sub-mesh; the last repeats for the rest.
    std::shared_ptr<Material> AuthoredMaterial; ///< Data's single "Material", used while Materials is empty.
    glm::vec4 Colour{1.0f};                     ///< Tint multiplied into every material's colour.
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int SortingOrder = 0; ///< Within a queue, higher draws later (on top, for transparent things).

    /// The shared material of slot 0 (null when none is set and the mesh brings none).
    [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const { return MaterialFor(0); }
    /// Swaps slot 0's material at run time (a button's pressed look, a refraction switch).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of slot 0's material, made on first use; changing it changes only this
    /// renderer.
    std::shared_ptr<Material> GetMaterial();
    /// The material a sub-mesh draws with: Materials, else the mesh's own, else the renderer's default.
    [[nodiscard]] std::shared_ptr<Material> MaterialFor(int slot) const;
    [[nodiscard]] int MaterialCount() const;

    /// Overrides applied on top of every slot's material; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Overrides for one slot only; they win over the all-slot block.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
    /// Copies the current overrides out (all-slot block, or one slot's).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    void GetPropertyBlock(MaterialPropertyBlock& out, int slot) const;
    [[nodiscard]] bool HasPropertyBlock() const;
    /// For backends: the overrides of a slot, all-slot first, then slot-specific (null when none).
    [[nodiscard]] const MaterialPropertyBlock* SlotBlock(int slot) const;
    [[nodiscard]] const MaterialPropertyBlock& Block() const { return _block; }

    /// What to draw (null: nothing this frame).
    [[nodiscard]] virtual std::shared_ptr<Mesh> RenderMesh() const = 0;
    /// Mesh space to world; dynamic geometry built in world space returns identity.
    [[nodiscard]] virtual glm::mat4 RenderMatrix() const;
    /// Called once per camera before drawing: camera-facing geometry is rebuilt here.
    virtual void PrepareForCamera(const Camera& /*camera*/) {}
    /// A texture that replaces _MainTex (sprites, text), or null.
    [[nodiscard]] virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    /// Material used when nothing else gives one.
    [[nodiscard]] virtual std::shared_ptr<Material> DefaultMaterial() const;
    /// World-space box of what is drawn.
    [[nodiscard]] Bounds WorldBounds() const;

    /// True when some camera drew it in the last frame.
    [[nodiscard]] bool IsVisible() const;
    /// Backends call it for each renderer they draw.
    void MarkVisible();

    /// Enabled renderers on active objects.
    static const std::vector<Renderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Materials a composite mesh was authored with.
    [[nodiscard]] virtual const std::vector<std::shared_ptr<Material>>* MeshMaterials() const {
        return nullptr;
    }

private:
    MaterialPropertyBlock _block;
    std::vector<std::pair<int, MaterialPropertyBlock>> _slotBlocks;
    bool _ownsSlot0 = false;
    std::int64_t _visibleFrame = -1;
};

} // namespace Platform
