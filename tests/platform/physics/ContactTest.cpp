/*
 * Checks which contact and trigger callbacks are raised, in what order and to whom, and how layers
 * and ignored pairs suppress contacts. Objects carry a ContactLog, or a small component defined
 * inside the test, that records callbacks while Steps advances the world. Folded merges repeated
 * entries, so a long contact reads as enter, stay, exit whatever the number of steps; Lines keeps
 * the raw record. Tests that loop over several cases destroy their objects at the end of each
 * round, since leftovers would add contacts to the next one.
 */
#include "PhysicsFixture.h"

#include "platform/engine/Layers.h"

#include <algorithm>

using namespace Platform;
using Testing::ContactLog;
using Testing::PhysicsTest;

using Lines = std::vector<std::string>;

// The ball needs about 0.32 s to fall the 0.5 to the floor, so the 30 steps (0.6 s) cover both the
// landing and some rest. Both objects must log the same sequence, each naming the other.
TEST_F(PhysicsTest, ABallLandingRaisesEnterThenStayThenExitOnBothSides) {
    auto* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    auto* ball = Ball("Ball", {0, 1.0f, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Collision landing;
    // Copies the collision out to the test. Out has no default value and must be set before the
    // first step can raise a callback.
    struct Grab : Component {
        Collision* Out;
        void OnCollisionEnter(const Collision& c) override {
            *Out = c;
            // The copy is read after the callback has returned. Its contact list is not needed
            // there, so it is emptied and just the collider, velocity and impulse are kept.
            Out->Contacts = {};
        }
    };
    ball->AddComponent<Grab>()->Out = &landing;
    Steps(30);
    EXPECT_EQ(ballLog->Folded(), (Lines{"CollisionEnter:Floor", "CollisionStay:Floor"}));
    EXPECT_EQ(floorLog->Folded(), (Lines{"CollisionEnter:Ball", "CollisionStay:Ball"}));
    EXPECT_EQ(landing.Collider, floor->GetComponent<Collider>());
    // The floor has no Rigidbody, so the other side of the collision reports none.
    EXPECT_EQ(landing.Rigidbody, nullptr);
    EXPECT_LT(landing.RelativeVelocity.y, -1.0f) << "the ball was falling onto the floor";
    EXPECT_GT(landing.Impulse.y, 0.0f) << "the floor pushed the ball up";

    // Lifting the ball clear ends the contact, and a single step must be enough to raise the exit
    // on both sides.
    ball->GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(ballLog->Lines.back(), "CollisionExit:Floor");
    EXPECT_EQ(floorLog->Lines.back(), "CollisionExit:Ball");
}

TEST_F(PhysicsTest, ContactPointsSitOnTheSurfaceWithNormalsTowardsTheReceiver) {
    Floor();
    // Starts 0.02 above its resting height, so it touches down within the five steps at low speed
    // and sinks in very little.
    auto* ball = Ball("Ball", {0, 0.52f, 0});
    std::vector<ContactPoint> points;
    struct Grab : Component {
        std::vector<ContactPoint>* Out;
        void OnCollisionEnter(const Collision& c) override {
            // Copies the points themselves, because the test reads them after the callback is
            // over.
            Out->assign(c.Contacts.begin(), c.Contacts.end());
        }
    };
    ball->AddComponent<Grab>()->Out = &points;
    Steps(5);
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points[0].Point.y, 0.0f, 0.02f);
    // Seen from the ball, the normal points up out of the floor towards it.
    EXPECT_NEAR(points[0].Normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(points[0].ThisCollider, ball->GetComponent<Collider>());
}

TEST_F(PhysicsTest, TriggersReportEveryKindOfMover) {
    struct Case {
        const char* name;
        bool kinematic;
        bool byTransform; // moved by writing its transform rather than by velocity
    };
    // The name also becomes the ball's object name, so it turns up in the lines that the zone
    // logs.
    for (auto [name, kinematic, byTransform] :
         {Case{"Dynamic", false, false}, {"Kinematic", true, true}, {"Teleported", false, true}}) {
        auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->IsTrigger = true;
        auto* zoneLog = zone->AddComponent<ContactLog>();
        auto* mover = Ball(name, {-3, 0, 0}, 0.25f);
        auto* body = mover->GetComponent<Rigidbody>();
        body->UseGravity = false;
        body->IsKinematic = kinematic;
        auto* moverLog = mover->AddComponent<ContactLog>();
        // A mover driven by velocity is started once here; the others are shifted before every
        // step in the loop below.
        if (!byTransform) {
            body->SetVelocity({5, 0, 0});
        }
        for (int i = 0; i < 60; ++i) {
            if (byTransform) {
                // 0.1 per step equals the dynamic ball's 5 * 0.02, so in each case the mover goes
                // from x = -3 to 3 in 60 steps, right through the zone between -1 and 1.
                mover->GetTransform().Translate({0.1f, 0, 0});
            }
            Steps(1);
        }
        EXPECT_EQ(zoneLog->Folded(),
                  (Lines{std::string("TriggerEnter:") + name, std::string("TriggerStay:") + name,
                         std::string("TriggerExit:") + name}))
            << name;
        EXPECT_EQ(moverLog->Folded(), (Lines{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}))
            << name;
        // Clears both objects away at once so the next row starts with an empty scene.
        DestroyImmediate(zone);
        DestroyImmediate(mover);
    }
}

TEST_F(PhysicsTest, StaticCollidersNeverRaiseCallbacksWithEachOther) {
    // Neither object has a Rigidbody, so moving the wall's transform through the zone must stay
    // silent, although the two do overlap on the way.
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->IsTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* wall = Box("Wall", {-3, 0, 0});
    auto* wallLog = wall->AddComponent<ContactLog>();
    for (int i = 0; i < 60; ++i) {
        wall->GetTransform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_TRUE(zoneLog->Lines.empty());
    EXPECT_TRUE(wallLog->Lines.empty());
}

TEST_F(PhysicsTest, KinematicAgainstStaticMakesNoContact) {
    Floor();
    // The block is sunk into the floor, whose top is at y = 0, so silence here is not due to a gap
    // between them.
    auto* block = Box("Block", {0, 0.2f, 0});
    block->AddComponent<Rigidbody>()->IsKinematic = true;
    auto* log = block->AddComponent<ContactLog>();
    Steps(10);
    EXPECT_TRUE(log->Lines.empty());
}

TEST_F(PhysicsTest, DisablingOrDestroyingDuringContactRaisesNoExitAndEnablingStartsFresh) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (auto [name, destroy] : {Case{"Disable", false}, {"Destroy", true}}) {
        auto* floor = Floor();
        auto* floorLog = floor->AddComponent<ContactLog>();
        auto* ball = Ball("Ball", {0, 0.5f, 0});
        auto* ballLog = ball->AddComponent<ContactLog>();
        // The ball starts at its resting height, so the contact is established within these steps.
        Steps(5);
        ASSERT_EQ(floorLog->Folded(), (Lines{"CollisionEnter:Ball", "CollisionStay:Ball"})) << name;
        // Forgets the enter and stay so far. What is logged from here on comes from the disabling
        // or destroying.
        floorLog->Lines.clear();
        if (destroy) {
            Platform::Destroy(ball); // at the end of the next frame, after its step
            Steps(5);
            // The ball is still there for one more step, which logs a last stay, and its removal
            // adds no exit.
            EXPECT_EQ(floorLog->Folded(), (Lines{"CollisionStay:Ball"})) << name;
        } else {
            ball->GetComponent<SphereCollider>()->SetEnabled(false);
            Steps(5);
            EXPECT_TRUE(floorLog->Lines.empty()) << name;
            ballLog->Lines.clear();
            // The body kept falling while its collider was off, so position and speed are reset
            // before the collider comes back.
            ball->GetTransform().SetPosition({0, 0.5f, 0});
            ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
            ball->GetComponent<SphereCollider>()->SetEnabled(true);
            Steps(2);
            // The earlier contact must not be remembered: the first line after enabling has to be
            // an enter, not a stay.
            EXPECT_EQ(ballLog->Folded().front(), "CollisionEnter:Floor") << name;
            DestroyImmediate(ball);
        }
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsTest, AListenerAddedDuringAContactHearsItFromThenOn) {
    // Pairs of objects made only of physics components are not tracked; a listener added
    // later must still hear enter, stay and exit.
    enum class Where { Ball, Floor, ParentBody, InPlaceOfADestroyedCollider };
    // Each row names a place where the listener is added once the contact already exists.
    struct Case {
        const char* name;
        Where where;
    };
    for (auto [name, where] :
         {Case{"on the ball's collider", Where::Ball},
          {"on the floor", Where::Floor},
          {"on the body above a child collider", Where::ParentBody},
          {"in place of a collider destroyed between steps", Where::InPlaceOfADestroyedCollider}}) {
        auto* floor = Floor();
        // A second collider far below the ball, which takes no part in the contact. It is there to
        // be destroyed in the last case.
        auto* spare = floor->AddComponent<BoxCollider>();
        spare->Center = {0, -5, 0};
        auto* ball = GameObject::Create("Ball");
        ball->GetTransform().SetPosition({0, 0.5f, 0});
        auto* body = ball->AddComponent<Rigidbody>();
        // The body sits on the ball and the collider on a child, so a listener can be placed on
        // either of them.
        auto* child = GameObject::Create("Shell");
        child->GetTransform().SetParent(&ball->GetTransform(), false);
        child->AddComponent<SphereCollider>()->Radius = 0.5f;
        // The contact begins here with no listener on either side.
        Steps(5);

        // Picks the collider's own object, the body above it, or the floor; the last case also
        // listens on the floor.
        GameObject* listener = where == Where::Ball ? child : where == Where::ParentBody ? ball : floor;
        if (where == Where::InPlaceOfADestroyedCollider) {
            DestroyImmediate(spare);
            engine->RunFrames(1, Platform::Time::FixedDeltaTime() * 0.25); // a frame without a step
        }
        auto* log = listener->AddComponent<ContactLog>();
        Steps(3);
        // The floor hears the name of the object that owns the collider, Shell, not that of the
        // Ball carrying the body.
        const char* other = listener == floor ? "CollisionEnter:Shell" : "CollisionEnter:Floor";
        ASSERT_FALSE(log->Lines.empty()) << name;
        EXPECT_EQ(log->Lines.front(), other) << name;
        EXPECT_EQ(log->Folded().size(), 2u) << name << ": enter, then stays";

        // With gravity off the lifted ball stays clear of the floor, so the exit is the last line
        // logged.
        body->UseGravity = false;
        ball->GetTransform().SetPosition({0, 5, 0});
        Steps(1);
        // rfind with position 0 tests for a prefix, because the name after the colon depends on
        // the listener.
        EXPECT_EQ(log->Lines.back().rfind("CollisionExit:", 0), 0u) << name << ": " << log->Lines.back();
        DestroyImmediate(ball);
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsTest, HidingAnObjectInsideATriggerRaisesNoExit) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->IsTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    ball->GetComponent<Rigidbody>()->UseGravity = false;
    Steps(3);
    // Deactivating the ball takes it out of the zone without an exit, even after three more steps.
    ball->SetActive(false);
    Steps(3);
    EXPECT_EQ(zoneLog->Folded(), (Lines{"TriggerEnter:Ball", "TriggerStay:Ball"}));
    ball->SetActive(true);
    Steps(1);
    // Becoming active again inside the zone counts as a new entry, raised by the first step.
    EXPECT_EQ(zoneLog->Lines.back(), "TriggerEnter:Ball");
}

TEST_F(PhysicsTest, CallbacksComeInTheOrderTheCollidersWereMade) {
    Floor();
    std::vector<std::string> order;
    // Writes down who was hit by what into one shared list, so the order across all three balls
    // can be seen.
    struct Note : Component {
        std::vector<std::string>* Out;
        void OnCollisionEnter(const Collision& c) override {
            Out->push_back(GetGameObject().Name() + ">" + c.GameObject->Name());
        }
    };
    // Made right to left, so creation order differs from position and memory order.
    for (const char* name : {"C", "B", "A"}) {
        // Puts C at x = 2, B at 0 and A at -2, all at resting height, so the three contacts begin
        // together.
        const float x = name[0] == 'A' ? -2.0f : name[0] == 'B' ? 0.0f : 2.0f;
        Ball(name, {x, 0.5f, 0})->AddComponent<Note>()->Out = &order;
    }
    Steps(2);
    EXPECT_EQ(order, (Lines{"C>Floor", "B>Floor", "A>Floor"}));
}

TEST_F(PhysicsTest, TheLayerMatrixAndIgnoredPairsLetBodiesPassThrough) {
    Layers::SetName(8, "PlayerBody");
    Layers::SetName(9, "Ghost");
    auto* floor = Floor();
    floor->SetLayer(9);
    auto* ball = Ball("Ball", {0, 0.6f, 0});
    ball->SetLayer(8);
    world->IgnoreLayerCollision(Layers::NameToLayer("PlayerBody"), Layers::NameToLayer("Ghost"));
    // The query swaps the two layers, which checks that the matrix is symmetric.
    EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 8));
    // 20 steps of free fall cover about 0.8, taking the ball's centre from 0.6 to roughly -0.2.
    Steps(20);
    EXPECT_LT(ball->GetTransform().Position().y, 0.0f) << "fell through the ignored layer";

    world->IgnoreLayerCollision(8, 9, false);
    // The ball is below the floor's surface by now, so it is put back and stopped before the
    // layers are tested again.
    ball->GetTransform().SetPosition({0, 0.6f, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(20);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f) << "rests on the floor again";

    // The layers collide again at this point, so falling through can only come from ignoring this
    // pair of colliders.
    world->IgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>());
    Steps(20);
    EXPECT_LT(ball->GetTransform().Position().y, 0.0f) << "fell through the ignored pair";
    world->IgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>(), false);
    EXPECT_FALSE(
        world->GetIgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>()));
}

TEST_F(PhysicsTest, LayerMatrixAppliesPerChildOfACompoundBody) {
    Floor()->SetLayer(9);
    auto* root = GameObject::Create("Root");
    root->GetTransform().SetPosition({0, 2, 0});
    root->AddComponent<Rigidbody>();
    auto* left = Box("Left", {-1, 2, 0});
    auto* right = Box("Right", {1, 2, 0});
    left->GetTransform().SetParent(&root->GetTransform());
    right->GetTransform().SetParent(&root->GetTransform());
    // Only the right box is moved to the ignored layer. The left one keeps its own and must go on
    // colliding with the floor.
    right->SetLayer(8);
    world->IgnoreLayerCollision(8, 9);
    std::vector<std::string> touching;
    struct Note : Component {
        std::vector<std::string>* Out;
        // Sits on the root but notes ThisCollider for each contact point, which tells which child
        // box made the contact.
        void OnCollisionStay(const Collision& c) override {
            for (const ContactPoint& point : c.Contacts) {
                Out->push_back(point.ThisCollider->GetGameObject().Name());
            }
        }
    };
    root->AddComponent<Note>()->Out = &touching;
    Steps(60);
    // Without this check an empty list would let the count below pass even if nothing had touched
    // the floor.
    ASSERT_FALSE(touching.empty());
    EXPECT_EQ(std::count(touching.begin(), touching.end(), "Right"), 0);
    // Held up on the left side alone, the compound body tips over towards the right.
    EXPECT_LT(right->GetTransform().Position().y, left->GetTransform().Position().y)
        << "the ignored side sank";
}
