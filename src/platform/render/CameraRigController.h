#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/VirtualCamera.h"

namespace Platform {

class Camera;

/// Sits on a real camera and hands it to the best live VirtualCamera each frame (after all updates).
/// When the best view changes, the camera blends from where it was to the new view over
/// DefaultBlendTime; the very first view is taken at once.
class CameraRigController final : public Component {
public:
    float DefaultBlendTime = 2.0f; ///< Seconds a change of view takes; 0 cuts.
    bool IgnoreTimeScale = false;  ///< Blends on unscaled frame time instead of game time.

    /// Seconds the next change of view takes; a running blend keeps its own.
    void SetDefaultBlendTime(float seconds) { DefaultBlendTime = seconds; }

    /// The view driving the camera, or null before any view was live.
    [[nodiscard]] VirtualCamera* LiveCamera() const { return _live.Get(); }
    /// Whether the camera is between two views.
    [[nodiscard]] bool IsBlending() const { return _blendElapsed < _blendDuration; }
    /// Seconds the running (or last) blend lasts.
    [[nodiscard]] float BlendDuration() const { return _blendDuration; }

    void LateUpdate() override;

private:
    void BeginBlend(const Camera& camera);
    static CameraPose PoseOf(const Camera& camera);
    static void Apply(Camera& camera, const CameraPose& pose);

    Ref<VirtualCamera> _live;
    bool _hadLive = false;
    CameraPose _blendFrom;
    float _blendDuration = 0.0f;
    float _blendElapsed = 0.0f;
};

} // namespace Platform
