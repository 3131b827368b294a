/*
 * Turns the registered renderers into sorted draw lists for one camera, and separately into a list
 * of shadow casters. Build and MarkVisible take a snapshot from ViewOf and pass renderers through
 * Seen, which applies the layer mask, the mesh check and the frustum test in that order. Build
 * then lets AddItems split the visible sub-meshes into two lists and sorts each by its own rule.
 * BuildShadowCasters uses no camera, so objects out of view still cast. Nothing is kept between
 * calls; the caller owns the lists.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Platform {

CameraView FrameBuilder::ViewOf(const Camera& camera) {
    CameraView view;
    view.View = camera.ViewMatrix();
    view.Projection = camera.ProjectionMatrix();
    view.ViewProjection = view.Projection * view.View;
    view.Position = camera.GetTransform().Position();
    view.Forward = camera.GetTransform().Forward();
    return view;
}

bool FrameBuilder::InFrustum(const glm::mat4& m, const Bounds& box) {
    // Planes from the rows of the matrix (Gribb-Hartmann); a box is out when it is behind any plane.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Inside means -w <= x, y, z <= w in clip space, so each pair of planes is w plus and minus
    // one axis. With an identity matrix the first is (1, 0, 0, 1), and a box with Max.x = -2 gives
    // -2 + 1 = -1, which is out.
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    for (const glm::vec4& plane : planes) {
        const glm::vec3 n(plane);
        // The box corner furthest along the plane's normal.
        const glm::vec3 p(n.x >= 0 ? box.Max.x : box.Min.x, n.y >= 0 ? box.Max.y : box.Min.y,
                          n.z >= 0 ? box.Max.z : box.Min.z);
        // Only the sign counts, so the planes are not normalised. A large box near a corner of the
        // volume can pass all six tests while outside; the error is towards drawing.
        if (glm::dot(n, p) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

// The model and world outputs are written only after the mask and mesh checks pass, so read them
// only when the result is not null.
std::shared_ptr<Mesh> FrameBuilder::Seen(const Renderer& renderer, const Camera& camera,
                                         const CameraView& view, glm::mat4& model, Bounds& world) {
    if ((camera.CullingMask & (1u << renderer.GetGameObject().Layer())) == 0) {
        return nullptr;
    }
    auto mesh = renderer.RenderMesh();
    if (!mesh || mesh->Indices.empty()) {
        return nullptr;
    }
    model = renderer.RenderMatrix();
    world = mesh->LocalBounds().Transformed(model);
    return InFrustum(view.ViewProjection, world) ? mesh : nullptr;
}

void FrameBuilder::AddItems(Renderer& renderer, const Camera& camera, const CameraView& view,
                            std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    glm::mat4 model;
    Bounds world;
    auto mesh = Seen(renderer, camera, view, model, world);
    if (!mesh) {
        return;
    }
    renderer.MarkVisible();
    // Depth along the view direction, not straight-line distance: a centre 3 ahead and 4 to the
    // side gives 3, not 5. All sub-meshes share it.
    const float distance = glm::dot(world.Center() - view.Position, view.Forward);
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        auto material = renderer.MaterialFor(s);
        if (!material) {
            continue;
        }
        // The item shares ownership of the mesh but holds the material as a plain pointer, so the
        // material must outlive the list. SortingOrder shifts the sort key only; the list is
        // chosen from the material's own queue.
        DrawItem item{
            &renderer, mesh, s, material.get(), model, distance, material->Queue + renderer.SortingOrder};
        (material->Blend == BlendMode::Opaque && material->Queue < QUEUE_TRANSPARENT ? opaque : transparent)
            .push_back(std::move(item));
    }
}

void FrameBuilder::Build(Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    opaque.clear();
    transparent.clear();
    const CameraView view = ViewOf(camera);
    for (Renderer* renderer : Renderer::All()) {
        // Tested here as well as in Seen, so that renderers on hidden layers are not prepared for
        // nothing.
        if ((camera.CullingMask & (1u << renderer->GetGameObject().Layer())) == 0) {
            continue;
        }
        // Must come before AddItems, which reads the renderer's mesh and matrix for culling.
        renderer->PrepareForCamera(camera);
        AddItems(*renderer, camera, view, opaque, transparent);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) {
            return a.Queue < b.Queue;
        }
        // Pointer order has no meaning of its own; it just puts draws with the same material next
        // to each other.
        if (a.MaterialUsed != b.MaterialUsed) {
            return a.MaterialUsed < b.MaterialUsed;
        }
        return a.Distance < b.Distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) {
            return a.Queue < b.Queue;
        }
        // Blending needs what lies behind to be drawn first, so depth decides here and material is
        // ignored.
        return a.Distance > b.Distance;
    });
}

int FrameBuilder::MarkVisible(Camera& camera) {
    const CameraView view = ViewOf(camera);
    int marked = 0;
    for (Renderer* renderer : Renderer::All()) {
        glm::mat4 model;
        Bounds world;
        if (Seen(*renderer, camera, view, model, world)) {
            renderer->MarkVisible();
            ++marked;
        }
    }
    return marked;
}

void FrameBuilder::BuildShadowCasters(std::vector<DrawItem>& casters, Bounds& bounds) {
    casters.clear();
    bool any = false;
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->CastShadows) {
            continue;
        }
        auto mesh = renderer->RenderMesh();
        if (!mesh || mesh->Indices.empty() || mesh->Dynamic) {
            continue;
        }
        const glm::mat4 model = renderer->RenderMatrix();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            auto material = renderer->MaterialFor(s);
            if (!material || !material->Info().Lit || material->Blend != BlendMode::Opaque) {
                continue;
            }
            casters.push_back({renderer, mesh, s, material.get(), model, 0.0f, material->Queue});
        }
        // The whole mesh counts, including sub-meshes skipped above. The first box replaces the
        // caller's old value; if no renderer gets this far, bounds stays as passed in.
        const Bounds world = mesh->LocalBounds().Transformed(model);
        if (!any) {
            bounds = world;
            any = true;
        } else {
            bounds.Encapsulate(world);
        }
    }
}

} // namespace Platform
