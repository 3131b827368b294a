/*
 * Measures frame rate, processor time and graphics time at the end of each frame and shows them as
 * text and line graphs, next to heap figures and the latest log line. OnEnable starts the Measure
 * routine, which hands each frame to Sample and calls Redraw once more than _updateTime has
 * passed. Sample keeps the current values, extremes and average; three histories of fixed length
 * feed the graphs. Awake must fill the histories and text templates before any of this runs.
 */
#include "debug/FPSDebugUI.h"

#include "debug/ProcessCounters.h"
#include "frame/Debug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

// Falls back to the text's present value when it declares no template. Awake has to read it before
// Write replaces that value with formatted output.
std::string TemplateOf(const Platform::UI::Text* text) {
    if (text == nullptr) {
        return {};
    }
    return text->Template().empty() ? text->Value : text->Template();
}

/// Red below 20 frames a second, through yellow, to green at 50 and above.
std::string GradientHex(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Red stays full in the lower half while green rises, then green stays full while red falls.
    // At 35 frames a second t is 0.5, which gives FFFF00FF; at 50 it is 1, which gives 00FF00FF.
    const float red = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
    const float green = t < 0.5f ? 2.0f * t : 1.0f;
    return fmt::format("{:02X}{:02X}00FF", static_cast<int>(red * 255.0f), static_cast<int>(green * 255.0f));
}

void Write(Platform::UI::Text* text, const std::string& format, fmt::format_args arguments) {
    if (text == nullptr || format.empty()) {
        return;
    }
    try {
        text->SetText(fmt::vformat(format, arguments));
    } catch (const fmt::format_error&) {
        // A template that does not match its arguments is shown as it is, so a mistake in the text
        // does not end the measuring routine.
        text->SetText(format);
    }
}

} // namespace

void FPSDebugUI::Awake() {
    // For float, min() is the smallest positive normal value, not a negative one, so an unfilled
    // history is practically zero.
    _fpsValues.assign(LINES_POINTS_COUNT, std::numeric_limits<float>::min());
    _cpuValues = _fpsValues;
    _gpuValues = _fpsValues;
    _fpsTemplate = TemplateOf(_fpsText.Get());
    _cpuTemplate = TemplateOf(_cpuText.Get());
    _gpuTemplate = TemplateOf(_gpuText.Get());
    _memoryTemplate = TemplateOf(_memoryText.Get());
    const auto show = [self = Platform::Ref<FPSDebugUI>(this)](const std::string& line) {
        if (FPSDebugUI* overlay = self.Get()) {
            overlay->ShowLine(line);
        }
    };
    _logListeners[0] = Debug::OnLog.Add(show);
    _logListeners[1] = Debug::OnWarning.Add(show);
    _logListeners[2] = Debug::OnError.Add(show);
    _logListeners[3] = Debug::OnException.Add(show);
}

void FPSDebugUI::OnDestroy() {
    Debug::OnLog.Remove(_logListeners[0]);
    Debug::OnWarning.Remove(_logListeners[1]);
    Debug::OnError.Remove(_logListeners[2]);
    Debug::OnException.Remove(_logListeners[3]);
}

void FPSDebugUI::OnEnable() {
    _itteration = 0;
    StartRoutine(Measure());
}

void FPSDebugUI::ShowLine(const std::string& line) {
    if (Platform::UI::Text* console = _consoleText.Get()) {
        console->SetText(line);
    }
}

Platform::Routine FPSDebugUI::Measure() {
    // The count starts at 1 so that the first average divides by one frame. The average starts
    // over here, while the extremes carry on from earlier showings.
    _itteration = 1;
    _framesCount = 0.0f;
    // Sets the base for the first difference; otherwise the first frame would be charged with
    // processor time spent before the measuring began.
    _lastCpuSeconds = Platform::ProcessCpuSeconds();
    while (true) {
        co_await Platform::WaitForEndOfFrame();
        const float frame = Platform::Time::UnscaledDeltaTime();
        // A frame time of zero gives 0 instead of a division by zero.
        const float fps = frame > 0.0f ? std::clamp(1.0f / frame, 0.0f, 2147483648.0f) : 0.0f;
        const double cpuNow = Platform::ProcessCpuSeconds();
        const auto cpuMs = static_cast<float>((cpuNow - _lastCpuSeconds) * 1000.0);
        _lastCpuSeconds = cpuNow;
        Sample(fps, cpuMs, static_cast<float>(ProcessCounters::GpuMilliseconds().value_or(0.0)));
        const double now = Platform::Time::RealtimeSinceStartup();
        // Sample has already raised the count, so it is 6 after the fifth frame, and nothing is
        // drawn before then.
        if (_itteration > 5 && now - _updateTimer > _updateTime) {
            _updateTimer = now;
            // Histories get one point per redraw here, or one per frame in Sample when
            // _updateAlways is set, never both.
            if (!_updateAlways) {
                Push(_fpsValues, _fps.CurrentFPS);
                Push(_cpuValues, _cpuTime.CurrentFPS);
                Push(_gpuValues, _gpuTime.CurrentFPS);
            }
            Redraw();
        }
    }
}

void FPSDebugUI::Sample(float fps, float cpuMs, float gpuMs) {
    _fps.CurrentFPS = fps;
    _cpuTime.CurrentFPS = cpuMs;
    _gpuTime.CurrentFPS = gpuMs;
    _framesCount += fps;
    Track(_fps, fps);
    Track(_cpuTime, cpuMs);
    Track(_gpuTime, gpuMs);
    // Divides before the count goes up, so the sum and the count cover the same frames.
    _fps.AverageFPS = _itteration > 0 ? _framesCount / static_cast<float>(_itteration) : fps;
    ++_itteration;
    if (_updateAlways) {
        Push(_fpsValues, fps);
        Push(_cpuValues, cpuMs);
        Push(_gpuValues, gpuMs);
    }
}

void FPSDebugUI::Track(FPS& record, float value) {
    record.MinFPS = std::min(record.MinFPS, value);
    record.MaxFPS = std::max(record.MaxFPS, value);
}

void FPSDebugUI::Push(std::vector<float>& values, float value) {
    // Adding one and dropping the oldest keeps the length fixed: 1, 2, 3 with 4 pushed becomes 2,
    // 3, 4.
    values.push_back(value);
    values.erase(values.begin());
}

std::vector<glm::vec2> FPSDebugUI::GraphPoints(const std::vector<float>& values, float min, float max) {
    std::vector<glm::vec2> points;
    const auto count = static_cast<float>(values.size());
    const float range = max - min;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Spreads the points from -1 towards 1 without reaching it: four values land at -1, -0.5,
        // 0 and 0.5.
        const float x = -1.0f + 2.0f * static_cast<float>(i) / count;
        // A flat history has no range to spread over: it is drawn through the middle.
        const float y = range > 0.0f && std::isfinite(range) ? (values[i] - min) * 2.0f / range - 1.0f : 0.0f;
        // With a range of 30 to 60, 45 lands at 0, while a near-zero starting entry would land at
        // about -3 and is held at the lower edge.
        points.emplace_back(x, std::clamp(y, -1.0f, 1.0f));
    }
    return points;
}

void FPSDebugUI::Redraw() {
    const auto draw = [](UILineRenderer* line, const std::vector<float>& values, const FPS& record) {
        if (line != nullptr) {
            line->SetPoints(GraphPoints(values, record.MinFPS, record.MaxFPS));
        }
    };
    draw(_fpsLine.Get(), _fpsValues, _fps);
    draw(_cpuLine.Get(), _cpuValues, _cpuTime);
    draw(_gpuLine.Get(), _gpuValues, _gpuTime);

    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    Write(_fpsText.Get(), _fpsTemplate,
          fmt::make_format_args(whole(_fps.AverageFPS), whole(_fps.CurrentFPS), whole(_fps.MinFPS),
                                whole(_fps.MaxFPS), GradientHex((_fps.CurrentFPS - 20.0f) / 30.0f)));
    const std::string cpu = fmt::format("{:.2f}", _cpuTime.CurrentFPS);
    Write(_cpuText.Get(), _cpuTemplate, fmt::make_format_args(cpu));
    // Asked for again because Sample turns a missing reading into 0 for the graph, while the text
    // should say n/a.
    const std::optional<double> gpuMs = ProcessCounters::GpuMilliseconds();
    const std::string gpu = gpuMs ? fmt::format("{:.2f}", *gpuMs) : std::string("n/a");
    Write(_gpuText.Get(), _gpuTemplate, fmt::make_format_args(gpu));
    const ProcessCounters::Memory memory = ProcessCounters::HeapMemory();
    const std::string allocated = fmt::format("{:.1f}", memory.Allocated / 1e6);
    const std::string reserved = fmt::format("{:.1f}", memory.Reserved / 1e6);
    const std::string unused = fmt::format("{:.1f}", memory.Unused / 1e6);
    Write(_memoryText.Get(), _memoryTemplate, fmt::make_format_args(allocated, reserved, unused));
}

REFLECT_COMPONENT(FPSDebugUI) {
    // Templates and histories are not registered, since Awake builds them from the texts and
    // constants.
    type.Field("_updateAlways", &FPSDebugUI::_updateAlways)
        .Field("_updateTime", &FPSDebugUI::_updateTime)
        .Field("_fpsLine", &FPSDebugUI::_fpsLine)
        .Field("_cpuLine", &FPSDebugUI::_cpuLine)
        .Field("_gpuLine", &FPSDebugUI::_gpuLine)
        .Field("_fpsText", &FPSDebugUI::_fpsText)
        .Field("_cpuText", &FPSDebugUI::_cpuText)
        .Field("_gpuText", &FPSDebugUI::_gpuText)
        .Field("_memoryText", &FPSDebugUI::_memoryText)
        .Field("_consoleText", &FPSDebugUI::_consoleText);
}
