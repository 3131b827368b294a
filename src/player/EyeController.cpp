/*
 * Computes an eye's local rotation and pupil scale once per frame. Step clamps its inputs, then
 * takes the look offsets xEye and yEye from the centre, from the target through AimAtTarget, or
 * unchanged from the last frame. It pulls them toward zero and eases the rotation toward the
 * result. EasePupilToward only shifts pupilSize, which shows at the next Step.
 */
#include "player/EyeController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

/// The engine's Euler order: z, then x, then y.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = degrees * Mathf::DEG2RAD;
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// A quaternion and its negation are the same rotation, so flipping one makes the blend take the
// shorter way round. Normalising restores the unit length that a linear mix loses.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void EyeController::Start() {
    if (!pupil && GetTransform().ChildCount() > 0) {
        pupil = &GetTransform().GetChild(0)->GetGameObject();
    }
}

void EyeController::Update() {
    Step(Time::DeltaTime());
}

void EyeController::Step(float seconds) {
    pupilSize = std::clamp(pupilSize, 0.0f, 100.0f);
    PupilCenterLerp = std::clamp(PupilCenterLerp, 0.0f, 1.0f);
    if (LookToCenter) {
        xEye = 0.0f;
        yEye = 0.0f;
    } else if (target) {
        AimAtTarget();
    }
    // With a pull of 0.25 an offset of 0.8 becomes 0.6. While a target is tracked the offset is
    // measured afresh each frame and stays there; without one it goes on shrinking, to 0.45 next.
    xEye = Mathf::Lerp(xEye, 0.0f, PupilCenterLerp);
    yEye = Mathf::Lerp(yEye, 0.0f, PupilCenterLerp);
    if (GameObject* shown = pupil.Get()) {
        // With the default sizes, a pupilSize of 50 gives a scale of 0.35.
        const float scale = minSize + (maxSize - minSize) * std::clamp(pupilSize / 100.0f, 0.0f, 1.0f);
        shown->GetTransform().SetLocalScale(glm::vec3(scale));
    }
    // Zero offsets rest at a yaw of -89.9 degrees; at the default Angle, an xEye of 1 turns that
    // to -114.9.
    const glm::quat look = FromEuler({0.0f, -89.9f - Angle * xEye, -Angle * yEye});
    Transform& eye = GetTransform();
    // Each frame covers a share of the remaining turn: 0.02 s covers 30 percent, and 1/15 s or
    // longer reaches the look at once.
    eye.SetLocalRotation(Nlerp(eye.LocalRotation(), look, std::clamp(seconds * 15.0f, 0.0f, 1.0f)));
}

void EyeController::EasePupilToward(float goal, float seconds) {
    pupilSize += (goal - pupilSize) * std::clamp(seconds * 15.0f, 0.0f, 1.0f);
}

void EyeController::AimAtTarget() {
    // The look is applied as a local rotation, so it is measured in the parent's frame too.
    glm::vec3 away = GetTransform().Position() - target->GetTransform().Position();
    if (const Transform* parent = GetTransform().Parent()) {
        away = glm::inverse(parent->Rotation()) * away;
    }
    // A target inside the eye gives no direction: keep the last look.
    if (glm::dot(away, away) < 1e-12f) {
        return;
    }
    const glm::vec3 v = glm::normalize(away);
    // Only x and y count here; depth is dropped. A target straight above gives 180 and so a yEye
    // of 1, while one level with the eye gives 90 or -90 and a yEye of 0.
    const float a = std::atan2(v.x, v.y) * Mathf::RAD2DEG; // 0 when the target is straight below
    yEye = std::abs(a) / 90.0f - 1.0f;
    // Folds the angle so that xEye peaks at the sides and returns to 0 above and below: -90 gives
    // 1, -135 gives 0.5 and 135 gives -0.5.
    if (a < -90.0f) {
        xEye = (180.0f + a) / 90.0f;
    } else if (a > 90.0f) {
        xEye = (a - 180.0f) / 90.0f;
    } else {
        xEye = -a / 90.0f;
    }
}

REFLECT_COMPONENT(EyeController) {
    type.Field("target", &EyeController::target)
        .Field("pupilSize", &EyeController::pupilSize)
        .Field("minSize", &EyeController::minSize)
        .Field("maxSize", &EyeController::maxSize)
        .Field("xEye", &EyeController::xEye)
        .Field("yEye", &EyeController::yEye)
        .Field("Angle", &EyeController::Angle)
        .Field("PupilCenterLerp", &EyeController::PupilCenterLerp)
        .Field("LookToCenter", &EyeController::LookToCenter)
        .Field("pupil", &EyeController::pupil);
}
