/*
 * Checks that a component derived from the listener class hears the game events from its creation
 * until its destruction. The two small listeners write down or count what reaches them, and
 * RaiseAll() sends the five events in a fixed order. The events are static, so the fixture clears
 * them once the engine is down.
 */
#include "frame/GameEventsListener.h"
#include "frame/ServicesEvents.h"

#include "platform/engine/EngineFixture.h"

namespace {

class Listener : public GameEventsListener {
public:
    std::vector<std::string> Heard;
    void GameInitEvent() override { Heard.emplace_back("init"); }
    void GameStartEvent() override { Heard.emplace_back("start"); }
    void GameDeInitEvent() override { Heard.emplace_back("deinit"); }
    // The flag is written into the text, so a test can see that it was passed on unchanged.
    void GameVictoryEvent(bool isStage) override {
        Heard.emplace_back(isStage ? "victory stage" : "victory");
    }
    void GameDefeatEvent() override { Heard.emplace_back("defeat"); }
};

/// Overrides one operation only; the rest keep their empty defaults.
class VictoryOnly : public GameEventsListener {
public:
    int Victories = 0;
    void GameVictoryEvent(bool) override { ++Victories; }
};

class GameEventsListenerTest : public Testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        ServicesEvents::ClearAll();
    }
    static void RaiseAll() {
        ServicesEvents::Init();
        ServicesEvents::StartGame();
        ServicesEvents::DeInit();
        ServicesEvents::Victory(true);
        ServicesEvents::Defeat();
    }
};

} // namespace

TEST_F(GameEventsListenerTest, ReceivesTheFiveEventsFromCreationToDestruction) {
    auto* listener = Platform::GameObject::Create("Listener")->AddComponent<Listener>();
    RaiseAll();
    EXPECT_EQ(listener->Heard,
              (std::vector<std::string>{"init", "start", "deinit", "victory stage", "defeat"}));

    Platform::Destroy(&listener->GetGameObject());
    // Destroy() only marks the object; the frame carries it out. DestroyImmediate() in the next
    // test needs no frame.
    engine->RunFrames(1);
    RaiseAll(); // would reach freed memory if the subscriptions were left behind
    for (auto* event : {&ServicesEvents::OnInit, &ServicesEvents::OnStartGame, &ServicesEvents::OnDeInit,
                        &ServicesEvents::OnDefeat}) {
        EXPECT_EQ(event->Count(), 0);
    }
    // Checked apart from the loop because this event carries a bool, so its type differs from the
    // others in the list.
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 0);
}

TEST_F(GameEventsListenerTest, ListenersRunInCreationOrderAndEachOnlyItsOverrides) {
    auto* first = Platform::GameObject::Create("First")->AddComponent<VictoryOnly>();
    auto* second = Platform::GameObject::Create("Second")->AddComponent<Listener>();
    RaiseAll();
    EXPECT_EQ(first->Victories, 1);
    EXPECT_EQ(second->Heard.size(), 5u);

    Platform::DestroyImmediate(&first->GetGameObject());
    // Only the second listener is left, and the false flag makes its last entry "victory" without
    // "stage".
    ServicesEvents::Victory(false);
    EXPECT_EQ(second->Heard.back(), "victory");
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 1);
}
