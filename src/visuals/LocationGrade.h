#pragma once

#include "frame/LocationType.h"

#include <memory>

namespace Platform {
class Texture;
}

/// Each location's colour grade. The lit shader looks each colour up in the location's table as it draws,
/// which costs a phone (and a software rasteriser) far less than a full-screen pass over the picture.
class LocationGrade {
public:
    /// Grades every lit renderer that exists now with the location's table ("Norvo/LUT/<scheme>.json"); a
    /// location without a grade, or a missing file, switches grading off.
    static void Apply(LocationType location);
    /// The location's table, or null.
    [[nodiscard]] static std::shared_ptr<Platform::Texture> Table(LocationType location);
};
