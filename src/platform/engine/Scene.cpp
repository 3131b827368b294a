/*
 * Drops an object from the root list without destroying it.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Platform {

Scene::~Scene() = default;

void Scene::RemoveRoot(GameObject* object) {
    std::erase(_roots, object);
}

} // namespace Platform
