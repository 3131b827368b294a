/*
 * Checks a static registry with one slot per service interface. Small fakes are registered by
 * address, read back through the accessors and unregistered, and an accessor gives null while its
 * slot is empty. The registry outlives the fakes, which are locals of the test, so each must be
 * out of its slot before the test ends.
 */
#include "frame/Services.h"
#include "frame/IAdsService.h"
#include "frame/IAudioService.h"
#include "frame/IBootstrap.h"
#include "frame/IChestGameService.h"
#include "frame/IFeedbackService.h"
#include "frame/IFortunaGameService.h"
#include "frame/IGameService.h"
#include "frame/IGiftBoxService.h"
#include "frame/IInputService.h"
#include "frame/ILevelsService.h"
#include "frame/ILocalisationService.h"
#include "frame/INavigationService.h"
#include "frame/IRemoteService.h"
#include "frame/IRenderBoxes.h"
#include "frame/ISceneService.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/IUnlockBoxService.h"

#include <gtest/gtest.h>

namespace {

class Localisation final : public ILocalisationService {
public:
    std::string GetLocalizedValue(const std::string& id, const std::string& fallback) const override {
        return id == "play" ? "PLAY" : fallback;
    }
    bool IsAsianFont() const override { return true; }
};

class Navigation final : public INavigationService {
public:
    // Hands out the member itself, so subscribers join the same list that Bake invokes.
    Multicast<>& OnBaked() override { return _baked; }
    void Bake() override { _baked.Invoke(); }

private:
    Multicast<> _baked;
};

} // namespace

TEST(Services, AccessorsReturnTheRegisteredServiceUntilItLeaves) {
    EXPECT_EQ(Services::Localisation(), nullptr);
    Localisation first, second;
    Navigation navigation;
    Services::Register<ILocalisationService>(&first);
    Services::Register<INavigationService>(&navigation);
    EXPECT_EQ(Services::Localisation()->GetLocalizedValue("play", "?"), "PLAY");
    EXPECT_EQ(Services::Navigation(), &navigation);
    EXPECT_EQ(Services::Game(), nullptr);

    // A newer service takes the slot; the old one leaving does not clear it.
    Services::Register<ILocalisationService>(&second);
    // Unregister names the instance as well as the interface, and here the slot already holds the
    // second one.
    Services::Unregister<ILocalisationService>(&first);
    EXPECT_EQ(Services::Localisation(), &second);
    Services::Unregister<ILocalisationService>(&second);
    EXPECT_EQ(Services::Localisation(), nullptr);
    // Without this the registry would keep a pointer to a local that is about to go.
    Services::Unregister<INavigationService>(&navigation);
}
