/*
 * Builds meshes on the CPU, vertex by vertex. Sphere, capsule, cylinder, cone and torus describe a
 * profile of radius and height and let Revolve turn it around Y; both boxes walk the FACES table;
 * plane, quad and toothed disc lay out their own vertices. Vertices are doubled where normals or
 * texture coordinates must break. Index order decides which side is the front, so it has to change
 * together with the order of the vertices.
 */
#include "platform/render/Primitives.h"

#include "platform/engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Platform::Primitives {

namespace {

/// A point of a profile revolved around Y: distance from the axis, height, and the normal in that plane.
struct ProfilePoint {
    // Exactly 0 marks a point on the axis; Revolve compares without a tolerance, so a rounding
    // remainder would not count.
    float R;
    float Y;
    // Any length but zero, since Revolve normalises it.
    glm::vec2 Normal; ///< (outward, up)
    float V;          ///< Texture coordinate along the profile.
};

/// Revolves a profile given top to bottom; consecutive points form one band of quads.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(3, segments);
    // Indices start after what the mesh already holds, so several profiles can go into one mesh,
    // as in Cylinder.
    const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
    // One more than segments: the last column repeats the first position with u = 1 instead of 0,
    // so the texture does not run backwards across the seam.
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float theta = u * 2.0f * Mathf::PI;
            const float c = std::cos(theta), s = std::sin(theta);
            mesh.AddVertex({p.R * c, p.Y, p.R * s},
                           glm::normalize(glm::vec3(p.Normal.x * c, p.Normal.y, p.Normal.x * s)), {u, p.V});
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            // a and b lie on the upper ring, d and c below them. With 24 segments the stride is
            // 25, so k = 1, j = 2 gives a = 27, b = 28, d = 52, c = 53, counted from base.
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(k) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + 1, d = a + stride, c = d + 1;
            // A ring of radius zero is a single point, so the triangle with an edge on it has no
            // area and is left out: a, b, c at the top, a, c, d at the bottom.
            const bool topDegenerate = profile[k].R == 0.0f;
            const bool bottomDegenerate = profile[k + 1].R == 0.0f;
            if (!topDegenerate) {
                mesh.AddTriangle(a, b, c);
            }
            if (!bottomDegenerate) {
                mesh.AddTriangle(a, c, d);
            }
        }
    }
}

/// A face of a box: normal n, in-plane axes u and v with u × v = n.
struct Face {
    glm::vec3 N, U, V;
};
// Along expects unit axes parallel to X, Y or Z. A row that broke u × v = n would turn its face
// inside out in both boxes.
const Face FACES[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// Half extent along an axis whatever its sign: half (1, 2, 3) and axis (0, 0, -1) give 3.
float Along(const glm::vec3& axis, const glm::vec3& half) {
    return std::abs(glm::dot(glm::abs(axis), half));
}

// Last step of each builder, so that Changed comes after the name and all the geometry.
std::shared_ptr<Mesh> Named(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->Name = name;
    mesh->Changed();
    return mesh;
}

} // namespace

// Each face has four vertices of its own, 24 in all, which keeps the normals flat and gives every
// side the whole texture.
std::shared_ptr<Mesh> Box(const BoxDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 half = def.Size * 0.5f;
    for (const Face& f : FACES) {
        const glm::vec3 c = f.N * Along(f.N, half);
        const glm::vec3 u = f.U * Along(f.U, half), v = f.V * Along(f.V, half);
        const std::uint32_t a = mesh->AddVertex(c - u - v, f.N, {0, 0});
        const std::uint32_t b = mesh->AddVertex(c + u - v, f.N, {1, 0});
        const std::uint32_t cc = mesh->AddVertex(c + u + v, f.N, {1, 1});
        const std::uint32_t d = mesh->AddVertex(c - u + v, f.N, {0, 1});
        mesh->AddTriangle(a, b, cc);
        mesh->AddTriangle(a, cc, d);
    }
    return Named(mesh, "box");
}

// Lays a flat grid over each face and pulls the points near its borders onto the rounded surface.
// With a radius above zero, neighbouring faces meet with equal positions and normals, so the
// shading is smooth although they share no vertices.
std::shared_ptr<Mesh> RoundedBox(const RoundedBoxDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 half = def.Size * 0.5f;
    // A larger radius would make inner negative and turn the clamp range below around.
    const float radius = std::clamp(def.Radius, 0.0f, std::min({half.x, half.y, half.z}));
    const int segments = std::max(1, def.Segments);
    const glm::vec3 inner = half - glm::vec3(radius);
    // Grid lines of one face axis: dense over the rounded bands at both ends, one step over the flat middle.
    auto lines = [&](float h) {
        // Half size 0.5, radius 0.1 and 2 segments give -0.5, -0.45, -0.4, 0.4, 0.45, 0.5.
        std::vector<float> values;
        for (int k = 0; k <= segments; ++k) {
            values.push_back(-h + radius * static_cast<float>(k) / static_cast<float>(segments));
        }
        for (int k = 0; k <= segments; ++k) {
            values.push_back(h - radius + radius * static_cast<float>(k) / static_cast<float>(segments));
        }
        return values;
    };
    for (const Face& f : FACES) {
        const float hn = Along(f.N, half), hu = Along(f.U, half), hv = Along(f.V, half);
        const std::vector<float> us = lines(hu), vs = lines(hv);
        const auto base = static_cast<std::uint32_t>(mesh->Positions.size());
        for (float t : vs) {
            for (float s : us) {
                const glm::vec3 p = f.N * hn + f.U * s + f.V * t;
                // The nearest point of the inner box; the surface lies at distance radius from it.
                // On the flat middle p stays where it is, while the corner (0.5, 0.5, 0.5) with
                // radius 0.1 moves to about 0.458 on each axis.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 offset = p - core;
                // With radius 0 there is no offset to normalise, so the face normal is used and
                // the result is a plain box.
                const glm::vec3 normal = glm::length(offset) > 1e-6f ? glm::normalize(offset) : f.N;
                mesh->AddVertex(core + normal * radius, normal,
                                {(s / hu + 1.0f) * 0.5f, (t / hv + 1.0f) * 0.5f});
            }
        }
        const auto stride = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < stride; ++i) {
                const std::uint32_t a = base + j * stride + i, b = a + 1, d = a + stride, c = d + 1;
                mesh->AddTriangle(a, b, c);
                mesh->AddTriangle(a, c, d);
            }
        }
    }
    return Named(mesh, "rounded_box");
}

std::shared_ptr<Mesh> Sphere(const SphereDef& def) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<ProfilePoint> profile;
    // Two rings are the least that puts a circle between the poles.
    const int rings = std::max(2, def.Rings);
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const float phi = v * Mathf::PI;
        // The sine of pi is not exactly 0 in float, so the poles are set by index for Revolve to
        // recognise them.
        const float r = i == 0 || i == rings ? 0.0f : std::sin(phi);
        profile.push_back({def.Radius * r, def.Radius * std::cos(phi), {r, std::cos(phi)}, 1.0f - v});
    }
    Revolve(*mesh, profile, def.Segments);
    return Named(mesh, "sphere");
}

std::shared_ptr<Mesh> Capsule(const CapsuleDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const float radius = std::max(0.0f, def.Radius);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, and the shape is then a sphere of the full radius, taller than Height.
    const float middle = std::max(0.0f, def.Height * 0.5f - radius);
    const int rings = std::max(1, def.CapRings);
    const float total = 2.0f * (middle + radius);
    std::vector<ProfilePoint> profile;
    // phi runs from 0 at the top to pi at the bottom, and offset moves the cap away from the
    // centre. The texture coordinate follows the height: with total 2, y = 1 gives 1 and y = -1
    // gives 0.
    auto add = [&](float phi, float offset) {
        const float r = std::sin(phi);
        const float y = radius * std::cos(phi) + offset;
        profile.push_back({radius * (std::abs(r) < 1e-6f ? 0.0f : r),
                           y,
                           {r, std::cos(phi)},
                           total > 0.0f ? (y + total * 0.5f) / total : 0.0f});
    };
    for (int i = 0; i <= rings; ++i) {
        add(static_cast<float>(i) / static_cast<float>(rings) * Mathf::PI * 0.5f, middle);
    }
    // Both loops add the equator, once at +middle and once at -middle; the band between these two
    // points is the straight wall.
    for (int i = 0; i <= rings; ++i) {
        add(Mathf::PI * 0.5f + static_cast<float>(i) / static_cast<float>(rings) * Mathf::PI * 0.5f, -middle);
    }
    profile.front().R = 0.0f;
    profile.back().R = 0.0f;
    Revolve(*mesh, profile, def.Segments);
    return Named(mesh, "capsule");
}

std::shared_ptr<Mesh> Cylinder(const CylinderDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const float r = def.Radius, h = def.Height * 0.5f;
    // Caps and wall are separate profiles, so the rim vertices are doubled and the edges stay
    // sharp. The top cap runs outwards from the axis and the bottom one back to it, which makes
    // each face away from the body.
    Revolve(*mesh, {{0, h, {0, 1}, 1}, {r, h, {0, 1}, 1}}, def.Segments);
    Revolve(*mesh, {{r, h, {1, 0}, 1}, {r, -h, {1, 0}, 0}}, def.Segments);
    Revolve(*mesh, {{r, -h, {0, -1}, 0}, {0, -h, {0, -1}, 0}}, def.Segments);
    return Named(mesh, "cylinder");
}

std::shared_ptr<Mesh> Cone(const ConeDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const float r = def.Radius, h = def.Height * 0.5f;
    // The side runs along (r, -Height), and (Height, r) is perpendicular to it. Radius 0.5 and
    // height 1 give about (0.894, 0.447).
    const glm::vec2 slant = glm::normalize(glm::vec2(def.Height, r));
    // The tip is a whole ring of vertices at one point, each with the normal of its own direction,
    // which a single vertex could not hold.
    Revolve(*mesh, {{0, h, slant, 1}, {r, -h, slant, 0}}, def.Segments);
    Revolve(*mesh, {{r, -h, {0, -1}, 0}, {0, -h, {0, -1}, 0}}, def.Segments);
    return Named(mesh, "cone");
}

std::shared_ptr<Mesh> Plane(const PlaneDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const int n = std::max(1, def.Subdivisions);
    const auto stride = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n),
                        v = static_cast<float>(j) / static_cast<float>(n);
            // Rows go from +Z to -Z while columns go along +X; reversing just one of them would
            // make the triangles face down.
            mesh->AddVertex({(u - 0.5f) * def.Size.x, 0.0f, (0.5f - v) * def.Size.y}, {0, 1, 0}, {u, v});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * stride + i, b = a + 1, d = a + stride, c = d + 1;
            mesh->AddTriangle(a, b, c);
            mesh->AddTriangle(a, c, d);
        }
    }
    return Named(mesh, "plane");
}

std::shared_ptr<Mesh> Quad(const QuadDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec2 h = def.Size * 0.5f;
    const glm::vec3 n(0, 0, -1);
    const std::uint32_t a = mesh->AddVertex({-h.x, -h.y, 0}, n, {0, 0});
    const std::uint32_t b = mesh->AddVertex({h.x, -h.y, 0}, n, {1, 0});
    const std::uint32_t c = mesh->AddVertex({h.x, h.y, 0}, n, {1, 1});
    const std::uint32_t d = mesh->AddVertex({-h.x, h.y, 0}, n, {0, 1});
    // Facing -Z takes the opposite order to a box face: a, c, b instead of a, b, c.
    mesh->AddTriangle(a, c, b);
    mesh->AddTriangle(a, d, c);
    return Named(mesh, "quad");
}

std::shared_ptr<Mesh> Torus(const TorusDef& def) {
    auto mesh = std::make_shared<Mesh>();
    const int sides = std::max(3, def.Sides);
    std::vector<ProfilePoint> profile;
    // The last point repeats the first with v = 1 instead of 0, closing the tube with a texture
    // seam.
    for (int k = 0; k <= sides; ++k) {
        const float v = static_cast<float>(k) / static_cast<float>(sides);
        const float phi = v * 2.0f * Mathf::PI;
        // Starts at the outermost point and goes down first, hence the minus signs; going up first
        // would turn the triangles inside out.
        profile.push_back({def.Radius + def.Thickness * std::cos(phi),
                           -def.Thickness * std::sin(phi),
                           {std::cos(phi), -std::sin(phi)},
                           v});
    }
    Revolve(*mesh, profile, def.Segments);
    return Named(mesh, "torus");
}

std::shared_ptr<Mesh> ToothedDisc(const ToothedDiscDef& def) {
    auto mesh = std::make_shared<Mesh>();
    // The outline, counter-clockwise in XY; the fans and the wall below depend on that direction.
    std::vector<glm::vec2> rim;
    if (def.Teeth <= 0) {
        for (int k = 0; k < std::max(3, def.Segments); ++k) {
            const float a =
                static_cast<float>(k) / static_cast<float>(std::max(3, def.Segments)) * 2.0f * Mathf::PI;
            rim.emplace_back(def.Radius * std::cos(a), def.Radius * std::sin(a));
        }
    } else {
        // 16 teeth give steps of 22.5 degrees: a root at 0, its tip at 16.875 and the next root at
        // 22.5, so 32 rim points.
        const float step = 2.0f * Mathf::PI / static_cast<float>(def.Teeth);
        // Teeth deeper than the radius end at the centre instead of crossing it.
        const float root = std::max(0.0f, def.Radius - def.ToothDepth);
        for (int k = 0; k < def.Teeth; ++k) {
            const float a = static_cast<float>(k) * step;
            rim.emplace_back(root * std::cos(a), root * std::sin(a));
            // The tip leans forward so the blade reads as a saw turning counter-clockwise.
            rim.emplace_back(def.Radius * std::cos(a + step * 0.75f),
                             def.Radius * std::sin(a + step * 0.75f));
        }
    }
    const float z = def.Thickness * 0.5f;
    const auto count = static_cast<std::uint32_t>(rim.size());
    for (int side = 0; side < 2; ++side) {
        const float sz = side == 0 ? -z : z;
        const glm::vec3 n(0, 0, side == 0 ? -1.0f : 1.0f);
        const std::uint32_t centre = mesh->AddVertex({0, 0, sz}, n, {0.5f, 0.5f});
        for (const glm::vec2& p : rim) {
            // Maps -Radius to Radius onto 0 to 1, so the texture's centre sits on the axis.
            mesh->AddVertex({p.x, p.y, sz}, n, p / (2.0f * def.Radius) + 0.5f);
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            // The modulo joins the last rim point to the first.
            const std::uint32_t a = centre + 1 + k, b = centre + 1 + (k + 1) % count;
            // The face at -z is seen from the other side, so its order is swapped.
            if (side == 0) {
                mesh->AddTriangle(centre, b, a);
            } else {
                mesh->AddTriangle(centre, a, b);
            }
        }
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        const glm::vec2 p = rim[k], q = rim[(k + 1) % count];
        const glm::vec2 e = q - p;
        // The outside lies to the right of a counter-clockwise edge: p = (1, 0) and q = (0, 1)
        // give e = (-1, 1) and a normal along (1, 1). Four vertices per edge keep the teeth sharp.
        const glm::vec3 n = glm::normalize(glm::vec3(e.y, -e.x, 0.0f));
        const std::uint32_t a = mesh->AddVertex({p, -z}, n, {0, 0});
        const std::uint32_t b = mesh->AddVertex({q, -z}, n, {1, 0});
        const std::uint32_t c = mesh->AddVertex({q, z}, n, {1, 1});
        const std::uint32_t d = mesh->AddVertex({p, z}, n, {0, 1});
        mesh->AddTriangle(a, b, c);
        mesh->AddTriangle(a, c, d);
    }
    return Named(mesh, "toothed_disc");
}

} // namespace Platform::Primitives
