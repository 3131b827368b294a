#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// Every callback a Probe receives, as "Callback:object" lines in call order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// A component that writes down its lifecycle callbacks.
class Probe : public Platform::Component {
public:
    int Value = 0;
    float Scale = 1.0f;
    std::string Label;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const std::string& what) { Calls().push_back(what + ":" + GetGameObject().Name()); }
};

/// Collects log lines while it lives (errors separately), then restores the previous sink.
class LogCapture {
public:
    LogCapture()
        : _previous(Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
              Lines.emplace_back(line);
              if (level == Platform::LogLevel::Error) {
                  Errors.emplace_back(line);
              }
          })) {}
    ~LogCapture() { Platform::Log::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines;
    std::vector<std::string> Errors;

private:
    Platform::Log::Sink _previous;
};

/// An engine on temporary data and persistent folders with the manual clock and seed 1.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = data.Path(), .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    }
    void TearDown() override { engine.reset(); }

    /// Calls recorded so far, then forgets them.
    std::vector<std::string> TakeCalls() { return std::exchange(Calls(), {}); }

    TempFolder data;
    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace Testing
