#pragma once

#include "frame/IUnlockBoxService.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"

namespace Norvo::Engine {

/// Announces the next level's new mechanic or location: loads the unlock scene, has its surprise
/// box tapped open on the model, then leads on through the collect button. Keeps nothing between
/// announcements.
class UnlockBoxService final : public Platform::Component, public IUnlockBoxService {
public:
    static inline UnlockBoxService* Instance = nullptr;

    Multicast<> OnCollect; ///< Raised by the collect button.

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                       const std::string& name, std::function<void()> onCollectAction) override;
    /// The collect button: the caller goes on, the unlock scene goes.
    void OnCollectButton();

private:
    /// The unlock scene is in: the closed box with the model inside.
    void ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                       const std::string& name);
    /// The box is open: the name of what it held and the collect button.
    void ShowCollectButton(UnlockBoxItem itemType, const std::string& name);
    /// The collect button is bound once, as soon as the screen exists.
    void BindCollectButton();
    void ForgetSceneHandlers();

    bool _bound = false;
    int _loadedHandler = 0;
    int _failedHandler = 0;
};

} // namespace Norvo::Engine
