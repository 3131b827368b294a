#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <vector>

namespace Platform {

class Lifecycle;
class Scheduler;
class Resources;
class PersistentData;
class PlayerPrefs;
struct TimeState;

/// What an engine is made with; every field has a default that suits a test.
struct EngineSettings {
    std::filesystem::path DataDir = SKEWER_DATA_DIR; ///< Shipped data: scenes, templates, config.
    std::filesystem::path PersistentDir;             ///< Player files; empty: a per-user folder.
    std::uint32_t Seed = 1;                          ///< Seed of Random.
    IClock* Clock = nullptr; ///< Real-time source; null: the engine's own manual clock.
};

/// One running game: the clocks, the scenes, the frame loop and the platform systems.
/// Exactly one engine is current at a time; engine-wide helpers (Time, Random, Find) use it.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the game runs in; null when none exists.
    static Engine* Current() { return _current; }

    /// One frame: reads the clock and runs input, fixed steps, updates, routines, render, destruction.
    void Tick();
    /// For the manual clock: advances it by frameSeconds and ticks, frames times.
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);
    /// For the manual clock: ticks at frameSeconds until the predicate holds or maxSeconds of real time
    /// passed.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds,
                  double frameSeconds = 1.0 / 60.0);

    /// The engine's own manual clock (null when an outside clock was injected).
    [[nodiscard]] ManualClock* GetManualClock() { return _ownClock.get(); }
    [[nodiscard]] const IClock& GetClock() const { return *_clock; }

    [[nodiscard]] SceneManager& Scenes() { return *_scenes; }
    [[nodiscard]] Scheduler& Routines() { return *_scheduler; }
    [[nodiscard]] Lifecycle& Objects() { return *_lifecycle; }
    [[nodiscard]] Resources& Assets() { return *_resources; }
    [[nodiscard]] PersistentData& Persistent() { return *_persistent; }
    [[nodiscard]] PlayerPrefs& Prefs() { return *_prefs; }
    [[nodiscard]] TimeState& Clocks() { return *_time; }
    [[nodiscard]] const EngineSettings& Settings() const { return _settings; }

    /// Adds a platform system; systems run in the order they were added.
    template <typename T, typename... Args>
    T* AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = system.get();
        _systems.push_back({std::type_index(typeid(T)), std::move(system)});
        return raw;
    }
    template <typename T>
    [[nodiscard]] T* GetSystem() const {
        for (const auto& entry : _systems) {
            if (entry.Type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.System.get());
            }
        }
        return nullptr;
    }
    /// Removes and destroys a system (the engine destroys the rest in reverse order at shutdown).
    void RemoveSystem(EngineSystem* system);

    /// Frames per second the loop on the real clock aims at; 0 or less: as fast as the display allows.
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    /// Asks the loop that runs this engine to stop after the current frame.
    void Quit() { _quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }

private:
    struct SystemEntry {
        std::type_index Type;
        std::unique_ptr<EngineSystem> System;
    };
    void RunFixedSteps(float frameGameSeconds);

    static inline Engine* _current = nullptr;
    Engine* _previous = nullptr;
    EngineSettings _settings;
    std::unique_ptr<ManualClock> _ownClock;
    IClock* _clock = nullptr;
    int _targetFrameRate = 0;
    std::unique_ptr<TimeState> _time;
    std::unique_ptr<Lifecycle> _lifecycle;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<PersistentData> _persistent;
    std::unique_ptr<PlayerPrefs> _prefs;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<SystemEntry> _systems;
    double _fixedAccumulator = 0.0;
    double _lastClock = 0.0;
    bool _quitRequested = false;
};

/// Destroys the object (with its children) or component at the end of the frame, or after delay game seconds.
void Destroy(Object* target, float delaySeconds = 0.0f);
/// Destroys at once; only for code that owns the object outright (tests, shutdown).
void DestroyImmediate(Object* target);

} // namespace Platform
