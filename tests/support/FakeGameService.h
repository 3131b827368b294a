/*
 * Stands in for the game service so that code depending on it can run without a game. Level and
 * location are plain fields a test can set, and lifecycle and reward calls only leave their name
 * in a list. The three player touch calls are passed on at once to whoever subscribed to the
 * matching event. No call here starts a level or changes a balance.
 */
#pragma once

#include "frame/IGameService.h"
#include "frame/LocationType.h"
#include "play/EpisodeInfo.h"

#include <string>
#include <vector>

namespace Testing {

/// A game service that writes down the lifecycle calls it receives and keeps its level and location.
class FakeGameService : public IGameService {
public:
    int CurrentLevel = 1;
    LocationType CurrentLocation = LocationType::None;
    // Arguments are not kept: AddCoins with 5 and with 50 leave the same entry. The list is never
    // cleared here, so a test that checks a second phase has to clear it or count from its current
    // size.
    std::vector<std::string> Calls; ///< "Init", "DeInit", "Victory", ... in call order.

    [[nodiscard]] int Level() const override { return CurrentLevel; }
    [[nodiscard]] LocationType Location() const override { return CurrentLocation; }
    // The new location is kept but not written to the list, so a test reads it back from the
    // field.
    void SetLocation(LocationType location) override { CurrentLocation = location; }
    [[nodiscard]] bool StartFromLevelMenu() const override { return false; }
    void SetStartFromLevelMenu(bool) override {}
    [[nodiscard]] const EpisodeInfo& GetEpisodeInfo() const override { return _episode; }
    [[nodiscard]] bool IsStage() const override { return false; }
    Multicast<>& ScreenTouchStarted() override { return _touchStarted; }
    Multicast<>& ScreenTouchHold() override { return _touchHold; }
    Multicast<>& ScreenTouchEnded() override { return _touchEnded; }
    // The events are returned by reference, so subscribers and a test share one object. This one
    // and those for the fork, swipe and shake are not raised by any method here; a test invokes
    // them itself.
    Multicast<PlayerController*, Platform::Transform*>& PlayerInitialized() override { return _player; }
    Multicast<Platform::Transform*>& ForkInitialized() override { return _fork; }
    Multicast<>& SausageSwiped() override { return _swiped; }
    Multicast<float, float, float>& ScreenShake() override { return _shake; }
    void Init() override { Calls.emplace_back("Init"); }
    void DeInit() override { Calls.emplace_back("DeInit"); }
    void Victory() override { Calls.emplace_back("Victory"); }
    void Defeat() override { Calls.emplace_back("Defeat"); }
    void JumpLevel() override { Calls.emplace_back("JumpLevel"); }
    void Restart() override { Calls.emplace_back("Restart"); }
    // The touch calls raise their event before returning and leave no entry in the list.
    void PlayerStartedClick() override { _touchStarted.Invoke(); }
    void PlayerHold() override { _touchHold.Invoke(); }
    void PlayerEndedClick() override { _touchEnded.Invoke(); }
    // The sound, music and haptic settings are accepted and dropped, as nothing here can read them
    // back.
    void ToggleSound() override {}
    void ToggleMusic() override {}
    void ToggleHaptic() override {}
    void SetMusicVolume(float, float) override {}
    void LaunchMainMenu() override { Calls.emplace_back("LaunchMainMenu"); }
    // The index is ignored and CurrentLevel stays as it was, so a test that needs the new level
    // must set it.
    void LoadLevelByIndex(int) override { Calls.emplace_back("LoadLevelByIndex"); }
    void AddCoins(int, glm::vec3) override { Calls.emplace_back("AddCoins"); }
    void AddKeys(int) override { Calls.emplace_back("AddKeys"); }

private:
    EpisodeInfo _episode;
    Multicast<> _touchStarted;
    Multicast<> _touchHold;
    Multicast<> _touchEnded;
    Multicast<> _swiped;
    Multicast<PlayerController*, Platform::Transform*> _player;
    Multicast<Platform::Transform*> _fork;
    Multicast<float, float, float> _shake;
};

} // namespace Testing
