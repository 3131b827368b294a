/*
 * Checks that a rope tears where a deadly object touches it, that a harmless object only supports
 * it, and that a torn element is no longer drawn. The helpers span a rope of eight elements
 * between two fixed ends and put a box under one particle. Contact comes from the simulation
 * itself, while the drawing test tears an element by hand.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/DeathObject.h"
#include "mechanics/hazards/RopeCollisionHandler.h"
#include "mechanics/hazards/StrandView.h"
#include "platform/physics/Rope.h"

using namespace Platform;
using Testing::HazardsTest;

namespace {

class RopeCuttingTest : public HazardsTest {
protected:
    /// A rope across the view from (-2, 1) to (2, 1): particle i sits at x = -2 + 0.5 i.
    Rope* SpannedRope() {
        auto* holder = GameObject::Create("Rope");
        auto* rope = holder->AddComponent<Rope>();
        rope->StartPoint = {-2, 1, 0};
        rope->EndPoint = {2, 1, 0};
        // Eight segments over 4 m give the 0.5 m spacing and nine particles; element i joins
        // particles i and i + 1.
        rope->Segments = 8;
        rope->Stiffness = 1.0f;
        holder->AddComponent<RopeCollisionHandler>();
        return rope;
    }

    /// A small box just under particle 5 of the rope, which sags onto it.
    GameObject* Blade(bool deadly) {
        // The box's top is at y = 0.9, only 0.1 m below the straight rope, so a slight sag is
        // enough to touch it.
        auto* blade = Box("Blade", {0.5f, 0.8f, 0}, {0.2f, 0.2f, 0.6f});
        if (deadly) {
            blade->AddComponent<DeathObject>();
        }
        return blade;
    }
};

} // namespace

TEST_F(RopeCuttingTest, ADeadlyObjectTearsTheRopeAtTheTouchedParticleAndBothHalvesFall) {
    Rope* rope = SpannedRope();
    Blade(true);
    RealSeconds(0.3);
    for (int element = 0; element < rope->ElementCount(); ++element) {
        // The touched particle 5 tears the element that starts at it, so particles 5 and 6 become
        // the two loose ends.
        EXPECT_EQ(rope->IsTorn(element), element == 5) << element;
    }
    RealSeconds(2.0);
    const std::vector<glm::vec3> particles = rope->Particles();
    ASSERT_EQ(particles.size(), 9u);
    // Particle 5 hangs on five elements, 2.5 m, and would come to rest near y = -1.5; particle 6
    // hangs on two, 1 m, and would rest near 0. The limits leave room for swinging.
    EXPECT_LT(particles[5].y, -0.5f) << "the left half hangs from its end";
    EXPECT_LT(particles[6].y, 0.6f) << "the right half hangs from its end";
    EXPECT_FLOAT_EQ(particles[0].y, 1.0f) << "the ends stay pinned";
}

TEST_F(RopeCuttingTest, AHarmlessObjectOnlyHoldsTheRope) {
    Rope* rope = SpannedRope();
    Blade(false);
    RealSeconds(1.0);
    // Without this contact an untorn rope would prove nothing.
    ASSERT_FALSE(rope->Contacts().empty()) << "the box touches the rope";
    for (int element = 0; element < rope->ElementCount(); ++element) {
        EXPECT_FALSE(rope->IsTorn(element)) << element;
    }
}

TEST_F(RopeCuttingTest, ATornElementIsNoLongerDrawn) {
    Rope* rope = SpannedRope();
    auto* view = rope->GetGameObject().AddComponent<StrandView>();
    Frames(2);
    EXPECT_EQ(view->VisibleStrands(), rope->ElementCount());
    ASSERT_TRUE(rope->Tear(3));
    Frames(1);
    EXPECT_EQ(view->VisibleStrands(), rope->ElementCount() - 1);
}
