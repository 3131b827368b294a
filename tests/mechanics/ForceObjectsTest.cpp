/*
 * Checks the force fields of a fan and a funnel in two ways: by asking ForceAt for the force at
 * chosen points, and by letting physics move bodies through the trigger volumes. The helpers build
 * a fan blowing up, a funnel with a spherical trigger and loose bodies without gravity, so a
 * change of velocity can be put down to the field. Bodies() shows which bodies a field currently
 * holds; it fills through trigger contacts, which is why the physics tests run two frames before
 * they look at it.
 */
#include "mechanics/Fan.h"
#include "mechanics/Funnel.h"
#include "mechanics/MechanicsFixture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Testing::MechanicsTest;

class ForceObjectsTest : public MechanicsTest {
protected:
    /// A fan at the origin blowing up (+y) through a 1 × 4 × 1 box: back face at y = −2.
    Fan* UpFan() {
        auto* object = Platform::GameObject::Create("Fan");
        // Turning by -90° about x takes local z to +y, so the box's 4 m depth stands upright from
        // y = -2 to y = 2.
        object->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->Size = {1.0f, 1.0f, 4.0f};
        box->IsTrigger = true;
        return object->AddComponent<Fan>();
    }
    Funnel* FunnelAt(glm::vec3 position, float radius) {
        auto* object = Platform::GameObject::Create("Funnel");
        object->GetTransform().SetPosition(position);
        auto* sphere = object->AddComponent<Platform::SphereCollider>();
        sphere->Radius = radius;
        sphere->IsTrigger = true;
        return object->AddComponent<Funnel>();
    }
    Platform::Rigidbody* Floating(glm::vec3 position) {
        auto* body = BodyBox("Loose", position, glm::vec3(0.2f), false);
        // Without gravity the field is what changes the body's vertical speed.
        body->UseGravity = false;
        return body;
    }
};

TEST_F(ForceObjectsTest, FanForceFallsFromTheBackFaceToTheMinimum) {
    Fan* fan = UpFan();
    struct Case {
        float y;
        float force;
    };
    // The force drops evenly by 1.75 per metre from the back face: 10 at y = -2, 10 - 2 * 1.75 =
    // 6.5 at y = 0 and 3 at the front face. Beyond that it stays at 3, as the point at y = 5
    // shows.
    for (auto [y, force] : {Case{-2.0f, 10.0f}, {-1.0f, 8.25f}, {0.0f, 6.5f}, {2.0f, 3.0f}, {5.0f, 3.0f}}) {
        const glm::vec3 f = fan->ForceAt({0.0f, y, 0.0f});
        EXPECT_NEAR(f.y, force, 1e-4f) << "at y " << y;
        EXPECT_NEAR(glm::length(glm::vec2(f.x, f.z)), 0.0f, 1e-4f) << "along the fan's axis only";
    }
}

TEST_F(ForceObjectsTest, FanBlowsAnyBodyInsideUntilSwitchedOff) {
    Fan* fan = UpFan();
    Platform::Rigidbody* inside = Floating({0.0f, 0.0f, 0.0f});
    Platform::Rigidbody* outside = Floating({3.0f, 0.0f, 0.0f});
    Frames(2); // one physics step to see the trigger
    EXPECT_EQ(fan->Bodies().Count(), 1);
    Seconds(0.2);
    // About 6.5 N on 1 kg for 0.2 s, a little less as it rises into weaker wind.
    EXPECT_GT(inside->Velocity().y, 0.8f);
    EXPECT_LT(inside->Velocity().y, 1.4f);
    EXPECT_FLOAT_EQ(outside->Velocity().y, 0.0f);

    fan->Toggle();
    const float before = inside->Velocity().y;
    Seconds(0.2);
    EXPECT_NEAR(inside->Velocity().y, before, 1e-4f);
}

TEST_F(ForceObjectsTest, DestroyedBodyDropsOutWithoutSkippingTheNext) {
    Fan* fan = UpFan();
    Platform::Rigidbody* first = Floating({-0.3f, 0.0f, 0.0f});
    Platform::Rigidbody* second = Floating({0.3f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(fan->Bodies().Count(), 2);
    // Destroyed while the fan still lists it, with no chance to leave the trigger first. The list
    // must shrink to one and the neighbour must still be pushed.
    Platform::DestroyImmediate(&first->GetGameObject());
    const float before = second->Velocity().y;
    Frames(3);
    EXPECT_EQ(fan->Bodies().Count(), 1);
    // Three frames are 0.05 s; at about 6.5 N on 1 kg that gives roughly 0.3 m/s, well above the
    // margin.
    EXPECT_GT(second->Velocity().y, before + 0.1f);
}

TEST_F(ForceObjectsTest, FunnelPullsOnlyTheSausageTowardItsCentre) {
    Funnel* funnel = FunnelAt({0.0f, 2.0f, 0.0f}, 2.0f);
    struct Case {
        glm::vec3 at;
        glm::vec3 force;
    };
    // With radius 2 the pull is 6.5 at half the radius, 3 at the rim and still 3 outside it. At
    // the centre there is no direction to pull in, so the force must be zero.
    for (auto [at, force] : {Case{{1.0f, 2.0f, 0.0f}, {-6.5f, 0, 0}},
                             {{0.0f, 0.0f, 0.0f}, {0, 3.0f, 0}},
                             {{0.0f, 5.0f, 0.0f}, {0, -3.0f, 0}},
                             {{0.0f, 2.0f, 0.0f}, {0, 0, 0}}}) {
        const glm::vec3 f = funnel->ForceAt(at);
        EXPECT_NEAR(glm::length(f - force), 0.0f, 1e-4f) << at.x << "," << at.y;
    }

    Floating({0.0f, 1.5f, 0.0f}); // a loose box in the sphere is not the sausage's
    // Starts 0.8 m above the centre and inside the sphere. Gravity goes off on its parts, so
    // sinking can only come from the funnel.
    PlayerController* player = SpawnPlayer({0.0f, 2.8f, 0.0f});
    for (const auto& part : player->BodyParts) {
        part->UseGravity = false;
    }
    Frames(2);
    EXPECT_EQ(funnel->Bodies().Count(), static_cast<int>(player->BodyParts.size()));
    const glm::vec3 start = player->Position();
    Seconds(0.3);
    EXPECT_LT(player->Position().y, start.y - 0.05f) << "pulled down toward the centre";
}

} // namespace
