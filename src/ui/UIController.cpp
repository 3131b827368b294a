/*
 * Builds screens from template files and files them in a process-wide map keyed by concrete type.
 * Awake runs the chain for each path: Build loads and instantiates, the result is hidden, then
 * Register stores it. GetScreen and HideAll read only that map, and both check that the Ref still
 * resolves, because this class never erases entries.
 */
#include "ui/UIController.h"

#include "frame/Debug.h"
#include "frame/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(UIController) {
    type.Field("_container", &UIController::_container)
        .Field("_transition", &UIController::_transition)
        .Field("_canvas", &UIController::_canvas)
        .Field("_uiScreens", &UIController::_uiScreens)
        .Operation("HideAll", &UIController::HideAll);
}

// The function-local static is created on first use, so it exists whatever order other statics
// start in.
std::map<std::type_index, Platform::Ref<BaseUI>>& UIController::Screens() {
    static std::map<std::type_index, Platform::Ref<BaseUI>> screens;
    return screens;
}

void UIController::Awake() {
    Instance = this;
    Services::Register<IUIController>(this);
    if (!_canvas) {
        _canvas = GetComponent<Platform::Canvas>();
    }
    for (const Platform::AssetPath& screenTemplate : _uiScreens) {
        if (BaseUI* screen = Build(screenTemplate)) {
            screen->SetActive(false);
            Register(*screen);
        }
    }
}

void UIController::OnDestroy() {
    // A newer controller may already have taken Instance; destroying the old one must not clear
    // it.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IUIController>(this);
}

BaseUI* UIController::Build(const Platform::AssetPath& screenTemplate) {
    Platform::Resources& resources = Platform::Resources::Current();
    auto document = resources.LoadJson(screenTemplate.Path);
    if (!document) {
        Debug::LogError("UI screen \"" + screenTemplate.Path + "\": " + document.Error());
        return nullptr;
    }
    Platform::Transform* parent = _container ? &_container->GetTransform() : &GetTransform();
    Platform::ObjectLoader loader(resources);
    auto built = loader.LoadObject(*document.Value(), screenTemplate.Path, *GetGameObject().GetScene(),
                                   Platform::Placement{.Parent = parent, .Position = {}, .Rotation = {}});
    if (!built) {
        Debug::LogError(built.Error());
        return nullptr;
    }
    auto* screen = built.Value()->GetComponent<BaseUI>();
    if (screen == nullptr) {
        Debug::LogError("UI screen \"" + screenTemplate.Path + "\" has no screen component on its root");
        // The object has already been built under the parent, so without this it would stay there
        // unregistered.
        Platform::Destroy(built.Value());
        return nullptr;
    }
    return screen;
}

void UIController::Register(BaseUI& screen) {
    const Platform::TypeInfo* info = Platform::TypeRegistry::Instance().Of(screen);
    const std::string name = info != nullptr ? info->Name : typeid(screen).name();
    Debug::Log("UI \"" + name + "\" screen registered.");
    // typeid on the reference yields the dynamic type, so the key is the derived screen class, not
    // BaseUI.
    Screens()[std::type_index(typeid(screen))] = &screen;
}

void UIController::HideAll() {
    for (auto& [type, screen] : Screens()) {
        if (BaseUI* alive = screen.Get()) {
            // The flag is inverted: true hides the screen, false shows it even if it was hidden
            // before.
            alive->SetActive(!alive->DeactivateOnInit());
        }
    }
}

BaseUI* UIController::GetScreen(std::type_index type) {
    const auto it = Screens().find(type);
    if (it == Screens().end() || !it->second) {
        // Every screen a caller asks for has a template; a miss is a wiring mistake.
        Debug::LogError(std::string("UI screen of type \"") + type.name() + "\" is not registered");
        return nullptr;
    }
    return it->second.Get();
}
