#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Result.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

/// A mesh with the materials its sub-meshes were authored with (empty for a bare primitive).
struct Model {
    std::string Name;
    std::shared_ptr<Mesh> MeshData;
    std::vector<std::shared_ptr<Material>> Materials;
};

/// Meshes named in data: a primitive ("capsule"), a primitive with sizes ({"primitive": "capsule",
/// "radius": 0.2}), or a composite model "models/<name>.json" (a list of parts with transforms and
/// materials).
class Models {
public:
    [[nodiscard]] static Result<Model> Resolve(const nlohmann::json& description);
    /// A primitive or composite by name, built once and shared.
    [[nodiscard]] static Result<Model> Get(const std::string& name);
    /// A composite model from its data form.
    [[nodiscard]] static Result<Model> FromJson(const nlohmann::json& json, const std::string& where);
    [[nodiscard]] static bool IsPrimitive(const std::string& name);
    static void ClearCache();
};

/// A mesh field of a component, read from a mesh name or description.
struct MeshRef {
    Model Value;
    [[nodiscard]] bool Empty() const { return Value.MeshData == nullptr; }
};
template <>
struct FieldCodec<MeshRef> {
    static void Read(const nlohmann::json& value, MeshRef& out, LoadContext& context);
};

/// A shared material named in data ("kitchen/wood"), or an inline material object.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<Material>& out, LoadContext& context);
};

class Texture;
/// A texture named in data ("textures/lut_warm.png").
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<Texture>& out, LoadContext& context);
};

} // namespace Platform
