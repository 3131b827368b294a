/*
 * Turns a JSON description into a mesh with materials. One recursive resolver handles the forms: a
 * string is looked up by name, a primitive object is built with its own sizes, and a parts list is
 * merged into one mesh, where each part's mesh is again a description. Named results are cached
 * and their copies share one mesh, so editing it changes it wherever the name was used. The field
 * codecs at the end open this to component data.
 */
#include "platform/render/Models.h"

#include "platform/engine/LoadContext.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace Platform {

namespace {

using json = nlohmann::json;
using Builder = std::function<std::shared_ptr<Mesh>(const json&)>;

float Num(const json& j, const char* key, float fallback) {
    return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}
// Accepts integers only: 12 is used, but 12.0 is parsed as a floating-point number and gives the
// fallback.
int Int(const json& j, const char* key, int fallback) {
    return j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : fallback;
}
// A single number fills all components, so "size": 2 gives (2, 2, 2) for a box. An array must have
// exactly N entries or the whole fallback is used. Inside a fitting array, only an entry that is
// not a number takes its fallback, so [1, "x", 3] with a fallback of ones gives (1, 1, 3).
template <int N>
glm::vec<N, float> Vec(const json& j, const char* key, glm::vec<N, float> fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    const json& v = j[key];
    if (v.is_number()) {
        return glm::vec<N, float>(v.get<float>());
    }
    if (v.is_array() && v.size() == N) {
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) {
            out[i] =
                v[static_cast<size_t>(i)].is_number() ? v[static_cast<size_t>(i)].get<float>() : fallback[i];
        }
        return out;
    }
    return fallback;
}

// Each builder reads its sizes from the given object and takes missing ones from a
// default-constructed definition. Named passes an empty object, which yields the default shape.
// The keys are the names data can use, and they win over model files of the same name.
const std::map<std::string, Builder>& Builders() {
    using namespace Primitives;
    static const std::map<std::string, Builder> builders{
        {"box", [](const json& j) { return Box({Vec<3>(j, "size", BoxDef{}.Size)}); }},
        {"rounded_box",
         [](const json& j) {
             RoundedBoxDef d;
             return RoundedBox(
                 {Vec<3>(j, "size", d.Size), Num(j, "radius", d.Radius), Int(j, "segments", d.Segments)});
         }},
        {"sphere",
         [](const json& j) {
             SphereDef d;
             return Sphere(
                 {Num(j, "radius", d.Radius), Int(j, "segments", d.Segments), Int(j, "rings", d.Rings)});
         }},
        {"capsule",
         [](const json& j) {
             CapsuleDef d;
             return Capsule({Num(j, "radius", d.Radius), Num(j, "height", d.Height),
                             Int(j, "segments", d.Segments), Int(j, "capRings", d.CapRings)});
         }},
        {"cylinder",
         [](const json& j) {
             CylinderDef d;
             return Cylinder(
                 {Num(j, "radius", d.Radius), Num(j, "height", d.Height), Int(j, "segments", d.Segments)});
         }},
        {"cone",
         [](const json& j) {
             ConeDef d;
             return Cone(
                 {Num(j, "radius", d.Radius), Num(j, "height", d.Height), Int(j, "segments", d.Segments)});
         }},
        {"plane",
         [](const json& j) {
             PlaneDef d;
             return Plane({Vec<2>(j, "size", d.Size), Int(j, "subdivisions", d.Subdivisions)});
         }},
        {"quad", [](const json& j) { return Quad({Vec<2>(j, "size", QuadDef{}.Size)}); }},
        {"torus",
         [](const json& j) {
             TorusDef d;
             return Torus({Num(j, "radius", d.Radius), Num(j, "thickness", d.Thickness),
                           Int(j, "segments", d.Segments), Int(j, "sides", d.Sides)});
         }},
        {"toothed_disc",
         [](const json& j) {
             ToothedDiscDef d;
             return ToothedDisc({Num(j, "radius", d.Radius), Int(j, "teeth", d.Teeth),
                                 Num(j, "toothDepth", d.ToothDepth), Num(j, "thickness", d.Thickness),
                                 Int(j, "segments", d.Segments)});
         }},
    };
    return builders;
}

// Keyed by the name exactly as asked for, so "crate" and "models/crate.json" become two entries
// with separate meshes.
std::map<std::string, Model>& BuiltModels() {
    static std::map<std::string, Model> cache;
    return cache;
}

// Scale applies first, then rotation, then translation. With position (1, 0, 0), scale 2 and no
// rotation, the point (1, 0, 0) becomes (3, 0, 0). Angles are given in degrees.
glm::mat4 PartMatrix(const json& part) {
    const glm::vec3 position = Vec<3>(part, "position", glm::vec3(0.0f));
    const glm::vec3 euler = Vec<3>(part, "rotation", glm::vec3(0.0f)) * Mathf::DEG2RAD;
    const glm::vec3 scale = Vec<3>(part, "scale", glm::vec3(1.0f));
    // Same Euler order as transforms: z, then x, then y.
    const glm::quat rotation = glm::angleAxis(euler.y, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(euler.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(euler.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

Result<Model> ResolveDepth(const json& description, int depth);

// Flattens the parts into one mesh with one sub-mesh per distinct material. Transformed triangles
// are first collected in a group per material, then the groups are joined, so Materials[i] belongs
// to sub-mesh i. Materials are compared by pointer, and pieces without one share the null group.
// The first failing part ends the build, and its error carries the place and part index.
Result<Model> BuildComposite(const json& root, const std::string& where, int depth) {
    if (!root.is_object() || !root.contains("parts") || !root["parts"].is_array() || root["parts"].empty()) {
        return Result<Model>::Fail(where + ": expected an object with a non-empty \"parts\" array");
    }
    struct Group {
        std::shared_ptr<Material> MaterialValue;
        Mesh Triangles;
    };
    std::vector<Group> groups;
    // Returns a reference into the vector, which a later push_back can invalidate, so it must be
    // used at once and not kept across calls. Groups keep the order in which their materials first
    // appear.
    auto groupFor = [&](const std::shared_ptr<Material>& material) -> Mesh& {
        for (Group& g : groups) {
            if (g.MaterialValue == material) {
                return g.Triangles;
            }
        }
        groups.push_back({material, {}});
        return groups.back().Triangles;
    };
    const json& parts = root["parts"];
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& part = parts[i];
        const std::string at = where + ": part " + std::to_string(i);
        if (!part.is_object() || !part.contains("mesh")) {
            return Result<Model>::Fail(at + " needs \"mesh\"");
        }
        auto model = ResolveDepth(part["mesh"], depth + 1);
        if (!model) {
            return Result<Model>::Fail(at + ": " + model.Error());
        }
        std::shared_ptr<Material> material;
        if (part.contains("material")) {
            if (!part["material"].is_string()) {
                return Result<Model>::Fail(at + ": \"material\" must be a material name");
            }
            auto loaded = Material::Load(part["material"].get<std::string>());
            if (!loaded) {
                return Result<Model>::Fail(at + ": " + loaded.Error());
            }
            material = loaded.Value();
        }
        const glm::mat4 matrix = PartMatrix(part);
        const Mesh& source = *model.Value().MeshData;
        for (int s = 0; s < source.SubMeshCount(); ++s) {
            // A part's own material wins; else a nested model keeps its per-sub-mesh materials.
            std::shared_ptr<Material> use = material;
            if (!use && s < static_cast<int>(model.Value().Materials.size())) {
                use = model.Value().Materials[static_cast<size_t>(s)];
            }
            Mesh piece;
            const SubMesh range = source.GetSubMesh(s);
            // Indices refer to the full vertex arrays, so those are copied whole and only the
            // index range is cut out; trimming the vertices would require renumbering.
            piece.Positions = source.Positions;
            piece.Normals = source.Normals;
            piece.Uvs = source.Uvs;
            piece.Colours = source.Colours;
            piece.Indices.assign(source.Indices.begin() + range.Start,
                                 source.Indices.begin() + range.Start + range.Count);
            groupFor(use).Append(piece, matrix);
        }
    }
    Model model;
    model.MeshData = std::make_shared<Mesh>();
    for (Group& group : groups) {
        // Append adds to the last sub-mesh, so the empty range must be pushed before it. For
        // groups of 36 and 12 indices the ranges start at 0 and 36.
        const auto start = static_cast<std::uint32_t>(model.MeshData->Indices.size());
        model.MeshData->SubMeshes.push_back({start, 0});
        model.MeshData->Append(group.Triangles, glm::mat4(1.0f));
        model.Materials.push_back(group.MaterialValue);
    }
    model.MeshData->Changed();
    return model;
}

// Looks in the cache, then among the primitives, then for a file: "crate" loads
// "models/crate.json", while a name ending in ".json" is used as the path itself. Failures are not
// cached, so a later call tries again.
Result<Model> Named(const std::string& name, int depth) {
    if (auto it = BuiltModels().find(name); it != BuiltModels().end()) {
        return it->second;
    }
    // A model enters the cache only once it is finished, so one that contains itself misses the
    // cache at each level and would recurse without end. Uncached names are accepted at depths 0
    // to 8; a cached name has already returned above and passes at any depth.
    if (depth > 8) {
        return Result<Model>::Fail("model \"" + name + "\" nests too deeply (a model that contains itself?)");
    }
    Model model;
    if (auto builder = Builders().find(name); builder != Builders().end()) {
        model.MeshData = builder->second(json::object());
    } else {
        const std::string file = name.ends_with(".json") ? name : "models/" + name + ".json";
        auto json = Resources::Current().LoadJson(file);
        if (!json) {
            return Result<Model>::Fail("unknown mesh \"" + name + "\": not a primitive and " + json.Error());
        }
        auto built = BuildComposite(*json.Value(), file, depth);
        if (!built) {
            return built;
        }
        model = std::move(built.Value());
    }
    model.Name = name;
    model.MeshData->Name = name;
    BuiltModels()[name] = model;
    return model;
}

// Only the string form is cached. A primitive object or an inline parts list builds a new mesh on
// each call, so two equal descriptions do not share one. A string under "primitive" is tested
// before "parts" and wins when an object has both.
Result<Model> ResolveDepth(const json& description, int depth) {
    if (description.is_string()) {
        return Named(description.get<std::string>(), depth);
    }
    if (description.is_object() && description.contains("primitive") &&
        description["primitive"].is_string()) {
        const std::string primitive = description["primitive"].get<std::string>();
        auto builder = Builders().find(primitive);
        if (builder == Builders().end()) {
            return Result<Model>::Fail("unknown primitive \"" + primitive + "\"");
        }
        Model model;
        model.Name = primitive;
        model.MeshData = builder->second(description);
        return model;
    }
    if (description.is_object() && description.contains("parts")) {
        return BuildComposite(description, "inline model", depth);
    }
    return Result<Model>::Fail("expected a mesh name, {\"primitive\": ...} or {\"parts\": [...]}");
}

} // namespace

Result<Model> Models::Resolve(const json& description) {
    return ResolveDepth(description, 0);
}
Result<Model> Models::Get(const std::string& name) {
    return Named(name, 0);
}
Result<Model> Models::FromJson(const json& root, const std::string& where) {
    return BuildComposite(root, where, 0);
}
bool Models::IsPrimitive(const std::string& name) {
    return Builders().contains(name);
}
// Models already handed out keep their mesh through the shared pointer; the next request for the
// same name builds a new mesh with a different id.
void Models::ClearCache() {
    BuiltModels().clear();
}

void FieldCodec<MeshRef>::Read(const json& value, MeshRef& out, LoadContext& context) {
    if (value.is_null()) {
        out = {};
        return;
    }
    auto model = Models::Resolve(value);
    if (!model) {
        context.Fail(model.Error());
    }
    out.Value = model.Value();
}

// Takes null for no material, an object for an inline material, or a string for a name to load;
// other types are reported as a type error.
void FieldCodec<std::shared_ptr<Material>>::Read(const json& value, std::shared_ptr<Material>& out,
                                                 LoadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (value.is_object()) {
        auto material = Material::FromJson(value, "inline material");
        if (!material) {
            context.Fail(material.Error());
        }
        out = material.Value();
        return;
    }
    if (!value.is_string()) {
        FailType(value, "a material name", context);
    }
    auto material = Material::Load(value.get<std::string>());
    if (!material) {
        context.Fail(material.Error());
    }
    out = material.Value();
}

// Unlike a material, a texture has no inline form: only null or a string is accepted.
void FieldCodec<std::shared_ptr<Texture>>::Read(const json& value, std::shared_ptr<Texture>& out,
                                                LoadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) {
        FailType(value, "a texture name", context);
    }
    auto texture = Texture::Load(value.get<std::string>());
    if (!texture) {
        context.Fail(texture.Error());
    }
    out = texture.Value();
}

} // namespace Platform
