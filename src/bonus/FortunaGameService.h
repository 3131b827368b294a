#pragma once

#include "bonus/BonusSceneLoad.h"
#include "frame/EngineConstants.h"
#include "frame/IFortunaGameService.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

class FortunaController;
class FortunaGameUI;
class FortuneItem;

namespace Norvo::Engine {

/// The fortune wheel visit: loads the wheel scene, offers the free first spin or spins for adverts,
/// pays each prize, and closes back into the victory flow.
///
/// A prize is settled before the visit can end: a close asked for during a spin or before the prize
/// has been taken waits for it, and a scene change from elsewhere grants it at once.
class FortunaGameService final : public Platform::Component, public IFortunaGameService {
public:
    static inline FortunaGameService* Instance = nullptr;

    /// Raised once the wheel has closed.
    Multicast<> OnFortunaGameClosed;

    void Awake() override;
    void OnDestroy() override;
    /// The back key leaves the wheel.
    void Update() override;

    void OpenFortunaGame(std::function<void()> onCloseAction) override;
    /// The wheel of the loaded scene, or null.
    [[nodiscard]] FortunaController* Fortuna() const;
    /// Spins collected this visit are fewer than the remote spins per visit.
    [[nodiscard]] bool HaveSpins() const;
    /// Whether a visit is open (its scene is up and it has not closed).
    [[nodiscard]] bool IsOpen() const { return _open; }
    /// Whether a spin runs or its prize has not been settled yet.
    [[nodiscard]] bool PrizeUnderWay() const { return _prize != Prize::None; }
    /// Whether the gift box shows this visit's gift and waits for the player to take it.
    [[nodiscard]] bool GiftShown() const { return _prize == Prize::GiftShown; }

    void ShowFortunaGame();
    void InitFortunaGame();
    /// Lays the wheel out while spins remain; unless dontUpdateUI, refreshes the screen.
    void InitFortuna(bool dontUpdateUI);
    /// The free spin: always to a gift slot.
    void Spin();
    /// A spin for a rewarded advert, to a random slot.
    void AdsSpin();
    /// Counts the spin and pays its prize.
    void Collect(FortuneItem& item);
    void UpdateUI(bool onlyHide);
    /// Leaves the wheel (once its prize under way is settled).
    void FortunaGameClose();

private:
    enum class Prize { None, Spinning, Delay, GiftShown };

    void BindScreen();
    void StartSpin(FortuneItem& target);
    Platform::Routine CollectDelay(bool isGift, int coins, glm::vec3 position);
    void OnGiftTaken();
    void Settled();
    void Close();
    /// Another scene replaces the wheel's: the prize under way is granted at once.
    void OnSceneChange();
    [[nodiscard]] FortunaGameUI* Screen() const;
    static void ClearFirstSpin();

    int _spinsCount = 0;
    bool _spinRewardTracked = false;
    bool _open = false;
    bool _bound = false;
    bool _closeRequested = false;
    Prize _prize = Prize::None;
    bool _pendingGift = false;
    int _pendingCoins = 0;
    int _closeId = -1;
    int _deInitId = -1;
    BonusSceneLoad _load{EngineConstants::FORTUNA_GAME_INDEX, "fortune wheel"};
};

} // namespace Norvo::Engine
