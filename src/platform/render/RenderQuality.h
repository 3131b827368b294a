#pragma once

#include <vector>

namespace Platform {

/// How the adaptive quality reacts to measured frame times (seconds of wall time).
struct RenderQualitySettings {
    double TargetSeconds = 1.0 / 60.0; ///< The frame budget.
    double DropAbove = 1.15;    ///< A median frame slower than this share of the budget steps one level down.
    double RiseBelow = 0.6;     ///< A median drawing time under this share of the budget steps one level up.
    int WindowFrames = 30;      ///< Frames whose median is judged.
    double HoldSeconds = 2.0;   ///< After a change, measured time before the next judgement.
    double RegretSeconds = 6.0; ///< A step up undone within this time doubles the wait before the next one.
    double MaxRiseHoldSeconds = 60.0;
};

/// Picks how much the renderer draws from the frame times it is fed: the top level is the full look, and each
/// level below gives up one thing — the soft shadow edge, then half the shadow map, then a smaller picture
/// scaled up to the screen. Slow frames step down at once; headroom steps back up only after a hold, and a
/// step up that proves too slow makes the next one wait longer, so the level does not flicker.
class RenderQuality {
public:
    static constexpr int TOP = 0;
    static constexpr int LOWEST = 4;

    explicit RenderQuality(RenderQualitySettings settings = {});

    /// Adds one shown frame: the wall time since the last one, and the part of it spent drawing and
    /// presenting. Returns true when the level changed.
    bool Add(double frameSeconds, double drawSeconds);

    /// 0 is the full look; higher levels draw less.
    [[nodiscard]] int Level() const { return _level; }
    /// Sets the level and starts measuring afresh.
    void SetLevel(int level);

    [[nodiscard]] bool SoftShadows() const { return _level < 1; }
    /// The shadow map's side is divided by this.
    [[nodiscard]] int ShadowDivisor() const { return _level >= 2 ? 2 : 1; }
    /// The 3D picture's size as a share of the screen's.
    [[nodiscard]] float RenderScale() const;

private:
    [[nodiscard]] static double Median(std::vector<double> values);
    void Change(int level);

    RenderQualitySettings _settings;
    int _level = TOP;
    std::vector<double> _frames, _draws;
    double _held = 0.0;     ///< Measured time since the last change.
    double _riseHold = 0.0; ///< Current hold before a step up.
    bool _lastWasRise = false;
};

} // namespace Platform
