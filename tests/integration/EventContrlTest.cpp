/*
 * Checks what the static Event calls write to the analytics file through the local channel. The
 * tests send events and read the file back with the fixture's helpers: Events drops the time so
 * that whole lines can be compared, while Recorded is enough for counts and single fields.
 */
#include "integration/EventContrl.h"
#include "IntegrationFixture.h"

using nlohmann::json;

using EventContrlTest = Testing::IntegrationTest;

TEST_F(EventContrlTest, NamedEventsCarryTheirTextParameters) {
    EventContrl::Event("self_inGame", {{"level", "12"}, {"fail", "3"}, {"skip", "1"}});
    EventContrl::Event("app_home_show");
    // Naming the map type keeps the inner pair of literals from being taken as an iterator pair
    // that builds one std::string.
    EventContrl::Event("universal_skin_click", std::map<std::string, std::string>{
                                                   {"unlock_skins", "0f8fad5b-d9cb-469f-a165-70867728950e"}});
    // JSON objects compare by key, so the order in which the parameters were given does not
    // matter.
    EXPECT_EQ(Events(),
              (std::vector<json>{{{"sdk", "channel"},
                                  {"event", "self_inGame"},
                                  {"params", {{"fail", "3"}, {"level", "12"}, {"skip", "1"}}}},
                                 {{"sdk", "channel"}, {"event", "app_home_show"}, {"params", json::object()}},
                                 {{"sdk", "channel"},
                                  {"event", "universal_skin_click"},
                                  {"params", {{"unlock_skins", "0f8fad5b-d9cb-469f-a165-70867728950e"}}}}}));
}

TEST_F(EventContrlTest, ProgressionTypesAndOthersIgnored) {
    struct Case {
        const char* type;
        const char* event; ///< Null: nothing is sent.
    };
    for (auto [type, event] : {Case{"start", "level_start"},
                               {"fail", "level_fail"},
                               {"final", "level_finish"},
                               {"restart", nullptr},
                               {"", nullptr},
                               {"Start", nullptr}}) {
        // The file grows across the loop, so the count before the call shows whether this type
        // added a line.
        const std::size_t before = Recorded().size();
        EventContrl::Event(type, 5);
        const std::vector<json> lines = Recorded();
        if (event == nullptr) {
            EXPECT_EQ(lines.size(), before) << type;
            continue;
        }
        ASSERT_EQ(lines.size(), before + 1) << type;
        EXPECT_EQ(lines.back()["event"], event);
        EXPECT_EQ(lines.back()["params"]["level"], "5");
        // Both "fail" and "final" must send a value of "0" beside the level when the caller gives
        // none; for "start" nothing is asserted about a value.
        if (std::string(type) != "start") {
            EXPECT_EQ(lines.back()["params"]["value"], "0");
        }
    }
}

TEST_F(EventContrlTest, WithoutAChannelNothingIsSentAndNothingFails) {
    engine->RemoveSystem(channel);
    EventContrl::Event("app_loading_show");
    EventContrl::Event("final", "3");
    // Recorded returns no lines for a file that does not exist as well as for an empty one.
    EXPECT_TRUE(Recorded().empty());
}
