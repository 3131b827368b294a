/*
 * Checks that JSON touch scripts are parsed, expanded and played back as input. A parsed script
 * holds a time-ordered list of events, and Update hands those that are due to an InputState,
 * either through InputSystem inside a running engine or directly. The first test covers the whole
 * path with real frames, the second drives Update by hand, and the last covers error texts.
 */
#include "platform/input/TouchScript.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TouchScript Parse(const std::string& text) {
    auto script = TouchScript::ParseText(text);
    EXPECT_TRUE(script.Ok()) << script.Error();
    // A failed parse is recorded as a test failure and gives an empty script, so Value is not read
    // from an error result.
    return script.Ok() ? script.Value() : TouchScript{};
}

TEST(TouchScript, PlaysItsPhasesInTheEngineFrames) {
    Testing::TempFolder data, persistent;
    Engine engine({.DataDir = data.Path(), .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    // Fractions are scaled by this size: [0.5, 0.25] becomes (0.5 * 500, 0.25 * 1000) = (250,
    // 250).
    Screen::SetSize(500, 1000);
    auto* input = engine.AddSystem<InputSystem>();
    input->SetScript(Parse(R"({ "clock": "game", "units": "fraction", "events": [
        { "at": 0.1, "down": [0.5, 0.25] },
        { "at": 0.2, "move": [0.6, 0.5] },
        { "at": 0.3, "up": [0.6, 0.5] } ] })"));
    std::vector<TouchPhase> phases;
    std::vector<glm::vec2> positions;
    // 40 frames of 0.05 s cover 2 s, well past the last event at 0.3 s, so the touch has time to
    // end and vanish.
    for (int frame = 0; frame < 40; ++frame) {
        engine.RunFrames(1, 0.05);
        // Frames without a touch are skipped, so the lists hold one entry for each frame in which
        // the finger was visible.
        if (Input::TouchCount() == 1) {
            phases.push_back(Input::GetTouch(0).Phase);
            positions.push_back(Input::GetTouch(0).Position);
        }
    }
    // Events lie 0.1 s apart, which is two frames, so one Stationary frame falls between each pair
    // of events.
    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                              TouchPhase::Stationary, TouchPhase::Ended};
    EXPECT_EQ(phases, expected);
    ASSERT_EQ(positions.size(), 5u);
    EXPECT_EQ(positions.front(), glm::vec2(250, 250));
    EXPECT_EQ(positions.back(), glm::vec2(300, 500));
    EXPECT_TRUE(input->Script()->Finished());
}

TEST(TouchScript, SwipeExpandsIntoDownMovesAndUp) {
    TouchScript script = Parse(R"({ "events": [
        { "at": 1.0, "finger": 2, "swipe": { "from": [0, 0], "to": [100, 50], "duration": 0.5, "steps": 5 } } ] })");
    // One down, five moves and one up make seven events. Index 3 is the third move, 3/5 of the way
    // along: (60, 30).
    ASSERT_EQ(script.Events().size(), 7u);
    EXPECT_EQ(script.Events().front().What, TouchScript::Action::Down);
    EXPECT_EQ(script.Events().back().What, TouchScript::Action::Up);
    EXPECT_DOUBLE_EQ(script.Duration(), 1.5);
    EXPECT_NEAR(script.Events()[3].Position.x, 60.0f, 1e-4f);
    EXPECT_NEAR(script.Events()[3].Position.y, 30.0f, 1e-4f);
    EXPECT_EQ(script.Events()[3].Finger, 2);

    InputState state;
    script.Update(10.0, state); // the first update starts the clock
    // One second after the clock started the down at 1.0 is due, but the rest of the swipe is not.
    script.Update(11.0, state);
    state.BeginFrame();
    EXPECT_EQ(state.Touches().size(), 1u);
    EXPECT_FALSE(script.Finished());
    // The elapsed 1.5 s equals the script's duration, so an event due exactly now must be played
    // too.
    script.Update(11.5, state);
    EXPECT_TRUE(script.Finished());
}

TEST(TouchScript, BadScriptsNameTheProblem) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // Each row pairs a faulty script with a fragment that must occur in its message, which leaves
    // the rest of the wording free to change.
    for (auto [text, expected] :
         {Case{R"({ "events": 3 })", "\"events\" array"},
          Case{R"({ "clock": "wall", "events": [] })", "\"clock\""},
          Case{R"({ "events": [ { "down": [1, 2] } ] })", "event 0: needs \"at\""},
          Case{R"({ "events": [ { "at": 1, "down": [1] } ] })", "[x, y]"},
          Case{R"({ "events": [ { "at": 1, "jump": [1, 2] } ] })", "needs one of"},
          Case{R"({ "events": [ { "at": 1, "units": "cm", "up": [1, 2] } ] })", "\"units\""},
          Case{"not json", "not valid JSON"}}) {
        auto script = TouchScript::ParseText(text);
        ASSERT_FALSE(script.Ok()) << text;
        EXPECT_NE(script.Error().find(expected), std::string::npos) << script.Error();
    }
}

} // namespace
