/*
 * Instantiates the water template, widens it threefold and runs one frame, then checks that the
 * top mesh is active and that its world bounds follow the scale.
 */
#include "CameraFixture.h"

#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "visuals/WaterSurface.h"

using namespace Platform;

namespace {

/// The water mechanic's shipped tank, with every component type of the game registered.
using VisualComponentsTest = Testing::CameraTest;

TEST_F(VisualComponentsTest, TheShippedWaterTankShowsItsSurfaceOverItsWholeBox) {
    auto made = Templates::Instantiate("hazards/Water");
    ASSERT_TRUE(made) << made.Error();
    // Only x is scaled, so the span becomes -1.5 to 1.5 while the top stays at 0.5.
    made.Value()->GetTransform().SetLocalScale({3, 1, 1});
    Frames(1);
    auto* water = made.Value()->GetComponent<WaterSurface>();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(water->_tmRenderer && water->_fmRenderer);
    EXPECT_TRUE(water->_tmRenderer->IsActiveAndEnabled());
    const Bounds top = water->_tmRenderer->WorldBounds();
    EXPECT_NEAR(top.Min.x, -1.5f, 1e-3f);
    EXPECT_NEAR(top.Max.x, 1.5f, 1e-3f);
    EXPECT_NEAR(top.Max.y, 0.5f, 1e-3f);
}

} // namespace
