/*
 * Creates UI pieces from JSON and positions elements by rewriting their anchored position. Build
 * accepts two template forms and reports anything else as a failed Result. PlacePivotAt is
 * independent of it and works on any RectTransform.
 */
#include "ui/coins/LayerHelpers.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <string>

Platform::Result<Platform::GameObject*> LayerHelpers::Build(const nlohmann::json& pieceTemplate,
                                                            Platform::Transform& parent,
                                                            std::string_view owner) {
    using Result = Platform::Result<Platform::GameObject*>;
    if (pieceTemplate.is_string()) {
        return Platform::Templates::Instantiate(pieceTemplate.get<std::string>(), &parent);
    }
    if (!pieceTemplate.is_object()) {
        return Result::Fail(std::string(owner) + ": a piece template is a template name or an object");
    }
    // An object node is loaded straight into a scene, so the parent must belong to one; a named
    // template needs only the parent.
    Platform::Scene* scene = parent.GetGameObject().GetScene();
    if (scene == nullptr) {
        return Result::Fail(std::string(owner) + ": its parent belongs to no scene");
    }
    Platform::ObjectLoader loader(Platform::Resources::Current());
    return loader.LoadObject(pieceTemplate, std::string(owner), *scene,
                             Platform::Placement{.Parent = &parent, .Position = {}, .Rotation = {}});
}

void LayerHelpers::PlacePivotAt(Platform::UI::RectTransform& rect, glm::vec2 parentLocal) {
    const Platform::UI::RectTransform* parent = rect.ParentRect();
    const Platform::UI::Rect parentRect = parent != nullptr ? parent->GetRect() : Platform::UI::Rect{};
    // Solves the layout for the anchored position. With a parent rectangle from (0, 0) sized 1000
    // by 600 and both anchors at 0.5, the reference point is (500, 300), so a target of (700, 400)
    // gives (200, 100). For stretched anchors the pivot picks the point between them.
    const glm::vec2 anchorLo = parentRect.Min + parentRect.Size * rect.AnchorMin;
    const glm::vec2 anchorHi = parentRect.Min + parentRect.Size * rect.AnchorMax;
    rect.AnchoredPosition = parentLocal - (anchorLo + (anchorHi - anchorLo) * rect.Pivot);
    // Applies the new position now instead of at the next layout pass.
    rect.Recalculate(parentRect);
}
