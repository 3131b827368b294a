/*
 * Draws small scenes in a GL window and judges the resulting pixels. The fixture supplies a camera
 * and a sun; each test adds its shapes, takes a picture, changes one thing and takes another to
 * compare. Tolerances are written as fractions of the 0 to 1 colour range, often in steps of
 * 1/255. The grading tests also switch a global shader keyword, which they turn off again once
 * their graded picture is taken.
 */
#include "platform/render/GlFixture.h"

#include "platform/render/PostEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "visuals/CameraBlur.h"
#include "visuals/DepthTexture.h"
#include "visuals/LUTAsset.h"
#include "visuals/WaterSurface.h"

#include <algorithm>

using namespace Platform;

namespace {

using Testing::Luminance;

/// The GL window with a camera and a sun in front of a small scene.
class VisualsGl : public Testing::GlScene {
protected:
    void SetUp() override {
        // The base set-up comes first, because the camera and the sun are added to the scene it
        // prepares.
        GlScene::SetUp();
        camera = AddCamera({0, 0, -6}, {0, 0, 0});
        camera->BackgroundColour = {0.2f, 0.5f, 0.8f, 1};
        AddSun(glm::normalize(glm::vec3(0.3f, -1, 0.6f)));
    }
    // Compares every seventh pixel in both directions and returns the largest gap in red, green or
    // blue; alpha is left out. Both pictures are read at the coordinates of the first, so they
    // need the same size.
    static float LargestDifference(const Image& a, const Image& b) {
        float largest = 0.0f;
        for (int y = 0; y < a.Height; y += 7) {
            for (int x = 0; x < a.Width; x += 7) {
                const glm::vec4 d = glm::abs(a.At(x, y) - b.At(x, y));
                largest = std::max({largest, d.r, d.g, d.b});
            }
        }
        return largest;
    }
    Camera* camera = nullptr;
};

/// Grades every lit renderer with a table, as a location does.
void Grade(const Norvo::LUT::LUTAsset& grade) {
    Shader::EnableKeyword("USE_LUT");
    for (Renderer* renderer : Renderer::All()) {
        MaterialPropertyBlock block;
        // Reading the block before writing it back keeps the overrides a renderer already has.
        // Renderers added after this call get no table.
        renderer->GetPropertyBlock(block);
        block.SetTexture("_LutTex", grade.LUT);
        renderer->SetPropertyBlock(block);
    }
}

TEST_F(VisualsGl, AnIdentityGradeLeavesThePictureAsDrawn) {
    AddShape("sphere", {-1, 0, 0}, {0.9f, 0.3f, 0.2f, 1});
    AddShape("rounded_box", {1.2f, 0, 0}, {0.2f, 0.8f, 0.3f, 1});
    const Image plain = Frame();
    // An empty JSON object describes no adjustment, so the table built from it should map each
    // colour to itself.
    auto identity = Norvo::LUT::LUTAsset::FromJson(nlohmann::json::object(), "identity");
    ASSERT_TRUE(identity);
    Grade(*identity.Value());
    const Image graded = Frame();
    Shader::DisableKeyword("USE_LUT");
    // Three 8-bit steps of room allow for rounding on the way through the table.
    EXPECT_LT(LargestDifference(plain, graded), 3.0f / 255.0f);
}

TEST_F(VisualsGl, AGradeMapsEachDrawnColourAsItsTableSays) {
    AddShape("sphere", {0, 0, 0}, {0.9f, 0.7f, 0.6f, 1}, glm::vec3(3.0f));
    const glm::vec4 plain = Frame().Average(260, 470, 20, 20);
    // The gain halves red, keeps green and quarters blue, so a mix-up of channels would show as
    // well as a wrong strength.
    auto halved = Norvo::LUT::LUTAsset::FromJson(
        nlohmann::json::parse(R"({ "Template": { "Elements": [ { "Name": "Gain", "Value": true } ] },
                                   "Colors": [ { "Values": [ [0.5, 1, 0.25, 1] ] } ] })"),
        "halved");
    ASSERT_TRUE(halved);
    Grade(*halved.Value());
    const glm::vec4 graded = Frame().Average(260, 470, 20, 20);
    Shader::DisableKeyword("USE_LUT");
    // A dark patch would prove nothing: red of 0.03 halved to 0.015 is already within the 0.02
    // tolerance, while 0.3 halved to 0.15 is far outside it.
    ASSERT_GT(plain.r, 0.3f);
    EXPECT_NEAR(graded.r, plain.r * 0.5f, 0.02f);
    EXPECT_NEAR(graded.g, plain.g, 0.02f);
    EXPECT_NEAR(graded.b, plain.b * 0.25f, 0.02f);
}

TEST_F(VisualsGl, TheBlurSoftensAnEdgeAndWithoutIterationsStillDrawsTheDownsampledCopy) {
    camera->Orthographic = true;
    camera->BackgroundColour = {0, 0, 0, 1};
    auto* half = GameObject::Create("Half");
    auto* renderer = half->AddComponent<MeshRenderer>();
    renderer->SetMesh("quad");
    renderer->SetSharedMaterial(std::make_shared<Material>("Unlit"));
    // Ten units wide and centred on x = 5, the quad covers 0 to 10. Its left edge therefore stands
    // at x = 0, the point projected below to find the edge's pixel column.
    half->GetTransform().SetPosition({5, 0, 0});
    half->GetTransform().SetLocalScale({10, 20, 1});
    const Image sharp = Frame();
    const int edge = static_cast<int>(camera->WorldToScreenPoint({0, 0, 0}).x);
    auto* blur = camera->GetGameObject().AddComponent<CameraBlur>();
    const Image passThrough = Frame();
    EXPECT_LT(LargestDifference(sharp, passThrough), 1.5f / 255.0f) << "no material: the picture passes";

    blur->BlurMaterial = std::make_shared<Material>("Blur");
    blur->KernelSize = BlurKernelSize::Big;
    blur->Iterations = 2;
    blur->Downsample = 2;
    const Image soft = Frame();
    // Eight pixels to either side of the edge, light must have spilled into the black half and the
    // white half must have lost some.
    EXPECT_GT(Luminance(soft.At(edge - 8, 480)), 0.05f);
    EXPECT_LT(Luminance(soft.At(edge + 8, 480)), 0.97f);

    blur->Iterations = 0;
    const Image copy = Frame();
    EXPECT_GT(LargestDifference(sharp, copy), 0.05f) << "the final pass still blurs the small copy";
    // Forty pixels away the copy is still black on one side and white on the other, so the
    // softening stays close to the edge and the picture has not shifted.
    EXPECT_LT(Luminance(copy.At(edge - 40, 480)), 0.02f);
    EXPECT_GT(Luminance(copy.At(edge + 40, 480)), 0.98f);
}

TEST_F(VisualsGl, TheDepthSwitchKeepsEachPixelsDepthNearerForNearerThings) {
    AddShape("rounded_box", {-1.5f, 0, -2}, {1, 1, 1, 1});
    AddShape("rounded_box", {1.5f, 0, 3}, {1, 1, 1, 1});
    camera->GetGameObject().AddComponent<DepthTexture>();
    // The switch sets the camera's flag during this first frame; the second one is drawn with the
    // flag on from its beginning, and its depth is what gets read.
    Frame();
    ASSERT_TRUE(camera->RenderDepthTexture);
    Frame();
    auto depth = camera->DepthTexture();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->Width(), camera->PixelWidth());
    auto pixels = gl->ReadPixels(depth.get());
    ASSERT_TRUE(pixels.has_value());
    // Projects a world point to its pixel and decodes the depth stored there. The result belongs
    // to whatever is nearest at that pixel, so the point has to lie on a visible side.
    const auto depthAt = [&](glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return Camera::DepthFromColour(pixels->At(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    // Both points lie half a unit in front of their box's centre, on the side towards the camera
    // at z = -6: 3.5 and 8.5 units away along z.
    const float nearBox = depthAt({-1.5f, 0, -2.5f}), farBox = depthAt({1.5f, 0, 2.5f});
    // The corner pixel is clear of both boxes.
    const float nothing = Camera::DepthFromColour(pixels->At(5, 5));
    EXPECT_LT(nearBox, farBox);
    EXPECT_LT(farBox, nothing);
    EXPECT_NEAR(nothing, 1.0f, 1e-3f) << "nothing drawn is the far plane";
}

TEST_F(VisualsGl, WaterDrawsItsSurfaceAndTheRefractingLookDiffersFromThePlainOne) {
    camera->GetTransform().SetPosition({0, 3, -7});
    camera->GetTransform().LookAt({0, 0, 0});
    camera->BackgroundColour = {0.9f, 0.85f, 0.8f, 1};
    auto* water = GameObject::Create("Water")->AddComponent<WaterSurface>();
    // Set before the first frame, so the meshes are built to this size. The front face then stands
    // at z = -1.5 and reaches from y = -1 to 1.
    water->Size = {6, 2, 3};
    const Image refracting = Frame();
    // A point on the front face a little below its middle; the patch averaged around it is 20
    // pixels square.
    const glm::vec3 at = camera->WorldToScreenPoint({0, -0.3f, -1.5f});
    const glm::vec4 front =
        refracting.Average(static_cast<int>(at.x) - 10, static_cast<int>(at.y) - 10, 20, 20);
    // With the variable set, the picture is also written to the path it holds. The outcome of the
    // write is ignored and cannot fail the test.
    if (const char* keep = std::getenv("SKEWER_KEEP_SCREENSHOT")) {
        (void)refracting.WritePng(keep);
    }
    // The background has more red than blue, so this margin of blue cannot come from an empty
    // patch.
    EXPECT_GT(front.b, front.r + 0.2f) << "the front face reads as water";
    water->SetRefraction(false);
    const Image plain = Frame();
    EXPECT_GT(LargestDifference(refracting, plain), 0.05f);
}

} // namespace
