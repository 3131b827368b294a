/*
 * Checks that an event bus keeps chains of handlers by key, calls them in order and refuses
 * handlers or triggers of another signature. The fixture starts an engine, puts the bus on a game
 * object and collects error lines, so a test can tell a refusal (a new line in `errors`) from a
 * key that has no chain (silence). The last test drives the bus through real components instead of
 * lambdas and watches their effect on a body and on the handler count.
 */
#include "mechanics/EventManager.h"
#include "frame/Debug.h"
#include "mechanics/OPenCollider.h"
#include "mechanics/SizeTypeContrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/SizeType.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine comes first because the bus lives on one of its game objects. The error
        // listener joins last, so `errors` holds only what is reported after the set-up.
        engine = std::make_unique<Platform::Engine>(
            Platform::EngineSettings{.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path()});
        bus = Platform::GameObject::Create("Events")->AddComponent<EventManager>();
        errorListener = Debug::OnError.Add([this](const std::string& line) { errors.push_back(line); });
    }
    void TearDown() override {
        // The listener captures `this`, so it leaves the global list before the fixture goes away.
        Debug::OnError.Remove(errorListener);
        engine.reset();
    }

    // Declared before `engine`, so the folder outlives it even if a test ends early.
    Testing::TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    EventManager* bus = nullptr;
    std::vector<std::string> errors;
    int errorListener = 0;
};

TEST_F(EventManagerTest, CreatedBusIsTheInstanceUntilDestroyed) {
    EXPECT_EQ(EventManager::eventInstance, bus);
    // This destroys the bus too, so `bus` dangles from here on. The second reset in TearDown then
    // meets an empty pointer and does nothing.
    engine.reset();
    EXPECT_EQ(EventManager::eventInstance, nullptr);
}

TEST_F(EventManagerTest, ChainRunsInOrderWithTheArgument) {
    std::vector<std::string> calls;
    bus->AddEvent(EventKey::EventIsKic, std::function<void(SizeType)>([&](SizeType s) {
                      calls.push_back("a" + std::to_string(static_cast<int>(s)));
                  }));
    // The returned id is what DelEvent needs to take out this one handler. After that the second
    // trigger reaches only the first handler: "a1", "b1", then "a0", as Reduce casts to 1 and
    // Default to 0.
    const int second = bus->AddEvent(EventKey::EventIsKic, std::function<void(SizeType)>([&](SizeType s) {
                                         calls.push_back("b" + std::to_string(static_cast<int>(s)));
                                     }));
    bus->TriggerEvent(EventKey::EventIsKic, SizeType::Reduce);
    bus->DelEvent(EventKey::EventIsKic, second);
    bus->TriggerEvent(EventKey::EventIsKic, SizeType::Default);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a0"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventManagerTest, OtherSignatureIsRefusedAndNotCalled) {
    int sizeCalls = 0;
    bus->AddEvent(EventKey::EventIsKic, std::function<void(SizeType)>([&](SizeType) { ++sizeCalls; }));
    // A refused handler gets id 0 and one error line, and the chain keeps its single SizeType
    // handler.
    EXPECT_EQ(bus->AddEvent(EventKey::EventIsKic, std::function<void(int)>([](int) {})), 0);
    EXPECT_EQ(errors.size(), 1u);
    bus->TriggerEvent(EventKey::EventIsKic, 3); // an int chain is asked for, a SizeType one is held
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(sizeCalls, 0);
    EXPECT_EQ(bus->Count(EventKey::EventIsKic), 1);
}

TEST_F(EventManagerTest, KeyWithoutChainDoesNothing) {
    bus->TriggerEvent(EventKey::EventChangeBtnType, SizeType::Default);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(bus->Count(EventKey::EventChangeBtnType), 0);
}

TEST_F(EventManagerTest, ChainsWithResultsAndSingleRegistration) {
    bus->AddEvent(EventKey::EventChangeBtnType,
                  std::function<int(int, int, int)>([](int a, int b, int c) { return a + b + c; }));
    bus->AddEvent(EventKey::EventChangeBtnType,
                  std::function<int(int, int, int)>([](int a, int b, int c) { return a * b * c; }));
    // Both handlers take 2, 3, 4 and give 9 and 24; the caller gets the result of the last one
    // added.
    EXPECT_EQ((bus->TriggerEventWithResult<int>(EventKey::EventChangeBtnType, 2, 3, 4)), 24);
    // AddSingleEvent replaces the two handlers already there, so the count falls to 1 and the
    // result becomes 7.
    bus->AddSingleEvent(EventKey::EventChangeBtnType,
                        std::function<int(int, int, int)>([](int, int, int) { return 7; }));
    EXPECT_EQ(bus->Count(EventKey::EventChangeBtnType), 1);
    EXPECT_EQ((bus->TriggerEventWithResult<int>(EventKey::EventChangeBtnType, 2, 3, 4)), 7);

    int none = 0;
    // The signature belongs to the registered chain, not to the key: this key has no argument here
    // and a SizeType in the next test.
    bus->AddEvent(EventKey::EventOpenbuttonBoxCollider, std::function<void()>([&] { ++none; }));
    bus->TriggerEvent(EventKey::EventOpenbuttonBoxCollider);
    EXPECT_EQ(none, 1);
}

TEST_F(EventManagerTest, SizeListenersHoldObjectsStillForASmallPlayer) {
    auto* crate = Platform::GameObject::Create("Crate");
    auto* body = crate->AddComponent<Platform::Rigidbody>();
    crate->AddComponent<SizeTypeContrl>();
    auto* closed = Platform::GameObject::Create("ClosedBox");
    // Switched off before OPenCollider is added, so that component meets a disabled collider. The
    // open box below is the counterpart that must not register.
    closed->AddComponent<Platform::BoxCollider>()->SetEnabled(false);
    closed->AddComponent<OPenCollider>();
    auto* open = Platform::GameObject::Create("OpenBox");
    open->AddComponent<Platform::BoxCollider>();
    open->AddComponent<OPenCollider>();
    engine->RunFrames(1);

    bus->TriggerEvent(EventKey::EventIsKic, SizeType::Reduce);
    EXPECT_TRUE(body->IsKinematic);
    bus->TriggerEvent(EventKey::EventIsKic, SizeType::Default);
    EXPECT_FALSE(body->IsKinematic);
    EXPECT_EQ(bus->Count(EventKey::EventOpenbuttonBoxCollider), 1)
        << "only the switched-off collider listens";
    // A listener with another signature would add an error line here, so the empty list shows that
    // it takes a SizeType.
    bus->TriggerEvent(EventKey::EventOpenbuttonBoxCollider, SizeType::Reduce);
    EXPECT_TRUE(errors.empty());
}

} // namespace
