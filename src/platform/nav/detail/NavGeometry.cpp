/*
 * Turns collider shapes into one list of world-space triangles with outward winding, ready for a
 * navigation mesh build. CollectColliders filters the scene's colliders and hands their
 * descriptions to AppendShape, which picks the box, rounded or hull builder. The builders place
 * their points in world space before joining them, and their triangles end in
 * TriangleSoup::AddOutward, which settles the winding and grows the bounds. A point inside the
 * shape is passed along for that purpose, so a builder may list corners in either turning
 * direction.
 */
#include "platform/nav/detail/NavGeometry.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

#include <array>
#include <cmath>

namespace Platform::detail {

namespace {

constexpr int RING_SEGMENTS = 12;
constexpr int HEMISPHERE_RINGS = 3;
// Hulls are faced by trying every triple of points; past this many points the box around them stands in.
constexpr std::size_t MAX_HULL_POINTS = 48;

glm::vec3 Place(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// The corners must run around the rim, because the quad is split along the diagonal from q[0] to
// q[2]; a criss-cross order would make the two triangles overlap.
void AddQuad(TriangleSoup& soup, const std::array<glm::vec3, 4>& q, glm::vec3 inside) {
    soup.AddOutward(q[0], q[1], q[2], inside);
    soup.AddOutward(q[0], q[2], q[3], inside);
}

void AppendBox(TriangleSoup& soup, glm::vec3 centre, glm::vec3 size, const glm::mat4& m) {
    const glm::vec3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i pick the high side in x, y and z, so corner 5 sits at (+h.x, -h.y,
    // +h.z) from the centre.
    auto corner = [&](int i) {
        return Place(m, centre + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    };
    static constexpr std::array<std::array<int, 4>, 6> FACES{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    const glm::vec3 inside = Place(m, centre);
    for (const auto& face : FACES) {
        AddQuad(soup, {corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3])}, inside);
    }
}

/// A capsule (or, with zero length, a sphere) as rings of points from one pole to the other.
void AppendRounded(TriangleSoup& soup, glm::vec3 centre, float radius, float length, int axis,
                   const glm::mat4& m) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    auto point = [&](float along, float ringRadius, int segment) {
        // On the last quad of a ring, segment s + 1 is 12, a full turn, which closes the ring on
        // segment 0 up to rounding.
        const float angle = 6.2831853f * static_cast<float>(segment) / RING_SEGMENTS;
        glm::vec3 p = centre;
        p[axis] += along;
        p[u] += ringRadius * std::cos(angle);
        p[v] += ringRadius * std::sin(angle);
        return Place(m, p);
    };
    struct Ring {
        float Along;
        float Radius;
    };
    std::vector<Ring> rings;
    const float half = length * 0.5f;
    for (int i = -HEMISPHERE_RINGS; i <= HEMISPHERE_RINGS; ++i) {
        // theta runs from -90 to 90 degrees in steps of 30. With radius 0.5 and length 1 the rings
        // lie at -1, -0.933, -0.75, -0.5, 0.5, 0.75, 0.933 and 1 along the axis.
        const float theta = 1.5707963f * static_cast<float>(i) / HEMISPHERE_RINGS;
        const float offset = i < 0 ? -half : (i > 0 ? half : 0.0f);
        rings.push_back({offset + radius * std::sin(theta), radius * std::cos(theta)});
        // With a straight part the equator becomes two rings, and the quads between them form the
        // cylinder wall. A sphere keeps the single ring.
        if (i == 0 && half > 0.0f) {
            rings.back().Along = -half;
            rings.push_back({half, radius});
        }
    }
    const glm::vec3 inside = Place(m, centre);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < RING_SEGMENTS; ++s) {
            AddQuad(soup,
                    {point(rings[r].Along, rings[r].Radius, s), point(rings[r].Along, rings[r].Radius, s + 1),
                     point(rings[r + 1].Along, rings[r + 1].Radius, s + 1),
                     point(rings[r + 1].Along, rings[r + 1].Radius, s)},
                    inside);
        }
    }
}

void AppendHull(TriangleSoup& soup, const std::vector<glm::vec3>& local, const glm::mat4& m) {
    std::vector<glm::vec3> points;
    for (glm::vec3 p : local) {
        points.push_back(Place(m, p));
    }
    if (points.size() < 4) {
        return;
    }
    glm::vec3 lo(1e30f), hi(-1e30f), mean(0.0f);
    for (glm::vec3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        mean += p;
    }
    mean /= static_cast<float>(points.size());
    if (points.size() > MAX_HULL_POINTS) {
        // The points are already in world space, hence the identity matrix; the box is aligned to
        // the world axes.
        AppendBox(soup, (lo + hi) * 0.5f, hi - lo, glm::mat4(1.0f));
        return;
    }
    // The tolerance scales with the hull: a diagonal of 10 m lets points lie 1 mm off a face's
    // plane.
    const float eps = 1e-4f * glm::length(hi - lo);
    // A triple is a face when the points do not lie on both sides of its plane. A square side
    // yields four overlapping triangles, one for each choice of three corners.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            for (std::size_t k = j + 1; k < points.size(); ++k) {
                glm::vec3 n = glm::cross(points[j] - points[i], points[k] - points[i]);
                const float len = glm::length(n);
                // Repeated points, or three on one line, span no plane and have no usable normal
                // to divide out.
                if (len < 1e-8f) {
                    continue;
                }
                n /= len;
                bool above = false, below = false;
                for (glm::vec3 p : points) {
                    const float s = glm::dot(n, p - points[i]);
                    above = above || s > eps;
                    below = below || s < -eps;
                }
                if (!(above && below)) {
                    soup.AddOutward(points[i], points[j], points[k], mean);
                }
            }
        }
    }
}

} // namespace

void TriangleSoup::AddOutward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    // A negative product means the normal points towards inside, and swapping two corners reverses
    // it. Zero, as for a degenerate triangle, keeps the given order.
    if (glm::dot(glm::cross(b - a, c - a), a - inside) < 0.0f) {
        std::swap(b, c);
    }
    // Read before the inserts, since they change the count. Triangles do not share vertices.
    const int first = VertexCount();
    for (glm::vec3 p : {a, b, c}) {
        Vertices.insert(Vertices.end(), {p.x, p.y, p.z});
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    Indices.insert(Indices.end(), {first, first + 1, first + 2});
}

void AppendShape(TriangleSoup& soup, const ShapeDesc& shape, const glm::mat4& localToWorld) {
    switch (shape.Kind) {
    case ShapeKind::Box:
        AppendBox(soup, shape.Centre, shape.Size, localToWorld);
        break;
    case ShapeKind::Sphere:
        AppendRounded(soup, shape.Centre, shape.Radius, 0.0f, 1, localToWorld);
        break;
    case ShapeKind::Capsule:
        // Height includes both caps: height 2 with radius 0.5 leaves a straight part of 1. A
        // height below twice the radius gives 0 and so a sphere.
        AppendRounded(soup, shape.Centre, shape.Radius, std::max(0.0f, shape.Height - 2.0f * shape.Radius),
                      shape.Axis, localToWorld);
        break;
    case ShapeKind::ConvexHull:
        if (shape.Points != nullptr) {
            AppendHull(soup, *shape.Points, localToWorld);
        }
        break;
    }
}

TriangleSoup CollectColliders(std::uint32_t layerMask) {
    TriangleSoup soup;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return soup;
    }
    for (Collider* collider : engine->Scenes().FindObjectsOfType<Collider>()) {
        const GameObject& object = collider->GetGameObject();
        // The mask holds one bit per layer, so layer 3 is tested against the value 8.
        if (collider->IsTrigger || !collider->IsActiveAndEnabled() ||
            (layerMask & (1u << object.Layer())) == 0) {
            continue;
        }
        AppendShape(soup, collider->Describe(), object.GetTransform().LocalToWorldMatrix());
    }
    return soup;
}

} // namespace Platform::detail
