/*
 * Keeps the list of enabled virtual cameras and answers which of them should drive the real one.
 * OnEnable adds a view to the shared list and OnDisable takes it out; Highest scans the list by
 * priority, then by stamp. State works out a view's pose from its follow target, its own rotation
 * and its noise, which Update moves on. The codecs read the lens and noise records from JSON.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <string>

namespace Platform {

namespace {

// A function-local static is built on the first call, so it is ready whichever camera enables
// first. The pointers do not own the cameras, so OnDisable has to run before a listed camera dies.
std::vector<VirtualCamera*>& EnabledVirtualCameras() {
    static std::vector<VirtualCamera*> live;
    return live;
}

std::uint64_t& NextStamp() {
    static std::uint64_t stamp = 0;
    return stamp;
}

/// Reads the members of a record, failing on a member the record does not have.
template <typename F>
void ReadMembers(const nlohmann::json& value, LoadContext& context, F&& member) {
    if (!value.is_object()) {
        FailType(value, "an object", context);
    }
    for (const auto& [name, item] : value.items()) {
        if (!member(name, item)) {
            context.Fail("unknown member \"" + name + "\"");
        }
    }
}

} // namespace

template <>
struct FieldCodec<CameraLens> {
    /// {"FieldOfView": degrees, "OrthographicSize": world units}.
    static void Read(const nlohmann::json& value, CameraLens& out, LoadContext& context) {
        // Members absent from the record leave the matching fields of out as they were. Returning
        // false tells ReadMembers that the name is unknown.
        ReadMembers(value, context, [&](const std::string& name, const nlohmann::json& item) {
            if (name == "FieldOfView") {
                FieldCodec<float>::Read(item, out.FieldOfView, context);
            } else if (name == "OrthographicSize") {
                FieldCodec<float>::Read(item, out.OrthographicSize, context);
            } else {
                return false;
            }
            return true;
        });
    }
};

template <>
struct FieldCodec<CameraNoise> {
    /// {"AmplitudeGain", "FrequencyGain", "PositionAmplitude": [x, y, z], "RotationAmplitude": [x, y, z],
    /// "Frequency"}.
    static void Read(const nlohmann::json& value, CameraNoise& out, LoadContext& context) {
        ReadMembers(value, context, [&](const std::string& name, const nlohmann::json& item) {
            if (name == "AmplitudeGain") {
                FieldCodec<float>::Read(item, out.AmplitudeGain, context);
            } else if (name == "FrequencyGain") {
                FieldCodec<float>::Read(item, out.FrequencyGain, context);
            } else if (name == "PositionAmplitude") {
                FieldCodec<glm::vec3>::Read(item, out.PositionAmplitude, context);
            } else if (name == "RotationAmplitude") {
                FieldCodec<glm::vec3>::Read(item, out.RotationAmplitude, context);
            } else if (name == "Frequency") {
                FieldCodec<float>::Read(item, out.Frequency, context);
            } else {
                return false;
            }
            return true;
        });
    }
};

// Counts up before storing, so a new stamp is larger than all earlier ones and two stamped views
// do not tie. 0 means not stamped yet.
void VirtualCamera::Stamp() {
    _stamp = ++NextStamp();
}

// Writing Priority directly changes the rank but not the stamp, so only this call also wins ties.
void VirtualCamera::SetPriority(int priority) {
    Priority = priority;
    Stamp();
}

CameraPose VirtualCamera::State() const {
    const Transform& own = GetTransform();
    const GameObject* target = Follow.Get();
    glm::vec3 position =
        target != nullptr ? target->GetTransform().Position() + FollowOffset : own.Position();
    glm::quat rotation = own.Rotation();
    // The shake is turned by the view's rotation, so it moves along the camera's own axes, unlike
    // FollowOffset, which is added in world axes.
    position += rotation * Noise.PositionOffset();
    rotation = glm::normalize(rotation * Noise.RotationOffset());
    return {position, rotation, Lens.FieldOfView, Lens.OrthographicSize};
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : EnabledVirtualCameras()) {
        // With priorities 10, 20, 20 and stamps 7, 3, 5, the first 20 beats the 10, then the last
        // view wins on its stamp.
        if (best == nullptr || camera->Priority > best->Priority ||
            (camera->Priority == best->Priority && camera->_stamp > best->_stamp)) {
            best = camera;
        }
    }
    return best;
}

const std::vector<VirtualCamera*>& VirtualCamera::AllLive() {
    return EnabledVirtualCameras();
}

void VirtualCamera::OnEnable() {
    Stamp();
    EnabledVirtualCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledVirtualCameras(), this);
}

void VirtualCamera::Update() {
    Noise.Advance(Time::DeltaTime());
}

REFLECT_COMPONENT(VirtualCamera) {
    type.Field("Priority", &VirtualCamera::Priority)
        .Field("Follow", &VirtualCamera::Follow)
        .Field("FollowOffset", &VirtualCamera::FollowOffset)
        .Field("Lens", &VirtualCamera::Lens)
        .Field("Noise", &VirtualCamera::Noise)
        .Operation("SetPriority", &VirtualCamera::SetPriority);
}

} // namespace Platform
