/*
 * Keeps one mesh surface for the level and rebuilds it on request. Awake registers the service for
 * others to find, Bake makes the surface if needed, builds it and notifies listeners, and the
 * de-init event drops it.
 */
#include "mechanics/motion/NavigationService.h"

#include "frame/Debug.h"
#include "frame/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"

void NavigationService::Awake() {
    GameEventsListener::Awake();
    Instance = this;
    Services::Register<INavigationService>(this);
}

void NavigationService::OnDestroy() {
    GameEventsListener::OnDestroy();
    Services::Unregister<INavigationService>(this);
    // A newer instance may have taken the pointer over, and must not be cleared by the old one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void NavigationService::Bake() {
    if (_surface == nullptr) {
        // Made in the active scene, so it goes with the level when it is unloaded.
        auto* object = Platform::GameObject::Create(SURFACE_OBJECT_NAME);
        auto* surface = object->AddComponent<Platform::NavMeshSurface>();
        surface->LayerMask = _layerMask;
        surface->DefaultArea = Platform::NavMesh::GetAreaFromName(DEFAULT_AREA);
        _surface = surface;
    }
    // A failed build is logged, yet the event is still raised, so listeners must not take it as
    // proof of a mesh.
    if (!_surface->BuildNavMesh()) {
        Debug::LogWarning("navigation mesh not built: " + _surface->BuildError());
    }
    _onBaked.Invoke();
}

void NavigationService::GameDeInitEvent() {
    if (_surface != nullptr) {
        Platform::Destroy(&_surface->GetGameObject());
        // Cleared at once, so the next Bake makes a new surface.
        _surface = nullptr;
    }
}

REFLECT_COMPONENT(NavigationService) {
    type.Field("_layerMask", &NavigationService::_layerMask).Operation("Bake", &NavigationService::Bake);
}
