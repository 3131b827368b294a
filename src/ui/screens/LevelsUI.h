#pragma once

#include "frame/Multicast.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Result.h"
#include "platform/ui/Button.h"
#include "ui/BaseUI.h"

/// The debug console's level chooser: a numbered button per level scene, or per level of the
/// configured order, that jumps straight into that level. Any scene load hides it again.
class LevelsUI : public BaseUI {
public:
    Multicast<int> OnLevelSelected;                      ///< Declared for listeners; never raised.
    bool _configLevels = false;                          ///< List the configured order, not every scene.
    Platform::Ref<Platform::UI::Button> _originalButton; ///< Template: the container's first child.
    /// The template the original button is made from; copies are made from it. Empty: the original
    /// must itself be a template instance.
    Platform::TemplateRef _buttonTemplate;

    void Start() override;
    void OnDestroy() override;

    /// Rebuilds the buttons: one per configured level, or one per level scene.
    void Init(bool isConfigLevels);
    /// Loads the level scene with game init and stores the level number it stands for.
    void OnLevelButtonClick(int level);

    /// The buttons made by the last Init, in order.
    [[nodiscard]] const std::vector<Platform::Ref<Platform::UI::Button>>& Buttons() const { return _buttons; }

private:
    Platform::Result<Platform::GameObject*> CopyOriginal(Platform::Transform* container) const;
    void HideOnSceneLoad();
    void ClearCopies();

    std::vector<Platform::Ref<Platform::UI::Button>> _buttons;
    int _sceneLoadedListener = -1;
};
