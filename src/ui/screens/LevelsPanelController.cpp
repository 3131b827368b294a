/*
 * Builds the level rows from the build's scene list, then sizes the scroll content around them.
 * Awake finds the scroll rect that both steps in Start need, and the rows must exist before
 * FitContent measures them. Level scenes are only counted against the slots of the current row, to
 * tell when the next row is due.
 */
#include "ui/screens/LevelsPanelController.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

namespace MenuUI {

void LevelsPanelController::Awake() {
    _scrollRect = GetComponent<Platform::UI::ScrollRect>();
    _rectTransform = GetComponent<Platform::UI::RectTransform>();
    if (Platform::UI::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && scroll->Content) {
        _verticalLayout = scroll->Content->GetComponent<Platform::UI::VerticalLayoutGroup>();
    }
}

void LevelsPanelController::Start() {
    BuildRows();
    FitContent();
}

// Cuts off as many characters as the prefix has without comparing them, so the caller must check
// the prefix first. "Level 012" leaves "012" and gives 12.
std::optional<int> LevelsPanelController::LevelNumberOf(std::string_view sceneName) {
    if (sceneName.size() <= LEVEL_PREFIX.size()) {
        return std::nullopt;
    }
    std::string_view rest = sceneName.substr(LEVEL_PREFIX.size());
    // Scene names put a space before the number ("Level 001").
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // The number must use up the whole rest: "Level 12a" stops at the "a" and gives none, as do a
    // name with only spaces after the prefix and a number too big for an int.
    if (error != std::errc() || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    return number;
}

void LevelsPanelController::BuildRows() {
    Platform::UI::ScrollRect* scroll = _scrollRect.Get();
    Platform::UI::RectTransform* content = scroll != nullptr ? scroll->Content.Get() : nullptr;
    if (content == nullptr) {
        Debug::LogWarning("level panel: no scroll content to hold the rows");
        return;
    }
    LevelsRowController* row = nullptr;
    int usedSlots = 0;
    for (const Platform::SceneEntry& entry : Platform::Engine::Current()->Scenes().BuildList()) {
        const std::string name = std::filesystem::path(entry.File).stem().string();
        if (!name.starts_with(LEVEL_PREFIX)) {
            continue;
        }
        // Opens a row for the first level scene and whenever the current one is full: with 5 slots
        // a row, 12 well-named scenes make 3 rows, the last using 2. ButtonsCount is filled by the
        // row's own Awake, so that must have run before the next scene is counted.
        if (row == nullptr || usedSlots >= row->ButtonsCount()) {
            row = AddRow(content->GetTransform());
            usedSlots = 0;
            // Without a row there is nowhere to go on, so the build ends here and keeps the rows
            // it has.
            if (row == nullptr) {
                return;
            }
        }
        // A scene with the prefix but no readable number is logged and takes up no slot.
        if (LevelNumberOf(name)) {
            ++usedSlots;
        } else {
            Debug::LogError("Wrong level scene name: " + name);
        }
    }
}

// Returns null after logging, both when the template cannot be instantiated and when its object
// has no LevelsRowController. Only a usable row gets into _rows.
LevelsRowController* LevelsPanelController::AddRow(Platform::Transform& content) {
    const Platform::TemplateRef& rowTemplate = Configs::UI.Get().LevelRowTemplate;
    auto row = Platform::Templates::Instantiate(rowTemplate.Name, &content);
    LevelsRowController* controller = row ? row.Value()->GetComponent<LevelsRowController>() : nullptr;
    if (controller == nullptr) {
        Debug::LogError("level panel: the row template \"" + rowTemplate.Name +
                        "\" has no row: " + (row ? std::string("no LevelsRowController") : row.Error()));
        return nullptr;
    }
    _rows.emplace_back(controller);
    return controller;
}

void LevelsPanelController::FitContent() {
    Platform::UI::ScrollRect* scroll = _scrollRect.Get();
    Platform::UI::RectTransform* content = scroll != nullptr ? scroll->Content.Get() : nullptr;
    if (content == nullptr) {
        return;
    }
    // The rows were added just now, so the layout is rebuilt at once for the preferred height to
    // include them.
    Platform::UI::LayoutUtility::ForceRebuild(*content);
    const float preferred = Platform::UI::LayoutUtility::PreferredSize(*content, 1);
    const float own = _rectTransform ? _rectTransform->Size().y : 0.0f;
    // Keeps the content at least as tall as the panel: rows needing 300 in a panel of 500 still
    // give 500.
    content->SetSizeWithCurrentAnchors(1, std::max(preferred, own));
    // Set after the resize, because a normalized position is relative to the content's height.
    scroll->SetVerticalNormalizedPosition(1.0f);
}

} // namespace MenuUI

using MenuUI::LevelsPanelController;

REGISTER_COMPONENT(LevelsPanelController);
