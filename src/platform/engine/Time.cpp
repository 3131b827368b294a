/*
 * Static access to the clock values held by the current engine, which must exist before any call.
 * Inside a physics step, game time and delta time switch to the fixed-step values, so the same
 * calling code works in both places.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TimeState.h"

#include <cassert>

namespace Platform {
namespace {

TimeState& State() {
    assert(Engine::Current() != nullptr && "time is kept by the engine");
    return Engine::Current()->Clocks();
}

} // namespace

double Time::GameTime() {
    const TimeState& t = State();
    return t.InFixedStep ? t.FixedTime : t.GameTime;
}
float Time::DeltaTime() {
    const TimeState& t = State();
    return t.InFixedStep ? t.FixedDeltaTime : t.DeltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().UnscaledDeltaTime;
}
double Time::UnscaledTime() {
    return State().UnscaledTime;
}
double Time::RealtimeSinceStartup() {
    Engine* engine = Engine::Current();
    // Reads the clock on each call, so it can advance within one frame, unlike the stored
    // UnscaledTime.
    return engine->GetClock().Now() - engine->Clocks().ClockStart;
}
float Time::FixedDeltaTime() {
    return State().FixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0.0f && "the fixed step must be positive");
    // With asserts compiled out, a zero or negative step is ignored and the old one stays.
    if (seconds > 0.0f) {
        State().FixedDeltaTime = seconds;
    }
}
float Time::TimeScale() {
    return State().TimeScale;
}
void Time::SetTimeScale(float scale) {
    State().TimeScale = scale < 0.0f ? 0.0f : scale;
}
void Time::RestoreScales() {
    // A default-built state supplies the launch values, 1.0 and 0.02; the maximum delta time is
    // left alone.
    const TimeState launch;
    State().TimeScale = launch.TimeScale;
    State().FixedDeltaTime = launch.FixedDeltaTime;
}
std::int64_t Time::FrameCount() {
    return State().FrameCount;
}
std::int64_t Time::FixedStepCount() {
    return State().FixedStepCount;
}
float Time::MaximumDeltaTime() {
    return State().MaximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().MaximumDeltaTime = seconds;
}
bool Time::InFixedStep() {
    return State().InFixedStep;
}

} // namespace Platform
