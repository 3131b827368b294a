/*
 * Drives the static VFX calls and reads the outcome back through EffectsContainer, the singleton
 * that owns the built copy of each effect. A test usually emits an asset, steps frames and then
 * counts particles on the built copy. The frame step matters: the copy exists as soon as Emit
 * returns, but its particles only appear a frame later. The expected child counts of 1 and 0 hold
 * only when a test starts with an empty container.
 */
#include "CameraFixture.h"

#include "AllocationCounter.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "visuals/EffectSettings.h"
#include "visuals/EffectsContainer.h"
#include "visuals/VFX.h"

using namespace Platform;

namespace {

using EffectsLibraryTest = Testing::CameraTest;

// Sets only the template name; Active, Children and the other fields keep their defaults, so a
// test that needs them sets them afterwards.
EffectAsset Asset(const std::string& effectTemplate) {
    EffectAsset asset;
    asset.EffectTemplate.Name = effectTemplate;
    return asset;
}

// Returns -1 when the asset has no built copy, which keeps "never built" apart from 0, "built but
// nothing emitted yet". It reads only the system on the effect's own object, so particles of
// sub-effects are not in the count. A built copy must carry a ParticleSystem, as the pointer is
// used unchecked.
int Particles(const EffectAsset& asset) {
    EffectSettings* built = EffectsContainer::Instance().Built(asset);
    return built != nullptr ? built->GetComponent<ParticleSystem>()->ParticleCount() : -1;
}

TEST_F(EffectsLibraryTest, AnEffectIsBuiltOnceUnderTheContainerAndEmitsItsCountAfterAFrame) {
    const EffectAsset touch = Asset("player/TouchEffect");
    VFX::Emit(touch, {1, 2, 0});
    EffectSettings* built = EffectsContainer::Instance().Built(touch);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetTransform().Parent(), &EffectsContainer::Instance().GetTransform());
    EXPECT_EQ(Particles(touch), 0) << "the emission waits one frame";
    Frames(1);
    EXPECT_EQ(Particles(touch), built->_emissionCount);
    VFX::Emit(touch, {1, 2, 0});
    Frames(1);
    EXPECT_EQ(EffectsContainer::Instance().Built(touch), built) << "later emissions reuse the copy";
    // The second emission adds to the first, so twice the count also needs the first particles to
    // be still alive one frame later.
    EXPECT_EQ(Particles(touch), 2 * built->_emissionCount);
    EXPECT_EQ(EffectsContainer::Instance().GetTransform().ChildCount(), 1);
}

TEST_F(EffectsLibraryTest, ChildrenEmitAtTheSamePlaceAndAnInactiveAssetEmitsNothingAtAll) {
    EffectAsset star = Asset("effects/StarPickUp");
    star.Children = {Asset("effects/KeyPickup"), Asset("player/TouchEffect")};
    // Only the parent is switched off. The children keep their own Active flag, so the -1 for them
    // below shows that the parent's flag gates the whole call.
    star.Active = false;
    VFX::Emit(star, {0, 5, 0});
    Frames(1);
    for (const EffectAsset* asset : {&star, &star.Children[0], &star.Children[1]}) {
        EXPECT_EQ(Particles(*asset), -1) << "not even built: " << asset->EffectTemplate.Name;
    }
    star.Active = true;
    VFX::Emit(star, {0, 5, 0});
    Frames(1);
    for (const EffectAsset* asset : {&star, &star.Children[0], &star.Children[1]}) {
        EffectSettings* built = EffectsContainer::Instance().Built(*asset);
        ASSERT_NE(built, nullptr) << asset->EffectTemplate.Name;
        for (const auto& particle : built->GetComponent<ParticleSystem>()->Particles()) {
            // The emission point is 5 units from the origin, so a child emitted at the origin
            // instead of the parent's place would miss this limit by far.
            EXPECT_LT(glm::distance(particle.Position, glm::vec3(0, 5, 0)), 0.5f)
                << asset->EffectTemplate.Name;
        }
    }
    // The star's glow is a sub-effect of its template: emitted with it.
    EffectSettings* glow = EffectsContainer::Instance()
                               .Built(star)
                               ->GetTransform()
                               .GetChild(0)
                               ->GetGameObject()
                               .GetComponent<EffectSettings>();
    EXPECT_GT(glow->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

TEST_F(EffectsLibraryTest, AStartDelayHoldsTheEmissionInGameSeconds) {
    const EffectAsset touch = Asset("player/TouchEffect");
    VFX::Emit(touch, {0, 0, 0});
    auto* system = EffectsContainer::Instance().Built(touch)->GetComponent<ParticleSystem>();
    // Set between Emit and the first frame, so even the particles of the pending emission get the
    // long lifetime.
    system->StartLifetime = 10.0f; // none dies while we count
    Frames(1);
    const int first = Particles(touch);
    // Changed on the built copy, which the next Emit reuses, so the delay applies to the second
    // emission while the first is already out.
    system->StartDelay = 0.2f;
    VFX::Emit(touch, {0, 0, 0});
    Frames(2); // one frame, then 0.05 s of the delay
    EXPECT_EQ(Particles(touch), first);
    // A frame is 0.05 s, so the delay has now run for 0.05 + 4 x 0.05 = 0.25 s, past the 0.2 s set
    // above.
    Frames(4);
    EXPECT_EQ(Particles(touch), 2 * first);
}

TEST_F(EffectsLibraryTest, ATemplateThatCannotBeBuiltIsReportedAndTheCallGoesOn) {
    EffectAsset broken = Asset("effects/NoSuchEffect");
    broken.Children = {Asset("player/TouchEffect")};
    // Must exist before the Emit call, or the error would be logged with nobody collecting it.
    Testing::LogCapture log;
    VFX::Emit(broken, {0, 0, 0});
    ASSERT_FALSE(log.Errors.empty());
    EXPECT_EQ(log.Errors.back(), "Check \"effects/NoSuchEffect\"");
    Frames(1);
    // The child's template builds fine in the other tests, so -1 here comes from the parent's
    // failure ending the call before its children.
    EXPECT_EQ(Particles(broken.Children[0]), -1) << "the call stops at the broken asset";
    VFX::Emit(Asset("effects/BossEffect2D"), {0, 0, 0}); // a template without emission settings
    Frames(1);
    EXPECT_EQ(EffectsContainer::Instance().GetTransform().ChildCount(), 0) << "nothing half-built is kept";
}

TEST_F(EffectsLibraryTest, EmittingABuiltEffectAllocatesNothing) {
    if (!Testing::AllocationCounter::Available()) {
        GTEST_SKIP() << "allocations are counted in the plain build";
    }
    const EffectAsset star = Asset("effects/StarPickUp");
    // Warm up: build, and let the particle lists grow to what repeated emissions need.
    for (int i = 0; i < 4; ++i) {
        VFX::Emit(star, {0, 0, 0});
        VFX::DeathSplat({1, 0, 0});
        Frames(1);
    }
    Frames(60);
    for (int i = 0; i < 4; ++i) {
        VFX::Emit(star, {0, 0, 0});
        VFX::DeathSplat({1, 0, 0});
        Frames(1);
    }
    Frames(60);
    // Counting starts only after both warm-up rounds, and the loop below steps no frames, so the
    // figure covers just the 20 Emit and 20 DeathSplat calls.
    Testing::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i) {
        VFX::Emit(star, {0.1f * static_cast<float>(i), 0, 0});
        VFX::DeathSplat({1, 0, 0});
    }
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(EffectsLibraryTest, TheShippedPickUpsAndTheShopConfettiHaveEffectsThatShow) {
    Configs::Game.Reset(); // the shipped settings
    VFX::StarPickUp({1, 0, 0});
    VFX::KeyPickup({2, 0, 0});
    Frames(1);
    for (const EffectAsset* asset : {&Configs::Game.Get().StarPickUp, &Configs::Game.Get().KeyPickup}) {
        EXPECT_GT(Particles(*asset), 0) << asset->EffectTemplate.Name;
    }
    // The shop spawns its confetti as an object of its own: it plays by itself.
    auto confetti = Templates::Instantiate(Configs::Game.Get().ConfettiEffect.Name);
    ASSERT_TRUE(confetti) << confetti.Error();
    Frames(1);
    int particles = 0;
    // The systems may sit anywhere in the confetti's hierarchy, so their counts are summed and
    // only the total has to be positive.
    for (ParticleSystem* system : confetti.Value()->GetComponentsInChildren<ParticleSystem>()) {
        particles += system->ParticleCount();
    }
    EXPECT_GT(particles, 0);
}

} // namespace
