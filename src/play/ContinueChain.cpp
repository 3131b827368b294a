/*
 * Picks what the player sees between a won level and the next. The chest game, fortune wheel and
 * shop offer are tried in that order, and the first one that opens ends the call; closing it runs
 * the again action. If none opens, the next level's news is shown in the unlock box, which
 * receives the next action, or that action runs at once. A missing service makes its step decline,
 * so the chain goes on.
 */
#include "play/ContinueChain.h"

#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IChestGameService.h"
#include "frame/IFortunaGameService.h"
#include "frame/IGameService.h"
#include "frame/ILevelsService.h"
#include "frame/ILocalisationService.h"
#include "frame/ISceneService.h"
#include "frame/IShopService.h"
#include "frame/IUnlockBoxService.h"
#include "frame/Saturating.h"
#include "frame/Services.h"
#include "persistence/ContentDataCostType.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "play/IGameScreens.h"
#include "play/LevelEvent.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int CHEST_KEYS = 3;
constexpr int OFFER_SIZE = 3;

// Keeps the saved list free of duplicates when the same level is won again.
void AddOnce(std::vector<int>& levels, int level) {
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
        levels.push_back(level);
    }
}

std::string LocalisedName(const std::string& id, const std::string& fallback) {
    const ILocalisationService* texts = Services::Localisation();
    return texts != nullptr ? texts->GetLocalizedValue(id, fallback) : fallback;
}

// The first match wins. The result points into the list, so it is valid only while that list is
// unchanged; null means no entry has the type.
template <typename Data, typename Key>
const Data* FindByType(const std::vector<Data>& list, Key type) {
    const auto found =
        std::find_if(list.begin(), list.end(), [type](const Data& data) { return data.Type == type; });
    return found != list.end() ? &*found : nullptr;
}

} // namespace

void ContinueChain::Continue(int level) {
    // Short-circuiting matters here: each step has side effects, and a later one must not run once
    // an earlier one has opened.
    if (OpenChestGame() || OpenFortunaGame(level) || OpenOffer(level)) {
        return;
    }
    AnnounceNextLevel(level);
}

ContinueChain::Action ContinueChain::AgainOnce() const {
    // std::function copies its callable, so the pending action sits behind a shared pointer;
    // otherwise every copy could fire once. It is also a copy of the member, so it stays usable
    // after the chain object is gone.
    auto pending = std::make_shared<Action>(_again);
    return [pending] {
        // The action is taken out before it is called, so a nested call from inside it finds
        // nothing left to run.
        if (Action again = std::exchange(*pending, nullptr)) {
            again();
        }
    };
}

bool ContinueChain::OpenChestGame() {
    // Keys are only checked here, not spent. While the count stays at 3 or more, a later Continue
    // opens the chest game again.
    if (Stored().Keys < CHEST_KEYS) {
        return false;
    }
    auto* chest = Services::ChestGame();
    if (chest == nullptr) {
        Debug::Log("no chest game to spend the keys on; going on");
        return false;
    }
    chest->OpenChestGame(AgainOnce());
    return true;
}

bool ContinueChain::OpenFortunaGame(int level) {
    const ILevelsService* levels = Services::Levels();
    if (levels == nullptr || !levels->CanShowFortuce(level)) {
        return false;
    }
    auto* fortuna = Services::FortunaGame();
    // Checked before the level is marked, so a missing wheel does not use up the level's turn.
    if (fortuna == nullptr) {
        Debug::Log("no fortune wheel to show; going on");
        return false;
    }
    // Marked before opening: a wheel that closes at once must not open again for the same level.
    AddOnce(Stored().FortuneShownAtLevel, level);
    // Saved before the wheel opens, so the mark survives if the game is closed while the wheel is
    // showing.
    Norvo::Storage::Storage::Save();
    fortuna->OpenFortunaGame(AgainOnce());
    return true;
}

std::vector<std::string> ContinueChain::CollectOffer(Norvo::Engine::IShopService& shop) {
    std::vector<std::string> offer;
    int allowed = OFFER_SIZE;
    if (std::string id; shop.GetLockedItem(ContentDataCostType::Ads, id)) {
        offer.push_back(id);
        ShopUtils::SetAvaible(id);
        // An advert item takes one of the three places and leaves two for coin items; without one,
        // all three can be coin items.
        allowed -= 1;
    }
    for (int added = 0; added < allowed; ++added) {
        std::string id;
        if (!shop.GetLockedItem(ContentDataCostType::Сurrency, id)) {
            // Running out of locked items is normal and gives a shorter offer, possibly an empty
            // one.
            break;
        }
        offer.push_back(id);
        ShopUtils::SetAvaible(id);
    }
    return offer;
}

bool ContinueChain::OpenOffer(int level) {
    const ILevelsService* levels = Services::Levels();
    if (levels == nullptr || !levels->CanShowOffer(level)) {
        return false;
    }
    auto* shop = Services::Shop();
    if (shop == nullptr) {
        Debug::Log("no shop to make the offer; going on");
        return false;
    }
    // The level is marked even if the offer turns out empty.
    AddOnce(Stored().OfferShownAtLevel, level);
    Norvo::Storage::Storage::Save();

    const std::vector<std::string> offer = CollectOffer(*shop);
    std::vector<std::string>& notifications = Stored().ContentNotificationsList;
    for (const std::string& id : offer) {
        // An item already waiting for its notification is not listed twice.
        if (std::find(notifications.begin(), notifications.end(), id) == notifications.end()) {
            notifications.push_back(id);
        }
    }
    Norvo::Storage::Storage::Save();
    if (offer.empty()) {
        return false; // nothing to offer: the next step decides
    }

    shop->OfferContentList() = offer;
    Norvo::Storage::Storage::Save();
    // A failed hide is treated like missing screens: it is logged, and the offer still opens.
    if (IGameScreens* screens = IGameScreens::Current(); screens == nullptr || !screens->HideAll()) {
        Debug::LogWarning("no screens to hide before the shop offer");
    }
    if (ISceneService* scenes = Services::Scene()) {
        scenes->UnloadCurrentScene();
    }
    // Subscribed before the shop opens, so a shop that closes at once still continues the chain.
    shop->OnShopClosed().AddOnce(AgainOnce());
    shop->OpenShop(true, false);
    return true;
}

Platform::TemplateRef ContinueChain::CheckForDeathAndReturn(const UnlockMechanicData& data) {
    // Both conditions are needed: a mechanic without a variant shows its normal template even when
    // the setting is on.
    if (Configs::Remote.Get().Data.ForceInsteadDeath && !data.NoDeathTemplate.Empty()) {
        return data.NoDeathTemplate;
    }
    return data.Template;
}

void ContinueChain::AnnounceNextLevel(int level) {
    const ILevelsService* levels = Services::Levels();
    // Winning level 7 asks for the event of level 8. The saturating add avoids signed overflow at
    // the largest int.
    const std::optional<LevelEvent> event =
        levels != nullptr ? levels->GetEventByLevel(Saturating::Add(level, 1)) : std::optional<LevelEvent>();
    auto* unlockBox = Services::UnlockBox();
    if (unlockBox == nullptr && event) {
        Debug::Log("no unlock box to announce the next level's news; going on");
    }
    const GameSettings& settings = Configs::Game.Get();

    if (event && event->Type == LevelEventType::Location) {
        // The location is switched even when there is no box or no matching entry to announce it.
        if (IGameService* game = Services::Game()) {
            game->SetLocation(event->Location());
        }
        const UnlockLocationData* data = FindByType(settings.UnlockLocations, event->Location());
        if (data != nullptr && unlockBox != nullptr) {
            unlockBox->ShowUnlockBox(data->Template, UnlockBoxItem::Location,
                                     LocalisedName(data->LocalizationID, data->Name), _next);
            // The box now holds the next action; falling through would also run it immediately.
            return;
        }
    } else if (event && event->Type == LevelEventType::Mechanic) {
        const UnlockMechanicData* data = FindByType(settings.UnlockMechanics, event->Mechanic());
        if (data != nullptr && unlockBox != nullptr) {
            unlockBox->ShowUnlockBox(CheckForDeathAndReturn(*data), UnlockBoxItem::Mechanic,
                                     LocalisedName(data->LocalizationID, data->Name), _next);
            return;
        }
    }
    // Reached when there is no event, no matching entry or no unlock box. The action must not be
    // empty, since calling an empty std::function throws.
    _next();
}
