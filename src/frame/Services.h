#pragma once

class IAdsService;
class IBackdropService;
class IBootstrap;
class IInputService;
class IGameService;
class IGameCameras;
class ISceneService;
class IUIController;
class INavigationService;
class IAudioService;
class IFeedbackService;
class ILocalisationService;
class ILevelsService;
class IRemoteService;
class IShopRenderBox;
class IGiftRenderBox;
namespace Norvo::Engine {
class IChestGameService;
class IFortunaGameService;
class IShopService;
class IGiftBoxService;
class IUnlockBoxService;
} // namespace Norvo::Engine

/// The service locator: one accessor per service interface. A service registers itself when its
/// component is created; an accessor reads null while no such service exists.
class Services {
public:
    static IAdsService* Ads() { return Slot<IAdsService>::Instance; }
    /// Null when the game was not launched through the bootstrap scene.
    static IBootstrap* Boot() { return Slot<IBootstrap>::Instance; }
    static IInputService* Input() { return Slot<IInputService>::Instance; }
    static IGameService* Game() { return Slot<IGameService>::Instance; }
    /// The camera rig of the level now loaded; null outside levels.
    static IGameCameras* Cameras() { return Slot<IGameCameras>::Instance; }
    static ISceneService* Scene() { return Slot<ISceneService>::Instance; }
    /// Null when levels have no 3D backdrops to choose from.
    static IBackdropService* Backdrop() { return Slot<IBackdropService>::Instance; }
    static IUIController* UI() { return Slot<IUIController>::Instance; }
    static INavigationService* Navigation() { return Slot<INavigationService>::Instance; }
    static IAudioService* Audio() { return Slot<IAudioService>::Instance; }
    static IFeedbackService* Feedback() { return Slot<IFeedbackService>::Instance; }
    static ILocalisationService* Localisation() { return Slot<ILocalisationService>::Instance; }
    static ILevelsService* Levels() { return Slot<ILevelsService>::Instance; }
    static IRemoteService* Remote() { return Slot<IRemoteService>::Instance; }
    static Norvo::Engine::IChestGameService* ChestGame() {
        return Slot<Norvo::Engine::IChestGameService>::Instance;
    }
    static Norvo::Engine::IFortunaGameService* FortunaGame() {
        return Slot<Norvo::Engine::IFortunaGameService>::Instance;
    }
    static Norvo::Engine::IShopService* Shop() { return Slot<Norvo::Engine::IShopService>::Instance; }
    static IShopRenderBox* ShopRenderBox() { return Slot<IShopRenderBox>::Instance; }
    static Norvo::Engine::IGiftBoxService* GiftBox() {
        return Slot<Norvo::Engine::IGiftBoxService>::Instance;
    }
    static IGiftRenderBox* GiftRenderBox() { return Slot<IGiftRenderBox>::Instance; }
    static Norvo::Engine::IUnlockBoxService* UnlockBox() {
        return Slot<Norvo::Engine::IUnlockBoxService>::Instance;
    }

    /// Makes service the one behind interface I (a service calls it when its component is created).
    template <typename I>
    static void Register(I* service) {
        Slot<I>::Instance = service;
    }
    /// Clears the slot if it still holds this service, so a destroyed service is never handed out.
    template <typename I>
    static void Unregister(const I* service) {
        if (Slot<I>::Instance == service) {
            Slot<I>::Instance = nullptr;
        }
    }

private:
    template <typename I>
    struct Slot {
        static inline I* Instance = nullptr;
    };
};
