#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    ParameterType Type = ParameterType::Float;
    float Default = 0.0f;
};

/// A test a transition makes of one parameter.
struct TransitionCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string Parameter;
    Mode Test = Mode::If;
    float Threshold = 0.0f;
};

/// A move from one state (or from any state) to another.
struct AnimatorTransition {
    std::string From; ///< "Any" for every state.
    std::string To;
    std::vector<TransitionCondition> Conditions;
    float ExitTime = -1.0f; ///< Normalised time the source state must reach; below 0: none.
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip; ///< May be empty: a state that only waits.
    float Speed = 1.0f;
};

/// States, parameters and transitions of an animator, shared by every animator that uses them.
class AnimatorController {
public:
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState;

    /// Loads data/animation/<name>.json; clips are inline objects or names under animation/clips/.
    static Result<std::shared_ptr<const AnimatorController>> Load(const std::string& name);
    static Result<AnimatorController> FromJson(const nlohmann::json& data, const std::string& where);

    [[nodiscard]] const AnimatorState* FindState(std::string_view name) const;
    [[nodiscard]] const AnimatorParameter* FindParameter(std::string_view name) const;
};

} // namespace Platform
