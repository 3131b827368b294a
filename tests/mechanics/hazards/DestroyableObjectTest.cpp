/*
 * Checks a slab that swaps its intact look for loose pieces when it is hit hard enough by a
 * collider that is allowed to break it. The helper builds the slab with both looks as children,
 * the fractured one inactive. One test drops balls on it through real physics; the other calls
 * Break directly and follows the pieces from held still to flying apart.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/DestroyableObject.h"

using namespace Platform;
using Testing::HazardsTest;

namespace {

class DestroyableTest : public HazardsTest {
protected:
    /// A static slab at y = 0 with an intact look and two loose pieces.
    DestroyableObject* Slab() {
        auto* slab = Box("Slab", {0, 0, 0}, {2, 0.2f, 1});
        auto* intact = GameObject::Create("Intact");
        intact->GetTransform().SetParent(&slab->GetTransform(), false);
        auto* fractured = GameObject::Create("Fractured");
        fractured->GetTransform().SetParent(&slab->GetTransform(), false);
        fractured->SetActive(false);
        // Pieces 0.9 m wide at -0.5 and 0.5 leave a gap of 0.1 m between them, so they do not
        // overlap when they come loose.
        for (float x : {-0.5f, 0.5f}) {
            auto* piece = Box("Piece", {x, 0, 0}, {0.9f, 0.2f, 0.9f});
            piece->GetTransform().SetParent(&fractured->GetTransform());
            piece->AddComponent<Rigidbody>();
        }
        auto* breakable = slab->AddComponent<DestroyableObject>();
        breakable->_defaultObjects = {intact};
        breakable->_fracturedObjects = {fractured};
        breakable->_breakImpulse = 2.0f;
        return breakable;
    }
};

} // namespace

TEST_F(DestroyableTest, BreaksOnlyAboveItsForceAndOnlyByTheAllowedColliders) {
    struct Case {
        bool byAll;
        bool allowed;
        float dropHeight; ///< Metres above the slab: 1 kg from 2 m hits with about 6 N·s.
        bool broken;
    };
    // The threshold is 2. A 1 kg ball falling 2 m arrives at about 6.3 m/s and exceeds it, while
    // one falling 0.05 m reaches about 1 m/s and does not.
    for (auto [byAll, allowed, dropHeight, broken] : {Case{false, true, 2.0f, true},
                                                      {false, true, 0.05f, false},
                                                      {false, false, 2.0f, false},
                                                      {true, false, 2.0f, true},
                                                      {true, false, 0.05f, false}}) {
        TearDown();
        SetUp();
        DestroyableObject* slab = Slab();
        slab->_destoryByAll = byAll;
        // The slab's top is at 0.1 and the radius is 0.2, so 0.3 is the height at which the ball
        // would just touch; the drop is added to that.
        Rigidbody* ball = Ball("Ball", {0, 0.3f + dropHeight, 0}, 0.2f);
        if (allowed) {
            slab->_canDestroyObjects = {ball->GetComponent<SphereCollider>()};
        }
        // A fall of 2 m takes about 0.64 s, so the impact is well over by then.
        RealSeconds(1.5);
        EXPECT_EQ(slab->Broken(), broken) << byAll << allowed << dropHeight;
    }
}

TEST_F(DestroyableTest, PiecesWaitStillThenFlyApartWithTheirOwnBodies) {
    DestroyableObject* slab = Slab();
    ASSERT_EQ(slab->Pieces().size(), 2u);
    // Pieces that were free to move would have fallen in this time.
    RealSeconds(0.5);
    for (const auto& piece : slab->Pieces()) {
        EXPECT_TRUE(piece->IsKinematic);
        EXPECT_FALSE(piece->GetComponent<BoxCollider>()->Enabled());
        EXPECT_NEAR(piece->Position().y, 0.0f, 1e-4f);
    }
    auto* breaker = GameObject::Create("Breaker");
    // The breaker's place decides the direction of the push: from 1 m above, the pieces must go
    // down.
    breaker->GetTransform().SetPosition({0, 1, 0});
    slab->Break(*breaker);
    EXPECT_FALSE(slab->_defaultObjects[0]->ActiveSelf());
    EXPECT_TRUE(slab->_fracturedObjects[0]->ActiveSelf());
    // The slab's own collider fills the same space as the pieces, so it has to be off when theirs
    // come on.
    EXPECT_FALSE(slab->GetComponent<BoxCollider>()->Enabled());
    Frames(2);
    for (const auto& piece : slab->Pieces()) {
        EXPECT_FALSE(piece->IsKinematic);
        EXPECT_TRUE(piece->GetComponent<BoxCollider>()->Enabled());
        EXPECT_LT(piece->Velocity().y, -0.5f) << "driven away from the breaker above";
    }
}
