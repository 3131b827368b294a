/*
 * Checks that a belt brings a body lying on it to the belt's speed, along the direction the belt
 * is turned to, and stops driving it once it is lifted off.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/Conveyor.h"

using namespace Platform;
using Testing::HazardsTest;

TEST_F(HazardsTest, AConveyorCarriesWhatLiesOnItAtItsSpeed) {
    auto* belt = Box("Belt", {0, -0.1f, 0}, {8, 0.2f, 2});
    belt->GetTransform().SetEulerAngles({0, 180, 0}); // runs toward -x
    belt->AddComponent<Conveyor>()->Speed = 1.5f;
    // The belt's top is at y = 0 and the crate's underside at 0.01, so it settles almost at once.
    auto* crate = Box("Crate", {0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<Rigidbody>();
    body->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    RealSeconds(2.0);
    EXPECT_NEAR(body->Velocity().x, -1.5f, 0.15f);
    EXPECT_LT(body->Position().x, -1.0f);

    body->SetPosition({0, 3, 0});
    Frames(2);
    // Clears the speed gained on the belt; otherwise the crate would keep drifting in the air and
    // the check would prove nothing.
    body->SetVelocity({0, 0, 0});
    RealSeconds(0.3);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 0.01f) << "off the belt it is no longer driven";
}
