/*
 * Holds the list of enabled surfaces and obstacles for one engine and hands the carving obstacles
 * to each built mesh. The lists do not own their entries, so components must remove themselves
 * before they are destroyed.
 */
#include "platform/nav/NavWorld.h"

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/detail/TiledNavMesh.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {

// Adding an item twice leaves one entry, so a single removal is enough to forget it.
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <typename T>
void Remove(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

} // namespace

NavWorld& NavWorld::Get() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "navigation needs a running engine");
    if (auto* world = engine->GetSystem<NavWorld>()) {
        return *world;
    }
    return *engine->AddSystem<NavWorld>();
}

// Null without an engine or before anything has called Get. Teardown code uses this one so that it
// does not create a world just to leave it.
NavWorld* NavWorld::Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetSystem<NavWorld>() : nullptr;
}

void NavWorld::AddSurface(NavMeshSurface& surface) {
    AddOnce(_surfaces, surface);
}

void NavWorld::RemoveSurface(NavMeshSurface& surface) {
    Remove(_surfaces, surface);
}

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) {
    AddOnce(_obstacles, obstacle);
}

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    Remove(_obstacles, obstacle);
}

// The request list is built afresh from the live obstacles on each call, so changes to their
// fields or transforms are picked up without notice.
void NavWorld::UpdateCarving() {
    std::vector<detail::CarveRequest> requests;
    for (NavMeshObstacle* obstacle : _obstacles) {
        if (!obstacle->Carving) {
            continue;
        }
        const NavMeshObstacle::Footprint where = obstacle->WorldFootprint();
        // The component's address serves as the key that tells obstacles apart. FollowWhileMoving
        // is the reverse of CarveOnlyStationary, so default obstacles send false.
        requests.push_back({.Key = obstacle,
                            .Base = where.Base,
                            .Radius = where.Radius,
                            .Height = where.Height,
                            .FollowWhileMoving = !obstacle->CarveOnlyStationary,
                            .MoveThreshold = obstacle->CarvingMoveThreshold});
    }
    // Every built mesh gets the same list, even when it is empty, as after the last carving
    // obstacle is disabled.
    for (NavMeshSurface* surface : _surfaces) {
        if (surface->Mesh() != nullptr) {
            surface->Mesh()->SyncObstacles(requests);
        }
    }
}

} // namespace Platform
