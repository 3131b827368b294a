/*
 * Checks the geometry of the built-in shapes: their size, their index and normal counts, and above
 * all that each triangle's winding agrees with its normals. A triangle wound the wrong way would
 * vanish under back-face culling, even though its positions are right.
 */
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The sizes are full extents, not radii. The torus, for example, is 1.3 across and 0.3 thick, so
// the middle of its tube runs at radius (1.3 - 0.3) / 2 = 0.5.
TEST(Primitives, EveryTriangleFacesOutAlongItsNormals) {
    struct Case {
        const char* Name;
        std::shared_ptr<Mesh> MeshData;
        glm::vec3 Size;
    };
    using namespace Primitives;
    for (const auto& [name, mesh, size] :
         {Case{"box", Box(), {1, 1, 1}}, Case{"rounded_box", RoundedBox({{1, 2, 1}, 0.2f, 3}), {1, 2, 1}},
          Case{"sphere", Sphere(), {1, 1, 1}}, Case{"capsule", Capsule(), {1, 2, 1}},
          Case{"cylinder", Cylinder(), {1, 2, 1}}, Case{"cone", Cone(), {1, 1, 1}},
          Case{"plane", Plane({{2, 3}, 4}), {2, 0, 3}}, Case{"quad", Quad(), {1, 1, 0}},
          Case{"torus", Torus(), {1.3f, 0.3f, 1.3f}}, Case{"toothed_disc", ToothedDisc(), {1, 1, 0.04f}}}) {
        ASSERT_FALSE(mesh->Indices.empty()) << name;
        ASSERT_EQ(mesh->Indices.size() % 3, 0u) << name;
        EXPECT_EQ(mesh->Normals.size(), mesh->Positions.size()) << name;
        for (int i = 0; i < 3; ++i) {
            // Saw teeth tips fall between the axes, so the disc's box is a little smaller.
            EXPECT_NEAR(mesh->LocalBounds().Size()[i], size[i], 1e-2f) << name << " axis " << i;
        }
        int inward = 0;
        for (size_t t = 0; t < mesh->Indices.size(); t += 3) {
            const glm::vec3 a = mesh->Positions[mesh->Indices[t]], b = mesh->Positions[mesh->Indices[t + 1]],
                            c = mesh->Positions[mesh->Indices[t + 2]];
            const glm::vec3 face = glm::cross(b - a, c - a);
            const glm::vec3 normal = mesh->Normals[mesh->Indices[t]] + mesh->Normals[mesh->Indices[t + 1]] +
                                     mesh->Normals[mesh->Indices[t + 2]];
            // The cross product gives the side the winding faces, and the summed vertex normals
            // give the side it should face. Triangles with almost no area have no usable direction
            // and are skipped.
            if (glm::length(face) > 1e-9f && glm::dot(face, normal) <= 0.0f) {
                ++inward;
            }
        }
        EXPECT_EQ(inward, 0) << name;
    }
}

// Scaling x by -1 mirrors the box, which turns the winding of each triangle around. Append has to
// reverse the index order to make up for it, or the cross product would point against the normal.
TEST(Primitives, AppendKeepsMirroredPartsFacingOut) {
    Mesh merged;
    merged.Append(*Primitives::Box(), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)));
    for (size_t t = 0; t < merged.Indices.size(); t += 3) {
        const glm::vec3 a = merged.Positions[merged.Indices[t]], b = merged.Positions[merged.Indices[t + 1]],
                        c = merged.Positions[merged.Indices[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), merged.Normals[merged.Indices[t]]), 0.0f);
    }
}

} // namespace
