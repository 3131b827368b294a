/*
 * Removes the label at once when the active scene's name equals the one stored in PlayerPrefs, and
 * otherwise keeps it until a mouse press or a new touch.
 */
#include "mechanics/motion/StartLabel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/ui/Text.h"

void StartLabel::Start() {
    const Platform::Scene* active = Platform::Engine::Current()->Scenes().GetActiveScene();
    const std::string scene = active != nullptr ? active->Name() : std::string();
    Platform::PlayerPrefs& prefs = Platform::PlayerPrefs::Current();
    if (prefs.GetString(SCENE_NAME_KEY) == scene) {
        Platform::Destroy(&GetGameObject());
    }
    // Stored on both paths, so the next Start in the same scene finds its own name and drops the
    // label.
    prefs.SetString(SCENE_NAME_KEY, scene);
}

void StartLabel::Update() {
    bool pressed = Platform::Input::GetMouseButtonDown(0);
    for (int i = 0; i < Platform::Input::TouchCount() && !pressed; ++i) {
        pressed = Platform::Input::GetTouch(i).Phase == Platform::TouchPhase::Began;
    }
    if (pressed) {
        Platform::Destroy(&GetGameObject());
    }
}

REFLECT_COMPONENT(StartLabel) {
    type.Field("text", &StartLabel::text);
}
