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
    glm::vec4 PixelAt(const Platform::Image& image, const Platform::Camera& camera, glm::vec3 world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return image.Average(static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 5, 5);
    }
    Platform::GlRenderSystem* gl = nullptr;
};

} // namespace Testing
