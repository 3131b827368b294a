/*
 * Picks a quality level from measured times, where a higher level means a cheaper picture. Add
 * collects frame and draw times and moves at most one level per call: slow frames raise the
 * number, short draw times lower it. Each move empties the windows, so the next decision rests on
 * the new level alone.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace Platform {

RenderQuality::RenderQuality(RenderQualitySettings settings)
    : _settings(settings), _riseHold(settings.HoldSeconds) {}

float RenderQuality::RenderScale() const {
    switch (_level) {
    case 3:
        return 0.75f;
    case 4:
        return 0.5f;
    default:
        return 1.0f;
    }
}

// Starts measuring afresh but leaves _riseHold as it is, so a wait lengthened earlier still
// applies.
void RenderQuality::SetLevel(int level) {
    _level = std::clamp(level, TOP, LOWEST);
    _frames.clear();
    _draws.clear();
    _held = 0.0;
    _lastWasRise = false;
}

// Takes a copy because nth_element reorders it, and needs at least one value. An even count gives
// the upper middle: 10, 16, 17, 40 give 17.
double RenderQuality::Median(std::vector<double> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

bool RenderQuality::Add(double frameSeconds, double drawSeconds) {
    _held += frameSeconds;
    _frames.push_back(frameSeconds);
    _draws.push_back(drawSeconds);
    if (static_cast<int>(_frames.size()) > _settings.WindowFrames) {
        _frames.erase(_frames.begin());
        _draws.erase(_draws.begin());
    }
    // Both are needed: a full window and enough time since the last change.
    if (static_cast<int>(_frames.size()) < _settings.WindowFrames || _held < _settings.HoldSeconds) {
        return false;
    }
    // A median, so a loading hitch or two neither drops the look nor hides a slow stretch.
    const double frame = Median(_frames);
    if (frame > _settings.TargetSeconds * _settings.DropAbove && _level < LOWEST) {
        // Headroom that vanished right after a step up was not real: wait longer before the next one.
        if (_lastWasRise && _held < _settings.RegretSeconds) {
            _riseHold = std::min(_riseHold * 2.0, _settings.MaxRiseHoldSeconds);
        }
        Change(_level + 1);
        _lastWasRise = false;
        return true;
    }
    const double draw = Median(_draws);
    if (draw < _settings.TargetSeconds * _settings.RiseBelow && _level > TOP && _held >= _riseHold) {
        Change(_level - 1);
        _lastWasRise = true;
        return true;
    }
    return false;
}

void RenderQuality::Change(int level) {
    _level = level;
    _frames.clear();
    _draws.clear();
    _held = 0.0;
}

} // namespace Platform
