/*
 * Searches for flicks that win a level by playing each candidate plan in the game itself. Solve
 * draws random plans, refines the one that came closest and, at the first win, lets MoreStars look
 * for a better one nearby. Play aims each flick at where the body is at that moment and records
 * the resulting swipes; Replay feeds such recorded swipes back without looking at the body. The
 * helpers reach the running game through global instances, so they need a started Launch that is
 * still alive. The random generator and the trial count carry on across calls.
 */
#include "LevelSolver.h"

#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "mechanics/StarObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Skewer::Tools {
namespace {

constexpr double SETTLE_SECONDS = 5.0; // how long the body may fly after the last flick
constexpr int PARTS = 5;
constexpr double SECONDS_PER_STAR = 3.0; // a win past one more star is worth that much longer a run

// Stored fractions have four decimals; the game sees the same rounded value in the search and the replay.
float Round(float value) {
    return static_cast<float>(std::round(static_cast<double>(value) * 1e4) / 1e4);
}

/// Fresh launch of the level on an empty save folder.
struct Launch {
    // The order matters: the save folder is emptied and the previous run forgotten before the host
    // exists, and the level is only run to its start when the boot succeeded. Callers check
    // started before they use play.
    explicit Launch(const SolverSettings& settings) {
        std::filesystem::remove_all(settings.SaveDir);
        std::filesystem::create_directories(settings.SaveDir);
        GameHost::ForgetPreviousRun();
        LaunchOptions options;
        options.Headless = true;
        options.DataDir = settings.SaveDir;
        options.FlushSaves = false; // emptied before every launch
        // The same for each launch, so that a replay meets the game as the search did. The seed in
        // the solver's settings steers only the choice of plans.
        options.Seed = 1;
        options.Level = settings.Level;
        host = std::make_unique<GameHost>(options);
        booted = host->Boot().Ok();
        play = std::make_unique<LevelPlay>(*host);
        started = booted && play->RunToLevelStart(60.0);
    }
    ~Launch() {
        // The play object was built on the host, so it goes first.
        play.reset();
        host.reset();
    }
    std::unique_ptr<GameHost> host;
    std::unique_ptr<LevelPlay> play;
    bool booted = false;
    bool started = false;
};

// Position of a body part as fractions of the screen's width and height, or none when the player,
// the camera or the part is missing. Only the upper end of the index is checked; it must not be
// negative.
std::optional<glm::vec2> PartOnScreen(int part) {
    PlayerController* player = PlayerController::Instance;
    const Platform::Camera* camera = Platform::Camera::Main();
    if (player == nullptr || camera == nullptr || part >= static_cast<int>(player->BodyParts.size())) {
        return std::nullopt;
    }
    const Platform::Rigidbody* body = player->BodyParts[static_cast<size_t>(part)].Get();
    if (body == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 pixels = camera->WorldToScreenPoint(body->GetTransform().Position());
    return glm::vec2(pixels.x / static_cast<float>(Platform::Screen::Width()),
                     pixels.y / static_cast<float>(Platform::Screen::Height()));
}

/// Distance from the nearest part to the entry point above the fork; below the prongs counts extra.
double ForkDistance() {
    PlayerController* player = PlayerController::Instance;
    Platform::GameObject* fork = Platform::GameObject::FindWithTag("Fork");
    if (player == nullptr || fork == nullptr) {
        // Large enough that any real distance replaces it in the running minimum.
        return 1e6;
    }
    const Platform::Transform* top = fork->GetTransform().Find("TopCenterPoint");
    const glm::vec3 goal =
        (top != nullptr ? top->Position() : fork->GetTransform().Position()) + glm::vec3(0.0f, 0.4f, 0.0f);
    double best = 1e6;
    for (const auto& part : player->BodyParts) {
        if (const Platform::Rigidbody* body = part.Get()) {
            // Depth is ignored. The goal lies 0.4 above the fork's point, so a part 0.4 above that
            // point scores 0 and one 0.4 below it scores 0.8.
            const glm::vec3 d = body->GetTransform().Position() - goal;
            best = std::min(best, static_cast<double>(glm::length(glm::vec2(d))));
        }
    }
    return best;
}

/// Coin stars still waiting in the level (also those the victory pose hid).
int StarsLeft() {
    int left = 0;
    for (const StarObject* star : Platform::Engine::Current()->Scenes().FindObjectsOfType<StarObject>(true)) {
        left += star->Collected() ? 0 : 1;
    }
    return left;
}

// Lower is better: a win after 8 s with two stars scores 2 and beats one after 4 s with none,
// which scores 4.
double WinScore(const Trial& trial) {
    return trial.Seconds - SECONDS_PER_STAR * trial.Stars;
}

SolutionSwipe SwipeAt(double at, glm::vec2 down, const Flick& flick) {
    const float aspect =
        static_cast<float>(Platform::Screen::Width()) / static_cast<float>(Platform::Screen::Height());
    // Length is in screen widths, but y is a fraction of the height, hence the aspect. On a 1000
    // by 500 screen, 0.2 is 200 pixels; straight up that becomes 0.4 of the height, again 200
    // pixels.
    const glm::vec2 delta(std::cos(flick.Angle) * flick.Length,
                          std::sin(flick.Angle) * flick.Length * aspect);
    // Each point is clamped by itself, so a swipe that runs off the screen is shortened and may
    // change direction. From x = 0.9 with a delta of 0.3, both the middle and the end land on
    // 0.995.
    auto clampToScreen = [](glm::vec2 p) {
        return glm::vec2(Round(std::clamp(p.x, 0.005f, 0.995f)), Round(std::clamp(p.y, 0.005f, 0.995f)));
    };
    SolutionSwipe swipe;
    swipe.At = at;
    swipe.Down = clampToScreen(down);
    swipe.Moves = {clampToScreen(down + delta * 0.5f)};
    swipe.Up = clampToScreen(down + delta);
    return swipe;
}

} // namespace

// The generator is seeded from the member because the parameter has been moved from by then; this
// relies on _settings being declared before _random.
LevelSolver::LevelSolver(SolverSettings settings) : _settings(std::move(settings)), _random(_settings.Seed) {}

// Runs the level frame by frame, adding each flick when it falls due, until the game is decided or
// the time limit passes. A launch that fails still counts as a trial and returns the default score
// of 1e9, which beats nothing.
Trial LevelSolver::Play(const std::vector<Flick>& plan) {
    ++_trials;
    Trial trial;
    Launch launch(_settings);
    if (!launch.started) {
        return trial;
    }
    LevelPlay& play = *launch.play;
    trial.Played.Scene = play.Scene();
    double next = plan.empty() ? 0.0 : plan.front().Wait;
    size_t flick = 0;
    double closest = 1e6;
    double limit = SETTLE_SECONDS;
    const int stars = StarsLeft();
    while (play.Result() == LevelPlay::Outcome::Playing && play.SinceStart() < limit) {
        // The tiny allowance keeps rounding in the summed frame times from delaying a flick by a
        // frame.
        if (flick < plan.size() && play.SinceStart() + 1e-9 >= next) {
            if (auto down = PartOnScreen(plan[flick].Part)) {
                // The swipe carries its planned time, not the time of this frame, and is stored
                // exactly as it was played, so a replay gets identical input.
                SolutionSwipe swipe = SwipeAt(next, *down, plan[flick]);
                play.Add(swipe);
                trial.Played.Swipes.push_back(swipe);
                // The next wait counts from the end of this swipe: due at 0.5 s, lasting 0.2 s and
                // followed by a wait of 1 s, the next flick comes at 1.7 s.
                next = swipe.At + swipe.Duration() + (flick + 1 < plan.size() ? plan[flick + 1].Wait : 0.0);
            }
            // A flick whose part could not be located is dropped. The due time stays as it was, so
            // the flick after it is tried on the next frame.
            ++flick;
            limit = next + SETTLE_SECONDS;
        }
        play.Frame();
        closest = std::min(closest, ForkDistance());
    }
    trial.Won = play.Result() == LevelPlay::Outcome::Victory;
    trial.Seconds = play.EndedAt();
    trial.Stars = stars - StarsLeft();
    // A lost run is ranked by its closest approach: 2 units away gives 102, or 152 if the game
    // also declared defeat.
    trial.Score = trial.Won ? WinScore(trial)
                            : 100.0 + closest + (play.Result() == LevelPlay::Outcome::Defeat ? 50.0 : 0.0);
    // A tenth of a second of slack, rounded up: the replay is exact, the margin only reads well.
    trial.Played.VictoryWithin = std::ceil((trial.Seconds + 0.1) * 10.0) / 10.0;
    return trial;
}

bool LevelSolver::Replay(const Solution& solution, double* seconds, int* stars,
                         std::vector<std::vector<float>>* trace) {
    Launch launch(_settings);
    // A solution recorded for another scene is refused before any swipe is played, and the output
    // arguments stay untouched.
    if (!launch.started || launch.play->Scene() != solution.Scene) {
        return false;
    }
    LevelPlay& play = *launch.play;
    // All swipes can be handed over before the first frame, since each carries its own start time.
    for (const SolutionSwipe& swipe : solution.Swipes) {
        play.Add(swipe);
    }
    const int waiting = StarsLeft();
    // The stored limit leaves a little room: a win at 7.32 s was saved with 7.5, from 7.42 rounded
    // up to the next tenth.
    for (int frame = 0;
         play.Result() == LevelPlay::Outcome::Playing && play.SinceStart() < solution.VictoryWithin;
         ++frame) {
        play.Frame();
        // Each third frame gives one row: the time, then x and y of each part in order. A missing
        // part is left out, which makes the row shorter.
        if (trace != nullptr && frame % 3 == 0 && PlayerController::Instance != nullptr) {
            std::vector<float> row{static_cast<float>(play.SinceStart())};
            for (const auto& part : PlayerController::Instance->BodyParts) {
                if (const Platform::Rigidbody* body = part.Get()) {
                    const glm::vec3 at = body->GetTransform().Position();
                    row.insert(row.end(), {at.x, at.y});
                }
            }
            trace->push_back(std::move(row));
        }
    }
    if (seconds != nullptr) {
        *seconds = play.EndedAt();
    }
    if (stars != nullptr) {
        *stars = waiting - StarsLeft();
    }
    return play.Result() == LevelPlay::Outcome::Victory;
}

std::vector<Flick> LevelSolver::RandomPlan() {
    // The lower bound of one keeps the plan from being empty, which front() below and Nudge both
    // depend on. MaxFlicks must be at least 1.
    std::uniform_int_distribution<int> count(1, _settings.MaxFlicks);
    std::uniform_int_distribution<int> part(0, PARTS - 1);
    // Half a turn, from right over up to left, so random flicks never point downwards.
    std::uniform_real_distribution<float> angle(0.0f, std::numbers::pi_v<float>);
    std::uniform_real_distribution<float> length(0.05f, 0.4f);
    std::uniform_real_distribution<float> wait(0.3f, 2.0f);
    std::vector<Flick> plan(static_cast<size_t>(count(_random)));
    for (Flick& flick : plan) {
        // Braces evaluate the draws from left to right, so a seed gives the same plan each time.
        flick = {part(_random), angle(_random), length(_random), wait(_random)};
    }
    plan.front().Wait = std::min(plan.front().Wait, 0.8f);
    return plan;
}

// Copies the plan and changes one property of one randomly chosen flick, sometimes adding a flick
// as well. The plan must not be empty, or size() - 1 would wrap around.
std::vector<Flick> LevelSolver::Nudge(const std::vector<Flick>& plan, float scale) {
    std::vector<Flick> next = plan;
    std::uniform_int_distribution<size_t> which(0, next.size() - 1);
    std::normal_distribution<float> noise(0.0f, scale);
    std::uniform_int_distribution<int> what(0, 4);
    Flick& flick = next[which(_random)];
    switch (what(_random)) {
    case 0:
        // Only the sign of the noise counts here, so the step is one part whatever the scale. At
        // either end the clamp can leave the part unchanged.
        flick.Part = std::clamp(flick.Part + (noise(_random) > 0 ? 1 : -1), 0, PARTS - 1);
        break;
    case 1:
        flick.Length = std::clamp(flick.Length + noise(_random) * 0.15f, 0.03f, 0.45f);
        break;
    case 2:
        flick.Wait = std::clamp(flick.Wait + noise(_random) * 0.5f, 0.1f, 3.0f);
        break;
    // Takes the draws 3 and 4, so the angle changes twice as often as each other property. It is
    // not clamped and may leave the half turn that random plans keep to.
    default:
        flick.Angle += noise(_random) * 0.3f;
        break;
    }
    // A fresh draw: one time in five the plan grows by a random flick, as long as it is below the
    // maximum.
    if (what(_random) == 0 && next.size() < static_cast<size_t>(_settings.MaxFlicks)) {
        next.push_back(RandomPlan().front());
        next.back().Wait = 1.0f;
    }
    return next;
}

std::optional<Trial> LevelSolver::Solve() {
    for (int restart = 0; restart < _settings.Restarts; ++restart) {
        std::vector<Flick> best;
        // Starts at a score of 1e9, so the first trial that really ran becomes the best. Each
        // restart begins from nothing again.
        Trial bestTrial;
        for (int i = 0; i < _settings.RandomTrials; ++i) {
            std::vector<Flick> plan = RandomPlan();
            Trial trial = Play(plan);
            if (trial.Won) {
                return MoreStars(std::move(plan), std::move(trial));
            }
            if (trial.Score < bestTrial.Score) {
                bestTrial = std::move(trial);
                best = std::move(plan);
            }
        }
        // The best plan is still empty when no random trial got the level started; there is then
        // nothing to refine.
        for (int i = 0; i < _settings.Refinements && !best.empty(); ++i) {
            // Changes shrink as the refinement goes on: with 60 rounds the scale is 1.0 at first,
            // 0.6 halfway and about 0.21 in the last.
            const float scale =
                1.0f - 0.8f * static_cast<float>(i) / static_cast<float>(_settings.Refinements);
            std::vector<Flick> plan = Nudge(best, scale);
            Trial trial = Play(plan);
            if (trial.Won) {
                return MoreStars(std::move(plan), std::move(trial));
            }
            if (trial.Score < bestTrial.Score) {
                bestTrial = std::move(trial);
                best = std::move(plan);
            }
        }
    }
    return std::nullopt;
}

Trial LevelSolver::MoreStars(std::vector<Flick> plan, Trial won) {
    // Small changes only: a win stays near, and a few of them pass a star more.
    for (int i = 0; i < _settings.StarTrials; ++i) {
        std::vector<Flick> next = Nudge(plan, 0.4f);
        Trial trial = Play(next);
        // Each better win becomes the base of the next change. Two more stars are worth 6 s, so a
        // route that takes 5 s longer for them is still accepted.
        if (trial.Won && trial.Score < won.Score) {
            won = std::move(trial);
            plan = std::move(next);
        }
    }
    return won;
}

} // namespace Skewer::Tools
