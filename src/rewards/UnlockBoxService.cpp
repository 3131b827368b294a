/*
 * Drives an announcement across a scene load. The public ShowUnlockBox stores the caller's
 * continuation in OnCollect and waits for the scene; the private one then fills the surprise box,
 * whose callback brings up the collect button, and pressing that raises OnCollect and unloads the
 * scene. The steps that can fail are logged and lead on, so the continuation is still reached. The
 * two scene handlers form a pair: whichever fires first removes both.
 */
#include "rewards/UnlockBoxService.h"

#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/ISceneService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/SdkController.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/SurpriseBox.h"
#include "ui/screens/UnlockBoxUI.h"

namespace Norvo::Engine {
namespace {

UnlockBoxUI* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<UnlockBoxUI>() : nullptr;
}

void HideAllScreens() {
    if (IUIController* ui = Services::UI()) {
        ui->HideAll();
    }
}

} // namespace

void UnlockBoxService::Awake() {
    Instance = this;
    Services::Register<IUnlockBoxService>(this);
}

void UnlockBoxService::Start() {
    BindCollectButton();
}

void UnlockBoxService::OnDestroy() {
    // The handlers capture this service, so they must be gone before it is.
    ForgetSceneHandlers();
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IUnlockBoxService>(this);
}

void UnlockBoxService::ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                                     const std::string& name, std::function<void()> onCollectAction) {
    // Registered before anything that can fail, because the failure paths below raise OnCollect to
    // let the caller go on.
    OnCollect.AddOnce(std::move(onCollectAction));
    HideAllScreens();
    // Handlers left by an earlier announcement whose load never finished would otherwise show that
    // one as well.
    ForgetSceneHandlers();
    // The arguments are captured by value because the load finishes after this call has returned.
    // Removing the pair also keeps the failure handler from raising OnCollect on some later,
    // unrelated load.
    _loadedHandler = ServicesEvents::OnSceneLoaded.AddOnce([this, itemObject, itemType, name] {
        ForgetSceneHandlers();
        ShowUnlockBox(itemObject, itemType, name);
    });
    _failedHandler = ServicesEvents::OnSceneLoadFailed.AddOnce([this](int) {
        // Without its scene the announcement is skipped, never the level after it.
        ForgetSceneHandlers();
        Debug::LogError("the unlock scene did not load; going on to the next level");
        OnCollect.Invoke();
    });
    ISceneService* scenes = Services::Scene();
    if (scenes == nullptr) {
        // No load will start, so waiting handlers would react to the next scene that loads for any
        // other reason.
        ForgetSceneHandlers();
        Debug::LogError("no scene service to load the unlock scene; going on");
        OnCollect.Invoke();
        return;
    }
    scenes->BeginLoadScene(EngineConstants::SURPRIZE_BOX_INDEX, false);
}

void UnlockBoxService::ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                                     const std::string& name) {
    // The screen may not have existed in Start; this is the last chance to bind before its button
    // is needed.
    BindCollectButton();
    UnlockBoxUI* screen = Screen();
    if (screen != nullptr) {
        screen->SetupSurprizeBox();
        screen->SetActive(true);
    }
    Platform::GameObject* model = nullptr;
    // A model that fails to build stays null, and the box is opened without it so the player can
    // still go on.
    if (auto made = Platform::Templates::Instantiate(itemObject.Name); made) {
        model = made.Value();
    } else {
        Debug::LogError("unlock box model \"" + itemObject.Name + "\": " + made.Error());
    }
    if (SurpriseBox* box = SurpriseBox::Instance) {
        // The callback runs only after the taps and both delays, so the collect button hidden
        // below stays hidden until the reveal is over.
        box->Setup(model, itemType, [this, itemType, name] { ShowCollectButton(itemType, name); });
    } else {
        // A scene without its box still announces, so the player is never stuck here.
        Debug::LogError("the unlock scene has no surprise box; showing the collect button at once");
        // Must return straight after: the code below hides the collect button, and with no box
        // nothing would show it again.
        ShowCollectButton(itemType, name);
        return;
    }
    if (screen != nullptr && screen->CollectButton) {
        screen->CollectButton->GetGameObject().SetActive(false);
    }
    SdkController::creatYsAD(true);
}

void UnlockBoxService::ShowCollectButton(UnlockBoxItem itemType, const std::string& name) {
    UnlockBoxUI* screen = Screen();
    if (screen == nullptr) {
        Debug::LogError("no unlock screen to collect from; going on");
        // Without a screen there is nothing to press, so the press is made here; the caller
        // continues and the scene is unloaded as usual.
        OnCollectButton();
        return;
    }
    screen->Setup(itemType, name);
    if (screen->CollectButton) {
        screen->CollectButton->GetGameObject().SetActive(true);
    }
}

// The caller's continuation runs first, while the unlock scene and its screen are still up; they
// are put away after it returns.
void UnlockBoxService::OnCollectButton() {
    OnCollect.Invoke();
    if (UnlockBoxUI* screen = Screen()) {
        screen->SetActive(false);
    }
    HideAllScreens();
    if (ISceneService* scenes = Services::Scene()) {
        scenes->UnloadCurrentScene();
    }
    SdkController::creatYsAD(false);
}

// Both the screen and its button must exist before the flag is set, so a call that comes too early
// changes nothing and can be repeated. A second listener would collect twice for one click.
void UnlockBoxService::BindCollectButton() {
    UnlockBoxUI* screen = _bound ? nullptr : Screen();
    if (screen == nullptr || !screen->CollectButton) {
        return;
    }
    _bound = true;
    // The button can outlive this service, so the listener holds a Ref and does nothing once the
    // service is gone.
    screen->CollectButton->OnClick.AddListener([self = Platform::Ref<UnlockBoxService>(this)] {
        if (UnlockBoxService* alive = self.Get()) {
            alive->OnCollectButton();
        }
    });
}

// Each id is reset to its initial 0 as it is handed to Remove, so repeated calls never reuse an
// old id.
void UnlockBoxService::ForgetSceneHandlers() {
    ServicesEvents::OnSceneLoaded.Remove(std::exchange(_loadedHandler, 0));
    ServicesEvents::OnSceneLoadFailed.Remove(std::exchange(_failedHandler, 0));
}

} // namespace Norvo::Engine

using Norvo::Engine::UnlockBoxService;
REFLECT_COMPONENT(UnlockBoxService) {
    type.Operation("OnCollectButton", &UnlockBoxService::OnCollectButton);
}
