/*
 * Turns touches into opened chests and steers the character's eyes. Update passes an accepted
 * touch to OnClick, which raycasts for a chest, and OpenChest spends the key, saves and raises
 * OnChestOpening; after the prize delay a routine raises OnChestOpened. One timestamp,
 * _lastClickTime, gates the taps: it holds the last tap's time, or a huge value while a gift is
 * waiting. The gaze runs beside this as a looping routine that an opened chest interrupts and
 * restarts.
 */
#include "bonus/ChestGame.h"

#include "bonus/BonusPrizes.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IAudioService.h"
#include "frame/IChestGameService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/animation/Tween.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"

#include <fmt/format.h>

using namespace Platform;

namespace {

constexpr float LOOK_SECONDS = 0.1f;

PlayerController* Character() {
    Norvo::Engine::IChestGameService* service = Services::ChestGame();
    return service != nullptr ? service->Player() : nullptr;
}

} // namespace

void ChestGame::Awake() {
    Instance = this;
    // Far enough in the past that the first tap is accepted whatever the prize delay is.
    _lastClickTime = -2147483648.0;
    for (Chest* chest : GetGameObject().GetComponentsInChildren<Chest>(true)) {
        Chests.emplace_back(chest);
    }
}

void ChestGame::Start() {
    if (Norvo::Engine::IChestGameService* service = Services::ChestGame()) {
        // Runs for one spawn only; OnDestroy removes it in case that spawn never came.
        _spawnedId = service->PlayerSpawned().AddOnce([](PlayerController* player) {
            if (player != nullptr) {
                player->SetLookToCenter(true);
            }
        });
    }
    StartEyesMoving();
}

void ChestGame::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    if (Norvo::Engine::IChestGameService* service = Services::ChestGame()) {
        service->PlayerSpawned().Remove(_spawnedId);
    }
}

// With a tap at 10.0 and a delay of 0.25, taps count again after 10.25. BlockTaps sets the time to
// about 2.1 billion seconds, which the clock does not reach, so the same comparison also covers
// the block.
bool ChestGame::TakesTaps() const {
    return Time::RealtimeSinceStartup() > _lastClickTime + _showPrizeDelay;
}

void ChestGame::Update() {
    if (!TakesTaps()) {
        return;
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A press on the screen's buttons is theirs, not the chest's behind them.
        if (touch.Phase == TouchPhase::Began && !UI::UISystem::IsPointerOverUI(touch.FingerId)) {
            // Stamped before the raycast, so a tap that hits nothing starts the gap as well.
            _lastClickTime = Time::RealtimeSinceStartup();
            OnClick(touch.Position);
            return;
        }
    }
}

void ChestGame::OnClick(glm::vec2 position) {
    const Camera* camera = Camera::Main();
    const PhysicsWorld* world = PhysicsWorld::Find();
    if (camera == nullptr || world == nullptr) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(position);
    const auto hit = world->Raycast(ray.Origin, ray.Direction);
    if (!hit || hit->Collider == nullptr) {
        return;
    }
    Chest* chest = hit->Collider->GetGameObject().GetComponent<Chest>();
    // The collider may sit on a child of the chest, so the parents are searched when its own
    // object has no chest.
    if (chest == nullptr) {
        chest = hit->Collider->GetGameObject().GetComponentInParent<Chest>();
    }
    if (chest != nullptr && !chest->IsOpened()) {
        OpenChest(*chest);
    }
}

void ChestGame::OpenChest(Chest& chest) {
    StorageData& stored = Norvo::Storage::Storage::Data();
    if (stored.Keys <= 0 || chest.IsOpened()) {
        return;
    }
    const ChestData data = chest.Open(_showPrizeDelay);
    // The key and the coins are saved together at the tap, so leaving before the prize shows
    // neither loses the coins nor refunds the key.
    stored.Keys -= 1;
    // Both branches end in a save, which is why the key has to be taken off above: AddCoins saves
    // by itself, and the item branch must do so here.
    if (data.Type == ChestData::ChestItemType::Coins) {
        Debug::Log(fmt::format("Coins {0}", data.Coins));
        BonusPrizes::AddCoins(data.Coins, "chest");
    } else {
        Debug::Log("Item " + data.ItemId);
        Norvo::Storage::Storage::Save();
    }
    // Raised before the routine waits, so a listener knows of an item prize during the delay, when
    // the room may still be closed or replaced.
    OnChestOpening.Invoke(data);
    StartRoutine(OpeningRoutine(data));
}

// Takes its own copy of the data, because the caller's local is gone by the time the wait ends.
Routine ChestGame::OpeningRoutine(ChestData data) {
    LookAt(data.Position);
    co_await WaitForSecondsRealtime(_showPrizeDelay);
    if (data.Type == ChestData::ChestItemType::Item) {
        BlockTaps(); // until the gift is taken
        if (IAudioService* audio = Services::Audio()) {
            audio->PlayFX(Configs::Game.Get().Audio_Gift);
        }
    } else {
        BonusPrizes::FlyCoins(data.Position, data.Coins);
    }
    OnChestOpened.Invoke(data);
}

void ChestGame::LookAt(glm::vec3 point) {
    StopRoutine(_eyes);
    if (PlayerController* player = Character()) {
        player->SetLookToCenter(false);
    }
    if (PlayerLookTarget) {
        StartRoutine(Tween::MoveTo(PlayerLookTarget, point,
                                   {.Duration = LOOK_SECONDS, .Shape = Ease::OutElastic, .RealTime = true}));
    }
    // Restarting the count gives the chest a full EYES_SECONDS of attention before the eyes return
    // to the centre.
    StartEyesMoving();
}

void ChestGame::OnGetKeys() {
    _lastClickTime = Time::RealtimeSinceStartup();
}

void ChestGame::StartEyesMoving() {
    StopRoutine(_eyes);
    _eyes = StartRoutine(EyesRoutine());
}

Routine ChestGame::EyesRoutine() {
    // The rounds alternate: after 2 seconds the gaze goes to the centre (count 0), after 4 to a
    // random target (count 1), after 6 back again. Rounds without a character still count.
    for (int count = 0;; ++count) {
        co_await WaitForSecondsRealtime(EYES_SECONDS);
        PlayerController* player = Character();
        if (player == nullptr) {
            continue;
        }
        if (count % 2 == 1 && !_eyesTargets.empty()) {
            player->SetLookToCenter(false);
            const auto& target = _eyesTargets[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(_eyesTargets.size())))];
            if (target && PlayerLookTarget) {
                StartRoutine(
                    Tween::MoveTo(PlayerLookTarget, target->GetTransform().Position(),
                                  {.Duration = LOOK_SECONDS, .Shape = Ease::OutElastic, .RealTime = true}));
            }
        } else if (count % 2 == 0) {
            player->SetLookToCenter(true);
        }
    }
}

REFLECT_COMPONENT(ChestGame) {
    type.Field("_showPrizeDelay", &ChestGame::_showPrizeDelay)
        .Field("_eyesTargets", &ChestGame::_eyesTargets)
        .Field("PlayerPreviewParent", &ChestGame::PlayerPreviewParent)
        .Field("PlayerLookTarget", &ChestGame::PlayerLookTarget)
        .Operation("StartEyesMoving", &ChestGame::StartEyesMoving);
}
