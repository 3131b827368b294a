/*
 * Runs a chest room visit from the scene load to the callback that resumes the caller.
 * OpenChestGame stores that callback and starts the load; InitChestGame then fills the chests,
 * subscribes to the room's events and shows the screen. An item prize moves _prize from None to
 * Found at the tap, to GiftShown when the gift box opens, and back to None once it is taken; the
 * close button waits for that last step. _open guards the late callbacks, since adverts and gifts
 * can finish after the visit has ended.
 */
#include "bonus/ChestGameService.h"

#include "bonus/BonusPrizes.h"
#include "bonus/BonusSceneLoad.h"
#include "bonus/Chest.h"
#include "bonus/ChestGame.h"
#include "bonus/PreviewSkin.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/IAudioService.h"
#include "frame/ISceneService.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/AnalyticsEvents.h"
#include "integration/SdkController.h"
#include "persistence/ContentDataCostType.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "ui/screens/ChestGameUI.h"
#include "ui/screens/ScreenHelpers.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace Norvo::Engine {
namespace {

constexpr const char* KEYS_ADVERT_PLACE = "dj_mfzs";
constexpr float CALM_PUPILS = 25.0f;
constexpr float HAPPY_PUPILS = 100.0f;
constexpr double HAPPY_SECONDS = 2.0;
constexpr float SPAWN_DROP_SPEED = 50.0f;

} // namespace

void ChestGameService::Awake() {
    Instance = this;
    Services::Register<IChestGameService>(this);
    _deInitId = ServicesEvents::OnDeInit.Add(this, &ChestGameService::OnSceneChange);
}

void ChestGameService::OnDestroy() {
    // Cleared only if it still points here, so a newer instance keeps its place.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IChestGameService>(this);
    ServicesEvents::OnDeInit.Remove(_deInitId);
    Unsubscribe();
}

void ChestGameService::Update() {
    if (_open && Input::GetKeyDown(BACK_KEY)) {
        OnChestGameCloseButton();
    }
}

void ChestGameService::OpenChestGame(std::function<void()> onCloseAction) {
    // Removes the callback of an earlier request, so that one close cannot resume two callers.
    OnChestGameClosed.Remove(_closeId);
    _closeId = OnChestGameClosed.AddOnce([action = std::move(onCloseAction)] {
        if (action) {
            action();
        }
    });
    const bool started = _load.Start([this] { ShowChestGame(); },
                                     [this] {
                                         // The game service takes the player on from a broken scene;
                                         // the victory flow must not come back here this run.
                                         OnChestGameClosed.Remove(_closeId);
                                         Services::Unregister<IChestGameService>(this);
                                     });
    if (!started) {
        // Nothing will load, so the visit counts as closed at once and the caller's flow goes on.
        OnChestGameClosed.Invoke();
    }
}

void ChestGameService::ShowChestGame() {
    if (ChestGame::Instance == nullptr) {
        Debug::LogWarning("the chest room scene has no chest room; it is left out for this run");
        // Takes the service out of the registry for later lookups; Close below still unloads the
        // scene and runs the caller's callback, so the player is not left in an empty room.
        Services::Unregister<IChestGameService>(this);
        _open = true;
        Close();
        return;
    }
    InitChestGame();
}

void ChestGameService::InitChestGame() {
    BindScreen();
    // State left from the previous visit is cleared here, as the same service object handles each
    // visit.
    _keysRewardTracked = false;
    _closeRequested = false;
    _prize = Prize::None;
    _open = true;
    _room = ChestGame::Instance;
    RespawnPlayer();
    ChestGame* room = _room.Get();
    Unsubscribe();
    _openingId = room->OnChestOpening.Add(this, &ChestGameService::OnChestOpening);
    _openedId = room->OnChestOpened.Add(this, &ChestGameService::OnChestOpened);
    // The item chest is chosen and set up first. The loop below then offers coins to every chest,
    // and SetupChest skips the one already filled: with nine chests, one holds the item and eight
    // hold coins.
    if (!room->Chests.empty()) {
        const auto& best =
            room->Chests[static_cast<std::size_t>(Random::Range(0, static_cast<int>(room->Chests.size())))];
        if (best) {
            SetupChest(*best, true);
        }
    }
    for (const auto& chest : room->Chests) {
        if (chest) {
            SetupChest(*chest, false);
        }
    }
    if (ChestGameUI* screen = Screen()) {
        screen->SetActive(true);
    }
    UpdateUI(true);
    BonusPrizes::ShowCounter();
}

void ChestGameService::BindScreen() {
    ChestGameUI* screen = Screen();
    // The listeners are added once and kept for later visits; binding again would make one click
    // run its handler twice. A missing screen leaves _bound false, so the next visit tries again.
    if (_bound || screen == nullptr) {
        if (screen == nullptr) {
            Debug::LogWarning("no chest screen: the chest room cannot be left by its buttons");
        }
        return;
    }
    _bound = true;
    const Ref<ChestGameService> self(this);
    BonusSceneLoad::BindClick(screen->GetKeysButton, self, &ChestGameService::OnGetKeysButton);
    BonusSceneLoad::BindClick(screen->NoThanksButton, self, &ChestGameService::OnChestGameCloseButton);
    BonusSceneLoad::BindClick(screen->ContinueButton, self, &ChestGameService::OnChestGameCloseButton);
}

void ChestGameService::RespawnPlayer() {
    ChestGame* room = _room.Get();
    GameObject* parent = room != nullptr ? room->PlayerPreviewParent.Get() : nullptr;
    if (parent == nullptr) {
        return;
    }
    // Clears out the previous character, since this also runs in the middle of a visit after an
    // item gift.
    for (Transform* child : parent->GetTransform().Children()) {
        Destroy(&child->GetGameObject());
    }
    auto spawned = Templates::Instantiate(PreviewSkin::EquippedTemplate(), &parent->GetTransform());
    if (!spawned) {
        Debug::LogWarning("the chest room's character did not spawn: " + spawned.Error());
        // The visit goes on without a character; the emote and pupil code checks _player and skips
        // its work.
        _player = nullptr;
        return;
    }
    Transform& placed = spawned.Value()->GetTransform();
    placed.SetLocalPosition(glm::vec3(0.0f));
    placed.SetLocalScale(glm::vec3(1.0f));
    placed.SetLocalRotation(glm::angleAxis(glm::radians(static_cast<float>(Random::Range(-10, 10))),
                                           glm::vec3(0.0f, 0.0f, 1.0f)));
    PlayerController* player = spawned.Value()->GetComponent<PlayerController>();
    // Stored before the spawn event below, so a listener that asks Player() gets the new
    // character.
    _player = player;
    if (player == nullptr) {
        return;
    }
    player->InitForShop(room->PlayerLookTarget.Get(), false, false);
    player->SetPupilsSize(CALM_PUPILS);
    _playerSpawned.Invoke(player);
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Swipe);
    }
    // Every body part that is set gets the same downward speed, so the character drops in as a
    // whole.
    for (const auto& part : player->BodyParts) {
        if (part) {
            part->SetVelocity({0.0f, -SPAWN_DROP_SPEED, 0.0f});
        }
    }
}

void ChestGameService::SetupChest(Chest& chest, bool isItem) {
    if (chest.IsSetuped()) {
        return;
    }
    ChestData data;
    data.Position = chest.GetTransform().Position();
    if (isItem) {
        data.Type = ChestData::ChestItemType::Item;
        std::string id;
        IShopService* shop = Services::Shop();
        ChestGameUI* screen = Screen();
        // Without a shop or a locked item, ItemId stays empty. ShowGift and GrantGiftNow treat an
        // empty id as a coin gift, so the screen announces GiftCoins as the best prize instead.
        if (shop != nullptr && shop->GetLockedItem(ContentDataCostType::Сurrency, id)) {
            data.ItemId = id;
            if (screen != nullptr) {
                screen->SetBestPrize(PreviewSkin::Icon(id));
            }
        } else if (screen != nullptr) {
            screen->SetBestPrize(BonusPrizes::GiftCoins());
        }
    } else {
        const std::vector<int>& coins = Configs::Remote.Get().Data.ChestCoins;
        data.Type = ChestData::ChestItemType::Coins;
        // An empty list in the remote config gives a chest with 0 coins rather than an index out
        // of range.
        data.Coins = coins.empty()
                         ? 0
                         : coins[static_cast<std::size_t>(Random::Range(0, static_cast<int>(coins.size())))];
    }
    chest.Setup(data);
}

bool ChestGameService::SomeChestClosed() {
    const ChestGame* room = ChestGame::Instance;
    if (room == nullptr) {
        // No room counts as no closed chest, which makes UpdateUI offer the continue button.
        return false;
    }
    return std::any_of(room->Chests.begin(), room->Chests.end(),
                       [](const Ref<Chest>& chest) { return chest && !chest->IsOpened(); });
}

void ChestGameService::UpdateUI(bool showGlow) {
    ChestGameUI* screen = Screen();
    if (screen == nullptr) {
        return;
    }
    // Exactly one of the three parts is shown. With chests left and 0 keys it is the block for
    // getting keys, with chests left and 2 keys the block for having them, and with every chest
    // opened the continue button, whatever the key count.
    const bool closed = SomeChestClosed();
    const int keys = Stored().Keys;
    ScreenHelpers::SetShown(screen->DontHaveKeysBlock.Get(), closed && keys <= 0);
    ScreenHelpers::SetShown(screen->HaveKeysBlock.Get(), closed && keys > 0);
    ScreenHelpers::SetShown(screen->ContinueButton.Get(), !closed);
    screen->SetKeys(keys, showGlow);
    // Reported at most once per visit, although this method runs after each prize; InitChestGame
    // resets the flag.
    if (closed && keys <= 0 && !_keysRewardTracked) {
        AnalyticsEvents::TrackKeysRewardShown();
        _keysRewardTracked = true;
    }
}

// Comes at the tap, before the prize shows. From here on a close request waits, and _pending keeps
// the item for OnSceneChange to grant.
void ChestGameService::OnChestOpening(const ChestData& data) {
    if (data.Type == ChestData::ChestItemType::Item) {
        _prize = Prize::Found;
        _pending = data;
    }
}

void ChestGameService::OnChestOpened(const ChestData& data) {
    if (PlayerController* player = _player.Get()) {
        player->ChangeEmote(true);
        StopRoutine(_pupils);
        _pupils = StartRoutine(ChangePupilsSize(HAPPY_PUPILS, 0.1f));
        // Restarts the happy spell: with chests opened at 0 and 1 seconds, the character calms
        // down at 3, not at 2.
        StopRoutine(_emote);
        _emote = StartRoutine(ChangePlayerEmote());
    }
    ChestGameUI* screen = Screen();
    if (screen != nullptr) {
        screen->OnChestOpened();
    }
    if (data.Type == ChestData::ChestItemType::Item && _prize == Prize::Found) {
        _prize = Prize::GiftShown;
        if (screen != nullptr) {
            // The chest screen makes way for the gift box; OnGiftTaken brings it back unless a
            // close was asked for.
            screen->SetActive(false);
        }
        const Ref<ChestGameService> self(this);
        BonusPrizes::ShowGift(data.ItemId, [self, data] {
            if (ChestGameService* service = self.Get()) {
                service->OnGiftTaken(data);
            }
        });
        // The key display is refreshed after the gift is taken, not now.
        return;
    }
    UpdateUI(false);
}

void ChestGameService::OnGiftTaken(const ChestData& data) {
    // Lets a gift be settled once; a second call finds the state at None and stops.
    if (_prize != Prize::GiftShown) {
        return;
    }
    _prize = Prize::None;
    // The visit ended while the gift was showing, so only the prize state is cleared and the room
    // and screen are left alone.
    if (!_open) {
        return;
    }
    if (ChestGame* room = _room.Get()) {
        room->OnCollect();
    }
    OnCollected(data);
    // This is the close the player asked for while the prize was under way.
    if (_closeRequested) {
        Close();
        return;
    }
    if (ChestGameUI* screen = Screen()) {
        screen->SetActive(true);
    }
    UpdateUI(false);
}

void ChestGameService::OnCollected(const ChestData& data) {
    // A skin the player chose to use at once stands in the room straight away.
    if (data.Type == ChestData::ChestItemType::Item) {
        RespawnPlayer();
    }
}

Routine ChestGameService::ChangePlayerEmote() {
    co_await WaitForSecondsRealtime(HAPPY_SECONDS);
    if (PlayerController* player = _player.Get()) {
        player->ChangeEmote(false);
        StopRoutine(_pupils);
        _pupils = StartRoutine(ChangePupilsSize(CALM_PUPILS, 0.2f));
    }
}

Routine ChestGameService::ChangePupilsSize(float size, float time) {
    PlayerController* start = _player.Get();
    if (start == nullptr) {
        co_return;
    }
    const float from = start->PupilsSize();
    for (float factor = 0.0f;;) {
        // With 0.02 second frames and a time of 0.1, factor grows by 0.2 a frame, so going from 25
        // to 100 gives 40, 55, 70, 85, 100. A time of 0 jumps to the end in one step.
        factor += time > 0.0f ? Time::UnscaledDeltaTime() / time : 1.0f;
        // Fetched anew each frame, because RespawnPlayer can replace or remove the character
        // between frames.
        PlayerController* player = _player.Get();
        if (player == nullptr) {
            co_return;
        }
        // A long frame can push factor past 1; the clamp makes the last step land exactly on size.
        const float f = std::clamp(factor, 0.0f, 1.0f);
        player->SetPupilsSize(from + (size - from) * f);
        if (factor >= 1.0f) {
            co_return;
        }
        co_await NextFrame();
    }
}

void ChestGameService::OnGetKeysButton() {
    const Ref<ChestGameService> self(this);
    SdkController::creatVideoAD(KEYS_ADVERT_PLACE, [self] {
        StorageData& stored = Stored();
        // Added and saved before the service is looked at, so a watched advert pays even when the
        // room has closed meanwhile.
        stored.Keys += KEYS_PER_ADVERT;
        Norvo::Storage::Storage::Save();
        ChestGameService* service = self.Get();
        if (service == nullptr || !service->_open) {
            return; // the keys are kept for the next visit
        }
        if (ChestGame* room = service->_room.Get()) {
            room->OnGetKeys();
        }
        if (IAudioService* audio = Services::Audio()) {
            audio->PlayFX(Configs::Game.Get().Audio_Keys);
        }
        service->UpdateUI(true);
    });
}

void ChestGameService::OnChestGameCloseButton() {
    if (!_open) {
        return;
    }
    // Closing now would drop the item prize, so the wish is only noted and OnGiftTaken carries it
    // out.
    if (PrizeUnderWay()) {
        _closeRequested = true;
        return;
    }
    Close();
}

void ChestGameService::Close() {
    // Cleared before the scene is unloaded: if the unload raises OnDeInit, OnSceneChange returns
    // early instead of removing the callback that is invoked at the end.
    _open = false;
    _closeRequested = false;
    if (ChestGameUI* screen = Screen()) {
        screen->SetActive(false);
    }
    // Has to come before _room is cleared, as it reaches the room's events through it.
    Unsubscribe();
    _room = nullptr;
    if (ISceneService* scenes = Services::Scene()) {
        scenes->UnloadCurrentScene();
    }
    OnChestGameClosed.Invoke();
}

void ChestGameService::Unsubscribe() {
    if (ChestGame* room = _room.Get()) {
        room->OnChestOpening.Remove(_openingId);
        room->OnChestOpened.Remove(_openedId);
    }
    // Reset even when the room is already gone, so old ids are not used on the next one.
    _openingId = -1;
    _openedId = -1;
}

void ChestGameService::OnSceneChange() {
    if (!_open) {
        return;
    }
    // Someone else moves the game on: the item prize already found is the player's all the same,
    // and the victory flow that opened the room does not go on from here.
    if (_prize == Prize::Found) {
        BonusPrizes::GrantGiftNow(_pending.ItemId);
        _prize = Prize::None;
    }
    _open = false;
    _closeRequested = false;
    if (ChestGameUI* screen = Screen()) {
        screen->SetActive(false);
    }
    Unsubscribe();
    // Removed without being invoked, so the caller's callback does not run after the game has
    // moved elsewhere.
    OnChestGameClosed.Remove(_closeId);
}

ChestGameUI* ChestGameService::Screen() const {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<ChestGameUI>() : nullptr;
}

} // namespace Norvo::Engine

using Norvo::Engine::ChestGameService;
REGISTER_COMPONENT(ChestGameService);
