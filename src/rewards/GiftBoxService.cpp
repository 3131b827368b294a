/*
 * Turns a won prize into a model on a render stage, a screen to take it from and a one-shot grant.
 * The item and coin overloads build the model and hang the grant on OnCollect, then both hand over
 * to the staging overload, which shows everything. OnCollectButton clears the stage and raises
 * OnCollect, and only then is the item unlocked or are the coins stored. The grant must be hung
 * before staging, because staging collects at once when there is no screen.
 */
#include "rewards/GiftBoxService.h"

#include "economy/ContentData.h"
#include "economy/ContentSingleton.h"
#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IRenderBoxes.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "integration/AnalyticsEvents.h"
#include "integration/SdkController.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "rewards/CoinsPrize.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/GiftBoxUI.h"

#include <algorithm>

namespace Norvo::Engine {
namespace {

constexpr float COLLECT_BUTTON_DELAY_SECONDS = 3.0f;

CoinsUI* Counter() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<CoinsUI>() : nullptr;
}

int GiftCoins() {
    return Configs::Remote.Get().Data.GiftCoins;
}

// OwnedCount is counted over the whole catalogue at the moment of the call, so the result depends
// on whether it runs before or after an unlock.
AnalyticsItem AnalyticsOfGift(const ContentData& item) {
    const auto catalogue = ContentSingleton::Data();
    const auto owned = std::count_if(catalogue.begin(), catalogue.end(),
                                     [](const ContentData& each) { return ShopUtils::IsUnlocked(each.Id); });
    return {.Name = item.Name,
            .Cost = item.Cost,
            .CostType = item.CostType,
            .OwnedCount = static_cast<int>(owned)};
}

/// A prize is only looked at: its bodies follow the stage instead of falling out of it.
void Freeze(Platform::GameObject& prize) {
    for (Platform::Rigidbody* body : prize.GetComponentsInChildren<Platform::Rigidbody>(true)) {
        body->IsKinematic = true;
        body->UseGravity = false;
    }
}

// A template that fails to build is logged and gives null. Callers carry on with the null, so the
// player still gets the prize, just without a model to look at.
Platform::GameObject* Build(const Platform::TemplateRef& prize) {
    auto made = Platform::Templates::Instantiate(prize.Name);
    if (!made) {
        Debug::LogError("gift prize \"" + prize.Name + "\": " + made.Error());
        return nullptr;
    }
    Freeze(*made.Value());
    return made.Value();
}

} // namespace

void GiftBoxService::Awake() {
    Instance = this;
    Services::Register<IGiftBoxService>(this);
}

void GiftBoxService::Start() {
    BindScreen();
}

// Instance is cleared only if it still points here; a newer service that replaced it in its own
// Awake stays reachable.
void GiftBoxService::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IGiftBoxService>(this);
}

GiftBoxUI* GiftBoxService::Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<GiftBoxUI>() : nullptr;
}

void GiftBoxService::ShowGiftBox(const std::string& itemID, std::function<void()> onCollectAction) {
    IShopService* shop = Services::Shop();
    const ContentData* item = nullptr;
    // A missing or already owned item is never given twice: the prize becomes coins.
    if (shop == nullptr || itemID.empty() || !shop->GetItem(itemID, item) || item == nullptr ||
        ShopUtils::IsUnlocked(item->Id)) {
        // The callback is moved on to the coin overload, so this path has to return before the
        // item handler below would use it.
        ShowGiftBox(GiftCoins(), std::move(onCollectAction));
        return;
    }
    // The handler runs when the prize is taken, long after this call, so it owns the callback; the
    // item is held as a plain pointer and must stay valid until then.
    OnCollect.AddOnce([item, onCollectAction = std::move(onCollectAction)](bool useNow) {
        // Tracked before UnlockItem, so the count leaves out the gift itself: with 4 items owned,
        // the event reports 4.
        AnalyticsEvents::TrackItemUnlocked(AnalyticsOfGift(*item), true);
        if (IShopService* owner = Services::Shop()) {
            owner->UnlockItem(useNow, {item});
        }
        if (onCollectAction) {
            onCollectAction();
        }
    });
    ShowGiftBox(Build(item->PreviewTemplate), true);
}

void GiftBoxService::ShowGiftBox(int coins, std::function<void()> onCollectAction) {
    Platform::GameObject* prize = Build(Configs::Game.Get().CoinsPrizeTemplate);
    // The prize may be null after a failed build, or a model without a CoinsPrize; either way the
    // label is skipped and the coins are still granted.
    if (CoinsPrize* label = prize != nullptr ? prize->GetComponent<CoinsPrize>() : nullptr) {
        label->SetCoins(GiftCoins());
    }
    // The use-now flag is ignored, since coins have nothing to equip. The total is raised and
    // saved before the flying coins and the callback, so it does not depend on the counter
    // existing: 120 stored plus a gift of 50 saves 170.
    OnCollect.AddOnce([coins, onCollectAction = std::move(onCollectAction)](bool) {
        StorageData& stored = Norvo::Storage::Storage::Data();
        stored.Coins += coins;
        Norvo::Storage::Storage::Save();
        if (CoinsUI* counter = Counter()) {
            const IUIController* ui = Services::UI();
            const float scale = ui != nullptr && ui->Canvas() != nullptr ? ui->Canvas()->ScaleFactor() : 1.0f;
            const glm::vec2 centre = glm::vec2(Platform::Screen::Width(), Platform::Screen::Height()) / 2.0f;
            // The screen centre is in pixels and is divided by the canvas scale to get canvas
            // units: 1080 by 1920 at scale 2 gives (540, 960) / 2 = (270, 480). The lower bound of
            // 0.001 prevents a division by zero.
            counter->SpawnCoins(centre / std::max(scale, 1e-3f), GiftCoins(),
                                SpawnCoinsData(1.0f, 5, 50.0f, 250.0f, 0.4f, 1.0f, true));
        }
        if (onCollectAction) {
            onCollectAction();
        }
    });
    ShowGiftBox(prize, false);
}

void GiftBoxService::ShowGiftBox(Platform::GameObject* object, bool isItem) {
    // Start may have run before the UI had built the screen, so binding is tried again for each
    // prize; once bound, the call does nothing.
    BindScreen();
    // Paired with the false call that ends OnCollectButton; the path without a screen goes through
    // that method too, so the two stay balanced.
    SdkController::creatYsAD(true);
    IGiftRenderBox* box = Services::GiftRenderBox();
    if (box != nullptr) {
        box->Clear();
        box->Setup(object);
        box->SetActive(true);
    } else if (object != nullptr) {
        // With no stage to take the model over, it would stay behind in the scene.
        Platform::Destroy(object);
    }
    GiftBoxUI* screen = Screen();
    if (screen == nullptr) {
        // Without a screen the prize cannot be taken by hand; it is given as claimed.
        Debug::LogError("no gift screen; the prize is claimed at once");
        // False means claimed but not equipped. The grant is already hung on OnCollect, so it runs
        // inside this call.
        OnCollectButton(false);
        return;
    }
    // The shared pointer is built with an empty owner: it holds the address but counts no
    // references, so replacing the image's texture never frees the render box's one.
    if (Platform::UI::RawImage* image = screen->RenderBoxRawImage.Get(); image != nullptr && box != nullptr) {
        // The render box lives in the services scene, which outlives every screen.
        image->Texture =
            std::shared_ptr<Platform::Texture>(std::shared_ptr<Platform::Texture>(), box->Texture());
    }
    screen->SetActive(true);
    if (CoinsUI* counter = Counter()) {
        counter->SetActive(true);
    }
    StartRoutine(CollectButtonDelay(isItem));
}

Platform::Routine GiftBoxService::CollectButtonDelay(bool isItem) {
    GiftBoxUI* screen = Screen();
    if (screen == nullptr) {
        co_return;
    }
    // The screen can be destroyed during the wait, so it is held by a Ref and looked up again
    // afterwards instead of through the raw pointer.
    Platform::Ref<GiftBoxUI> alive = screen;
    // Both blocks are hidden first, because the previous prize may have been of the other kind and
    // left its block showing.
    if (screen->ItemBlock) {
        screen->ItemBlock->SetActive(false);
    }
    if (screen->CoinsBlock) {
        screen->CoinsBlock->SetActive(false);
    }
    // Real time, so a paused or slowed game clock does not hold the buttons back.
    co_await Platform::WaitForSecondsRealtime(COLLECT_BUTTON_DELAY_SECONDS);
    if (GiftBoxUI* shown = alive.Get()) {
        Platform::Ref<Platform::GameObject> block = isItem ? shown->ItemBlock : shown->CoinsBlock;
        if (block) {
            block->SetActive(true);
        }
    }
}

// The screen and stage are put away before OnCollect is raised, so a handler that opens the next
// gift does not have its screen hidden again by this call.
void GiftBoxService::OnCollectButton(bool useNow) {
    if (GiftBoxUI* screen = Screen()) {
        screen->SetActive(false);
    }
    if (IGiftRenderBox* box = Services::GiftRenderBox()) {
        box->SetActive(false);
        // A skin's preview is a whole character, tagged as the player: it must not outlive its screen.
        box->Clear();
    }
    OnCollect.Invoke(useNow);
    SdkController::creatYsAD(false);
}

// The flag is set only once a screen is found, so earlier calls can be repeated freely. A second
// subscription would run OnCollectButton twice for one press.
void GiftBoxService::BindScreen() {
    GiftBoxUI* screen = _bound ? nullptr : Screen();
    if (screen == nullptr) {
        return;
    }
    _bound = true;
    screen->OnCollect.Add(this, &GiftBoxService::OnCollectButton);
}

} // namespace Norvo::Engine

using Norvo::Engine::GiftBoxService;
REFLECT_COMPONENT(GiftBoxService) {
    type.Operation("OnCollectButton", &GiftBoxService::OnCollectButton);
}
