/*
 * Drives the running game a frame at a time and feeds it touches on finger 0. Swipes are split
 * into timed events in one queue, and those due by the level's own clock reach the input state
 * before the next frame runs. Start, victory and defeat arrive as service events whose handlers
 * write _started, _startTime and _outcome, and the waiting loops poll these fields between frames.
 * The calls go in order: RunToLevelStart, then PlayUntil, then ContinueFromVictory, which resets
 * the outcome and the queue for the next level.
 */
#include "app/LevelPlay.h"

#include "bonus/BonusAutoplay.h"
#include "frame/EngineConstants.h"
#include "frame/IGameService.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/UnlockBoxUI.h"
#include "ui/screens/VictoryUI.h"
#include "ui/screens/shop/ShopUI.h"

#include <algorithm>

namespace Skewer {
namespace {

// Events a hair late on the clock still belong to their frame.
constexpr double TIME_SLACK = 1e-9;

// The loaded level scene; the active one may be a 3D backdrop loaded after it.
std::string LevelSceneName(const Platform::SceneManager& scenes) {
    for (const auto& scene : scenes.Scenes()) {
        if (scene->BuildIndex() >= EngineConstants::START_LEVEL_INDEX) {
            return scene->Name();
        }
    }
    return "";
}

} // namespace

// The start handler can fire more than once, as after the shop tutorial; each time it restarts the
// level clock and reads scene and level again. It leaves _outcome alone.
LevelPlay::LevelPlay(GameHost& host) : _host(host) {
    _startId = ServicesEvents::OnStartGame.Add([this] {
        _started = true;
        _startTime = Platform::Time::GameTime();
        _scene = LevelSceneName(_host.Engine().Scenes());
        _level = Services::Game() != nullptr ? Services::Game()->Level() : 0;
    });
    _victoryId = ServicesEvents::OnVictory.Add([this](bool) {
        // The first result stands: a defeat reported after a victory changes neither the outcome
        // nor its time.
        if (_outcome == Outcome::Playing) {
            _outcome = Outcome::Victory;
            _endedAt = SinceStart();
        }
    });
    _defeatId = ServicesEvents::OnDefeat.Add([this] {
        if (_outcome == Outcome::Playing) {
            _outcome = Outcome::Defeat;
            _endedAt = SinceStart();
        }
    });
}

LevelPlay::~LevelPlay() {
    // The handlers hold this, so they have to be gone before the object is.
    ServicesEvents::OnStartGame.Remove(_startId);
    ServicesEvents::OnVictory.Remove(_victoryId);
    ServicesEvents::OnDefeat.Remove(_defeatId);
}

bool LevelPlay::RunToLevelStart(double budget) {
    // One deadline serves both the wait for the start and the tutorial: with a budget of 30 and a
    // start after 12 seconds, the tutorial has 18 left.
    const double until = Platform::Time::GameTime() + budget;
    while (!_started && Platform::Time::GameTime() < until) {
        _host.Frame(FRAME_SECONDS);
    }
    return _started && PassShopTutorial(until);
}

bool LevelPlay::PassShopTutorial(double until) {
    IUIController* ui = Services::UI();
    GameUI* hud = ui != nullptr ? ui->Get<GameUI>() : nullptr;
    if (hud == nullptr || !hud->_tintImage || !hud->_tintImage->Enabled() || !hud->_shopButton) {
        // No HUD or no enabled tint means there is no tutorial to follow, which counts as success.
        return true;
    }
    // The tint takes every touch but the shop button's, as it leads a player: into the shop and back.
    ShopUI* shop = ui->Get<ShopUI>();
    const auto closable = [shop] {
        const Platform::UI::Button* close = shop != nullptr ? shop->ShopCloseButton.Get() : nullptr;
        return close != nullptr && close->GetGameObject().ActiveInHierarchy() && close->IsInteractable();
    };
    // The curtain of the level's load may still cover the button; tap again until it answers.
    const StorageData& stored = Norvo::Storage::Storage::Data();
    while (!stored.ShopButtonTutorialCompleted && Platform::Time::GameTime() < until) {
        Tap(*hud->_shopButton);
    }
    while (!closable() && Platform::Time::GameTime() < until) {
        Frame();
    }
    if (!closable()) {
        return false;
    }
    // Closing the shop has to bring a new start event. Clearing the flag here makes the last loop
    // wait for that one instead of passing on the old start.
    _started = false;
    ++_shopTutorialsPassed;
    // Its own load's curtain may cover the shop for a moment too.
    bool closed = false;
    // The handler writes to a local variable, so it is removed below before the function can
    // return. It fires during the frames that Tap runs.
    const int closedId = Services::Shop()->OnShopClosed().Add([&closed] { closed = true; });
    while (!closed && Platform::Time::GameTime() < until) {
        Tap(*shop->ShopCloseButton);
    }
    Services::Shop()->OnShopClosed().Remove(closedId);
    while (!_started && Platform::Time::GameTime() < until) {
        _host.Frame(FRAME_SECONDS);
    }
    return _started;
}

// Press and release get a frame each, so the game can see both states. Those frames also send
// queued swipes that are due, on the same finger, so tap when none are waiting. An element without
// a RectTransform is tapped at (0, 0).
void LevelPlay::Tap(const Platform::Component& element) {
    const auto* rect = element.GetGameObject().GetComponent<Platform::UI::RectTransform>();
    const glm::vec2 centre = rect != nullptr ? rect->ScreenRect().Center() : glm::vec2(0.0f);
    Platform::Input::State().TouchDown(0, centre);
    Frame();
    Platform::Input::State().TouchUp(0, centre);
    Frame();
}

// Both waits get the full budget: with 10, about 10 seconds for the button to answer and another
// 10, counted from after the tap, for the next level.
bool LevelPlay::ContinueFromVictory(double budget) {
    IUIController* ui = Services::UI();
    VictoryUI* victory = ui != nullptr ? ui->Get<VictoryUI>() : nullptr;
    const auto ready = [victory] {
        const Platform::UI::Button* button = victory != nullptr ? victory->ContinueButton.Get() : nullptr;
        // Shown is not enough: the screen takes presses only once it has appeared.
        return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
    };
    const double until = Platform::Time::GameTime() + budget;
    while (!ready() && Platform::Time::GameTime() < until) {
        Frame();
    }
    if (!ready()) {
        return false;
    }
    // Kept before the tap because the start handler overwrites _level. The resets below also come
    // first, since the start event may already fire during the tap's own frames.
    const int won = _level;
    _started = false;
    _outcome = Outcome::Playing;
    _endedAt = 0.0;
    // Leftover touches are timed from the old start and would otherwise be played into the next
    // level.
    _events.clear();
    Tap(*victory->ContinueButton);
    const double untilStart = Platform::Time::GameTime() + budget;
    while (!_started && Platform::Time::GameTime() < untilStart) {
        // Either call has already run frames when it returns true, so the start and the deadline
        // are checked again before anything else is tapped.
        if (AnswerUnlockBox() || CloseShopOffer()) {
            continue;
        }
        // The bonus rooms the continue chain opens are played through on the way.
        if (const auto at = BonusAutoplay::NextTap()) {
            Platform::Input::State().TouchDown(0, *at);
            Frame();
            // The release needs no frame of its own here: the shared Frame() below carries it.
            Platform::Input::State().TouchUp(0, *at);
        }
        Frame();
    }
    // A start with the same level number is a restart, not progress, and counts as failure.
    return _started && _level != won && PassShopTutorial(untilStart);
}

bool LevelPlay::CloseShopOffer() {
    IUIController* ui = Services::UI();
    ShopUI* shop = ui != nullptr ? ui->Get<ShopUI>() : nullptr;
    const Platform::UI::Button* close = shop != nullptr ? shop->OfferCloseButton.Get() : nullptr;
    if (close == nullptr || !close->GetGameObject().ActiveInHierarchy() || !close->IsInteractable()) {
        return false;
    }
    ++_offersClosed;
    Tap(*close);
    return true;
}

// Collecting is tried before opening. While the box is up but takes neither tap, the result is
// false and the caller lets an ordinary frame pass.
bool LevelPlay::AnswerUnlockBox() {
    IUIController* ui = Services::UI();
    UnlockBoxUI* unlock = ui != nullptr ? ui->Get<UnlockBoxUI>() : nullptr;
    if (unlock == nullptr || !unlock->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    const Platform::UI::Button* collect = unlock->CollectButton.Get();
    if (collect != nullptr && collect->GetGameObject().ActiveInHierarchy() && collect->IsInteractable()) {
        Tap(*collect);
        return true;
    }
    if (unlock->TapToOpenActive()) {
        Tap(*unlock);
        return true;
    }
    return false;
}

double LevelPlay::SinceStart() const {
    return _started ? Platform::Time::GameTime() - _startTime : 0.0;
}

// A swipe at 1.0 with an interval of 0.03 and two moves gives down at 1.0, moves at 1.03 and 1.06,
// and up at 1.09.
void LevelPlay::Add(const SolutionSwipe& swipe) {
    using Kind = TouchEvent::Kind;
    _events.push_back({swipe.At, Kind::Down, swipe.Down});
    double at = swipe.At;
    for (glm::vec2 move : swipe.Moves) {
        at += swipe.Interval;
        _events.push_back({at, Kind::Move, move});
    }
    _events.push_back({swipe.At + swipe.Duration(), Kind::Up, swipe.Up});
    // Stable, so events with equal times keep the order they were added in: a release stays ahead
    // of the next swipe's press at the same moment.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const TouchEvent& a, const TouchEvent& b) { return a.At < b.At; });
}

void LevelPlay::SendDue() {
    if (!_started) {
        return;
    }
    Platform::InputState& input = Platform::Input::State();
    const glm::vec2 screen(static_cast<float>(Platform::Screen::Width()),
                           static_cast<float>(Platform::Screen::Height()));
    const double now = SinceStart();
    // A clock reading of 0.0499999999 still releases an event set for 0.05. Several events can go
    // out before one frame when they are closer together than a frame lasts.
    while (!_events.empty() && _events.front().At <= now + TIME_SLACK) {
        const TouchEvent event = _events.front();
        _events.pop_front();
        // On a 1080 by 1920 screen the fraction (0.5, 0.25) becomes pixel (540, 480).
        const glm::vec2 pixels = event.Fraction * screen;
        switch (event.What) {
        case TouchEvent::Kind::Down:
            input.TouchDown(0, pixels);
            break;
        case TouchEvent::Kind::Move:
            input.TouchMove(0, pixels);
            break;
        case TouchEvent::Kind::Up:
            input.TouchUp(0, pixels);
            break;
        }
    }
}

void LevelPlay::Frame() {
    SendDue();
    _host.Frame(FRAME_SECONDS);
}

// Needs a started level: until then SinceStart() stays 0 and a positive limit is not reached. A
// result of Playing means the time ran out.
LevelPlay::Outcome LevelPlay::PlayUntil(double limit) {
    while (_outcome == Outcome::Playing && SinceStart() < limit) {
        Frame();
    }
    return _outcome;
}

const char* ToString(LevelPlay::Outcome outcome) {
    switch (outcome) {
    case LevelPlay::Outcome::Victory:
        return "victory";
    case LevelPlay::Outcome::Defeat:
        return "defeat";
    case LevelPlay::Outcome::Playing:
        break;
    }
    return "unfinished";
}

} // namespace Skewer
