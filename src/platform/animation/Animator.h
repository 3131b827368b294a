#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"

#include <map>
#include <memory>
#include <string>

namespace Platform {

/// Plays the states of an animator controller on its object, driven by named parameters.
class Animator : public Component {
public:
    std::string Controller; ///< Name under data/animation/.
    float Speed = 1.0f;
    bool UnscaledTime = false; ///< Runs on real time (menus that animate while the game is paused).

    /// A stable id for a parameter or state name, usable in place of the name.
    static int StringToHash(std::string_view name);

    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(int id);
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    /// Jumps to a state at a normalised time (0 = its start).
    void Play(std::string state);
    void Play(std::string_view state, float normalizedTime);

    [[nodiscard]] const std::string& CurrentStateName() const {
        return _state != nullptr ? _state->Name : _none;
    }
    [[nodiscard]] bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    /// Time in the current state in units of its clip length (grows past 1 when looping).
    [[nodiscard]] float NormalizedTime() const;
    /// True once a controller was loaded.
    [[nodiscard]] bool HasController() const { return _controller != nullptr; }
    /// Uses a controller built in code (tests, generated content).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// Advances by seconds: transitions, then the clip's values and events.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    struct Value {
        ParameterType Type;
        float Number;
    };
    Value* Find(int id);
    const Value* Find(int id) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    bool Passes(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void Sample(float from, float to);

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _state = nullptr;
    float _time = 0.0f; ///< Seconds in the current state.
    std::map<int, Value> _values;
    bool _warned = false;
    bool _freshState = false; ///< Events at the state's very start are still to fire.
    static inline const std::string _none;
};

} // namespace Platform
