#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/GameObject.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/shop/ShopUI.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace Testing;
using namespace std::chrono_literals;

namespace {

std::string ShippedId(const std::string& name) {
    std::ifstream file(std::filesystem::path(SKEWER_DATA_DIR) / "ContentTypes/Content Data.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    for (const nlohmann::json& item : catalogue["Data"]) {
        if (item["Name"] == name) {
            return item["Id"];
        }
    }
    throw std::runtime_error("no shipped item " + name);
}

template <typename T>
T* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<T>() : nullptr;
}

void Press(const Platform::Component* holder) {
    ASSERT_NE(holder, nullptr);
    auto* button = holder->GetGameObject().GetComponent<Platform::UI::Button>();
    ASSERT_NE(button, nullptr) << holder->GetGameObject().Path();
    button->OnClick.Invoke();
}

TEST(ShopInTheGame, FromTheHudABoughtSkinIsWornWhenTheLevelComesBack) {
    GameHarness game;
    const std::string frankfurter = ShippedId("Frankfurter");
    // A player at level 15 (the shop button shows) with coins, to whom the frankfurter was offered.
    game.SaveFolder().Write(
        "storage.json",
        nlohmann::json{{"Level", 15},
                       {"Coins", 120},
                       {"ShopButtonTutorialCompleted", true},
                       {"Shop", {{"list", {{{"Key", frankfurter}, {"Value", {{"Avaible", true}}}}}}}}}
            .dump());
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(game.RunUntil(
        [] {
            auto* hud = Screen<GameUI>();
            return hud != nullptr && hud->ActiveSelf() &&
                   hud->_shopButton->GetGameObject().ActiveInHierarchy();
        },
        60s));
    const std::string level = game.ActiveScene();

    Press(Screen<GameUI>()->_shopButton.Get());
    ShopUI* shop = Screen<ShopUI>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(game.RunUntil(
        [&] { return shop->ActiveSelf() && shop->ShopContentListUI->Items.count(frankfurter) > 0; }, 20s));
    EXPECT_EQ(game.ActiveScene(), "Shop");
    EXPECT_EQ(shop->ShopContentListUI->Items.size(), 16u);

    Press(shop->ShopContentListUI->Items[frankfurter].Get());
    ASSERT_TRUE(shop->BuyButton->GetGameObject().ActiveSelf()) << "an offered item is on sale";
    EXPECT_EQ(shop->BuyButton->CurrencyTextMesh->Value, "50");
    Press(shop->BuyButton->Button.Get());
    Press(shop->BuyButton->Button.Get()); // a second press buys nothing more
    EXPECT_EQ(game.StoredOnDisk()["Coins"], 70);
    EXPECT_TRUE(shop->ShopContentListUI->Items[frankfurter]->Data.Unlocked);

    Press(shop->ShopCloseButton.Get());
    PlayerController* player = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            player = game.Engine().Scenes().FindObjectOfType<PlayerController>();
            return game.ActiveScene() == level && player != nullptr && player->IsInited();
        },
        20s));
    EXPECT_EQ(player->GetGameObject().TemplateName(), "skins/Frankfurter");
    EXPECT_FALSE(shop->ActiveSelf());
}

} // namespace
