#pragma once

#include "frame/IBackdropService.h"
#include "platform/engine/Component.h"

/// The services scene's backdrop choice: the colour schemes' 3D location for the current location.
class BackdropService final : public Platform::Component, public IBackdropService {
public:
    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<Platform::AsyncOperation> TryLoad3DSheme(int& loadedId) override;
};
