#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Result.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

/// Which value of an object a curve drives.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active
};

/// One curve of a clip: a property of the object at a path below the animated object.
struct ClipCurve {
    std::string Path; ///< "" for the animated object itself, else "Child/Grandchild".
    AnimatedProperty Property = AnimatedProperty::PositionX;
    AnimationCurve Curve;
};

/// A call made when playback passes a time of the clip.
struct ClipEvent {
    float Time = 0.0f;     ///< Seconds into the clip.
    std::string Operation; ///< "Type.Operation" of a component on the animated object.
    nlohmann::json Arg;    ///< Fixed argument, or null.
};

/// Keyframed values of an object tree over time.
class AnimationClip {
public:
    std::string Name;
    float Length = 1.0f; ///< Seconds.
    bool Loop = false;
    std::vector<ClipCurve> Curves;
    std::vector<ClipEvent> Events;

    /// Reads {"length", "loop", "curves": [{"path", "property", "keys"}], "events": [...]}.
    static Result<AnimationClip> FromJson(const nlohmann::json& data, const std::string& where);

    /// Sets every driven property of the tree under root to its value at time (seconds).
    void Apply(GameObject& root, float time) const;
    /// Calls the events whose time lies in (from, to], or [from, to] with includeFrom (seconds in the clip).
    void FireEvents(GameObject& root, float from, float to, bool includeFrom = false) const;
};

} // namespace Platform
