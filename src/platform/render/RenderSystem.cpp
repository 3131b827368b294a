/*
 * Runs a frame as cameras, then overlay, then presenting, and tracks which render system is
 * current. Systems nest like a stack: a new one remembers the one it replaces and puts it back if
 * it is still current when destroyed. The headless renderer follows the same path, but only marks
 * what cameras see and adds up counts and build time.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <chrono>

namespace Platform {

namespace {
RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}
} // namespace

RenderSystem::RenderSystem() : _previous(CurrentSystem()) {
    CurrentSystem() = this;
}

RenderSystem::~RenderSystem() {
    if (CurrentSystem() == this) {
        CurrentSystem() = _previous;
    }
}

RenderSystem* RenderSystem::Current() {
    return CurrentSystem();
}

void RenderSystem::OnRender() {
    RenderFrame();
    if (_overlay) {
        _overlay();
    }
    Present();
}

Status RenderSystem::Screenshot(const std::filesystem::path& path) {
    if (IsHeadless()) {
        return Status::Fail("no screenshot headless: the null renderer draws nothing");
    }
    RenderFrame();
    if (_overlay) {
        _overlay();
    }
    // Read before any Present, because a back buffer's contents are not dependable once it has
    // been swapped.
    auto image = ReadPixels(nullptr);
    if (!image) {
        return Status::Fail("could not read the frame back");
    }
    return image->WritePng(path);
}

void NullRenderSystem::RenderFrame() {
    _stats = {};
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Stable, so cameras of equal Depth keep their listed order: depths 1, 0, 1 run as second,
    // first, third.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    for (Camera* camera : cameras) {
        RenderCamera(*camera);
    }
}

void NullRenderSystem::RenderCamera(Camera& camera) {
    // Visibility stays true to the window build; the draw list, its order and camera-facing geometry are
    // skipped, since nothing draws them.
    const auto start = std::chrono::steady_clock::now();
    ++_stats.Cameras;
    _stats.Visible += FrameBuilder().MarkVisible(camera);
    _stats.BuildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Platform
