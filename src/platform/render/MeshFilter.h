#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Models.h"

namespace Platform {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Component {
public:
    MeshRef Mesh;

    [[nodiscard]] std::shared_ptr<Platform::Mesh> SharedMesh() const { return Mesh.Value.MeshData; }
    void SetMesh(std::shared_ptr<Platform::Mesh> mesh) {
        Mesh.Value = {mesh ? mesh->Name : "", std::move(mesh), {}};
    }
    /// Sets a primitive or composite by name; false (and no change) when it is unknown.
    bool SetMesh(const std::string& name);
};

} // namespace Platform
