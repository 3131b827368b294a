/*
 * Turns the recent path of a moving object into a flat ribbon mesh. LateUpdate records world
 * positions with their birth times and drops expired ones; PrepareForCamera then rebuilds the
 * whole mesh from them, turned towards the given camera. Points are stored oldest first, but the
 * mesh is built newest first. Awake has to make the mesh first, or PrepareForCamera does nothing.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace Platform {

void TrailRenderer::Awake() {
    _mesh = std::make_shared<Mesh>();
    _mesh->Name = "trail";
    _mesh->Dynamic = true;
    CastShadows = false;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    // The deque is in birth order, so testing the front alone finds the expired points. This comes
    // before the Emitting test, so a trail that has stopped emitting still shrinks away.
    while (!_points.empty() && now - _points.front().Born >= static_cast<double>(Time)) {
        _points.pop_front();
    }
    if (!Emitting) {
        return;
    }
    const glm::vec3 here = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().Position, here) >= MinVertexDistance) {
        _points.push_back({here, now});
    }
}

std::shared_ptr<Mesh> TrailRenderer::RenderMesh() const {
    return _points.size() < 1 ? nullptr : _mesh;
}

void TrailRenderer::PrepareForCamera(const Camera& camera) {
    if (!_mesh) {
        return;
    }
    Mesh& m = *_mesh;
    m.Clear();
    // The head of the ribbon sits at the object itself, newer than any stored point.
    std::vector<Point> points(_points.rbegin(), _points.rend());
    const glm::vec3 head = GetTransform().Position();
    if (Emitting && (points.empty() || glm::distance(points.front().Position, head) > 1e-5f)) {
        points.insert(points.begin(), {head, Time::GameTime()});
    }
    // One point gives no direction for a strip. Changed is still called, so the emptied mesh
    // replaces the ribbon uploaded before.
    if (points.size() < 2) {
        m.Changed();
        return;
    }
    const glm::vec3 eye = camera.GetTransform().Position();
    const double now = Time::GameTime();
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i].Position;
        const glm::vec3 along =
            i + 1 < points.size() ? points[i + 1].Position - p : p - points[i - 1].Position;
        // The cross product is at right angles to both the path and the line of sight. It vanishes
        // when the path points straight at the camera, hence the fixed up vector.
        glm::vec3 side = glm::cross(along, eye - p);
        side = glm::length(side) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(side);
        const float age =
            Time <= 0.0f ? 1.0f : static_cast<float>((now - points[i].Born) / static_cast<double>(Time));
        const float t = glm::clamp(age, 0.0f, 1.0f);
        const float width = glm::mix(StartWidth, EndWidth, t) * 0.5f;
        const glm::vec4 colour = ColourOverTrail.Evaluate(t);
        const glm::vec3 normal = glm::normalize(eye - p);
        m.AddVertex(p - side * width, normal, {t, 0});
        m.AddVertex(p + side * width, normal, {t, 1});
        m.Colours.insert(m.Colours.end(), 2, colour);
        // Point i owns vertices 2i and 2i + 1, and each point after the first closes a quad with
        // the one before. At i = 2, a is 2 and the triangles are 2, 4, 5 and 2, 5, 3.
        if (i > 0) {
            const auto a = static_cast<std::uint32_t>(2 * (i - 1));
            m.AddTriangle(a, a + 2, a + 3);
            m.AddTriangle(a, a + 3, a + 1);
        }
    }
    m.Changed();
}

std::shared_ptr<Material> TrailRenderer::DefaultMaterial() const {
    static auto material = [] {
        auto m = std::make_shared<Material>("Particle");
        m->Name = "Default-Trail";
        m->Cull = CullMode::Off;
        return m;
    }();
    return material;
}

REFLECT_COMPONENT(TrailRenderer) {
    type.Base<Renderer>()
        .Field("Time", &TrailRenderer::Time)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("ColourOverTrail", &TrailRenderer::ColourOverTrail)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("Emitting", &TrailRenderer::Emitting)
        .Operation("Clear", &TrailRenderer::Clear);
}

} // namespace Platform
