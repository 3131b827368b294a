/*
 * Runs the shop tests against a real ShopService over a small catalogue of two types and two
 * levels. SetUp drops the cached record, sets the configs and then calls Use, which installs the
 * catalogue and creates the service. A test calls Use again to swap the catalogue under the same
 * service, and UseRemotePrices to lay remote records over it. Catalogue, configs and record are
 * shared static state, so TearDown resets them for the next test.
 */
#pragma once

#include "economy/ContentSingleton.h"
#include "economy/ShopConfig.h"
#include "economy/ShopService.h"
#include "frame/Configs.h"
#include "integration/IntegrationFixture.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace Testing {

/// A shop service over a small catalogue of skins and hats, on a fresh record; adverts reward at once
/// unless a test switches them on.
class ShopTest : public IntegrationTest {
protected:
    static constexpr const char* SKINS = "00000000-0000-4000-8000-00000000000a";
    static constexpr const char* HATS = "00000000-0000-4000-8000-00000000000b";
    static constexpr const char* COMMON = "00000000-0000-4000-8000-0000000000c1";
    static constexpr const char* RARE = "00000000-0000-4000-8000-0000000000c2";

    // The configs are set before Use because Use creates the service, which must find them in
    // place.
    void SetUp() override {
        IntegrationTest::SetUp();
        Norvo::Storage::Storage::Forget();
        SdkController::isAd = false;
        Configs::Remote.Set({});
        Configs::Shop.Set(Config());
        Use({});
    }
    void TearDown() override {
        // Use tells by this pointer alone whether a service must be created, so it has to be null
        // before the next test.
        holder = nullptr;
        IntegrationTest::TearDown();
        ContentSingleton::Reset();
        Configs::ResetAll();
        Norvo::Storage::Storage::Forget();
    }

    /// One catalogue item of the skins type at the common level.
    static ContentData Item(const std::string& name, ContentDataCostType costType, float cost, int rating = 0,
                            bool unlocked = false, const std::string& type = SKINS) {
        ContentData item;
        item.Name = name;
        // Tests build ids from names by this prefix, so a name must be unique within one
        // catalogue.
        item.Id = "id-" + name;
        item.Type = type;
        item.LevelType = COMMON;
        item.Rating = rating;
        item.Unlocked = unlocked;
        item.CostType = costType;
        item.Cost = cost;
        item.Template = {"skins/" + name};
        return item;
    }
    /// A group item standing for the members, in order.
    static ContentData Group(const std::string& name, const std::vector<std::string>& members) {
        ContentData group = Item(name, ContentDataCostType::None, 0);
        group.DataType = ContentDataType::Group;
        for (const std::string& member : members) {
            group.Group.push_back({"id-" + member});
        }
        return group;
    }
    static ShopConfig Config() {
        ShopConfig config;
        // The order matters: skins are the first category, the one that dresses the player.
        config.PlayerSkinTypes = {{SKINS}, {HATS}};
        config.ShopPersonalizationTypes = {{HATS}};
        return config;
    }

    /// The catalogue is the default skin (owned from the start) followed by items.
    void Use(std::vector<ContentData> items) {
        // Replaces the whole catalogue but not the record, so ownership and coins from an earlier
        // call remain unless the test clears them.
        ContentTypesAsset types;
        types.Types.resize(2);
        types.Types[0].Id = SKINS;
        types.Types[1].Id = HATS;
        ContentLevelAsset levels;
        levels.Levels.resize(2);
        levels.Levels[0].Id = COMMON;
        levels.Levels[0].Name = "Common";
        levels.Levels[1].Id = RARE;
        levels.Levels[1].Name = "Rare";
        ContentDataAsset data;
        data.Data.push_back(Item("Classic", ContentDataCostType::None, 0, 0, true));
        for (ContentData& item : items) {
            data.Data.push_back(std::move(item));
        }
        ContentSingleton::Use(std::move(types), std::move(data), std::move(levels));
        // The service is added after the catalogue is in place. A test that needs a newly started
        // service destroys the holder and sets it to null first.
        if (holder == nullptr) {
            holder = Platform::GameObject::Create("Services");
            shop = holder->AddComponent<Norvo::Engine::ShopService>();
        }
    }
    void UseRemotePrices(std::vector<RemoteContentData> records) {
        // Starts from an empty remote config, so records from an earlier call do not add up.
        Norvo::Remote::RemoteConfig remote;
        remote.ShopData.Content = std::move(records);
        Configs::Remote.Set(std::move(remote));
    }

    /// The record as it is on disk now.
    [[nodiscard]] nlohmann::json OnDisk() const {
        // A missing file gives a null value. Parsing runs without exceptions, so broken text gives
        // a discarded value and the test fails on its comparison.
        std::ifstream file(persistent.Path() / "storage.json");
        return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    }
    [[nodiscard]] std::string Equipped(const std::string& type = SKINS) const {
        return shop->GetInventoryData(type).value_or("");
    }

    Platform::GameObject* holder = nullptr;
    Norvo::Engine::ShopService* shop = nullptr;
};

} // namespace Testing
