/*
 * Holds triangle geometry, its bounding box and the box arithmetic used for culling. After editing
 * the vertex data, call Changed to recompute the box and raise the version; AddVertex,
 * AddTriangle, Append and Clear do neither. Each mesh object has its own id, which its destructor
 * puts on a shared list for TakeDestroyed to hand over.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Platform {

bool Bounds::Contains(glm::vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, Min)) && glm::all(glm::lessThanEqual(p, Max));
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Arvo's method: the new extents are the absolute matrix times the old extents.
    const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 half = Size() * 0.5f;
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Columns come first in m. A quarter turn about z takes half extents (2, 1, 0) to (1, 2,
        // 0).
        extent[i] = std::abs(m[0][i]) * half.x + std::abs(m[1][i]) * half.y + std::abs(m[2][i]) * half.z;
    }
    return {center - extent, center + extent};
}

void Bounds::Encapsulate(glm::vec3 point) {
    Min = glm::min(Min, point);
    Max = glm::max(Max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

namespace {
// Ids start at 1 and are not reused, so an id on the destroyed list cannot mean a newer mesh.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
// Leaked on purpose: shared textures die during static destruction and still report here.
std::vector<std::uint64_t>& Destroyed() {
    static auto* destroyed = new std::vector<std::uint64_t>();
    return *destroyed;
}
} // namespace

Mesh::Mesh() : _id(NextId()) {}
Mesh::~Mesh() {
    Destroyed().push_back(_id);
}
// A copy is a new object with a new id, and the source's version is not carried over.
Mesh::Mesh(const Mesh& other)
    : Name(other.Name), Positions(other.Positions), Normals(other.Normals), Uvs(other.Uvs),
      Colours(other.Colours), Indices(other.Indices), SubMeshes(other.SubMeshes), Dynamic(other.Dynamic),
      _bounds(other._bounds), _id(NextId()) {}
// Unlike the copy constructor this keeps the id, so the raised version is what tells users of the
// mesh that its content changed.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        Name = other.Name;
        Positions = other.Positions;
        Normals = other.Normals;
        Uvs = other.Uvs;
        Colours = other.Colours;
        Indices = other.Indices;
        SubMeshes = other.SubMeshes;
        Dynamic = other.Dynamic;
        _bounds = other._bounds;
        ++_version;
    }
    return *this;
}
std::vector<std::uint64_t> Mesh::TakeDestroyed() {
    // Empties the list as it returns it, so each id is reported once.
    return std::exchange(Destroyed(), {});
}

SubMesh Mesh::GetSubMesh(int index) const {
    // A mesh without sub-meshes counts as a single one covering all indices. Otherwise the index
    // is clamped: with two sub-meshes, 5 gives the second.
    if (SubMeshes.empty()) {
        return {0, static_cast<std::uint32_t>(Indices.size())};
    }
    return SubMeshes[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(SubMeshes.size()) - 1))];
}

void Mesh::Changed() {
    if (Positions.empty()) {
        _bounds = {};
    } else {
        // Starts at a real vertex; a zero box would wrongly pull in the origin.
        _bounds = {Positions.front(), Positions.front()};
        for (const glm::vec3& p : Positions) {
            _bounds.Encapsulate(p);
        }
    }
    ++_version;
}

void Mesh::Clear() {
    Positions.clear();
    Normals.clear();
    Uvs.clear();
    Colours.clear();
    Indices.clear();
    SubMeshes.clear();
}

std::uint32_t Mesh::AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    Positions.push_back(position);
    Normals.push_back(normal);
    Uvs.push_back(uv);
    return static_cast<std::uint32_t>(Positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Indices.insert(Indices.end(), {a, b, c});
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 10 vertices here, the other mesh's index 2 becomes
    // 12.
    const auto base = static_cast<std::uint32_t>(Positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. The transform must
    // be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out; swap their order to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const bool hadColours = !Colours.empty() || !other.Colours.empty();
    if (hadColours) {
        // If just one mesh has colours, the other's vertices become white, which keeps the colour
        // array in step with the positions.
        Colours.resize(Positions.size(), glm::vec4(1.0f));
    }
    for (size_t i = 0; i < other.Positions.size(); ++i) {
        Positions.push_back(glm::vec3(transform * glm::vec4(other.Positions[i], 1.0f)));
        Normals.push_back(glm::normalize(normalMatrix *
                                         (i < other.Normals.size() ? other.Normals[i] : glm::vec3(0, 1, 0))));
        Uvs.push_back(i < other.Uvs.size() ? other.Uvs[i] : glm::vec2(0.0f));
        if (hadColours) {
            Colours.push_back(i < other.Colours.size() ? other.Colours[i] : glm::vec4(1.0f));
        }
    }
    // Leftover indices that do not form a triangle are dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < other.Indices.size(); i += 3) {
        const std::uint32_t a = base + other.Indices[i], b = base + other.Indices[i + 1],
                            c = base + other.Indices[i + 2];
        if (mirrored) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    }
    // The last sub-mesh grows to take in the new triangles; the other mesh's own sub-meshes are
    // not carried over. With Start 6 and 18 indices in all, Count becomes 12.
    if (!SubMeshes.empty()) {
        SubMeshes.back().Count = static_cast<std::uint32_t>(Indices.size()) - SubMeshes.back().Start;
    }
}

} // namespace Platform
