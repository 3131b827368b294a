#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "ui/screens/UILineRenderer.h"

#include <limits>
#include <string>
#include <vector>

/// The frame-rate overlay: frames per second, CPU and GPU milliseconds with their graphs, heap
/// memory and the last log line.
class FPSDebugUI : public Platform::Component {
public:
    static constexpr int LINES_POINTS_COUNT = 75;

    /// One measure's current, average and extreme values.
    struct FPS {
        float CurrentFPS = 0.0f;
        float AverageFPS = 0.0f;
        float MinFPS = std::numeric_limits<float>::max();
        float MaxFPS = -std::numeric_limits<float>::max();
    };

    bool _updateAlways = true;
    float _updateTime = 0.1f; ///< Real seconds between two redraws.
    Platform::Ref<UILineRenderer> _fpsLine;
    Platform::Ref<UILineRenderer> _cpuLine;
    Platform::Ref<UILineRenderer> _gpuLine;
    Platform::Ref<Platform::UI::Text> _fpsText;
    Platform::Ref<Platform::UI::Text> _cpuText;
    Platform::Ref<Platform::UI::Text> _gpuText;
    Platform::Ref<Platform::UI::Text> _memoryText;
    Platform::Ref<Platform::UI::Text> _consoleText;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    /// Graph points of a history in −1..1, x across and y between the measure's min and max; a flat
    /// history lies in the middle.
    [[nodiscard]] static std::vector<glm::vec2> GraphPoints(const std::vector<float>& values, float min,
                                                            float max);
    /// Takes one frame's figures (FPS, CPU and GPU milliseconds) into the records and histories.
    void Sample(float fps, float cpuMs, float gpuMs);
    /// Redraws the graphs and rewrites the texts.
    void Redraw();

    [[nodiscard]] const FPS& Fps() const { return _fps; }
    [[nodiscard]] const std::vector<float>& FpsValues() const { return _fpsValues; }

private:
    Platform::Routine Measure();
    static void Push(std::vector<float>& values, float value);
    static void Track(FPS& record, float value);
    void ShowLine(const std::string& line);

    std::string _fpsTemplate;
    std::string _cpuTemplate;
    std::string _gpuTemplate;
    std::string _memoryTemplate;
    std::vector<float> _fpsValues;
    std::vector<float> _cpuValues;
    std::vector<float> _gpuValues;
    FPS _fps;
    FPS _cpuTime;
    FPS _gpuTime;
    int _itteration = 0;
    float _framesCount = 0.0f;
    double _updateTimer = 0.0;
    double _lastCpuSeconds = 0.0;
    int _logListeners[4] = {-1, -1, -1, -1};
};
