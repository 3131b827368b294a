/*
 * Runs the frame loop and owns the services it drives. A tick turns real elapsed time into scaled
 * game time, lets pending scene work happen, spends the game time in whole fixed steps, then runs
 * updates, timed calls, routines, rendering and destruction. A static pointer names the current
 * engine; an engine remembers the one before it and restores it when destroyed, so nested engines
 * must go in the reverse order of their creation.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TimeState.h"

#include <algorithm>
#include <cassert>

namespace Platform {

// The services read _settings, not the parameter, which is already moved from by then.
Engine::Engine(EngineSettings settings)
    : _previous(_current), _settings(std::move(settings)), _time(std::make_unique<TimeState>()),
      _lifecycle(std::make_unique<Lifecycle>()), _scheduler(std::make_unique<Scheduler>()),
      _resources(std::make_unique<Resources>(_settings.DataDir)),
      _persistent(std::make_unique<PersistentData>(_settings.PersistentDir)),
      _prefs(std::make_unique<PlayerPrefs>(*_persistent)), _scenes(std::make_unique<SceneManager>()) {
    // Set before seeding and loading, because Random and other engine-wide helpers find their
    // state through the current engine.
    _current = this;
    if (_settings.Clock == nullptr) {
        _ownClock = std::make_unique<ManualClock>();
        _clock = _ownClock.get();
    } else {
        _clock = _settings.Clock;
    }
    _time->ClockStart = _clock->Now();
    _lastClock = _time->ClockStart;
    Random::InitState(_settings.Seed);
    if (_resources->Exists("config/Layers.json")) {
        if (auto loaded = Layers::Load(*_resources, "config/Layers.json"); !loaded) {
            Log::Error(loaded.Error());
        }
    }
    if (_resources->Exists("scenes/index.json")) {
        if (auto loaded = _scenes->LoadBuildList("scenes/index.json"); !loaded) {
            Log::Error(loaded.Error());
        }
    }
}

Engine::~Engine() {
    // Code run by the teardown must reach this engine even if another one was current until now.
    _current = this;
    _scenes->UnloadAll();
    _lifecycle->DestroyPending(_time->GameTime);
    // Popping from the back destroys the last added system first, so a system can rely on earlier
    // ones until it is gone.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
    _scenes.reset();
    _scheduler.reset();
    _current = _previous;
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase_if(_systems, [system](const SystemEntry& entry) { return entry.System.get() == system; });
}

void Engine::Tick() {
    _current = this;
    TimeState& t = *_time;
    const double now = _clock->Now();
    const double elapsed = std::max(0.0, now - _lastClock);
    _lastClock = now;

    ++t.FrameCount;
    t.UnscaledDeltaTime = static_cast<float>(elapsed);
    t.UnscaledTime += elapsed;
    // The cap comes before the scale: 0.5 s elapsed with a 0.1 s cap and a scale of 2 gives 0.2 s,
    // while the unscaled clock still takes the full 0.5 s.
    t.DeltaTime = std::min(static_cast<float>(elapsed), t.MaximumDeltaTime) * t.TimeScale;
    t.GameTime += t.DeltaTime;

    for (auto& entry : _systems) {
        entry.System->OnBeginFrame();
    }
    if (_scenes->ProcessPending()) {
        // A scene starts its physics on a whole step, however many frames ran before it: a level
        // reached from the victory screen then steps exactly as one opened by a fresh launch.
        // The fixed clock skips the dropped remainder too, so it stays the game clock less the
        // accumulator: a wait begun in a physics callback ends when one begun in Update would,
        // not early by the remainders every earlier load dropped.
        _fixedAccumulator = 0.0;
        t.FixedTime = t.GameTime - t.DeltaTime;
        for (auto& entry : _systems) {
            entry.System->OnSceneLoaded();
        }
    }
    _lifecycle->RunPendingStarts();
    RunFixedSteps(t.DeltaTime);

    _lifecycle->RunPendingStarts();
    _lifecycle->RunUpdate();
    _scheduler->RunInvokes();
    _scheduler->RunPhase(RoutinePhase::Frame);
    _lifecycle->RunLateUpdate();
    for (auto& entry : _systems) {
        entry.System->OnRender();
    }
    // Runs before destruction, so end-of-frame routines still find objects whose destruction was
    // requested this frame.
    _scheduler->RunPhase(RoutinePhase::EndOfFrame);
    _lifecycle->DestroyPending(t.GameTime);
    for (auto& entry : _systems) {
        entry.System->OnEndFrame();
    }
}

void Engine::RunFixedSteps(float frameGameSeconds) {
    TimeState& t = *_time;
    _fixedAccumulator += frameGameSeconds;
    // A small tolerance so 0.03 s of frame time at a 0.01 s step is three steps, not two.
    while (_fixedAccumulator + 1e-7 >= t.FixedDeltaTime) {
        const float step = t.FixedDeltaTime;
        // Whatever is below one step stays for the next frame: 0.025 s at a 0.01 s step makes two
        // steps and carries 0.005 s.
        _fixedAccumulator -= step;
        t.InFixedStep = true;
        t.FixedTime += step;
        _lifecycle->RunFixedUpdate();
        for (auto& entry : _systems) {
            entry.System->OnFixedStep(step);
        }
        ++t.FixedStepCount;
        _scheduler->RunPhase(RoutinePhase::Fixed);
        t.InFixedStep = false;
        _lifecycle->RunPendingStarts();
    }
    // The tolerance can take a step slightly early and leave a tiny negative rest, which is
    // dropped.
    if (_fixedAccumulator < 0.0) {
        _fixedAccumulator = 0.0;
    }
}

void Engine::RunFrames(int frames, double frameSeconds) {
    ManualClock* clock = _ownClock ? _ownClock.get() : dynamic_cast<ManualClock*>(_clock);
    assert(clock != nullptr && "RunFrames needs a manual clock");
    for (int i = 0; i < frames; ++i) {
        clock->Advance(frameSeconds);
        Tick();
    }
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double maxSeconds, double frameSeconds) {
    // Adding 0.5 rounds to the nearest frame count, so 1 s at 1/60 s is 60 frames even if the
    // division lands just under 60.
    const int maxFrames = static_cast<int>(maxSeconds / frameSeconds + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) {
            return true;
        }
        RunFrames(1, frameSeconds);
    }
    // The last frame may have met the condition, which the loop tests only before a frame.
    return predicate();
}

void Destroy(Object* target, float delaySeconds) {
    if (target != nullptr) {
        Engine::Current()->Objects().Destroy(*target, delaySeconds, Engine::Current()->Clocks().GameTime);
    }
}

void DestroyImmediate(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        Engine::Current()->Objects().DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        Engine::Current()->Objects().DestroyComponentNow(*component);
    }
}

} // namespace Platform
