/*
 * Builds animator controllers from JSON and shares them between animators. Load finds the file,
 * consults the cache and passes the parsed data to FromJson, which reads parameters, states with
 * their clips through ReadClip, and transitions, then checks that the names they use exist.
 * Animator depends on that check when it follows a transition. Errors travel as failed Results
 * whose text begins with the place in the data.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/engine/Resources.h"

#include <map>

namespace Platform {
namespace {

using json = nlohmann::json;

// Accepts three forms: null gives an empty pointer and counts as success, a string names a clip
// file, and anything else is parsed as an inline clip.
Result<std::shared_ptr<const AnimationClip>> ReadClip(const json& value, const std::string& where) {
    using R = Result<std::shared_ptr<const AnimationClip>>;
    if (value.is_null()) {
        return std::shared_ptr<const AnimationClip>();
    }
    std::string name = where;
    const json* data = &value;
    // Holds the loaded document while data points into it; without this the pointer would outlive
    // the file's JSON.
    std::shared_ptr<const json> loaded;
    if (value.is_string()) {
        name = "animation/clips/" + value.get<std::string>();
        auto file = Resources::Current().LoadJson(name);
        if (!file) {
            return R::Fail(where + ": " + file.Error());
        }
        loaded = file.Value();
        data = loaded.get();
    }
    auto clip = AnimationClip::FromJson(*data, name);
    if (!clip) {
        return R::Fail(clip.Error());
    }
    // The name shows up in the warnings of FireEvents, so an inline clip gets its place in the
    // controller instead.
    clip.Value().Name = value.is_string() ? value.get<std::string>() : where;
    return std::shared_ptr<const AnimationClip>(std::make_shared<AnimationClip>(std::move(clip).Value()));
}

// Empty for an unknown name, which lets FromJson report the text that was written.
std::optional<TransitionCondition::Mode> ModeByName(const std::string& name) {
    static const std::map<std::string, TransitionCondition::Mode> modes = {
        {"If", TransitionCondition::Mode::If},           {"IfNot", TransitionCondition::Mode::IfNot},
        {"Greater", TransitionCondition::Mode::Greater}, {"Less", TransitionCondition::Mode::Less},
        {"Equals", TransitionCondition::Mode::Equals},   {"NotEqual", TransitionCondition::Mode::NotEqual}};
    auto it = modes.find(name);
    return it != modes.end() ? std::optional(it->second) : std::nullopt;
}

std::optional<ParameterType> TypeByName(const std::string& name) {
    static const std::map<std::string, ParameterType> types = {{"Float", ParameterType::Float},
                                                               {"Int", ParameterType::Int},
                                                               {"Bool", ParameterType::Bool},
                                                               {"Trigger", ParameterType::Trigger}};
    auto it = types.find(name);
    return it != types.end() ? std::optional(it->second) : std::nullopt;
}

} // namespace

Result<AnimatorController> AnimatorController::FromJson(const json& data, const std::string& where) {
    using R = Result<AnimatorController>;
    AnimatorController controller;
    try {
        // at() makes "parameters" and "states" required, even if empty; a missing key throws and
        // is reported by the catch below. Transitions and their conditions may be left out.
        for (const json& entry : data.at("parameters")) {
            auto type = TypeByName(entry.value("type", "Float"));
            if (!type) {
                return R::Fail(where + ": parameters: unknown type \"" + entry.value("type", "") + "\"");
            }
            controller.Parameters.push_back(
                {entry.at("name").get<std::string>(), *type, entry.value("default", 0.0f)});
        }
        for (const json& entry : data.at("states")) {
            AnimatorState state{entry.at("name").get<std::string>(), nullptr, entry.value("speed", 1.0f)};
            auto clip = ReadClip(entry.value("clip", json()), where + ": states: " + state.Name);
            if (!clip) {
                return R::Fail(clip.Error());
            }
            state.Clip = clip.Value();
            controller.States.push_back(std::move(state));
        }
        // Order matters, as Animator takes the first transition that passes. A missing "from"
        // means any state, and a missing "exitTime" becomes -1, which stands for none.
        for (const json& entry : data.value("transitions", json::array())) {
            AnimatorTransition transition{entry.value("from", "Any"),
                                          entry.at("to").get<std::string>(),
                                          {},
                                          entry.value("exitTime", -1.0f)};
            for (const json& condition : entry.value("conditions", json::array())) {
                auto mode = ModeByName(condition.value("mode", "If"));
                if (!mode) {
                    return R::Fail(where + ": transitions: unknown mode \"" + condition.value("mode", "") +
                                   "\"");
                }
                transition.Conditions.push_back({condition.at("parameter").get<std::string>(), *mode,
                                                 condition.value("threshold", 0.0f)});
            }
            controller.Transitions.push_back(std::move(transition));
        }
        // Without "default", the first state listed is the start. With no states either, the name
        // is empty, and the check at the end lets that through.
        controller.DefaultState =
            data.value("default", controller.States.empty() ? "" : controller.States[0].Name);
    } catch (const json::exception& error) {
        return R::Fail(where + ": " + error.what());
    }
    // Names are checked after everything is read, so a mistake surfaces at load time and not when
    // a transition is first tried.
    for (const AnimatorTransition& transition : controller.Transitions) {
        if ((transition.From != "Any" && !controller.FindState(transition.From)) ||
            !controller.FindState(transition.To)) {
            // Reports the target if that is the missing one, otherwise the source.
            return R::Fail(where + ": transitions: no state \"" +
                           (controller.FindState(transition.To) ? transition.From : transition.To) + "\"");
        }
        for (const TransitionCondition& condition : transition.Conditions) {
            if (!controller.FindParameter(condition.Parameter)) {
                return R::Fail(where + ": transitions: no parameter \"" + condition.Parameter + "\"");
            }
        }
    }
    if (!controller.DefaultState.empty() && !controller.FindState(controller.DefaultState)) {
        return R::Fail(where + ": default: no state \"" + controller.DefaultState + "\"");
    }
    return controller;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(const std::string& name) {
    using R = Result<std::shared_ptr<const AnimatorController>>;
    // Controllers are shared by every animator that names them, for the life of the engine's data.
    static std::map<std::string, std::weak_ptr<const AnimatorController>> cache;
    const std::string file = "animation/" + name;
    const auto located = Resources::Current().Locate(file);
    if (!located) {
        return R::Fail("no animator controller \"" + name + "\" in " + Resources::Current().Root().string());
    }
    // Keyed by the located path and not by name, so the same name found in a different place gets
    // its own entry.
    const std::string key = located->string();
    // The cache holds weak pointers and keeps nothing alive: once the last owner lets go, lock()
    // returns null and the file is read again. A new key also starts out empty and takes the same
    // path.
    if (auto cached = cache[key].lock()) {
        return cached;
    }
    auto data = Resources::Current().LoadJson(file);
    if (!data) {
        // Failures are not cached, so a later Load tries the file again.
        return R::Fail(data.Error());
    }
    auto controller = FromJson(*data.Value(), file);
    if (!controller) {
        return R::Fail(controller.Error());
    }
    // Set before the controller becomes const and shared; FromJson only knows the file it came
    // from.
    controller.Value().Name = name;
    auto shared = std::make_shared<const AnimatorController>(std::move(controller).Value());
    cache[key] = shared;
    return std::shared_ptr<const AnimatorController>(shared);
}

// Linear search that returns the first match, so a later state with the same name cannot be
// reached. The pointer goes into States and stays valid only while that vector is left unchanged;
// Animator holds on to it between frames.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : States) {
        if (state.Name == name) {
            return &state;
        }
    }
    return nullptr;
}

// Null if no parameter has the name; as with states, the pointer refers into the controller's own
// vector.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : Parameters) {
        if (parameter.Name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace Platform
