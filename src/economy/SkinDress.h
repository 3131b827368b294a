#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace Platform {
class GameObject;
}

/// Dresses a player character as a shop skin: colours its body parts and hangs decorations on them.
/// A skin is the default character with this component on its root, so every skin plays alike.
class SkinDress final : public Platform::Component {
public:
    /// Materials of the parts' "Skin" meshes along the body; the list repeats when it is shorter.
    std::vector<std::shared_ptr<Platform::Material>> PartMaterials;
    /// Holder of the decorations: each child is named after a body part and its children ride on it.
    Platform::Ref<Platform::GameObject> Dress;

    void Awake() override;

    /// The body parts of the character, in order along the body.
    [[nodiscard]] std::vector<Platform::GameObject*> BodyParts() const;

private:
    void ColourParts(const std::vector<Platform::GameObject*>& parts) const;
    void HangDecorations(const std::vector<Platform::GameObject*>& parts) const;
};
