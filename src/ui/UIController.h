#pragma once

#include "frame/IUIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUI.h"
#include "ui/TransitionController.h"

#include <map>
#include <typeindex>
#include <vector>

/// Owns every screen: builds one of each from its template when created, hands them out by
/// type, resets them all, and holds the fade curtain.
class UIController : public Platform::Component, public IUIController {
public:
    /// The current controller.
    static inline UIController* Instance = nullptr;

    Platform::Ref<Platform::UI::RectTransform> _container; ///< Screens are built under it.
    Platform::Ref<TransitionController> _transition;       ///< The curtain; null: scene changes skip fades.
    Platform::Ref<Platform::Canvas> _canvas;               ///< Null: the canvas on this object.
    std::vector<Platform::AssetPath> _uiScreens; ///< One screen template per screen type (data/ui/).

    void Awake() override;
    void OnDestroy() override;

    /// Stores a screen under its concrete type, replacing an earlier one of that type.
    void Register(BaseUI& screen);
    /// Puts every screen in its start state: hidden, except those that say otherwise.
    void HideAll() override;

    [[nodiscard]] ITransitionController* Transition() const override { return _transition.Get(); }
    [[nodiscard]] Platform::Canvas* Canvas() const override { return _canvas.Get(); }
    [[nodiscard]] Platform::UI::RectTransform* Root() const { return _container.Get(); }

    /// Every registered screen, by type; shared by the whole process.
    static std::map<std::type_index, Platform::Ref<BaseUI>>& Screens();

protected:
    BaseUI* GetScreen(std::type_index type) override;

private:
    BaseUI* Build(const Platform::AssetPath& screenTemplate);
};
