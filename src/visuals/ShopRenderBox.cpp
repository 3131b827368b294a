/*
 * Runs the shop's preview stage: while active it is drawn every frame and the look-at point
 * wanders around its resting place. Awake publishes the box and makes the texture, and Start
 * records the resting place. SetActive needs that record, because it puts the point back there
 * before EyeDrift sets it moving. SetObject and Clear fill and empty the mount point.
 */
#include "visuals/ShopRenderBox.h"

#include "frame/Services.h"
#include "platform/animation/Tween.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>

namespace {

constexpr float EYE_REACH = 10.0f;
constexpr float EYE_MOVE_SECONDS = 1.0f;
// Not below EYE_MOVE_SECONDS: the rest is counted from the start of a move, so a shorter one would
// let two moves overlap.
constexpr float EYE_REST_MIN_SECONDS = 1.0f;
constexpr float EYE_REST_MAX_SECONDS = 3.0f;

} // namespace

REFLECT_COMPONENT(ShopRenderBox) {
    type.Field("_camera", &ShopRenderBox::_camera)
        .Field("_point", &ShopRenderBox::_point)
        .Field("_sausageLookAtPoint", &ShopRenderBox::_sausageLookAtPoint)
        .Field("_ground", &ShopRenderBox::_ground)
        .Field("_textureSize", &ShopRenderBox::_textureSize)
        .Field("_active", &ShopRenderBox::_active);
}

void ShopRenderBox::Awake() {
    Instance = this;
    Services::Register<IShopRenderBox>(this);
    _stage.Create(_camera.Get(), _textureSize);
}

void ShopRenderBox::Start() {
    if (_sausageLookAtPoint) {
        _startLookPointPosition = _sausageLookAtPoint->GetTransform().Position();
    }
}

void ShopRenderBox::LateUpdate() {
    if (_active) {
        _stage.Render();
    }
}

void ShopRenderBox::OnDestroy() {
    // A box that took Instance later keeps it.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IShopRenderBox>(this);
    _stage.Destroy();
}

void ShopRenderBox::SetObject(Platform::GameObject* object) {
    if (object == nullptr || !_point) {
        return;
    }
    Platform::Transform& transform = object->GetTransform();
    // World rotation and scale are kept, unlike in RenderBoxStage::Mount; only the position is
    // moved to the point.
    transform.SetParent(&_point->GetTransform(), true);
    transform.SetPosition(_point->GetTransform().Position());
}

void ShopRenderBox::Clear() {
    RenderBoxStage::Clear(_point ? &_point->GetTransform() : nullptr);
}

void ShopRenderBox::SetActive(bool active) {
    _active = active;
    // The physics world is shared with the level: a resting stage must not change how levels play.
    if (_ground) {
        _ground->SetActive(active);
    }
    if (!active) {
        return;
    }
    if (_sausageLookAtPoint) {
        _sausageLookAtPoint->GetTransform().SetPosition(_startLookPointPosition);
    }
    StartRoutine(EyeDrift());
}

glm::vec3 ShopRenderBox::Point() const {
    return _point ? _point->GetTransform().Position() : GetTransform().Position();
}

Platform::Transform* ShopRenderBox::SausageLookAtPointTransform() const {
    return _sausageLookAtPoint ? &_sausageLookAtPoint->GetTransform() : nullptr;
}

Platform::Routine ShopRenderBox::EyeDrift() {
    while (_active) {
        glm::vec3 direction = Platform::Random::InsideUnitSphere();
        // Flattened to the XY plane and scaled to length 1, the draw becomes a point on a circle:
        // (0.3, 0.4, 0.5) gives (0.6, 0.8, 0) and so an offset of (6, 8, 0).
        direction.z = 0.0f;
        // A zero draw stays zero: the eyes look straight at the start point.
        if (glm::length(direction) > 0.0f) {
            direction = glm::normalize(direction);
        }
        if (_sausageLookAtPoint) {
            // Not awaited, so the move and the rest below start together: a rest of 3 seconds
            // leaves the point still for about 2.
            StartRoutine(Platform::Tween::MoveTo(_sausageLookAtPoint,
                                                 _startLookPointPosition + EYE_REACH * direction,
                                                 {.Duration = EYE_MOVE_SECONDS}));
        }
        co_await Platform::WaitForSeconds(
            Platform::Random::Range(EYE_REST_MIN_SECONDS, EYE_REST_MAX_SECONDS));
    }
}
