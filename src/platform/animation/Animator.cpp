/*
 * Runs a state machine whose states play clips on the component's object. Parameters of every type
 * are kept as floats under the hash of their name, and setters only change those numbers; the
 * effect comes at the next Advance. Advance first tests transitions through Passes, lets
 * ConsumeTriggers and Enter carry out the first that holds, then moves the clock and has Sample
 * write values and fire events. The controller is shared and const, so all playback state lives in
 * this component.
 */
#include "platform/animation/Animator.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <cmath>

namespace Platform {

REFLECT_COMPONENT(Animator) {
    // The casts pick the std::string overloads, as a bare member name would be ambiguous here.
    type.Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Field("UnscaledTime", &Animator::UnscaledTime)
        .Operation("SetTrigger", static_cast<void (Animator::*)(std::string)>(&Animator::SetTrigger))
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("Play", static_cast<void (Animator::*)(std::string)>(&Animator::Play));
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast to an unsigned byte keeps characters above 127 from being sign-extended, which
        // would make the hash depend on the platform's char.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Awake() {
    // A controller already given through SetController takes precedence over the name.
    if (Controller.empty() || _controller) {
        return;
    }
    auto loaded = AnimatorController::Load(Controller);
    if (!loaded) {
        Log::Error("Animator on " + GetGameObject().Path() + ": " + loaded.Error());
        return;
    }
    SetController(loaded.Value());
}

// Needs a non-null controller. Parameter values are reset to the new controller's defaults before
// the default state is entered.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    for (const AnimatorParameter& parameter : _controller->Parameters) {
        _values[StringToHash(parameter.Name)] = {parameter.Type, parameter.Default};
    }
    if (const AnimatorState* start = _controller->FindState(_controller->DefaultState)) {
        Enter(*start, 0.0f);
    }
}

Animator::Value* Animator::Find(int id) {
    auto it = _values.find(id);
    if (it == _values.end()) {
        // Warns once per animator, so a setter called each frame does not flood the log. The const
        // overload used by getters and conditions stays silent.
        if (!_warned) {
            Log::Warning("Animator on " + GetGameObject().Path() + ": a parameter it does not have was set");
            _warned = true;
        }
        return nullptr;
    }
    return &it->second;
}

const Animator::Value* Animator::Find(int id) const {
    auto it = _values.find(id);
    return it == _values.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(std::string name) {
    SetTrigger(StringToHash(name));
}
void Animator::SetTrigger(int id) {
    if (Value* value = Find(id)) {
        // A trigger is a number that stays 1 until a transition naming it is taken or ResetTrigger
        // clears it.
        value->Number = 1.0f;
    }
}
void Animator::ResetTrigger(std::string name) {
    if (Value* value = Find(StringToHash(name))) {
        value->Number = 0.0f;
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int id, bool value) {
    if (Value* found = Find(id)) {
        found->Number = value ? 1.0f : 0.0f;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(StringToHash(name), value);
}
void Animator::SetFloat(int id, float value) {
    if (Value* found = Find(id)) {
        found->Number = value;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, so integers are exact only up to 2^24 in magnitude.
    SetFloat(StringToHash(name), static_cast<float>(value));
}
bool Animator::GetBool(std::string_view name) const {
    const Value* value = Find(StringToHash(name));
    return value != nullptr && value->Number != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* value = Find(StringToHash(name));
    return value != nullptr ? value->Number : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer, with halves going away from zero: 2.5 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::Play(std::string state) {
    Play(state, 0.0f);
}

// Enters the state at once, without testing transitions or clearing triggers. An unknown name
// leaves the current state playing.
void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = _controller ? _controller->FindState(name) : nullptr;
    if (state == nullptr) {
        Log::Warning("Animator on " + GetGameObject().Path() + ": no state \"" + std::string(name) + "\"");
        return;
    }
    Enter(*state, normalizedTime);
}

float Animator::NormalizedTime() const {
    if (_state == nullptr || !_state->Clip) {
        return 0.0f;
    }
    // _time is not wrapped, so 5 seconds into a looping clip of length 2 gives 2.5. A state
    // without a clip reports 0 above, however long it has lasted.
    return _time / _state->Clip->Length;
}

// Keeps a pointer to state, which must therefore belong to the controller held in _controller.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    _state = &state;
    // Events at time 0 are left for the next Sample, and only when the state begins at its start.
    _freshState = normalizedTime <= 0.0f;
    _time = state.Clip ? normalizedTime * state.Clip->Length : 0.0f;
    if (state.Clip) {
        // Applies the pose immediately, so the object does not show the old state until the next
        // Advance. For a looping clip of length 2, a normalised time of 1.25 is 2.5 seconds and
        // samples 0.5.
        state.Clip->Apply(GetGameObject(), state.Clip->Loop ? std::fmod(_time, state.Clip->Length) : _time);
    }
}

bool Animator::Passes(const AnimatorTransition& transition) const {
    if (transition.From != "Any" && (_state == nullptr || _state->Name != transition.From)) {
        return false;
    }
    if (transition.From == "Any" && _state != nullptr && _state->Name == transition.To &&
        !transition.Conditions.empty() && transition.ExitTime < 0.0f) {
        // Re-entering the same state needs a trigger, or it would restart every frame.
        bool usesTrigger = false;
        for (const TransitionCondition& condition : transition.Conditions) {
            const Value* value = Find(StringToHash(condition.Parameter));
            usesTrigger = usesTrigger || (value != nullptr && value->Type == ParameterType::Trigger);
        }
        if (!usesTrigger) {
            return false;
        }
    }
    // Compares against the time reached by the previous Advance: with ExitTime 0.9 and a clip of
    // length 2, _time must be at least 1.8.
    if (transition.ExitTime >= 0.0f && NormalizedTime() < transition.ExitTime) {
        return false;
    }
    // A transition with neither conditions nor an exit time never fires by itself.
    if (transition.Conditions.empty() && transition.ExitTime < 0.0f) {
        return false;
    }
    // All conditions must hold; a parameter the animator lacks counts as a failure.
    for (const TransitionCondition& condition : transition.Conditions) {
        const Value* value = Find(StringToHash(condition.Parameter));
        if (value == nullptr) {
            return false;
        }
        const float v = value->Number;
        bool holds = false;
        switch (condition.Test) {
        case TransitionCondition::Mode::If:
            holds = v != 0.0f;
            break;
        case TransitionCondition::Mode::IfNot:
            holds = v == 0.0f;
            break;
        case TransitionCondition::Mode::Greater:
            holds = v > condition.Threshold;
            break;
        case TransitionCondition::Mode::Less:
            holds = v < condition.Threshold;
            break;
        case TransitionCondition::Mode::Equals:
            holds = v == condition.Threshold;
            break;
        case TransitionCondition::Mode::NotEqual:
            holds = v != condition.Threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears just the triggers this transition names, whatever test it made of them; others stay set
// for later transitions.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.Conditions) {
        auto it = _values.find(StringToHash(condition.Parameter));
        if (it != _values.end() && it->second.Type == ParameterType::Trigger) {
            it->second.Number = 0.0f;
        }
    }
}

void Animator::Sample(float from, float to) {
    const AnimationClip& clip = *_state->Clip;
    // The flag is cleared before any event fires, so an event operation that calls Play can set it
    // again for the state it enters.
    const bool fromStart = std::exchange(_freshState, false);
    if (!clip.Loop) {
        // Past the end, the last pose is held and the event window (from, Length] is empty, so end
        // events do not repeat.
        clip.Apply(GetGameObject(), std::min(to, clip.Length));
        clip.FireEvents(GetGameObject(), from, std::min(to, clip.Length), fromStart);
        return;
    }
    // Fire the events of every lap passed, so a long frame drops none.
    const float length = clip.Length;
    // With length 2, going from 1.5 to 4.5 gives the windows (1.5, 2], [0, 2] and [0, 0.5]. A lap
    // that begins after from includes its own start, so events at time 0 fire there.
    for (float lap = std::floor(from / length) * length; lap < to; lap += length) {
        const float lapFrom = std::max(from, lap) - lap;
        clip.FireEvents(GetGameObject(), lapFrom, std::min(to, lap + length) - lap, fromStart || lap > from);
    }
    clip.Apply(GetGameObject(), std::fmod(to, length));
}

void Animator::Advance(float seconds) {
    if (!_controller || _state == nullptr) {
        return;
    }
    // Transitions in data order, any-state ones included; one per advance.
    for (const AnimatorTransition& transition : _controller->Transitions) {
        if (Passes(transition)) {
            ConsumeTriggers(transition);
            // FromJson guarantees that the target exists; a controller built in code must keep the
            // same rule, as the result is dereferenced unchecked. The new state is still advanced
            // by the full seconds below.
            Enter(*_controller->FindState(transition.To), 0.0f);
            break;
        }
    }
    if (!_state->Clip) {
        _time += seconds * Speed * _state->Speed;
        return;
    }
    const float from = _time;
    _time += seconds * Speed * _state->Speed;
    Sample(from, _time);
}

void Animator::Update() {
    Advance(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

} // namespace Platform
