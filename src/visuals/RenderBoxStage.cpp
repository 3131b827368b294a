/*
 * Gives a camera a texture to draw into and manages the objects mounted on the stage. Create comes
 * first, since it stores the camera that Render uses; Render does nothing without one.
 */
#include "visuals/RenderBoxStage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <vector>

void RenderBoxStage::Create(Platform::Camera* camera, int size) {
    _camera = camera;
    // The lower bound keeps a size of 0 or less from reaching the texture.
    _texture = std::make_shared<Platform::RenderTexture>(std::max(1, size), std::max(1, size), 16);
    if (camera != nullptr) {
        camera->TargetTexture = _texture;
        camera->SetEnabled(false);
    }
}

void RenderBoxStage::Render() {
    if (Platform::Camera* camera = _camera.Get()) {
        camera->Render();
    }
}

void RenderBoxStage::Clear(Platform::Transform* point) {
    if (point == nullptr) {
        return;
    }
    // Copied because destroying a child may change the list being walked.
    const std::vector<Platform::Transform*> children(point->Children().begin(), point->Children().end());
    for (Platform::Transform* child : children) {
        Platform::Destroy(&child->GetGameObject());
    }
}

void RenderBoxStage::Mount(Platform::GameObject* object, Platform::Transform* point) {
    if (object == nullptr) {
        return;
    }
    Platform::Transform& transform = object->GetTransform();
    // The old world placement need not be kept, as the local values are all overwritten below.
    transform.SetParent(point, false);
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}
