/*
 * Exercises the visual components one at a time in a small scene without reading any pixels. Each
 * test builds its objects, sets the component's fields and runs a frame so that the component can
 * act, then looks at the renderer, material, property block or camera it should have changed.
 * Fields are set after AddComponent but before the Frames call that is meant to pick them up, and
 * that order matters throughout.
 */
#include "CameraFixture.h"

#include "frame/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "visuals/A8MaterialSwitch.h"
#include "visuals/DepthTexture.h"
#include "visuals/LUTRenderer.h"
#include "visuals/WaterSurface.h"

using namespace Platform;

namespace {

using VisualComponentsTest = Testing::CameraTest;

TEST_F(VisualComponentsTest, WaterBuildsItsTwoMeshesToFitTheBoxAndStartsRefracting) {
    std::vector<std::string> lines;
    const int listener = Debug::OnLog.Add([&](const std::string& line) { lines.push_back(line); });
    auto* object = GameObject::Create("Water");
    // The offset shows that the bounds are in world space: a width of 4 about x = 1 runs from -1
    // to 3.
    object->GetTransform().SetPosition({1, 0, 0});
    auto* water = object->AddComponent<WaterSurface>();
    Frames(1);
    ASSERT_TRUE(water->_tmRenderer && water->_fmRenderer);
    const Bounds top = water->_tmRenderer->WorldBounds();
    const Bounds front = water->_fmRenderer->WorldBounds();
    // The default box is 4 × 2 × 2 about the object.
    EXPECT_NEAR(top.Min.x, -1.0f, 1e-3f);
    EXPECT_NEAR(top.Max.x, 3.0f, 1e-3f);
    EXPECT_NEAR(top.Max.y, 1.0f, 1e-3f);
    EXPECT_NEAR(top.Min.z, -1.0f, 1e-3f);
    EXPECT_NEAR(top.Max.z, 1.0f, 1e-3f);
    EXPECT_NEAR(front.Min.y, -1.0f, 1e-3f);
    EXPECT_NEAR(front.Max.y, 1.0f, 1e-3f);
    EXPECT_NEAR(front.Min.z, -1.0f, 1e-3f);
    EXPECT_TRUE(water->Refracting());
    EXPECT_TRUE(water->_tmRenderer->SharedMaterial()->IsKeywordEnabled("REFRACTION"));
    EXPECT_TRUE(water->_fmRenderer->SharedMaterial()->IsKeywordEnabled("REFRACTION"));

    water->SetRefraction(false);
    EXPECT_EQ(water->_tmRenderer->SharedMaterial(), water->_noRefractionTM);
    EXPECT_EQ(water->_fmRenderer->SharedMaterial(), water->_noRefractionFM);
    // The first line comes from the component's own start during the frame, the second from the
    // call above. Comparing the whole list also fails on an extra or repeated message.
    EXPECT_EQ(lines, (std::vector<std::string>{"Log: Set refraction: True", "Log: Set refraction: False"}));
    Debug::OnLog.Remove(listener);
}

TEST_F(VisualComponentsTest, TheWaveFollowsTheSurfacesPowerAndSpeed) {
    auto* water = GameObject::Create("Water")->AddComponent<WaterSurface>();
    water->_noizePower = 0.5f;
    water->_noizeSpeed = 2.0f;
    // No frame runs in this test, so this call alone has to bring the power and speed into the
    // property block.
    water->SetRefraction(true);
    MaterialPropertyBlock block;
    water->_tmRenderer->GetPropertyBlock(block);
    // A property missing from the block reads as -1 and fails the comparison. The height is a
    // factor on the material's own wave height, while the speed is passed on as it stands.
    EXPECT_FLOAT_EQ(block.GetFloat("_WaveHeight").value_or(-1),
                    0.5f * water->_refractionTM->GetFloat("_WaveHeight"));
    EXPECT_FLOAT_EQ(block.GetFloat("_WaveSpeed").value_or(-1), 2.0f);
}

TEST_F(VisualComponentsTest, TheMaterialSwitchStartsSupportedAndSwitchesBothWays) {
    auto* renderer = GameObject::Create("Shape")->AddComponent<MeshRenderer>();
    auto* materialSwitch = renderer->GetGameObject().AddComponent<A8MaterialSwitch>();
    materialSwitch->_renderer = renderer;
    materialSwitch->_support = Material::Load("kitchen/wood").Value();
    materialSwitch->_notSupport = Material::Load("kitchen/steel").Value();
    // The switch gets its renderer and both materials before its first frame, in which it applies
    // the supported one without a call to SetSupport.
    Frames(1);
    EXPECT_EQ(renderer->SharedMaterial(), materialSwitch->_support);
    materialSwitch->SetSupport(false);
    EXPECT_EQ(renderer->SharedMaterial(), materialSwitch->_notSupport);
}

TEST_F(VisualComponentsTest, TheDepthSwitchTurnsOnItsCamerasDepthTexture) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->GetGameObject().AddComponent<DepthTexture>();
    // Adding the component changes nothing yet; the flag turns on in the frame that follows.
    EXPECT_FALSE(camera->RenderDepthTexture);
    Frames(1);
    EXPECT_TRUE(camera->RenderDepthTexture);
}

TEST_F(VisualComponentsTest, TheLookUpFeedGivesItsRendererTheGradesTableKeepingItsOtherOverrides) {
    auto* renderer = GameObject::Create("Shape")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock own;
    // An override set before the feed exists, so that the last check can tell adding to the block
    // from replacing it.
    own.SetFloat("_Glossiness", 3.0f);
    renderer->SetPropertyBlock(own);
    auto* feed = renderer->GetGameObject().AddComponent<Norvo::LUT::LUTRenderer>();
    Frames(1);
    EXPECT_FALSE(renderer->Block().Has("_LutTex")) << "no asset, nothing fed";
    feed->_renderer = renderer;
    feed->Asset = Norvo::LUT::LUTAsset::Load("Purple").Value();
    // The asset arrives after the feed has already run a frame, so this frame shows that it is
    // picked up later than the start.
    Frames(1);
    EXPECT_EQ(renderer->Block().GetTexture("_LutTex"), feed->Asset->LUT);
    EXPECT_EQ(renderer->Block().GetFloat("_Glossiness"), 3.0f);
}

} // namespace
