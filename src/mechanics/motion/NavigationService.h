#pragma once

#include "frame/GameEventsListener.h"
#include "frame/INavigationService.h"
#include "platform/engine/Object.h"

#include <cstdint>

namespace Platform {
class NavMeshSurface;
}

/// Builds the level's navigation mesh at run time over the colliders of its layers.
class NavigationService final : public GameEventsListener, public INavigationService {
public:
    static constexpr const char* SURFACE_OBJECT_NAME = "NavMesh";
    static constexpr const char* DEFAULT_AREA = "Walkable";
    static inline NavigationService* Instance = nullptr;

    std::uint32_t _layerMask = 1u; ///< Physics layers that form the mesh (the default layer).

    Multicast<>& OnBaked() override { return _onBaked; }
    /// Creates the surface object when there is none, builds the mesh and raises OnBaked.
    void Bake() override;
    /// The built surface, null before the first bake of a level.
    [[nodiscard]] Platform::NavMeshSurface* Surface() const { return _surface.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void GameDeInitEvent() override;

private:
    Multicast<> _onBaked;
    Platform::Ref<Platform::NavMeshSurface> _surface;
};
