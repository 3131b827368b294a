/*
 * Moves a real camera to the pose of the highest virtual camera, easing over time when that choice
 * changes. A change stores the camera's current pose as the start of a blend, and later frames
 * advance the blend clock. The target pose is read afresh each frame, so a blend follows a view
 * that is itself moving.
 */
#include "platform/render/CameraRigController.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Platform {

namespace {

/// Slow out of the old view, slow into the new one.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
    // 0.5.
    return t * t * (3.0f - 2.0f * t);
}

CameraPose Mix(const CameraPose& from, const CameraPose& to, float t) {
    return {glm::mix(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t),
            from.FieldOfView + (to.FieldOfView - from.FieldOfView) * t,
            from.OrthographicSize + (to.OrthographicSize - from.OrthographicSize) * t};
}

} // namespace

CameraPose CameraRigController::PoseOf(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return {t.Position(), t.Rotation(), camera.FieldOfView, camera.OrthographicSize};
}

void CameraRigController::Apply(Camera& camera, const CameraPose& pose) {
    camera.GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
    camera.FieldOfView = pose.FieldOfView;
    camera.OrthographicSize = pose.OrthographicSize;
}

void CameraRigController::BeginBlend(const Camera& camera) {
    // A change in the middle of a blend starts from where the camera is, so it never jumps.
    _blendFrom = PoseOf(camera);
    // A negative time counts as 0, which makes IsBlending false at once and so cuts to the new
    // view.
    _blendDuration = std::max(0.0f, DefaultBlendTime);
    _blendElapsed = 0.0f;
}

void CameraRigController::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    VirtualCamera* best = VirtualCamera::Highest();
    // _live is left alone here, so if the same view comes back, no new blend starts.
    if (camera == nullptr || best == nullptr) {
        return; // no view is live: the camera stays where it is
    }
    // The frame of the change does not advance the clock, so a blend's first frame still shows the
    // old pose.
    if (best != _live.Get()) {
        if (_hadLive) {
            BeginBlend(*camera);
        } else {
            _blendDuration = _blendElapsed = 0.0f;
        }
        _live = best;
        _hadLive = true;
    } else if (IsBlending()) {
        _blendElapsed += IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    }
    CameraPose pose = best->State();
    // A zero duration never counts as blending, which keeps the division below from dividing by
    // zero.
    if (IsBlending()) {
        pose = Mix(_blendFrom, pose, EaseInOut(_blendElapsed / _blendDuration));
    }
    Apply(*camera, pose);
}

REFLECT_COMPONENT(CameraRigController) {
    type.Field("DefaultBlendTime", &CameraRigController::DefaultBlendTime)
        .Field("IgnoreTimeScale", &CameraRigController::IgnoreTimeScale)
        .Operation("SetDefaultBlendTime", &CameraRigController::SetDefaultBlendTime);
}

} // namespace Platform
