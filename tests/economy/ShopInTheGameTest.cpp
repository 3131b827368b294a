/*
 * Plays the shop inside the running game: from a level's HUD into the shop scene and back to the
 * level. The first test swaps in a render box of its own to see which character is previewed, the
 * second uses the real box and its physics, and the third follows the tutorial and then wins the
 * level with a stored solution. Each starts from its own launch, and the steps within a test build
 * on each other, because the shop button, the list and the preview appear only after some frames.
 * RunUntil therefore waits for a state before the test acts on it.
 */
#include "app/Solution.h"
#include "frame/IRenderBoxes.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "support/ShippedData.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/shop/ShopUI.h"
#include "visuals/ShopRenderBox.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace Testing;
using namespace std::chrono_literals;

namespace {

/// A render box that only holds what it is given, where the test can see it.
class HeldRenderBox final : public IShopRenderBox {
public:
    Platform::Ref<Platform::GameObject> Held;
    int Cleared = 0;
    // Takes over the pointer without destroying what was held before; destroying is left to Clear.
    void SetObject(Platform::GameObject* object) override { Held = object; }
    void Clear() override {
        // Counts calls even when nothing is held.
        ++Cleared;
        if (Held) {
            Platform::Destroy(Held.Get());
        }
        Held = nullptr;
    }
    [[nodiscard]] bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    // A point far from the level, so confetti found near this height was thrown at the preview and
    // not somewhere in the level.
    [[nodiscard]] glm::vec3 Point() const override { return {0.0f, -3000.0f, 0.0f}; }
    [[nodiscard]] Platform::Transform* SausageLookAtPointTransform() const override { return nullptr; }
    [[nodiscard]] Platform::RenderTexture* Texture() const override { return nullptr; }
    /// Template of the character held, "" when none.
    [[nodiscard]] std::string Showing() const {
        // Looks in the children, so the player may sit below the object that was handed over.
        auto* player = Held ? Held->GetComponentInChildren<PlayerController>() : nullptr;
        return player != nullptr ? player->GetGameObject().TemplateName() : "";
    }

private:
    bool _active = false;
};

using Testing::Screen;

// Invokes the click handler directly, without asking whether the button is visible, so a test
// checks visibility itself where it matters. A failed ASSERT leaves this helper but not the
// calling test.
void Press(const Platform::Component* holder) {
    ASSERT_NE(holder, nullptr);
    auto* button = holder->GetGameObject().GetComponent<Platform::UI::Button>();
    ASSERT_NE(button, nullptr) << holder->GetGameObject().Path();
    button->OnClick.Invoke();
}

/// The confetti bursts in the scenes now.
std::vector<Platform::Transform*> Confetti(GameHarness& game) {
    std::vector<Platform::Transform*> bursts;
    for (Platform::ParticleSystem* system :
         game.Engine().Scenes().FindObjectsOfType<Platform::ParticleSystem>()) {
        // A burst is the parent of its particle systems. Several systems can share one parent, so
        // it is added once, and the size of the result counts bursts rather than systems.
        Platform::Transform* burst = system->GetTransform().Parent();
        if (burst != nullptr && burst->GetGameObject().Name() == "ConfettiBurst" &&
            std::find(bursts.begin(), bursts.end(), burst) == bursts.end()) {
            bursts.push_back(burst);
        }
    }
    return bursts;
}

/// Runs until the level's HUD shows its shop button.
bool ReachTheHudShopButton(GameHarness& game) {
    // The screen is looked up anew on every check because it may not exist yet. The null check
    // comes first, as the later conditions read through the pointer.
    return game.RunUntil(
        [] {
            auto* hud = Screen<GameUI>();
            return hud != nullptr && hud->ActiveSelf() &&
                   hud->_shopButton->GetGameObject().ActiveInHierarchy();
        },
        60s);
}

// Follows one purchase through the screen, the record and the level: 120 coins less the price of
// 50 leave 70, and the player who returns to the level is built from the bought skin.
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
    ASSERT_TRUE(ReachTheHudShopButton(game));
    // Remembered so that the end of the test can tell that the same level came back.
    const std::string level = game.ActiveScene();
    HeldRenderBox box;
    // Registered after the launch and before the shop opens, so the shop hands its previews to
    // this box instead of the staged one.
    Services::Register<IShopRenderBox>(&box);

    Press(Screen<GameUI>()->_shopButton.Get());
    ShopUI* shop = Screen<ShopUI>();
    ASSERT_NE(shop, nullptr);
    // The list is filled after the screen exists, so both conditions are awaited before an item is
    // indexed.
    ASSERT_TRUE(game.RunUntil(
        [&] { return shop->ActiveSelf() && shop->ShopContentListUI->Items.count(frankfurter) > 0; }, 20s));
    EXPECT_EQ(game.ActiveScene(), "Shop");
    ASSERT_TRUE(game.RunUntil([&] { return !box.Showing().empty(); }, 2s));
    EXPECT_EQ(box.Showing(), "player/Default") << "the worn skin is previewed first";
    EXPECT_TRUE(box.Active());
    EXPECT_EQ(shop->ShopContentListUI->Items.size(), 16u);

    Press(shop->ShopContentListUI->Items[frankfurter].Get());
    EXPECT_EQ(box.Showing(), "skins/Frankfurter");
    ASSERT_TRUE(shop->BuyButton->GetGameObject().ActiveSelf()) << "an offered item is on sale";
    EXPECT_EQ(shop->BuyButton->CurrencyTextMesh->Value, "50");
    Platform::Transform& preview = box.Held->GetComponentInChildren<PlayerController>()->GetTransform();
    // Taken before the purchase, so growth is measured against the size at rest.
    const glm::vec3 scale = preview.LocalScale();
    Press(shop->BuyButton->Button.Get());
    // A second charge would leave 20 coins instead of 70.
    Press(shop->BuyButton->Button.Get()); // a second press buys nothing more
    EXPECT_EQ(game.StoredOnDisk()["Coins"], 70);
    EXPECT_TRUE(shop->ShopContentListUI->Items[frankfurter]->Data.Unlocked);
    EXPECT_TRUE(shop->ShopContentListUI->Items[frankfurter]->Data.Equipped);
    EXPECT_EQ(Confetti(game).size(), 1u) << "one purchase, one burst";
    float grown = 0.0f;
    // Steps one frame at a time and keeps the peak, because the bounce is over by the end and a
    // single look could miss it. A scale of 1.2 times the resting one gives 0.2.
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames(1);
        grown = std::max(grown, preview.LocalScale().x / scale.x - 1.0f);
    }
    EXPECT_GT(grown, 0.1f) << "the bought skin bounces";
    EXPECT_EQ(preview.LocalScale(), scale) << "and comes back to its size";
    ASSERT_EQ(Confetti(game).size(), 1u);
    EXPECT_NEAR(Confetti(game)[0]->Position().y, box.Point().y, 3.0f) << "thrown at the preview";
    // Together with the 60 frames above this makes 150 frames since the purchase.
    game.RunFrames(90);
    EXPECT_TRUE(Confetti(game).empty()) << "gone two seconds later";

    // Wearing another owned skin moves the worn mark, and wearing the bought one again moves it back.
    const std::string classic = ShippedId("Classic");
    // Reads the list entry on each call, so it sees the marks as the last press left them.
    const auto worn = [&](const std::string& id) {
        return shop->ShopContentListUI->Items[id]->Data.Equipped;
    };
    Press(shop->ShopContentListUI->Items[classic].Get());
    EXPECT_TRUE(worn(classic));
    EXPECT_FALSE(worn(frankfurter));
    EXPECT_TRUE(shop->ShopContentListUI->Items[classic]->EquippedBlock->ActiveInHierarchy());
    Press(shop->ShopContentListUI->Items[frankfurter].Get());
    EXPECT_FALSE(worn(classic));
    EXPECT_TRUE(worn(frankfurter));

    Press(shop->ShopCloseButton.Get());
    PlayerController* player = nullptr;
    // The scene name alone is not enough: the player must also exist and be set up before its
    // template is read.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            player = game.Engine().Scenes().FindObjectOfType<PlayerController>();
            return game.ActiveScene() == level && player != nullptr && player->IsInited();
        },
        20s));
    EXPECT_EQ(player->GetGameObject().TemplateName(), "skins/Frankfurter");
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_FALSE(box.Active()) << "the box rests while the shop is closed";
    EXPECT_EQ(box.Showing(), "");
    // The box lives on this test's stack, so the registration must end before it goes out of
    // scope.
    Services::Unregister<IShopRenderBox>(&box);
}

// Uses the real render box, so the picture, the stage and the physics of the preview are checked
// together.
TEST(ShopInTheGame, TheShopPictureShowsTheBoxAndThePreviewHopsOnItsStage) {
    GameHarness game;
    game.SaveFolder().Write("storage.json",
                            nlohmann::json{{"Level", 15}, {"ShopButtonTutorialCompleted", true}}.dump());
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(ReachTheHudShopButton(game));
    IShopRenderBox* box = Services::ShopRenderBox();
    ASSERT_NE(box, nullptr) << "the services scene stages the preview";
    // The service and the static instance must be one object, since the test reads the box through
    // both.
    ASSERT_EQ(box, ShopRenderBox::Instance);

    Press(Screen<GameUI>()->_shopButton.Get());
    ShopUI* shop = Screen<ShopUI>();
    ASSERT_NE(shop, nullptr);
    PlayerController* preview = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Searched under the box's point, so a player elsewhere in the scenes is not taken for
            // the preview.
            preview = ShopRenderBox::Instance->_point->GetComponentInChildren<PlayerController>();
            return shop->ActiveSelf() && preview != nullptr;
        },
        20s));
    // The image holds a base texture pointer, so the render texture is cast to it before the two
    // addresses are compared.
    EXPECT_EQ(shop->RenderBoxRawImage->Texture.get(), static_cast<Platform::Texture*>(box->Texture()));
    EXPECT_TRUE(shop->RenderBoxRawImage->GetGameObject().ActiveInHierarchy());

    // Thrown down at the point, the sausage must land on the stage and stay in the camera's view.
    game.RunFrames(120);
    const Platform::Rigidbody* centre = preview->BodyParts.at(PlayerController::CENTER_PART).Get();
    const glm::vec3 point = box->Point();
    const float restingHeight = centre->Position().y;
    // The point stands above the floor, so the hops aim up.
    EXPECT_GT(restingHeight, point.y - 1.5f);
    EXPECT_LT(restingHeight, point.y);
    EXPECT_LT(std::abs(centre->Position().x - point.x), 2.5f);

    // The first hop comes 4 to 10 s after the preview is set up.
    float highest = restingHeight;
    // 11 seconds outlast the longest wait of 10. The highest position is kept because the moment
    // of the hop is not known beforehand.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        game.RunFrames(1);
        highest = std::max(highest, centre->Position().y);
    }
    EXPECT_GT(highest - restingHeight, 0.15f) << "the sausage leaves the floor";
    // Another four seconds give the sausage time to come down before its height is compared again.
    game.RunFrames(240);
    EXPECT_NEAR(centre->Position().y, restingHeight, 0.3f) << "and lands on the stage again";
    EXPECT_LT(std::abs(centre->Position().x - point.x), 2.5f);
}

// Checks that the detour through the shop leaves the level playable: the swipes are added after
// the tutorial and must still win.
TEST(ShopInTheGame, TheShopTutorialLeadsIntoTheShopAndBackAndTheLevelIsThenWon) {
    LevelLaunch launch(15); // the shipped remote starts the shop button and its tutorial here
    ASSERT_TRUE(launch.Started());
    EXPECT_EQ(launch.Play().ShopTutorialsPassed(), 1) << "the tint led into the shop and back";
    EXPECT_TRUE(Norvo::Storage::Storage::Data().ShopButtonTutorialCompleted);
    EXPECT_FALSE(Screen<GameUI>()->_tintImage->Enabled()) << "once is enough";

    // The solution is chosen by the name of the scene in play, so its swipes belong to the level
    // that was launched.
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/solutions/" + launch.Play().Scene() + ".json");
    auto solution = Skewer::Solution::Parse(nlohmann::json::parse(file, nullptr, false));
    ASSERT_TRUE(solution) << solution.Error();
    // Swipes are handed over in their stored order before play goes on, and victory must come
    // within the time the solution itself states.
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        launch.Play().Add(swipe);
    }
    EXPECT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
}

} // namespace
