#pragma once

#include "frame/LocationType.h"

namespace Platform {
class Camera;
}

/// Each location's colour grade, run as the camera's look-up pass.
class LocationGrade {
public:
    /// Grades the camera's picture with the location's table ("Norvo/LUT/<scheme>.json"); a location
    /// without a grade, or a missing file, leaves the picture as drawn.
    static void Apply(Platform::Camera* camera, LocationType location);
};
