/*
 * Moves a body part through a trigger zone and checks which particle trails its root plays. The
 * trail templates are written as files and listed in the game settings; the receiver on the root
 * builds its own copies from that list. A zone names one trail for entering and one for leaving,
 * and the receiver matches them by GUID, so the settings must be in place before the receiver is
 * added.
 */
#include "frame/Configs.h"
#include "mechanics/motion/MotionFixture.h"
#include "mechanics/motion/TrailGUID.h"
#include "mechanics/motion/TrailReceiver.h"
#include "mechanics/motion/TrailTrigger.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

// Name and GUID are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
// The system loops and doesn't play on awake: a playing trail was therefore started by a zone, and
// it won't run out before the check.
std::string TrailTemplate(const std::string& name, const std::string& guid) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "TrailGUID", "_guid": ")" + guid +
           R"(" }, { "type": "ParticleSystem", "Looping": true, "PlayOnAwake": false } ] })";
}

/// A sausage-like root with one kinematic body part moved by hand, carrying the receiver, and a
/// trail zone at x = 0 (1 m wide).
class TrailsTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        data.Write("templates/trails/Sparks.json", TrailTemplate("Sparks", "guid-sparks"));
        data.Write("templates/trails/Bubbles.json", TrailTemplate("Bubbles", "guid-bubbles"));
        data.Write("templates/trails/Stranger.json", TrailTemplate("Stranger", "guid-nobody-has"));
        MotionTest::SetUp();
        GameSettings settings;
        // Stranger has a template file but is left out here, which gives the tests a valid trail
        // that the receiver doesn't own.
        settings.Trails = {{"trails/Sparks"}, {"trails/Bubbles"}};
        Configs::Game.Set(settings);

        sausage = GameObject::Create("Sausage");
        part = GameObject::Create("Part");
        // The collider sits on the part and the receiver on its parent, so a zone has to look up
        // from the body it touched.
        part->GetTransform().SetParent(&sausage->GetTransform());
        part->GetTransform().SetPosition({-3, 1, 0});
        part->AddComponent<SphereCollider>()->Radius = 0.2f;
        part->AddComponent<Rigidbody>()->IsKinematic = true;
        receiver = sausage->AddComponent<TrailReceiver>();
    }
    void TearDown() override {
        // The settings are global and would otherwise reach the next test.
        Configs::Game.Reset();
        MotionTest::TearDown();
    }
    TrailTrigger* Zone(const std::string& enter, const std::string& exit) {
        auto* zone = GameObject::Create("Zone");
        zone->GetTransform().SetPosition({0, 1, 0});
        auto* box = zone->AddComponent<BoxCollider>();
        box->IsTrigger = true;
        // Inactive while it is being filled in, so the trigger doesn't come to life before its two
        // trail names are set.
        zone->SetActive(false);
        auto* trigger = zone->AddComponent<TrailTrigger>();
        trigger->TriggerEnterTrail = {enter};
        trigger->TriggerExitTrail = {exit};
        zone->SetActive(true);
        return trigger;
    }
    void MovePartTo(float x) {
        part->GetTransform().SetPosition({x, 1, 0});
        // A few frames let the physics see the new position and report the enter or exit.
        Frames(3);
    }
    bool Playing(const std::string& guid) const { return receiver->Find(guid)->IsPlaying(); }

    GameObject* sausage = nullptr;
    GameObject* part = nullptr;
    TrailReceiver* receiver = nullptr;
};

TEST_F(TrailsTest, ReceiverMakesItsOwnCopyOfEveryTrailInOrder) {
    ASSERT_EQ(receiver->Trails().size(), 2u);
    EXPECT_EQ(receiver->Trails()[0]->GUID(), "guid-sparks");
    EXPECT_EQ(receiver->Trails()[1]->GUID(), "guid-bubbles");
    EXPECT_EQ(receiver->Trails()[0]->GetTransform().Parent(), &sausage->GetTransform());
    EXPECT_FALSE(Playing("guid-sparks"));
}

TEST_F(TrailsTest, ZoneSwitchesTheTrailByGuidOnTheWayInAndOut) {
    Zone("trails/Sparks", "trails/Bubbles");
    // The zone spans x from -0.5 to 0.5, so the part is inside at 0 and well outside at 3.
    MovePartTo(0);
    EXPECT_TRUE(Playing("guid-sparks"));
    EXPECT_FALSE(Playing("guid-bubbles"));

    MovePartTo(3);
    EXPECT_FALSE(Playing("guid-sparks"));
    EXPECT_TRUE(Playing("guid-bubbles"));
}

TEST_F(TrailsTest, ZoneNamingATrailTheReceiverLacksDoesNothing) {
    Zone("trails/Stranger", "");
    MovePartTo(0);
    MovePartTo(3);
    EXPECT_FALSE(Playing("guid-sparks"));
    EXPECT_FALSE(Playing("guid-bubbles"));
}

} // namespace
