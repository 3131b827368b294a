#pragma once

#include "app/Solution.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

namespace Skewer::Tools {

/// One planned flick: which part to grab, which way, how far and how long to wait first.
struct Flick {
    int Part = 2;        ///< Body part the finger goes down on.
    float Angle = 0.8f;  ///< Radians from screen right, anticlockwise.
    float Length = 0.2f; ///< Screen widths from down to up.
    float Wait = 0.5f;   ///< Seconds of game time after the previous flick (or the level start).
};

/// How a plan played: a victory with its time, or how close the body came to the fork.
struct Trial {
    bool Won = false;
    double Score = 1e9;   ///< Lower is better; a win scores its time.
    double Seconds = 0.0; ///< Game seconds from the level start to the victory.
    int Stars = 0;        ///< Coin stars the run picked up.
    Solution Played;      ///< The swipes exactly as they went into the game.
};

/// What the search may try.
struct SolverSettings {
    int Level = 1;
    std::uint32_t Seed = 1;
    int MaxFlicks = 3;
    int RandomTrials = 40; ///< Plans tried from scratch per restart.
    int Refinements = 60;  ///< Local changes tried on the best plan per restart.
    int Restarts = 6;
    int StarTrials = 60;           ///< Changes of the first win tried in search of a route past more stars.
    std::filesystem::path SaveDir; ///< Scratch persistent-data folder, emptied before every launch.
};

/// Searches flick sequences for one level by playing each one in the real game from a fresh launch.
class LevelSolver {
public:
    explicit LevelSolver(SolverSettings settings);

    /// A winning plan, or none: the first win, then the best of StarTrials changes of it (more stars
    /// first, then the sooner victory).
    std::optional<Trial> Solve();
    /// Plays a plan from a fresh launch.
    Trial Play(const std::vector<Flick>& plan);
    /// Plays a stored solution from a fresh launch; true when it wins within its time. With a trace,
    /// the positions of the body parts every few frames go into it (one [time, x, y] per part).
    bool Replay(const Solution& solution, double* seconds, int* stars = nullptr,
                std::vector<std::vector<float>>* trace = nullptr);
    [[nodiscard]] int Trials() const { return _trials; }

private:
    std::vector<Flick> RandomPlan();
    std::vector<Flick> Nudge(const std::vector<Flick>& plan, float scale);
    /// Tries changes of a winning plan and keeps the best win.
    Trial MoreStars(std::vector<Flick> plan, Trial won);

    SolverSettings _settings;
    std::mt19937 _random;
    int _trials = 0;
};

} // namespace Skewer::Tools
