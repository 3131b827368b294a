#pragma once

#include "bonus/BonusSceneLoad.h"
#include "bonus/ChestData.h"
#include "frame/EngineConstants.h"
#include "frame/IChestGameService.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"

class Chest;
class ChestGame;
class ChestGameUI;

namespace Norvo::Engine {

/// The chest game visit: loads the chest room, hides the best prize in one chest and coins in the
/// rest, spends a key per chest, sells keys for adverts, and closes back into the victory flow.
///
/// Coin prizes are saved at the tap; the item prize is settled by the gift box before the visit can
/// end: a close asked for meanwhile waits for it, and a scene change from elsewhere grants it at once.
class ChestGameService final : public Platform::Component, public IChestGameService {
public:
    static inline ChestGameService* Instance = nullptr;

    /// Raised once the chest game has closed.
    Multicast<> OnChestGameClosed;

    /// Keys one watched advert gives.
    static constexpr int KEYS_PER_ADVERT = 3;

    void Awake() override;
    void OnDestroy() override;
    /// The back key leaves the chest room.
    void Update() override;

    void OpenChestGame(std::function<void()> onCloseAction) override;
    [[nodiscard]] PlayerController* Player() const override { return _player.Get(); }
    Multicast<PlayerController*>& PlayerSpawned() override { return _playerSpawned; }
    /// Whether a visit is open (its scene is up and it has not closed).
    [[nodiscard]] bool IsOpen() const { return _open; }
    /// Whether the item prize was found and has not been taken yet.
    [[nodiscard]] bool PrizeUnderWay() const { return _prize != Prize::None; }
    /// Whether the gift box shows this visit's gift and waits for the player to take it.
    [[nodiscard]] bool GiftShown() const { return _prize == Prize::GiftShown; }

    void ShowChestGame();
    void InitChestGame();
    /// Replaces the character of the room by the equipped skin.
    void RespawnPlayer();
    /// Fixes a chest's content (skipped when already set up).
    void SetupChest(Chest& chest, bool isItem);
    void UpdateUI(bool showGlow);
    void OnChestOpened(const ChestData& data);
    void OnCollected(const ChestData& data);
    /// Three keys for a rewarded advert.
    void OnGetKeysButton();
    /// Leaves the chest room (once an item prize under way is settled).
    void OnChestGameCloseButton();

private:
    enum class Prize { None, Found, GiftShown };

    void BindScreen();
    void OnChestOpening(const ChestData& data);
    void OnGiftTaken(const ChestData& data);
    void Close();
    void Unsubscribe();
    void OnSceneChange();
    Platform::Routine ChangePlayerEmote();
    Platform::Routine ChangePupilsSize(float size, float time);
    [[nodiscard]] ChestGameUI* Screen() const;
    [[nodiscard]] static bool SomeChestClosed();

    Multicast<PlayerController*> _playerSpawned;
    Platform::Ref<PlayerController> _player;
    bool _keysRewardTracked = false;
    bool _open = false;
    bool _bound = false;
    bool _closeRequested = false;
    Prize _prize = Prize::None;
    ChestData _pending;
    Platform::Ref<ChestGame> _room;
    int _openingId = -1;
    int _openedId = -1;
    int _closeId = -1;
    int _deInitId = -1;
    BonusSceneLoad _load{EngineConstants::CHEST_GAME_INDEX, "chest room"};
    Platform::RoutineHandle _emote;
    Platform::RoutineHandle _pupils;
};

} // namespace Norvo::Engine
