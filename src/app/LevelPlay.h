#pragma once

#include "app/GameHost.h"
#include "app/Solution.h"

#include <deque>

namespace Platform {
class Component;
}
#include <string>

namespace Skewer {

/// Plays swipes into one launch of the game and watches its level start and end. Autoplay, the
/// solver and the replay tests all drive levels through it, so a solution wins the same way in each.
class LevelPlay {
public:
    enum class Outcome { Playing, Victory, Defeat };

    explicit LevelPlay(GameHost& host);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    /// Runs frames until the game service has initialised a level; false if none within budget
    /// seconds of game time. A shop-button tutorial over the level is followed into the shop and
    /// back, as a player does, before the level counts as started.
    bool RunToLevelStart(double budget);
    /// Shop-button tutorials followed so far.
    [[nodiscard]] int ShopTutorialsPassed() const { return _shopTutorialsPassed; }
    /// Seconds of game time since the level was initialised.
    [[nodiscard]] double SinceStart() const;
    /// The level scene that was initialised.
    [[nodiscard]] const std::string& Scene() const { return _scene; }
    /// The level number the game service plays.
    [[nodiscard]] int Level() const { return _level; }

    /// Queues a swipe; its touches go out at the first frame their time has come.
    void Add(const SolutionSwipe& swipe);
    /// One frame of the game, after the touches that are due.
    void Frame();
    /// Frames until victory, defeat or limit seconds after the start.
    Outcome PlayUntil(double limit);

    /// A finger pressed and lifted on the centre of a UI element, a frame each.
    void Tap(const Platform::Component& element);
    /// After a victory: waits for the victory screen, presses its continue button and runs until the
    /// next level has started, through the unlock box when one announces it; false if that does not happen
    /// within budget seconds of game time.
    bool ContinueFromVictory(double budget);
    /// Opens the unlock box and collects what it reveals, one tap at a time: true when it tapped.
    bool AnswerUnlockBox();
    /// Offers of the shop shown after a victory and closed unbought so far.
    [[nodiscard]] int OffersClosed() const { return _offersClosed; }

    [[nodiscard]] Outcome Result() const { return _outcome; }
    /// Seconds after the start at which the level was won or lost.
    [[nodiscard]] double EndedAt() const { return _endedAt; }
    /// True while swipes are still waiting to be played.
    [[nodiscard]] bool Pending() const { return !_events.empty(); }

    /// The seconds one frame of a headless run lasts.
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

private:
    struct TouchEvent {
        double At = 0.0;
        enum class Kind { Down, Move, Up } What = Kind::Down;
        glm::vec2 Fraction{0.0f};
    };
    void SendDue();
    /// Into the shop and back when the HUD's shop tutorial is up; false when that does not happen by
    /// until (game seconds).
    bool PassShopTutorial(double until);
    /// Closes the shop's offer when it is up; false when there is none to close.
    bool CloseShopOffer();

    GameHost& _host;
    std::deque<TouchEvent> _events;
    bool _started = false;
    double _startTime = 0.0;
    std::string _scene;
    int _level = 0;
    Outcome _outcome = Outcome::Playing;
    double _endedAt = 0.0;
    int _startId = -1;
    int _victoryId = -1;
    int _defeatId = -1;
    int _offersClosed = 0;
    int _shopTutorialsPassed = 0;
};

/// Text of an outcome ("victory", "defeat", "unfinished").
[[nodiscard]] const char* ToString(LevelPlay::Outcome outcome);

} // namespace Skewer
