#pragma once

#include "frame/LocationType.h"

#include <memory>

namespace Platform {
class AsyncOperation;
}

/// Dresses each level as its location. For now: which location is current and which 3D backdrop
/// scene goes with it when the remote configuration asks for 3D locations.
class ColorSchemesController {
public:
    /// The game service's location; while that is None, the remote start location (which is then stored).
    static LocationType GetLocation();
    /// Build index of the 3D backdrop scene of a location, or -1 when it has none.
    static int Location3DSceneIndex(LocationType location);
    /// Starts loading the current location's 3D backdrop when 3D locations are on; loadedId is its build
    /// index then, else -1 and no operation is returned.
    static std::shared_ptr<Platform::AsyncOperation> TryLoad3DSheme(int& loadedId);
};
