#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Platform {

/// An axis-aligned box.
struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    [[nodiscard]] glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    [[nodiscard]] glm::vec3 Size() const { return Max - Min; }
    [[nodiscard]] bool Contains(glm::vec3 p) const;
    /// The box around this box after a transform.
    [[nodiscard]] Bounds Transformed(const glm::mat4& matrix) const;
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
};

/// A range of a mesh's indices drawn with one material.
struct SubMesh {
    std::uint32_t Start = 0;
    std::uint32_t Count = 0;
};

/// Triangles with normals, texture coordinates and optional vertex colours, uploaded when changed.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    /// Unique for the life of the process; GPU copies are keyed by it.
    [[nodiscard]] std::uint64_t Id() const { return _id; }
    /// Ids of meshes destroyed since the last call.
    static std::vector<std::uint64_t> TakeDestroyed();

    std::string Name;
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;
    std::vector<glm::vec4> Colours; ///< Empty: white.
    std::vector<std::uint32_t> Indices;
    std::vector<SubMesh> SubMeshes; ///< Empty: all indices are one sub-mesh.
    bool Dynamic = false;           ///< Rewritten often (particles, trails): streamed, not kept.

    [[nodiscard]] int VertexCount() const { return static_cast<int>(Positions.size()); }
    [[nodiscard]] int SubMeshCount() const {
        return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size());
    }
    [[nodiscard]] SubMesh GetSubMesh(int index) const;
    [[nodiscard]] const Bounds& LocalBounds() const { return _bounds; }

    /// Call after changing the arrays: refreshes the bounds and marks the mesh for upload.
    void Changed();
    [[nodiscard]] std::uint64_t Version() const { return _version; }
    void Clear();

    /// Adds a vertex; returns its index.
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds another mesh's triangles, moved by a transform, into the last sub-mesh.
    void Append(const Mesh& other, const glm::mat4& transform);

private:
    Bounds _bounds;
    std::uint64_t _version = 1;
    std::uint64_t _id;
};

} // namespace Platform
