#pragma once

#include "platform/render/Mesh.h"

#include <memory>

namespace Platform {

/// Procedural meshes, centred on the origin; triangles wind counter-clockwise seen from outside.
/// Round shapes stand along Y. Sizes default to a unit object.
namespace Primitives {

struct BoxDef {
    glm::vec3 Size{1.0f};
};
struct RoundedBoxDef {
    glm::vec3 Size{1.0f};
    float Radius = 0.1f; ///< Rounding of edges and corners, clamped to half the smallest side.
    int Segments = 3;    ///< Steps per rounded edge.
};
struct SphereDef {
    float Radius = 0.5f;
    int Segments = 24; ///< Around Y.
    int Rings = 16;    ///< Pole to pole.
};
struct CapsuleDef {
    float Radius = 0.5f;
    float Height = 2.0f; ///< End to end, caps included.
    int Segments = 20;
    int CapRings = 6;
};
struct CylinderDef {
    float Radius = 0.5f;
    float Height = 2.0f;
    int Segments = 24;
};
struct ConeDef {
    float Radius = 0.5f; ///< Of the base, at -Height/2; the tip is at +Height/2.
    float Height = 1.0f;
    int Segments = 24;
};
struct PlaneDef {
    glm::vec2 Size{1.0f}; ///< Along X and Z; faces +Y.
    int Subdivisions = 1; ///< Quads per side (water waves want many).
};
struct QuadDef {
    glm::vec2 Size{1.0f}; ///< Along X and Y; faces -Z, towards a camera looking along +Z.
};
struct TorusDef {
    float Radius = 0.5f;     ///< Centre of the tube from the axis.
    float Thickness = 0.15f; ///< Radius of the tube.
    int Segments = 32;
    int Sides = 12;
};
struct ToothedDiscDef {
    float Radius = 0.5f; ///< To the tooth tips; the disc lies in XY and faces -Z.
    int Teeth = 16;      ///< 0 gives a plain disc.
    float ToothDepth = 0.08f;
    float Thickness = 0.04f; ///< Along Z.
    int Segments = 48;       ///< Rim steps of a plain disc.
};

std::shared_ptr<Mesh> Box(const BoxDef& def = {});
std::shared_ptr<Mesh> RoundedBox(const RoundedBoxDef& def = {});
std::shared_ptr<Mesh> Sphere(const SphereDef& def = {});
std::shared_ptr<Mesh> Capsule(const CapsuleDef& def = {});
std::shared_ptr<Mesh> Cylinder(const CylinderDef& def = {});
std::shared_ptr<Mesh> Cone(const ConeDef& def = {});
std::shared_ptr<Mesh> Plane(const PlaneDef& def = {});
std::shared_ptr<Mesh> Quad(const QuadDef& def = {});
std::shared_ptr<Mesh> Torus(const TorusDef& def = {});
std::shared_ptr<Mesh> ToothedDisc(const ToothedDiscDef& def = {});

} // namespace Primitives
} // namespace Platform
