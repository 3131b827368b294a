#pragma once

namespace Platform {

/// Surface of a collider; two touching surfaces use the average of their values.
struct PhysicMaterial {
    float Friction = 0.6f;   ///< Coulomb friction coefficient.
    float Bounciness = 0.0f; ///< 0 keeps no speed after an impact, 1 keeps all of it.
};

} // namespace Platform
