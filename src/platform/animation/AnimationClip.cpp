/*
 * Turns clip JSON into keyframe curves and timed calls, and plays them onto an object tree.
 * FromJson validates property names and the length once, so Apply and FireEvents can work with
 * enum values instead of text. Object paths and component operations are looked up again on every
 * playback call, because the tree is passed in and the clip keeps no reference to it. Both
 * playback methods take seconds within the clip; wrapping time for loops is the caller's job.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace Platform {
namespace {

struct PropertyName {
    const char* Name;
    AnimatedProperty Property;
};
// Spellings accepted in a curve's "property" field; FromJson rejects any other.
constexpr PropertyName PROPERTY_NAMES[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ}, {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY}, {"rotation.z", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},       {"active", AnimatedProperty::Active}};

GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

void SetProperty(GameObject& object, AnimatedProperty property, float value) {
    Transform& t = object.GetTransform();
    // Relies on AnimatedProperty listing X, Y, Z in threes from 0: RotationY is 4, and 4 % 3 gives
    // axis 1. Active does not use the axis.
    const int axis = static_cast<int>(property) % 3;
    switch (property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
        // The whole vector is read and written back, so axes without a curve keep their present
        // values.
        glm::vec3 p = t.LocalPosition();
        p[axis] = value;
        t.SetLocalPosition(p);
        break;
    }
    case AnimatedProperty::RotationX:
    case AnimatedProperty::RotationY:
    case AnimatedProperty::RotationZ: {
        glm::vec3 e = t.LocalEulerAngles();
        e[axis] = value;
        t.SetLocalEulerAngles(e);
        break;
    }
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ: {
        glm::vec3 s = t.LocalScale();
        s[axis] = value;
        t.SetLocalScale(s);
        break;
    }
    case AnimatedProperty::Active:
        // Curves yield floats, so the on/off value switches at the middle; exactly 0.5 is still
        // off.
        object.SetActive(value > 0.5f);
        break;
    }
}

} // namespace

Result<AnimationClip> AnimationClip::FromJson(const nlohmann::json& data, const std::string& where) {
    using R = Result<AnimationClip>;
    if (!data.is_object()) {
        return R::Fail(where + ": a clip is an object");
    }
    AnimationClip clip;
    // value() supplies defaults for missing fields but throws on a wrong JSON type; the catch
    // turns that into a failed Result.
    try {
        clip.Length = data.value("length", 1.0f);
        clip.Loop = data.value("loop", false);
        LoadContext context(where, Resources::Current());
        for (const auto& entry : data.value("curves", nlohmann::json::array())) {
            ClipCurve curve;
            curve.Path = entry.value("path", "");
            const std::string property = entry.value("property", "");
            const auto known = std::find_if(std::begin(PROPERTY_NAMES), std::end(PROPERTY_NAMES),
                                            [&](const PropertyName& p) { return property == p.Name; });
            if (known == std::end(PROPERTY_NAMES)) {
                return R::Fail(where + ": curves: unknown property \"" + property + "\"");
            }
            curve.Property = known->Property;
            context.SetField("curves." + property);
            FieldCodec<AnimationCurve>::Read(entry.value("keys", nlohmann::json::array()), curve.Curve,
                                             context);
            clip.Curves.push_back(std::move(curve));
        }
        for (const auto& entry : data.value("events", nlohmann::json::array())) {
            clip.Events.push_back(
                {entry.value("time", 0.0f), entry.value("call", ""), entry.value("arg", nlohmann::json())});
        }
    } catch (const std::exception& error) {
        return R::Fail(where + ": " + error.what());
    }
    // Animator divides by Length and uses it as the fmod divisor, so zero must not get through.
    if (clip.Length <= 0.0f) {
        return R::Fail(where + ": length must be above 0");
    }
    return clip;
}

void AnimationClip::Apply(GameObject& root, float time) const {
    for (const ClipCurve& curve : Curves) {
        // A path that finds no object is skipped without a message. When two curves drive the same
        // property, the later one wins.
        if (GameObject* object = Resolve(root, curve.Path)) {
            SetProperty(*object, curve.Property, curve.Curve.Evaluate(time));
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    for (const ClipEvent& event : Events) {
        // The open start keeps adjoining frames from firing an event twice: one at 0.2 fires in
        // (0.1, 0.2] and not in (0.2, 0.3]. An event at 0 therefore needs includeFrom.
        if ((includeFrom ? event.Time < from : event.Time <= from) || event.Time > to) {
            continue;
        }
        // Splitting at the last dot lets a type name contain dots itself: "A.B.Run" means
        // operation "Run" of type "A.B". Without a dot, type stays null and the event ends in the
        // warning below.
        const size_t dot = event.Operation.rfind('.');
        const TypeInfo* type = dot == std::string::npos
                                   ? nullptr
                                   : TypeRegistry::Instance().Find(event.Operation.substr(0, dot));
        const OperationInfo* op =
            type != nullptr ? type->FindOperation(event.Operation.substr(dot + 1)) : nullptr;
        Component* target = type != nullptr ? TypeRegistry::Instance().FindOn(root, *type) : nullptr;
        if (op == nullptr || target == nullptr) {
            Log::Warning("animation event \"" + event.Operation + "\" of " + Name + " has no target on " +
                         root.Path());
            continue;
        }
        EventArg arg;
        // Integers are tested before general numbers, since is_number() is also true for them.
        // Null, arrays and objects leave arg as constructed.
        if (event.Arg.is_boolean()) {
            arg = event.Arg.get<bool>();
        } else if (event.Arg.is_number_integer()) {
            arg = event.Arg.get<int>();
        } else if (event.Arg.is_number()) {
            arg = event.Arg.get<float>();
        } else if (event.Arg.is_string()) {
            arg = event.Arg.get<std::string>();
        }
        op->Call(*target, arg);
    }
}

} // namespace Platform
