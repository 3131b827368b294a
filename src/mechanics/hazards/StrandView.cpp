/*
 * Stretches one cylinder between each pair of neighbouring particles, every frame. The pairs are
 * gathered afresh from the rope or, failing that, the cloth, and pair i is drawn by strand i of a
 * pool that grows on demand. Only the pool and the visible count outlive a frame, so a changed
 * particle count needs no special handling.
 */
#include "mechanics/hazards/StrandView.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Rope.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

void StrandView::LateUpdate() {
    std::vector<glm::vec3> particles;
    std::vector<std::pair<int, int>> links;
    std::vector<bool> whole;
    CollectLinks(particles, links, whole);
    _visible = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        GameObject& strand = Strand(i);
        // A torn link keeps its slot and is merely hidden, so the other links stay matched to
        // their strands.
        strand.SetActive(whole[i]);
        if (whole[i]) {
            Place(strand, particles[static_cast<size_t>(links[i].first)],
                  particles[static_cast<size_t>(links[i].second)]);
            ++_visible;
        }
    }
    // Strands beyond the current links are hidden, not destroyed, and serve again if the count
    // grows.
    for (size_t i = links.size(); i < _strands.size(); ++i) {
        if (_strands[i]) {
            _strands[i]->SetActive(false);
        }
    }
}

// Fills whole in step with links, one entry per pair. With neither a rope nor a cloth all lists
// stay empty, and the caller hides every strand.
void StrandView::CollectLinks(std::vector<glm::vec3>& particles, std::vector<std::pair<int, int>>& links,
                              std::vector<bool>& whole) const {
    if (const auto* rope = GetComponent<Rope>()) {
        particles = rope->Particles();
        // Element i joins particles i and i + 1, so its index also answers for the tear. The
        // signed form yields no links for an empty rope.
        for (int i = 0; i + 1 < static_cast<int>(particles.size()); ++i) {
            links.emplace_back(i, i + 1);
            whole.push_back(!rope->IsTorn(i));
        }
    } else if (const auto* cloth = GetComponent<Cloth>()) {
        particles = cloth->Vertices();
        // Treats the vertices as a square grid stored row by row: 25 vertices give a side of 5 and
        // 40 links.
        const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(particles.size()))));
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                // Each vertex links only to its right and next-row neighbours, so no pair occurs
                // twice. With a side of 5, vertex 7 joins 8 and 12.
                const int at = row * side + column;
                if (column + 1 < side) {
                    links.emplace_back(at, at + 1);
                }
                if (row + 1 < side) {
                    links.emplace_back(at, at + side);
                }
            }
        }
        whole.assign(links.size(), true);
    }
}

GameObject& StrandView::Strand(size_t index) {
    if (index >= _strands.size()) {
        _strands.resize(index + 1);
    }
    if (!_strands[index]) {
        // Kept under this object so they hide with it; placed in world space after the particles.
        GameObject* strand = GameObject::Create(GetGameObject().Name() + " strand");
        strand->GetTransform().SetParent(&GetTransform(), false);
        auto* renderer = strand->AddComponent<MeshRenderer>();
        renderer->SetMesh("cylinder");
        renderer->AuthoredMaterial = Material;
        _strands[index] = strand;
    }
    return *_strands[index];
}

void StrandView::Place(GameObject& strand, glm::vec3 from, glm::vec3 to) const {
    Transform& transform = strand.GetTransform();
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    transform.SetPosition((from + to) * 0.5f);
    // Coinciding particles define no direction, so the last rotation stays.
    if (length > 1e-6f) {
        transform.SetRotation(glm::quat(glm::vec3(0, 1, 0), along / length));
    }
    // The cylinder primitive is 1 m across and 2 m long; the view's object is not scaled.
    transform.SetLocalScale({Thickness * 2.0f, length * 0.5f, Thickness * 2.0f});
}

REFLECT_COMPONENT(StrandView) {
    type.Field("Thickness", &StrandView::Thickness).Field("Material", &StrandView::Material);
}
