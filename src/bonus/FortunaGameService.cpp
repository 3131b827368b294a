/*
 * Runs a visit to the fortune wheel from loading its scene to handing control back through
 * OnFortunaGameClosed. Each prize moves _prize from None to Spinning when the wheel starts, to
 * Delay when it stops, for a gift on to GiftShown, and back to None in Settled. That state blocks
 * a second spin and makes a close request wait. Coins are paid as the wheel stops but a gift only
 * later, so a scene change has to look at the state to grant what is still owed without paying
 * twice.
 */
#include "bonus/FortunaGameService.h"

#include "bonus/BonusPrizes.h"
#include "bonus/BonusSceneLoad.h"
#include "bonus/FortunaController.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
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
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "ui/screens/FortunaGameUI.h"
#include "ui/screens/ScreenHelpers.h"

#include <string>

using namespace Platform;

namespace Norvo::Engine {
namespace {

// Leaves the winning slot in view for a moment before the gift box or the flying coins appear.
constexpr double COLLECT_DELAY_SECONDS = 0.75;
constexpr const char* SPIN_ADVERT_PLACE = "rotary_mfzs";

const RemoteConfigData& Remote() {
    return Configs::Remote.Get().Data;
}

std::string LockedItem() {
    std::string id;
    if (IShopService* shop = Services::Shop();
        shop == nullptr || !shop->GetLockedItem(ContentDataCostType::Сurrency, id)) {
        // Whatever a failed lookup left in id must not be passed on as an item.
        id.clear();
    }
    return id;
}

// Null for an empty wheel and also when the draw hits a slot that is gone, so callers have to test
// the result.
FortuneItem* RandomItem(const FortunaController& wheel) {
    if (wheel.Items.empty()) {
        return nullptr;
    }
    return wheel.Items[static_cast<std::size_t>(Random::Range(0, static_cast<int>(wheel.Items.size())))]
        .Get();
}

} // namespace

void FortunaGameService::Awake() {
    Instance = this;
    Services::Register<IFortunaGameService>(this);
    // The id is kept because OnDestroy needs it to take the handler off; otherwise the event would
    // call into a destroyed service.
    _deInitId = ServicesEvents::OnDeInit.Add(this, &FortunaGameService::OnSceneChange);
}

void FortunaGameService::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IFortunaGameService>(this);
    ServicesEvents::OnDeInit.Remove(_deInitId);
}

void FortunaGameService::Update() {
    // Takes the same way out as the buttons, so the back key cannot skip a prize under way either.
    if (_open && Input::GetKeyDown(BACK_KEY)) {
        FortunaGameClose();
    }
}

// The handler left from an earlier visit is removed first, so closing this one runs only the new
// action, and only once. An empty action is allowed.
void FortunaGameService::OpenFortunaGame(std::function<void()> onCloseAction) {
    OnFortunaGameClosed.Remove(_closeId);
    _closeId = OnFortunaGameClosed.AddOnce([action = std::move(onCloseAction)] {
        if (action) {
            action();
        }
    });
    const bool started = _load.Start([this] { ShowFortunaGame(); },
                                     [this] {
                                         // The game service takes the player on from a broken scene;
                                         // the victory flow must not come back here this run.
                                         OnFortunaGameClosed.Remove(_closeId);
                                         Services::Unregister<IFortunaGameService>(this);
                                     });
    if (!started) {
        // No load was started, so neither callback above will end the visit; raising the event
        // here lets the caller go on at once.
        OnFortunaGameClosed.Invoke();
    }
}

// Runs once the scene has loaded. A scene without a wheel is closed the regular way, so the close
// action still runs, unlike after a failed load, where it is removed.
void FortunaGameService::ShowFortunaGame() {
    if (Fortuna() == nullptr) {
        Debug::LogWarning("the fortune wheel scene has no wheel; it is left out for this run");
        Services::Unregister<IFortunaGameService>(this);
        _open = true;
        Close();
        return;
    }
    InitFortunaGame();
}

void FortunaGameService::InitFortunaGame() {
    BindScreen();
    // The counters are reset before InitFortuna, which asks HaveSpins: a count still at its limit
    // from the last visit would leave the wheel without a new layout and offer no spin.
    _spinsCount = 0;
    _spinRewardTracked = false;
    _closeRequested = false;
    _prize = Prize::None;
    _open = true;
    InitFortuna(false);
    if (FortunaGameUI* screen = Screen()) {
        screen->SetActive(true);
    }
    BonusPrizes::ShowCounter();
}

void FortunaGameService::BindScreen() {
    FortunaGameUI* screen = Screen();
    // The buttons are bound once for the life of the service, as a repeated binding could make one
    // click act twice. If the screen is missing, _bound stays false and the next visit tries
    // again.
    if (_bound || screen == nullptr) {
        if (screen == nullptr) {
            Debug::LogWarning("no wheel screen: the wheel cannot be played or left by its buttons");
        }
        return;
    }
    _bound = true;
    // The handlers get a Ref, which can be tested for null after the service is gone, in place of
    // a bare pointer.
    const Ref<FortunaGameService> self(this);
    BonusSceneLoad::BindClick(screen->NoThanksButton, self, &FortunaGameService::FortunaGameClose);
    BonusSceneLoad::BindClick(screen->ContinueButton, self, &FortunaGameService::FortunaGameClose);
    BonusSceneLoad::BindClick(screen->SpinButton, self, &FortunaGameService::Spin);
    BonusSceneLoad::BindClick(screen->SpinAdsButton, self, &FortunaGameService::AdsSpin);
}

FortunaController* FortunaGameService::Fortuna() const {
    return FortunaController::Instance;
}

bool FortunaGameService::HaveSpins() const {
    return _spinsCount < Remote().FortunaSpinsCount;
}

void FortunaGameService::InitFortuna(bool dontUpdateUI) {
    // With no spins left the wheel keeps its last layout, so the slot just won stays as it is.
    if (HaveSpins()) {
        if (FortunaController* wheel = Fortuna()) {
            wheel->Init(Remote().FortunaCoins, Remote().FortunaGifts);
        }
    }
    if (!dontUpdateUI) {
        UpdateUI(false);
    }
}

void FortunaGameService::Spin() {
    FortunaController* wheel = Fortuna();
    // _spinsCount rises only when the wheel stops, so HaveSpins still holds during the last spin;
    // PrizeUnderWay is what keeps a second one from starting.
    if (!_open || _closeRequested || PrizeUnderWay() || !HaveSpins() || wheel == nullptr) {
        return;
    }
    // The first spin uses the layout made on opening, later ones get a fresh one. It has to come
    // before the search below, which reads the new kinds; FortuneItem records its prize before its
    // look changes. The true keeps the spin buttons from being shown again.
    if (_spinsCount > 0) {
        InitFortuna(true);
    }
    UpdateUI(true);
    FortuneItem* target = nullptr;
    // Taking the first gift in list order does not favour a place on the wheel, because Init
    // shuffles the kinds.
    for (const auto& item : wheel->Items) {
        if (item && item->IsGift()) {
            target = item.Get();
            break;
        }
    }
    if (target == nullptr) {
        // Without a gift slot there is nothing to aim at; any slot pays rather than a spin that
        // never starts.
        Debug::LogWarning("the wheel has no gift slot; the free spin goes to a random slot");
        target = RandomItem(*wheel);
    }
    if (target == nullptr) {
        // The buttons were hidden above and no spin will bring them back, so they are shown again
        // here.
        UpdateUI(false);
        return;
    }
    StartSpin(*target);
}

void FortunaGameService::AdsSpin() {
    if (!_open || _closeRequested || PrizeUnderWay() || !HaveSpins()) {
        return;
    }
    const Ref<FortunaGameService> self(this);
    SdkController::creatVideoAD(SPIN_ADVERT_PLACE, [self] {
        FortunaGameService* service = self.Get();
        FortunaController* wheel = service != nullptr ? service->Fortuna() : nullptr;
        // The visit may have closed or a spin begun while the advert ran, so the state is tested
        // again, not taken from before it.
        if (service == nullptr || !service->_open || service->PrizeUnderWay() || wheel == nullptr) {
            return;
        }
        if (service->_spinsCount > 0) {
            service->InitFortuna(true);
        }
        if (FortuneItem* target = RandomItem(*wheel)) {
            service->StartSpin(*target);
        }
        service->UpdateUI(true);
    });
}

// Expects the caller to have checked that no prize is under way. The prize is noted before the
// wheel starts, so OnSceneChange can pay it without the slot, which may be gone with its scene.
void FortunaGameService::StartSpin(FortuneItem& target) {
    FortunaController* wheel = Fortuna();
    if (wheel == nullptr) {
        return;
    }
    _prize = Prize::Spinning;
    _pendingGift = target.IsGift();
    _pendingCoins = target.Coins();
    const Ref<FortunaGameService> self(this);
    wheel->Spin(
        [self](FortuneItem& item) {
            if (FortunaGameService* service = self.Get()) {
                service->Collect(item);
            }
        },
        target);
}

// Kind, amount and position are copied out of the slot now, because the routine uses them after a
// wait that the slot may not outlive. A gift leaves the first-spin flag alone until it is taken or
// granted.
void FortunaGameService::Collect(FortuneItem& item) {
    _spinsCount += 1;
    _prize = Prize::Delay;
    const bool isGift = item.IsGift();
    const int coins = item.Coins();
    // Coins are the player's from the moment the wheel stops, before they are shown.
    if (!isGift) {
        ClearFirstSpin();
        BonusPrizes::AddCoins(coins, "fortuna");
    }
    StartRoutine(CollectDelay(isGift, coins, item.GetTransform().Position()));
}

// Waits in real time. Only the display is left for coins, but a gift is first offered here and
// keeps _prize at GiftShown until OnGiftTaken.
Routine FortunaGameService::CollectDelay(bool isGift, int coins, glm::vec3 position) {
    co_await WaitForSecondsRealtime(COLLECT_DELAY_SECONDS);
    if (_prize != Prize::Delay) {
        co_return; // settled meanwhile by a scene change
    }
    if (isGift) {
        // Set before the box is shown, so that an answer arriving at once passes the test in
        // OnGiftTaken.
        _prize = Prize::GiftShown;
        const Ref<FortunaGameService> self(this);
        BonusPrizes::ShowGift(LockedItem(), [self] {
            if (FortunaGameService* service = self.Get()) {
                service->OnGiftTaken();
            }
        });
        co_return;
    }
    // After a scene change the coins have already been paid in Collect; only their flight is left
    // out.
    if (_open) {
        BonusPrizes::FlyCoins(position, coins);
    }
    Settled();
}

void FortunaGameService::OnGiftTaken() {
    if (_prize != Prize::GiftShown) {
        return;
    }
    ClearFirstSpin();
    Settled();
}

// The single way back to None after a completed spin. A close asked for meanwhile is carried out
// now; otherwise the screen offers the next spin or the continue button.
void FortunaGameService::Settled() {
    _prize = Prize::None;
    if (!_open) {
        return;
    }
    if (_closeRequested) {
        Close();
        return;
    }
    UpdateUI(false);
}

// Called when a prize is paid, not when the spin starts, so a run that ends in mid-spin keeps its
// free first spin. Storage is written only when the flag really changes.
void FortunaGameService::ClearFirstSpin() {
    if (Stored().FirstFortunaSpin) {
        Stored().FirstFortunaSpin = false;
        Norvo::Storage::Storage::Save();
    }
}

// With spins left, exactly one of the two spin blocks is chosen by the first-spin flag; with none
// left, the continue button takes their place. onlyHide hides all three, as during a spin.
void FortunaGameService::UpdateUI(bool onlyHide) {
    FortunaGameUI* screen = Screen();
    if (screen == nullptr) {
        return;
    }
    const bool first = Stored().FirstFortunaSpin;
    const bool spins = !onlyHide && HaveSpins();
    ScreenHelpers::SetShown(screen->AdsSpinBlock.Get(), spins && !first);
    ScreenHelpers::SetShown(screen->FirstSpinBlock.Get(), spins && first);
    if (screen->ContinueButton) {
        ScreenHelpers::SetShown(&screen->ContinueButton->GetGameObject(), !onlyHide && !HaveSpins());
    }
    // UpdateUI runs again after each prize, so the flag limits the report to one per visit.
    if (spins && !first && !_spinRewardTracked) {
        AnalyticsEvents::TrackFortuneSpinRewardShown();
        _spinRewardTracked = true;
    }
}

void FortunaGameService::FortunaGameClose() {
    if (!_open) {
        return;
    }
    if (PrizeUnderWay()) {
        // Settled picks this up once the prize is done; until then the buttons stay hidden.
        _closeRequested = true;
        UpdateUI(true);
        return;
    }
    Close();
}

void FortunaGameService::Close() {
    // Must be cleared before the scene is unloaded: should that raise OnDeInit, OnSceneChange
    // would otherwise take this for a foreign scene change and remove the close handler before it
    // is invoked.
    _open = false;
    _closeRequested = false;
    if (FortunaGameUI* screen = Screen()) {
        screen->SetActive(false);
    }
    if (ISceneService* scenes = Services::Scene()) {
        scenes->UnloadCurrentScene();
    }
    OnFortunaGameClosed.Invoke();
}

void FortunaGameService::OnSceneChange() {
    if (!_open) {
        return;
    }
    // Someone else moves the game on: the wheel's prize under way is the player's all the same, and
    // the victory flow that opened the wheel does not go on from here.
    if (_prize == Prize::Spinning || (_prize == Prize::Delay && _pendingGift)) {
        if (_pendingGift) {
            ClearFirstSpin();
            BonusPrizes::GrantGiftNow(LockedItem());
        } else if (_prize == Prize::Spinning) {
            ClearFirstSpin();
            BonusPrizes::AddCoins(_pendingCoins, "fortuna");
        }
        // Makes a waiting CollectDelay stop, so the gift is not offered a second time.
        _prize = Prize::None;
    }
    _open = false;
    _closeRequested = false;
    if (FortunaGameUI* screen = Screen()) {
        screen->SetActive(false);
    }
    OnFortunaGameClosed.Remove(_closeId);
}

FortunaGameUI* FortunaGameService::Screen() const {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<FortunaGameUI>() : nullptr;
}

} // namespace Norvo::Engine

using Norvo::Engine::FortunaGameService;
REGISTER_COMPONENT(FortunaGameService);
