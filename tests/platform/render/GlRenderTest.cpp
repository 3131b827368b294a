/*
 * Draws small scenes through the OpenGL renderer and judges them by the pixels it produces. A
 * scene test builds its objects with the fixture's helpers, draws a frame, then samples the image,
 * either with PixelAt, which takes a world point and the camera, or with At, which takes pixel
 * coordinates. Settings changed between two frames act on the same engine, so the order of change,
 * draw and check matters. Thresholds are loose where shading decides the value, and exact only
 * where two frames must be identical. The two plain table tests check size calculations and need
 * no scene.
 */
#include "GlFixture.h"

#include "platform/render/PostEffect.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "platform/render/gl/GlShadowMap.h"

#include <SDL.h>
#include <filesystem>

using namespace Platform;

namespace {

using Testing::GlScene;
using Testing::Luminance;

TEST_F(GlScene, WindowHasThePortraitSize) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
}

// The new size arrives as an event, so one frame may not be enough. The loop stops as soon as the
// width is 720 and gives up after ten frames, so a resize that never arrives fails the checks
// below instead of hanging.
TEST_F(GlScene, AResizedWindowResizesTheScreenOnTheNextFrame) {
    SDL_SetWindowSize(gl->GetWindow()->Handle(), 720, 400);
    for (int frame = 0; frame < 10 && Screen::Width() != 720; ++frame) {
        SDL_PumpEvents(); // the X server confirms the new size with an event
        engine->RunFrames(1);
    }
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 400);
}

// The expected sizes leave a tenth of the display free. On 1280x720 the height is 0.9 * 720 = 648
// and the width 540 * 648 / 960 = 364.5, cut to 364. On 400x2000 the width is the tighter side:
// 0.9 * 400 = 360, which gives a height of 640. A zero display size must not shrink the window to
// nothing.
TEST(WindowFit, APhoneShapedWindowShrinksToFitTheDisplayKeepingItsShape) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    for (const auto& [usable, expected] : {Case{{1920, 1080}, {540, 960}}, // room to spare: as asked
                                           Case{{1280, 720}, {364, 648}},  // a 720-line screen
                                           Case{{400, 2000}, {360, 640}},  // too narrow
                                           Case{{0, 0}, {540, 960}}}) {    // no display known
        EXPECT_EQ(FitWindowToDisplay({540, 960}, usable), expected) << usable.x << "x" << usable.y;
    }
}

// Red must be at least twice green and blue, so the check is about hue and not just brightness.
TEST_F(GlScene, LitSphereShowsItsColourAndItsShadowDarkensTheFloor) {
    Camera* camera = AddSunlitSphere().Camera;
    const Image image = Frame();

    const glm::vec4 sphere = PixelAt(image, *camera, {0, 1, 0});
    EXPECT_GT(sphere.r, 0.4f);
    EXPECT_GT(sphere.r, 2.0f * sphere.g);
    EXPECT_GT(sphere.r, 2.0f * sphere.b);

    // The light falls along (1, -1, 0): the sphere's shadow lies one unit to +x on the floor.
    const float shadowed = Luminance(PixelAt(image, *camera, {1.0f, 0, 0}));
    // This point lies on the side facing the light, away from the shadow. The shadow is measured
    // relative to it, so a change in overall brightness does not break the test.
    const float lit = Luminance(PixelAt(image, *camera, {-1.5f, 0, 0}));
    EXPECT_GT(lit, 0.5f);
    EXPECT_LT(shadowed, 0.8f * lit) << "shadow " << shadowed << " lit " << lit;
}

// Three equal boxes differ only in where their texture comes from. White multiplies the colour by
// one and must leave the box bright. Black must darken it whether it is set on the material or in
// the renderer's property block.
TEST_F(GlScene, ALitSurfaceShowsATextureFromItsMaterialOrItsBlockAndPlainWhiteLeavesItsColour) {
    Camera* camera = AddCamera({0, 6, -6}, {0, 0, 0});
    AddSun(glm::normalize(glm::vec3(0, -1, 1)));
    MeshRenderer* plain = AddShape("box", {-2, 0, 0}, {0.9f, 0.9f, 0.9f, 1});
    MeshRenderer* byMaterial = AddShape("box", {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1});
    MeshRenderer* byBlock = AddShape("box", {2, 0, 0}, {0.9f, 0.9f, 0.9f, 1});
    plain->SharedMaterial()->SetTexture("_MainTex", Texture::White());
    byMaterial->SharedMaterial()->SetTexture("_MainTex", Texture::Black());
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", Texture::Black());
    byBlock->SetPropertyBlock(block);
    const Image image = Frame();

    // The boxes are one unit high and centred on y = 0, so y = 0.5 samples their top faces, which
    // both the camera above and the slanting sun reach.
    EXPECT_GT(Luminance(PixelAt(image, *camera, {-2, 0.5f, 0})), 0.5f);
    EXPECT_LT(Luminance(PixelAt(image, *camera, {0, 0.5f, 0})), 0.1f);
    EXPECT_LT(Luminance(PixelAt(image, *camera, {2, 0.5f, 0})), 0.1f);
}

// The caster still stands between the sun and the floor, and only the receiving side is switched
// off. The two points sampled by the shadow test must then be equally bright, apart from a small
// shading difference.
TEST_F(GlScene, ASurfaceThatTakesNoShadowStaysLitUnderACaster) {
    const SunlitSphere scene = AddSunlitSphere();
    Camera* camera = scene.Camera;
    scene.Floor->ReceiveShadows = false;
    const Image image = Frame();

    const float under = Luminance(PixelAt(image, *camera, {1.0f, 0, 0}));
    const float aside = Luminance(PixelAt(image, *camera, {-1.5f, 0, 0}));
    EXPECT_NEAR(under, aside, 0.03f);
}

// Lower levels give up shadow detail and resolution, but the picture must keep its content. All
// levels run on one renderer, so this also covers changing the level between frames.
TEST_F(GlScene, EveryQualityLevelDrawsTheWholePictureWithItsShadow) {
    Camera* camera = AddSunlitSphere().Camera;
    for (int level = 0; level <= 4; ++level) {
        gl->SetQualityLevel(level);
        const Image image = Frame();
        const glm::vec4 sphere = PixelAt(image, *camera, {0, 1, 0});
        EXPECT_GT(sphere.r, 2.0f * sphere.b) << level;
        // A picture drawn at reduced scale and not stretched back would leave the corner farthest
        // from the origin empty, so the sample is taken 8 pixels in from it.
        const glm::vec4 sky = image.Average(Screen::Width() - 8, Screen::Height() - 8, 5, 5);
        EXPECT_GT(sky.b, 0.9f) << level << ": the picture reaches the top right corner";
        const float shadowed = Luminance(PixelAt(image, *camera, {1.0f, 0, 0}));
        const float lit = Luminance(PixelAt(image, *camera, {-1.5f, 0, 0}));
        EXPECT_LT(shadowed, 0.8f * lit) << level;
    }
    EXPECT_EQ(gl->QualityLevel(), 4) << "without the adaptive switch the level stays as set";
}

/// A sky camera over the sunlit sphere on a small floor: the sky shows around them and never over them.
class SkyScene : public GlScene {
protected:
    // Both sky colours are pure green, so a sample does not depend on the height in the gradient.
    // Floor and sphere are recognised by their red, which this sky does not have. With
    // floorWritesDepth false the depth buffer holds no trace of the floor, so a sky drawn after it
    // and tested against depth alone would paint over it.
    void ExpectTheSkyOnlyAround(bool floorWritesDepth) {
        const SunlitSphere scene = AddSunlitSphere();
        scene.Camera->ClearFlags = CameraClear::Skybox;
        scene.Camera->SkyTopColour = scene.Camera->SkyHorizonColour = {0, 1, 0, 1};
        scene.Floor->GetTransform().SetLocalScale({4, 1, 4});
        scene.Floor->SharedMaterial()->ZWrite = floorWritesDepth;
        const Image image = Frame();

        const glm::vec4 sky = image.Average(Screen::Width() - 8, Screen::Height() - 8, 5, 5);
        EXPECT_GT(sky.g, 0.9f);
        EXPECT_LT(sky.r, 0.1f);
        EXPECT_GT(PixelAt(image, *scene.Camera, {-1.5f, 0, 0}).r, 0.5f) << "the floor shows, not the sky";
        const glm::vec4 sphere = PixelAt(image, *scene.Camera, {0, 1, 0});
        EXPECT_GT(sphere.r, 2.0f * sphere.g);
    }
};

TEST_F(SkyScene, FillsOnlyWhatTheSurfacesLeaveEmpty) {
    ExpectTheSkyOnlyAround(true);
}

TEST_F(SkyScene, NeverCoversASurfaceThatWritesNoDepth) {
    ExpectTheSkyOnlyAround(false);
}

// The caster count shows whether the shadow map was drawn: 2 on the first frame, 0 while nothing
// moves, and 2 again after the sphere moves, because one moved caster redraws them all. The sphere
// at (-3, 1, 0) throws its shadow along (1, -1, 0) to (-2, 0, 0), which is the aside point.
TEST_F(GlScene, StillSceneKeepsItsShadowAndAMovedCasterRedrawsIt) {
    const SunlitSphere scene = AddSunlitSphere();
    Camera* camera = scene.Camera;
    MeshRenderer* sphere = scene.Sphere;
    const glm::vec3 under = {1.0f, 0, 0}, aside = {-2.0f, 0, 0}; // aside gets the shadow once moved
    const Image first = Frame();
    EXPECT_EQ(gl->Stats().ShadowCasters, 2);
    for (int frame = 0; frame < 2; ++frame) {
        const Image still = Frame();
        EXPECT_EQ(gl->Stats().ShadowCasters, 0) << "nothing moved, the map holds";
        // Exact equality is meant here: a map that is kept must give the same pixel, not a similar
        // one.
        EXPECT_EQ(Luminance(PixelAt(still, *camera, under)), Luminance(PixelAt(first, *camera, under)));
    }
    sphere->GetTransform().SetPosition({-3, 1, 0});
    const Image moved = Frame();
    EXPECT_EQ(gl->Stats().ShadowCasters, 2);
    EXPECT_GT(Luminance(PixelAt(moved, *camera, under)), 1.2f * Luminance(PixelAt(first, *camera, under)));
    EXPECT_LT(Luminance(PixelAt(moved, *camera, aside)), 0.8f * Luminance(PixelAt(first, *camera, aside)));
}

// Frames are compared pixel for pixel, so one leaked switch is enough to fail. A scissor box of
// 1x1 would limit clears and draws to a single pixel, a closed depth mask would also stop the
// depth buffer from being cleared, and the blend function (zero, one) would throw away every new
// colour.
TEST_F(GlScene, GlStateLeftByTheOverlayDoesNotLeakIntoTheNextFrame) {
    AddSunlitSphere();
    const Image clean = Frame();
    // What another GL user (the UI) may leave behind: every switch the scene relies on turned the wrong way.
    gl->SetOverlay([] {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glUseProgram(0);
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE3);
    });
    // This frame runs the overlay and leaves its state behind. The overlay is then removed, so the
    // next frame differs from the first only in the state it starts from.
    engine->RunFrames(1);
    gl->SetOverlay(nullptr);
    const Image after = Frame();
    EXPECT_TRUE(after.Pixels == clean.Pixels);
}

// The expected size is the smallest power of two that covers the longer side, kept between 256 and
// the limit. For example 960 gives 1024 and 1920 gives 2048, or 1024 when that is the limit. An
// empty view still gets 256, so the map is never created with size zero.
TEST(GlShadowMapSize, FollowsTheLongerSideOfTheView) {
    struct Case {
        glm::ivec2 view;
        int limit;
        int size;
    };
    for (auto [view, limit, size] : {Case{{540, 960}, 2048, 1024},
                                     {{1080, 1920}, 2048, 2048},
                                     {{1080, 1920}, 1024, 1024},
                                     {{1024, 600}, 4096, 1024},
                                     {{64, 32}, 2048, 256},
                                     {{0, 0}, 2048, 256}}) {
        EXPECT_EQ(GlShadowMap::SizeFor(view, limit), size) << view.x << "x" << view.y << " under " << limit;
    }
}

TEST_F(GlScene, BackFacesAreCulledAndFrontFacesDrawn) {
    // From inside a box only back faces face the camera, so nothing of the box is drawn.
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    // A black background makes any brightness at the centre pixel (270, 480) come from the box.
    camera->BackgroundColour = {0, 0, 0, 1};
    AddShape("box", {0, 0, 0}, {1, 1, 1, 1});
    Image outside = Frame();
    EXPECT_GT(Luminance(outside.At(270, 480)), 0.1f);
    camera->GetTransform().SetPosition({0, 0, 0});
    Image inside = Frame();
    EXPECT_LT(Luminance(inside.At(270, 480)), 0.01f);
}

// The mask has one bit per layer. Clearing bit 5 hides the box on layer 5, and a mask of all ones
// shows it again without touching the box.
TEST_F(GlScene, CullingMaskHidesOtherLayers) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->BackgroundColour = {0, 0, 0, 1};
    MeshRenderer* box = AddShape("box", {0, 0, 0}, {1, 1, 1, 1});
    box->GetGameObject().SetLayer(5);
    camera->CullingMask = ~(1u << 5);
    EXPECT_LT(Luminance(Frame().At(270, 480)), 0.01f);
    camera->CullingMask = ~0u;
    EXPECT_GT(Luminance(Frame().At(270, 480)), 0.1f);
}

TEST_F(GlScene, OrthographicCameraFillsItsRenderTexture) {
    Camera* main = AddCamera({0, 0, -10}, {0, 0, 0});
    // The main camera draws no layers, so the box can only show up through the second camera's
    // texture.
    main->CullingMask = 0;
    Camera* box = AddCamera({0, 0, -10}, {0, 0, 0}, "Box Camera");
    // AddCamera tags each camera as the main one. The tag is taken off here so that only the first
    // camera keeps it.
    box->GetGameObject().SetTag("Untagged");
    box->Orthographic = true;
    box->OrthographicSize = 2.0f;
    box->BackgroundColour = {0, 0, 0, 1};
    box->TargetTexture = std::make_shared<RenderTexture>(64, 64, 16);
    AddSun({0, 0, 1});
    // A unit cube seen square-on by an orthographic camera of half-height 2 spans 16 of the 64 pixels.
    AddShape("box", {0, 0, 0}, {0, 1, 0, 1});
    engine->RunFrames(1);
    auto image = gl->ReadPixels(box->TargetTexture.get());
    ASSERT_TRUE(image.has_value());
    const glm::vec4 centre = image->At(32, 32);
    EXPECT_GT(centre.g, 0.4f);
    EXPECT_LT(centre.r, 0.2f);
    EXPECT_LT(Luminance(image->At(4, 4)), 0.01f);
    // Its left edge sits at pixel 24: in at 26, out at 22.
    EXPECT_GT(image->At(26, 32).g, 0.3f);
    EXPECT_LT(image->At(22, 32).g, 0.05f);
}

TEST_F(GlScene, ColourGradingRecoloursThroughTheTable) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->BackgroundColour = {1, 0, 0, 1};
    // A table that swaps red and blue.
    auto lut = std::make_shared<Texture>(16 * 16, 16);
    // The table is 16 tiles side by side, one per blue level, with red running across a tile and
    // green along y. Pure red is looked up at r = 15, g = 0, b = 0, which is pixel (15, 0), and
    // that holds (0, 0, 15, 15) / 15, an opaque blue.
    for (int b = 0; b < 16; ++b) {
        for (int g = 0; g < 16; ++g) {
            for (int r = 0; r < 16; ++r) {
                lut->SetPixel(b * 16 + r, g, glm::vec4(b, g, r, 15) / 15.0f);
            }
        }
    }
    auto* grading = camera->GetGameObject().AddComponent<ColourGrading>();
    grading->Lut = lut;
    // Nothing but the background is in the scene, so any pixel shows the graded colour.
    const glm::vec4 c = Frame().At(10, 10);
    EXPECT_LT(c.r, 0.05f);
    EXPECT_GT(c.b, 0.95f);
}

TEST_F(GlScene, BlurSpreadsAnEdge) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->Orthographic = true;
    camera->BackgroundColour = {0, 0, 0, 1};
    auto* object = GameObject::Create("Half");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh("quad");
    auto unlit = std::make_shared<Material>("Unlit");
    renderer->SetSharedMaterial(unlit);
    // A quad 10 wide and centred on x = 5 covers x from 0 to 10, so its left edge runs through the
    // middle of the picture.
    object->GetTransform().SetPosition({5, 0, 0});
    object->GetTransform().SetLocalScale({10, 20, 1});
    const Image sharp = Frame();
    // The edge is asked from the camera rather than written as a number. Six pixels to either side
    // of it the sharp picture is flat, so a change there shows that the blur carried colour across
    // the edge.
    const int edge = static_cast<int>(camera->WorldToScreenPoint({0, 0, 0}).x);
    EXPECT_LT(Luminance(sharp.At(edge - 6, 480)), 0.02f);
    auto* cameraBlur = camera->GetGameObject().AddComponent<BlurEffect>();
    cameraBlur->Iterations = 2;
    cameraBlur->KernelSize = 2;
    const Image soft = Frame();
    EXPECT_GT(Luminance(soft.At(edge - 6, 480)), 0.05f);
    EXPECT_LT(Luminance(soft.At(edge + 6, 480)), 0.98f);
}

// The size check rules out an empty or header-only file, and the pixels themselves are not
// compared. The shapes give the picture enough variety to be worth looking at by eye.
TEST_F(GlScene, ScreenshotWritesAPngOfTheFrame) {
    Camera* camera = AddCamera({0, 4, -7}, {0, 0.5f, 0});
    camera->ClearFlags = CameraClear::Skybox;
    AddSun(glm::normalize(glm::vec3(0.6f, -1, 0.4f)));
    AddShape("plane", {0, 0, 0}, {0.95f, 0.85f, 0.7f, 1}, {20, 1, 20});
    AddShape("capsule", {-1.2f, 0.6f, 0}, {0.9f, 0.35f, 0.3f, 1}, {0.6f, 0.6f, 0.6f})
        ->GetTransform()
        .SetLocalEulerAngles({0, 0, 90});
    AddShape("rounded_box", {1.2f, 0.5f, 0.5f}, {0.3f, 0.6f, 0.9f, 1});
    AddShape("torus", {0, 0.2f, -1.5f}, {0.95f, 0.8f, 0.2f, 1});
    const std::filesystem::path file = persistent.Path() / "shot.png";
    ASSERT_TRUE(gl->Screenshot(file).Ok());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // The screenshot lives in the test's temporary folder. Setting this variable to a path copies
    // it there, replacing the copy of an earlier run. When it is not set, nothing is copied.
    if (const char* keep = std::getenv("SKEWER_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
