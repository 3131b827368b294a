/*
 * When the character wakes, its tagged children are collected once, and that one list drives two
 * steps: the parts' meshes get materials by position, then decorations move from the holder to the
 * part named like their group. Colouring goes by order and dressing by name, so with distinct part
 * names a new order changes the colours but not where decorations go.
 */
#include "economy/SkinDress.h"

#include "frame/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr const char* BODY_PART_TAG = "BodyPart";
constexpr const char* SKIN_MESH_NAME = "Skin";

} // namespace

REFLECT_COMPONENT(SkinDress) {
    type.Field("PartMaterials", &SkinDress::PartMaterials).Field("Dress", &SkinDress::Dress);
}

void SkinDress::Awake() {
    const std::vector<Platform::GameObject*> parts = BodyParts();
    ColourParts(parts);
    HangDecorations(parts);
}

std::vector<Platform::GameObject*> SkinDress::BodyParts() const {
    std::vector<Platform::GameObject*> parts;
    // Only direct children are looked at, and their order in the hierarchy becomes the part index
    // used for colouring.
    for (Platform::Transform* child : GetTransform().Children()) {
        if (child->GetGameObject().CompareTag(BODY_PART_TAG)) {
            parts.push_back(&child->GetGameObject());
        }
    }
    return parts;
}

void SkinDress::ColourParts(const std::vector<Platform::GameObject*>& parts) const {
    // An empty list leaves the parts the materials they have, and the return keeps the modulo
    // below from dividing by zero.
    if (PartMaterials.empty()) {
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        Platform::Transform* skin = parts[i]->GetTransform().Find(SKIN_MESH_NAME);
        auto* renderer =
            skin != nullptr ? skin->GetGameObject().GetComponent<Platform::MeshRenderer>() : nullptr;
        if (renderer != nullptr) {
            // With 2 materials and 5 parts the indexes run 0, 1, 0, 1, 0. A part without a mesh to
            // colour still uses up its index, so the parts after it keep their colours.
            renderer->SetSharedMaterial(PartMaterials[i % PartMaterials.size()]);
        }
    }
}

void SkinDress::HangDecorations(const std::vector<Platform::GameObject*>& parts) const {
    if (!Dress) {
        return;
    }
    // Copy the lists first: moving a child changes the list being walked.
    const auto groups = std::vector<Platform::Transform*>(Dress->GetTransform().Children().begin(),
                                                          Dress->GetTransform().Children().end());
    for (Platform::Transform* group : groups) {
        Platform::GameObject* part = nullptr;
        // The search runs to the end, so when two parts share a name the last one gets the
        // decorations.
        for (Platform::GameObject* candidate : parts) {
            if (candidate->Name() == group->GetGameObject().Name()) {
                part = candidate;
            }
        }
        if (part == nullptr) {
            Debug::LogWarning("skin \"" + GetGameObject().Name() + "\": no body part \"" +
                              group->GetGameObject().Name() + "\" to dress");
            continue;
        }
        const auto decorations =
            std::vector<Platform::Transform*>(group->Children().begin(), group->Children().end());
        // Only the group's children move; the emptied group stays under the holder.
        for (Platform::Transform* decoration : decorations) {
            decoration->SetParent(&part->GetTransform(), false);
        }
    }
}
