#pragma once

#include "platform/render/RenderFixture.h"
#include "platform/render/gl/GlRenderSystem.h"

namespace Testing {

inline float Luminance(glm::vec4 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

/// A hidden 540×960 window with the GL renderer; the engine's frame draws into it.
class GlScene : public RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        gl = engine->AddSystem<Platform::GlRenderSystem>(
            Platform::WindowSettings{.VSync = false, .Hidden = true});
        ASSERT_TRUE(gl->Ok()) << gl->Error();
    }
    Platform::Image Frame() {
        engine->RunFrames(1);
        auto image = gl->ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Platform::Image{});
    }
    /// A red sphere one unit over a pale floor, a sun falling along (1, -1, 0) and a camera above and in
    /// front on a blue background: the sphere's shadow lies one unit to +x.
    struct SunlitSphere {
        Platform::Camera* Camera = nullptr;
        Platform::MeshRenderer* Floor = nullptr;
        Platform::MeshRenderer* Sphere = nullptr;
    };
    SunlitSphere AddSunlitSphere() {
        SunlitSphere scene;
        scene.Camera = AddCamera({0, 6, -6}, {0, 0, 0});
        scene.Camera->BackgroundColour = {0, 0, 1, 1};
        AddSun(glm::normalize(glm::vec3(1, -1, 0)));
        scene.Floor = AddShape("plane", {0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, {20, 1, 20});
        scene.Sphere = AddShape("sphere", {0, 1, 0}, {1, 0, 0, 1});
        return scene;
    }
    glm::vec4 PixelAt(const Platform::Image& image, const Platform::Camera& camera, glm::vec3 world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return image.Average(static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 5, 5);
    }
    Platform::GlRenderSystem* gl = nullptr;
};

} // namespace Testing
