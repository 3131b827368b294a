/*
 * Fills a level chooser with numbered copies of one button and loads the level whose copy is
 * clicked. Init clears the earlier copies first, so it can be run again with either source: the
 * configured level list or the level scenes of the build. A click begins the scene load and saves
 * the progress, and the chooser hides itself once OnSceneLoaded is raised.
 */
#include "ui/screens/LevelsUI.h"

#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/ILevelsService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "play/LevelsData.h"

#include <string>

void LevelsUI::Start() {
    Init(_configLevels);
    _sceneLoadedListener = ServicesEvents::OnSceneLoaded.Add(this, &LevelsUI::HideOnSceneLoad);
}

void LevelsUI::OnDestroy() {
    // The event does not belong to this object, so the listener is taken off by its id, or it
    // would outlast the chooser.
    ServicesEvents::OnSceneLoaded.Remove(_sceneLoadedListener);
    _sceneLoadedListener = -1;
}

void LevelsUI::ClearCopies() {
    Platform::UI::Button* original = _originalButton.Get();
    Platform::Transform* container = original != nullptr ? original->GetTransform().Parent() : nullptr;
    if (container == nullptr) {
        return;
    }
    // Spares only child 0, so the original button has to come first in its container; anything
    // after it is destroyed, copy or not.
    for (int i = 1; i < container->ChildCount(); ++i) {
        Platform::Destroy(&container->GetChild(i)->GetGameObject());
    }
    _buttons.clear();
}

void LevelsUI::Init(bool isConfigLevels) {
    ClearCopies();
    Platform::UI::Button* original = _originalButton.Get();
    if (original == nullptr) {
        Debug::LogWarning("levels chooser: no button to copy");
        return;
    }
    const ILevelsService* levels = Services::Levels();
    // Without a levels service the list is empty, so the configured mode makes no buttons at all.
    const std::vector<int> configured =
        levels != nullptr ? levels->Data().LevelIndexes() : std::vector<int>();
    const int scenes = Platform::Engine::Current()->Scenes().SceneCountInBuildSettings();
    const int count =
        isConfigLevels ? static_cast<int>(configured.size()) : EngineConstants::LevelSceneCount(scenes);
    Platform::Transform* container = original->GetTransform().Parent();
    for (int i = 0; i < count; ++i) {
        auto copy = CopyOriginal(container);
        // A failed copy ends the build, and the buttons already made stay.
        if (!copy) {
            Debug::LogError("levels chooser: " + copy.Error());
            return;
        }
        Platform::GameObject* object = copy.Value();
        object->SetName(std::to_string(i + 1));
        if (auto* caption = object->GetComponentInChildren<Platform::UI::Text>(true)) {
            caption->SetText(object->Name());
        }
        // An earlier Init leaves the original hidden, so a copy of it has to be switched on.
        object->SetActive(true);
        // Captions always count from 1, but the value sent on a click depends on the mode. With
        // configured levels {4, 2} the buttons "1" and "2" send 4 and 2; in scene mode they send 0
        // and 1.
        const int level = isConfigLevels ? configured[static_cast<std::size_t>(i)] : i;
        auto* button = object->GetComponent<Platform::UI::Button>();
        button->OnClick.AddListener([self = Platform::Ref<LevelsUI>(this), level] {
            if (LevelsUI* chooser = self.Get()) {
                chooser->OnLevelButtonClick(level);
            }
        });
        _buttons.emplace_back(button);
    }
    // Hidden only after the copies are made, so it does not stand among them as an extra button.
    original->GetGameObject().SetActive(false);
}

// The original is used without a check when no template is set, so callers must make sure it
// exists, as Init does.
Platform::Result<Platform::GameObject*> LevelsUI::CopyOriginal(Platform::Transform* container) const {
    if (!_buttonTemplate.Empty()) {
        return Platform::Templates::Instantiate(_buttonTemplate.Name, container);
    }
    return Platform::Templates::Clone(_originalButton->GetGameObject(), container);
}

void LevelsUI::OnLevelButtonClick(int level) {
    if (ISceneService* scenes = Services::Scene()) {
        // The level is an index from 0, and START_LEVEL_INDEX shifts it to its place among the
        // scenes.
        scenes->BeginLoadScene(level + EngineConstants::START_LEVEL_INDEX, true);
    }
    const ILevelsService* levels = Services::Levels();
    // Without a levels service the index itself serves as the number, so index 3 is saved as Level
    // 4.
    const int number = levels != nullptr ? levels->Data().GetLevelNumberByIndex(level) : level;
    Norvo::Storage::Storage::Data().Level = number + 1;
    Norvo::Storage::Storage::Save();
}

void LevelsUI::HideOnSceneLoad() {
    GetGameObject().SetActive(false);
}

REFLECT_COMPONENT(LevelsUI) {
    type.Field("_configLevels", &LevelsUI::_configLevels)
        .Field("_originalButton", &LevelsUI::_originalButton)
        .Field("_buttonTemplate", &LevelsUI::_buttonTemplate)
        .Operation("Init", &LevelsUI::Init)
        .Operation("OnLevelButtonClick", &LevelsUI::OnLevelButtonClick);
}
