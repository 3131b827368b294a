/*
 * Checks how the static service events deliver a raise: the order of handlers, changes made while
 * a raise runs, repeated subscriptions, one-shot handlers and destroyed components. Handlers
 * append to a log, and the tests compare its order. The events outlive a test while their handlers
 * point at its locals, so both fixtures clear them in TearDown.
 */
#include "frame/ServicesEvents.h"

#include "platform/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Bound to events by pointer and member function, so it must outlive the raises that reach it. Log
// has to be set first, as both methods use it without a check.
struct Recorder {
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    void Hit() { Log->push_back(Name); }
    void Flag(bool value) { Log->push_back(Name + (value ? ":true" : ":false")); }
};

class ServicesEventsTest : public ::testing::Test {
protected:
    void TearDown() override { ServicesEvents::ClearAll(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(ServicesEventsTest, RaisesHandlersInSubscriptionOrderAndNothingWithoutThem) {
    ServicesEvents::Defeat(); // no handlers: nothing happens
    // Subscribed as b, function, a, so neither the order of names nor that of declarations could
    // pass for the order of subscription.
    Recorder a{&log, "a"}, b{&log, "b"};
    ServicesEvents::OnVictory.Add(&b, &Recorder::Flag);
    ServicesEvents::OnVictory.Add([this](bool stage) { log.push_back(stage ? "fn:true" : "fn:false"); });
    ServicesEvents::OnVictory.Add(&a, &Recorder::Flag);
    ServicesEvents::Victory(true);
    EXPECT_EQ(log, (std::vector<std::string>{"b:true", "fn:true", "a:true"}));
}

TEST_F(ServicesEventsTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    int selfId = 0;
    // The id exists only once Add has returned, so the handler captures selfId by reference and
    // reads it when the raise runs.
    selfId = ServicesEvents::OnInit.Add([&] {
        log.push_back("self");
        ServicesEvents::OnInit.Remove(selfId);
        ServicesEvents::OnInit.Add([&] { log.push_back("added"); });
        // Runs after the handler has removed itself: its captures must stay alive until the call
        // returns, even though the subscription is gone.
        log.push_back("self done");
    });
    ServicesEvents::OnInit.Add([&] { log.push_back("after"); });

    ServicesEvents::Init();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "self done", "after"}));
    log.clear();
    ServicesEvents::Init();
    EXPECT_EQ(log, (std::vector<std::string>{"after", "added"}));
}

TEST_F(ServicesEventsTest, SameOperationTwiceRunsTwiceAndOneRemovalTakesTheLastOne) {
    Recorder a{&log, "a"}, b{&log, "b"};
    ServicesEvents::OnDeInit.Add(&a, &Recorder::Hit);
    ServicesEvents::OnDeInit.Add(&b, &Recorder::Hit);
    ServicesEvents::OnDeInit.Add(&a, &Recorder::Hit);
    ServicesEvents::DeInit();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    log.clear();
    // Taking the last match turns a, b, a into a, b. Taking the first would leave b, a.
    ServicesEvents::OnDeInit.Remove(&a, &Recorder::Hit);
    ServicesEvents::DeInit();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    ServicesEvents::OnDeInit.Remove(&b, &Recorder::Flag); // another operation of b: not subscribed
    EXPECT_EQ(ServicesEvents::OnDeInit.Count(), 2);
}

TEST_F(ServicesEventsTest, OneShotHandlerRunsOnceEvenWhenItRaisesAgain) {
    // The handler must be dropped before it is called, or the nested raise would call it again
    // without end. The first raise logs "once", the nested one "always", then the outer one goes
    // on to its own "always". The second raise adds the third.
    ServicesEvents::OnStartGame.AddOnce([&] {
        log.push_back("once");
        ServicesEvents::StartGame();
    });
    ServicesEvents::OnStartGame.Add([&] { log.push_back("always"); });
    ServicesEvents::StartGame();
    ServicesEvents::StartGame();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "always", "always", "always"}));
    EXPECT_EQ(ServicesEvents::OnStartGame.Count(), 1);
}

namespace {

class Target : public Platform::Component {
public:
    std::vector<std::string>* Log = nullptr;
    void Hit() { Log->push_back(GetGameObject().Name()); }
};

class ServicesEventsEngineTest : public Testing::EngineTest {
protected:
    void TearDown() override {
        // Clears the events before the base fixture takes the engine down, so no subscription to a
        // component is left behind.
        ServicesEvents::ClearAll();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(ServicesEventsEngineTest, ComponentDestroyedDuringARaiseIsNotCalledByIt) {
    std::vector<std::string> log;
    auto* first = Platform::GameObject::Create("first")->AddComponent<Target>();
    auto* second = Platform::GameObject::Create("second")->AddComponent<Target>();
    first->Log = second->Log = &log;
    ServicesEvents::OnDefeat.Add(first, &Target::Hit);
    // The second target is still subscribed when this runs, between the two Hit handlers. The
    // raise has to notice that the component is gone at the moment it reaches it, not when the
    // raise began.
    ServicesEvents::OnDefeat.Add([&] { Platform::DestroyImmediate(&second->GetGameObject()); });
    ServicesEvents::OnDefeat.Add(second, &Target::Hit);
    ServicesEvents::Defeat();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}
