#pragma once

#include <memory>

namespace Platform {
class AsyncOperation;
}

/// Picks the 3D backdrop scene a level stands in, for the scene service to load before the level.
class IBackdropService {
public:
    virtual ~IBackdropService() = default;

    /// Starts loading the current location's backdrop scene; loadedId is its build index then, else -1
    /// and nothing is returned.
    virtual std::shared_ptr<Platform::AsyncOperation> TryLoad3DSheme(int& loadedId) = 0;
};
