/*
 * Checks that the unlock settings can deliver a model for what the game announces. One test walks
 * the shipped order of events and looks up the entry for each mechanic or location, and the other
 * walks the settings themselves. Both end in building the template on a live engine and looking
 * for a mesh, so a name that exists but builds nothing visible still fails.
 */
#include "frame/UnlockData.h"
#include "frame/Configs.h"
#include "frame/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

using namespace Platform;

namespace {

/// The shipped settings on a bare engine, to build the announced models.
class UnlockData : public ::testing::Test {
protected:
    void SetUp() override {
        Configs::ResetAll();
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        // An active scene is set up first, so the models built by the tests have a place to go.
        engine->Scenes().SetActiveScene(engine->Scenes().CreateScene("Stage"));
    }
    void TearDown() override {
        // The engine goes before the settings are reset, so nothing running on it sees them
        // change.
        engine.reset();
        Configs::ResetAll();
    }
    /// The model builds and draws something.
    static void ExpectModel(const TemplateRef& model, const std::string& what) {
        // A fatal check leaves only this helper, so the loop that called it goes on and reports
        // the other entries too.
        ASSERT_FALSE(model.Empty()) << what << " has no model";
        auto made = Templates::Instantiate(model.Name);
        ASSERT_TRUE(made) << what << ": " << made.Error();
        EXPECT_FALSE(made.Value()->GetComponentsInChildren<MeshRenderer>().empty()) << what;
    }

    /// The first entry whose type has this name carries a localisation key and a model.
    template <typename Data, typename Names>
    static void ExpectAnnounced(const std::vector<Data>& entries, const Names& names,
                                const std::string& value) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const Data& data) {
            // The type serves as an index into the names, so the table must follow the order of
            // the enum and cover every value used.
            return names[static_cast<size_t>(data.Type)] == value;
        });
        // This has to stop the helper, as the end iterator must not be dereferenced below.
        ASSERT_NE(found, entries.end()) << value << " has no entry";
        EXPECT_FALSE(found->LocalizationID.empty()) << value;
        ExpectModel(found->Template, value);
    }

    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
};

} // namespace

TEST_F(UnlockData, EveryShippedAnnouncementHasANamedModel) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/remote/OrderOfLevels.json");
    const nlohmann::json order = nlohmann::json::parse(file, nullptr, false);
    // A missing or broken file parses to a discarded value, which contains no key, so it fails
    // here and not in the loop.
    ASSERT_TRUE(order.contains("OrderOfEvents"));
    const GameSettings& settings = Configs::Game.Get();
    int announced = 0;
    // Events of other types are passed over and not counted.
    for (const nlohmann::json& event : order["OrderOfEvents"]) {
        const std::string type = event.value("Type", "");
        const std::string value = event.value("Value", "");
        if (type == "Mechanic") {
            ExpectAnnounced(settings.UnlockMechanics, MECHANIC_TYPE_NAMES, value);
            ++announced;
        } else if (type == "Location") {
            ExpectAnnounced(settings.UnlockLocations, LOCATION_TYPE_NAMES, value);
            ++announced;
        }
    }
    // Without the count, an order with no announcements would pass with nothing checked.
    EXPECT_GT(announced, 0);
}

TEST_F(UnlockData, EveryMechanicAndLocationHasAModelAndEveryHarmlessVariantBuilds) {
    const GameSettings& settings = Configs::Game.Get();
    for (const UnlockMechanicData& data : settings.UnlockMechanics) {
        ExpectModel(data.Template, data.Name);
        // The harmless variant is optional, so an empty one is skipped, while the main template is
        // required.
        if (!data.NoDeathTemplate.Empty()) {
            ExpectModel(data.NoDeathTemplate, data.Name + " (harmless)");
        }
    }
    for (const UnlockLocationData& data : settings.UnlockLocations) {
        ExpectModel(data.Template, data.Name);
    }
}
