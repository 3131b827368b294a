#pragma once

#include "platform/render/Models.h"
#include "platform/render/Renderer.h"

namespace Platform {

/// Draws the mesh of the object's MeshFilter, or its own Mesh when the object has none.
class MeshRenderer final : public Renderer {
public:
    MeshRef Mesh;

    /// Sets the own mesh to a primitive or composite by name; false (and no change) when it is unknown.
    bool SetMesh(const std::string& name);
    void SetMesh(std::shared_ptr<Platform::Mesh> mesh) {
        Mesh.Value = {mesh ? mesh->Name : "", std::move(mesh), {}};
    }

    [[nodiscard]] std::shared_ptr<Platform::Mesh> RenderMesh() const override;

protected:
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>* MeshMaterials() const override;

private:
    [[nodiscard]] const MeshRef& Source() const;
};

} // namespace Platform
