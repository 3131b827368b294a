/*
 * Launches the whole game on a saved record and checks which player object level 1 ends up with.
 * One fixture helper writes the record, starts the game and waits for an initialised player. The
 * tests then look at that player's template, position and body parts, or at the captured log. The
 * last test only needs a running game and instantiates the template of each catalogue item itself.
 */
#include "economy/ContentSingleton.h"
#include "economy/SkinDress.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"
#include "support/GameScene.h"
#include "support/ShippedData.h"

#include <gtest/gtest.h>

using namespace Testing;
using namespace std::chrono_literals;

namespace {

/// A record of a player at level 1 who wears the item with that id.
std::string Wearing(const std::string& itemId) {
    // Read from the shipped config, so the record still fits if the id of the first skin type
    // changes there.
    const std::string skins = ShippedFile("config/ShopConfig.json")["PlayerSkinTypes"][0]["Id"];
    // The same item id appears twice: as the inventory's value for the skin type and as an
    // unlocked entry of the shop.
    return nlohmann::json{{"Level", 1},
                          {"Inventory", {{"list", {{{"Key", skins}, {"Value", itemId}}}}}},
                          {"Shop", {{"list", {{{"Key", itemId}, {"Value", {{"Unlocked", true}}}}}}}}}
        .dump();
}

class SkinsInTheGame : public ::testing::Test {
protected:
    /// Launches the game on the record and runs until level 1 has initialised its player; that player.
    PlayerController* PlayerOfLevelOne(const std::string& record = {}) {
        // This replaces the game of an earlier call, so a player returned by that call must not be
        // used afterwards.
        game = std::make_unique<GameHarness>();
        if (!record.empty()) {
            // The record has to be in the save folder before the launch below.
            game->SaveFolder().Write("storage.json", record);
        }
        EXPECT_TRUE(game->Launch()) << game->Error();
        PlayerController* player = nullptr;
        game->RunUntil(
            [&] {
                auto players = game->Engine().Scenes().FindObjectsOfType<PlayerController>();
                player = Testing::GameSceneName() == "Level 001" && players.size() == 1 ? players.front()
                                                                                        : nullptr;
                return player != nullptr && player->IsInited();
            },
            60s);
        // The wait can also end at its 60 s limit, so the condition is checked again and a timeout
        // gives null.
        return player != nullptr && player->IsInited() ? player : nullptr;
    }
    std::unique_ptr<GameHarness> game;
};

TEST_F(SkinsInTheGame, TheEquippedSkinReplacesTheLevelsPlayerWhereItStood) {
    PlayerController* plain = PlayerOfLevelOne();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetGameObject().GetComponent<SkinDress>(), nullptr)
        << "nothing worn: the level's own player";
    // Copied by value, because the next launch replaces the game that plain belongs to.
    const glm::vec3 start = plain->GetTransform().Position();

    PlayerController* chilli = PlayerOfLevelOne(Wearing(ShippedId("Chilli")));
    ASSERT_NE(chilli, nullptr);
    EXPECT_EQ(chilli->GetGameObject().TemplateName(), "skins/Chilli");
    EXPECT_LT(glm::distance(chilli->GetTransform().Position(), start), 1e-4f);
    EXPECT_NE(chilli->BodyParts[4]->GetTransform().Find("Stalk"), nullptr) << "its stalk rides on its head";
}

TEST_F(SkinsInTheGame, AStoredSkinThatNamesNoItemFallsBackToTheFirstOneOwnedFromTheStart) {
    // Capturing starts before the launch so that lines logged during loading are caught too.
    LogCapture log;
    PlayerController* player = PlayerOfLevelOne(Wearing("00000000-0000-4000-8000-000000000000"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject().TemplateName(), "player/Default");
    EXPECT_TRUE(std::any_of(log.Lines.begin(), log.Lines.end(), [](const std::string& line) {
        return line.find("names no catalogue item; wearing \"Classic\"") != std::string::npos;
    }));
}

TEST_F(SkinsInTheGame, EverySkinIsAWholePlayerWearingItsDressOnItsBody) {
    ASSERT_NE(PlayerOfLevelOne(), nullptr);
    for (const ContentData& item : ContentSingleton::Data()) {
        auto copy = Platform::Templates::Instantiate(item.Template.Name);
        ASSERT_TRUE(copy) << item.Name << ": " << copy.Error();
        auto* player = copy.Value()->GetComponent<PlayerController>();
        ASSERT_NE(player, nullptr) << item.Name;
        EXPECT_EQ(player->BodyParts.size(), 5u) << item.Name;
        // The holder the decorations were authored in is left empty: they ride on the parts.
        if (Platform::Transform* dress = copy.Value()->GetTransform().Find("Dress")) {
            for (Platform::Transform* group : dress->Children()) {
                EXPECT_EQ(group->ChildCount(), 0) << item.Name << "/" << group->GetGameObject().Name();
            }
        }
        // Each copy goes before the next item is instantiated, so the copies do not pile up in the
        // level.
        Platform::Destroy(copy.Value());
    }
}

} // namespace
