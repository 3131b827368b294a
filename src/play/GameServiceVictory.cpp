// The game service's victory half: the coin multiplier, banking, the skip, the shop's coins for an
// advert, and the way on to the next level.
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IShopService.h"
#include "frame/Saturating.h"
#include "frame/Services.h"
#include "integration/SdkController.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/IPublisherSdk.h"
#include "play/GameService.h"

namespace {

// Banks the coins and keys of a won level and moves play on. Level coins go from _coins to the
// stored EpisodeCoins and from there to the stored Coins. Two routes pay them out, the multiplier
// advert and the no-thanks button, and _banked lets just one of them pay per victory. Both end in
// OnVictoryContinue, which hands the level to _chain. Advert rewards come back later through
// callbacks made by Later, so those methods check the state again before they act.
constexpr const char* COINS_PLACE = "coin_mfzs";
constexpr const char* SKIP_PLACE = "pass_mfzs";
constexpr const char* FORK_OBJECT = "Fork";
constexpr float MULTIPLIER_SHOW_SECONDS = 0.5f;
constexpr float STAGE_CONTINUE_SECONDS = 0.5f;

void Save() {
    Norvo::Storage::Storage::Save();
}

/// Runs a screen call; a missing screen or control is logged and play goes on.
template <typename Call>
void OnScreens(const char* what, const Call& call) {
    IGameScreens* screens = IGameScreens::Current();
    if (screens == nullptr || !call(*screens)) {
        Debug::LogWarning(std::string("no ") + what);
    }
}

} // namespace

// The share the multiplier adds on top of the episode's own coins: with 40 coins and a multiplier
// of 3 it is (3 - 1) * 40 = 80. It reads the stored EpisodeCoins, so call it before they are
// cleared.
int GameService::RewardCoins(int multiplier) {
    const int episodeCoins = Stored().EpisodeCoins;
    return Saturating::Mul(Saturating::Sub(multiplier, 1), episodeCoins);
}

// The callback may run after this service is gone, so it holds a Ref and looks the service up at
// that moment; if there is none, nothing happens.
std::function<void()> GameService::Later(void (GameService::*action)()) {
    return [self = Platform::Ref<GameService>(this), action] {
        if (GameService* service = self.Get()) {
            (service->*action)();
        }
    };
}

// Moves the coins rather than copying them, so a second call finds zero and adds nothing.
// PayMultipliedCoins multiplies EpisodeCoins alone, so coins still in _coins are not covered by
// it.
void GameService::KeepLevelCoins() {
    if (_coins == 0) {
        return;
    }
    Stored().EpisodeCoins = Saturating::Add(Stored().EpisodeCoins, _coins);
    _keptCoins = _coins;
    _coins = 0;
    Save();
}

void GameService::OnMultiplieMoney() {
    // One freeze per victory; the button may be pressed again before it is switched off.
    if (!_won || _banked || _multiplyStarted) {
        return;
    }
    _multiplyStarted = true;
    StartRoutine(MultiplyRoutine());
}

Platform::Routine GameService::MultiplyRoutine() {
    IGameScreens* screens = IGameScreens::Current();
    // Passing true freezes the selector, so the multiplier that is read stays the one on display.
    const std::optional<int> multiplier =
        screens != nullptr ? screens->VictoryMultiplier(true) : std::nullopt;
    if (!multiplier) {
        Debug::LogWarning("no coin multiplier to read; the coins wait for the continue button");
        co_return;
    }
    _currentMultiplier = *multiplier;
    const int episodeCoins = Stored().EpisodeCoins;
    OnScreens("multiplied coins line", [&](IGameScreens& s) {
        return s.SetupMultipliedCoins(Saturating::Mul(_currentMultiplier, episodeCoins),
                                      RewardCoins(_currentMultiplier));
    });
    co_await Platform::WaitForSecondsRealtime(MULTIPLIER_SHOW_SECONDS);
    if (_banked) {
        co_return; // continued without the multiplier meanwhile
    }
    OnScreens("multiply button", [](IGameScreens& s) { return s.SetMultiplyEnabled(false); });
    OnScreens("victory reward decoration", [](IGameScreens& s) { return s.LockVictoryReward(); });
    // Nothing is paid yet: _banked stays false until the callback runs, and the callback gives up
    // if the no-thanks route has paid by then.
    SdkController::creatVideoAD(COINS_PLACE, Later(&GameService::PayMultipliedCoins));
}

void GameService::PayMultipliedCoins() {
    if (_banked) {
        return;
    }
    _banked = true;
    // The flying coins must come before the banking below, because RewardCoins would return 0 once
    // EpisodeCoins is cleared.
    OnScreens("victory coins to fly",
              [this](IGameScreens& s) { return s.SpawnVictoryCoins(0, RewardCoins(_currentMultiplier)); });
    StorageData& stored = Stored();
    // With 40 episode coins, a multiplier of 3 and 100 coins in store, EpisodeCoins becomes 120,
    // Coins becomes 220, and EpisodeCoins goes back to 0 so it cannot be paid twice.
    stored.EpisodeCoins = Saturating::Mul(stored.EpisodeCoins, _currentMultiplier);
    stored.Coins = Saturating::Add(stored.Coins, stored.EpisodeCoins);
    stored.EpisodeCoins = 0;
    // The keys of the level go with the coins, or this path would drop them.
    stored.Keys = Saturating::Add(stored.Keys, _keys);
    _keys = 0;
    Save();
    StartRoutine(ContinueAfter(Configs::Game.Get().DelayAfterGetMoney));
}

Platform::Routine GameService::ContinueAfter(float gameSeconds) {
    co_await Platform::WaitForSeconds(gameSeconds);
    OnVictoryContinue();
}

// Pays the coins without a multiplier and continues at once. SkipLevel ends here too, so this
// check also stops a skip from paying a victory that is already banked.
void GameService::OnNoThanksButton() {
    if (!_won || _banked) {
        return; // a double click, or no victory to bank
    }
    _banked = true;
    StorageData& stored = Stored();
    // Picks up level coins that KeepLevelCoins has not moved yet; after it has run, _coins is 0
    // and nothing is counted twice.
    stored.EpisodeCoins = Saturating::Add(stored.EpisodeCoins, _coins);
    stored.Keys = Saturating::Add(stored.Keys, _keys);
    stored.Coins = Saturating::Add(stored.Coins, stored.EpisodeCoins);
    stored.EpisodeCoins = 0;
    _coins = 0;
    _keys = 0;
    Save();
    OnScreens("multiply button", [](IGameScreens& s) { return s.SetMultiplyEnabled(false); });
    OnVictoryContinue();
}

void GameService::OnVictoryContinue() {
    _chain.Continue(_level);
}

Platform::Routine GameService::StageContinueRoutine() {
    co_await Platform::WaitForSecondsRealtime(STAGE_CONTINUE_SECONDS);
    OnVictoryContinue();
}

void GameService::OnCountinueBtn() {
    // "See the level" shows the sausage on the goal fork it won on; only another "Fork" goes.
    Platform::GameObject* fork = Platform::GameObject::Find(FORK_OBJECT);
    // The same text serves as object name and as tag: an object with this name but another tag is
    // hidden, the tagged one stays.
    if (fork != nullptr && !fork->CompareTag(FORK_OBJECT)) {
        fork->SetActive(false);
    }
}

void GameService::OnSkipButton() {
    SdkController::creatVideoAD(SKIP_PLACE, Later(&GameService::SkipLevel));
}

// The level may have ended while the advert ran. A lost level drops the skip, a running one is
// turned into a victory and then banked, and one already won is just banked.
void GameService::SkipLevel() {
    if (_gameOver && !_won) {
        Debug::Log("the level ended before the skip was granted; the skip is dropped");
        return;
    }
    if (!_gameOver) {
        skinbtn = 1;
        isSkip = true;
        Victory();
    }
    OnNoThanksButton();
}

void GameService::OnAddMoneyButton() {
    SdkController::creatVideoAD(COINS_PLACE, Later(&GameService::PayAddedCoins));
}

// These coins go straight to the stored Coins and depend on neither _won nor _banked. The shop is
// refreshed last, when the new balance is already in place.
void GameService::PayAddedCoins() {
    const int amount = Configs::Game.Get().AddCoinsRewardAmount;
    Stored().Coins = Saturating::Add(Stored().Coins, amount);
    Save();
    OnScreens("shop get-money button to fly coins from",
              [amount](IGameScreens& s) { return s.FlyCoinsFromShopButton(amount); });
    if (auto* shop = Services::Shop()) {
        shop->UpdateItems();
        shop->SelectLastContent();
    }
}

// The screen closes and play goes on even when there is no id or the shop does not know the item.
void GameService::OnUnlockGetItAdsButton() {
    if (!_unlockedContentDataId.empty()) {
        auto* shop = Services::Shop();
        const ContentData* item = nullptr;
        if (shop != nullptr && shop->GetItem(_unlockedContentDataId, item)) {
            shop->UnlockItem(true, {item});
        } else {
            Debug::LogWarning("shop item \"" + _unlockedContentDataId +
                              "\" cannot be unlocked: no such item");
        }
    }
    OnCloseUnlockScreen();
}

void GameService::OnCloseUnlockScreen() {
    OnScreens("item-unlocked screen to hide",
              [](IGameScreens& s) { return s.SetShown(GameScreen::Unlock, false); });
    OnNextButton();
}

// Returns true only if the prompt was shown by this call. A failed attempt stores false, so a
// later call tries again. The limit itself counts: with RateUsAfterLevel at 5, level 4 is refused
// and level 5 asks.
bool GameService::CheckRateUs() {
    StorageData& stored = Stored();
    if (stored.RateUsIsShown || _level < Configs::Remote.Get().Data.RateUsAfterLevel) {
        return false;
    }
    Platform::IPublisherSdk* publisher = Platform::IPublisherSdk::Current();
    const bool shown = publisher != nullptr && publisher->ShowRateUs();
    stored.RateUsIsShown = shown;
    Save();
    return shown;
}
