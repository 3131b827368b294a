/*
 * Checks that touching, impaling and dying emit their particle effects in the right place. The
 * tests trigger an effect through the player or directly, run frames because emission happens a
 * frame later, and then read the live particles from the container's shared copy of that effect.
 * That copy outlives a single emission, so particles left from an earlier step have to be allowed
 * for.
 */
#include "PlayerFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/BodyPartController.h"
#include "visuals/EffectSettings.h"
#include "visuals/EffectsContainer.h"
#include "visuals/VFX.h"

using namespace Platform;
using Testing::PlayerTest;

namespace {

/// Live particles of the library's copy of an effect; none when it was never emitted.
std::vector<glm::vec3> ParticlesOf(const EffectAsset& asset) {
    std::vector<glm::vec3> at;
    // The lookup gives null for an effect not yet emitted and does not build it. An empty result
    // can therefore also mean that the particles have died out.
    if (EffectSettings* copy = EffectsContainer::Instance().Built(asset)) {
        for (const auto& particle : copy->GetComponent<ParticleSystem>()->Particles()) {
            at.push_back(particle.Position);
        }
    }
    return at;
}

} // namespace

class EffectsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The shipped settings, so the effects they name are the ones the game plays.
        Configs::Game.Reset();
        // Set after the reset, which would otherwise discard the value.
        Configs::Game.Get().MaxSwipeDistance = 0.25f;
    }
};

TEST_F(EffectsTest, TheShippedSettingsNameBothTouchEffects) {
    for (const EffectAsset* asset : {&Settings().SausageTouch, &Settings().SausageForkTouch}) {
        ASSERT_FALSE(asset->EffectTemplate.Empty());
        VFX::Emit(*asset, {1, 2, 0});
        Frames(1); // effects emit on the frame after the call
        const auto particles = ParticlesOf(*asset);
        ASSERT_FALSE(particles.empty()) << asset->EffectTemplate.Name;
        for (glm::vec3 p : particles) {
            EXPECT_LT(glm::distance(p, glm::vec3(1, 2, 0)), 0.5f) << asset->EffectTemplate.Name;
        }
    }
    // Works on a copy of the asset, so switching it off leaves the shared settings as they were.
    EffectAsset off = Settings().SausageTouch;
    off.Active = false;
    // Compared as a count, not with zero, because particles from the loop above may still be
    // alive.
    const size_t before = ParticlesOf(off).size();
    VFX::Emit(off, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(ParticlesOf(off).size(), before) << "an inactive effect emits nothing";
}

TEST_F(EffectsTest, AFastTouchEmitsTheTouchEffectAtTheContactAndASlowOneDoesNot) {
    struct Case {
        glm::vec3 velocity;
        bool emits;
    };
    // A part's own speed after the contact decides, so the fast case skids along the floor.
    for (auto [velocity, emits] : {Case{{9, -2, 0}, true}, {{1, -1, 0}, false}}) {
        auto* floor = Box("Floor", {0, -1, 0}, {40, 1, 3}); // top at y = -0.5
        // Spawns at y = -0.13, which is 0.37 above the floor's top, so both cases reach the floor
        // within a few frames.
        auto* player = SpawnPlayer({0, -0.5f + 0.22f + 0.15f, 0});
        for (const auto& part : player->BodyParts) {
            part->SetVelocity(velocity);
        }
        std::vector<glm::vec3> particles;
        // Stops at the first particles, so their positions are read before they can drift far from
        // the contact. The slow case uses up all 60 frames.
        for (int frame = 0; frame < 60 && particles.empty(); ++frame) {
            Frames(1);
            particles = ParticlesOf(Settings().SausageTouch);
        }
        EXPECT_EQ(!particles.empty(), emits) << velocity.x;
        for (glm::vec3 p : particles) {
            EXPECT_NEAR(p.y, -0.5f, 0.3f) << "at the contact, not at the part's centre";
        }
        // Sausage and floor go at once, so nothing can emit again during the waiting frames below.
        DestroyImmediate(&player->GetGameObject());
        DestroyImmediate(floor);
        Frames(60); // the particles of a case die out before the next
    }
}

TEST_F(EffectsTest, ImpalingEmitsTheForkTouchEffectAtTheStuckPart) {
    auto* fork = Box("Fork", {4, 0, 0}, {1, 1, 1});
    fork->SetTag(PlayerController::FORK_TAG);
    auto* player = SpawnPlayer({0, 3, 0});
    player->SetGravityActive(false);
    Frames(1);
    EXPECT_TRUE(ParticlesOf(Settings().SausageForkTouch).empty());
    Collider& part = *player->BodyColliders[1];
    const glm::vec3 at = part.GetTransform().Position();
    // Impales by a direct call, so the sausage need not touch the fork, which stands well away
    // from it. Particles near the part therefore cannot be mistaken for ones at the fork.
    player->StickBodyPartOnFork(part, *fork->GetComponent<BoxCollider>(), {0, -1, 0});
    Frames(1);
    const auto particles = ParticlesOf(Settings().SausageForkTouch);
    ASSERT_FALSE(particles.empty());
    for (glm::vec3 p : particles) {
        EXPECT_LT(glm::distance(p, at), 0.5f);
    }
}

TEST_F(EffectsTest, DyingSplatsTheSausageWhereItIs) {
    auto* player = SpawnPlayer({2, 3, 0});
    player->SetGravityActive(false);
    Frames(1);
    // This effect is looked up by its template name alone. It must not be built before the death,
    // which ties the particles below to the kill.
    EffectAsset splat;
    splat.EffectTemplate.Name = "effects/DeathSplat";
    EXPECT_EQ(EffectsContainer::Instance().Built(splat), nullptr);
    const glm::vec3 at = player->Position();
    player->KillPlayer({0, 0, 0}, nullptr);
    Frames(1);
    EffectSettings* built = EffectsContainer::Instance().Built(splat);
    ASSERT_NE(built, nullptr);
    const auto& particles = built->GetComponent<ParticleSystem>()->Particles();
    ASSERT_FALSE(particles.empty());
    // The sausage is about 3.6 from the world origin, so a splat emitted there would miss the 0.8
    // limit by far.
    for (const auto& particle : particles) {
        EXPECT_LT(glm::distance(particle.Position, at), 0.8f);
    }
}
