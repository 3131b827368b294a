/*
 * Fills three ChannelHooks callbacks with lambdas that forward to the channel classes when called.
 */
#include "integration/StartupHooks.h"

#include "frame/ChannelHooks.h"
#include "frame/Debug.h"
#include "integration/EventContrl.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"

void InstallStartupHooks() {
    ChannelHooks::Event = [](const std::string& name) { EventContrl::Event(name); };
    ChannelHooks::CreateAd = [](const std::string& place, int level) {
        SdkController::creatAd(place, level);
    };
    ChannelHooks::SetIsGame = [](bool isGame) {
        // Instance is read at call time, so a shell set after installation is found; without one
        // the flag is dropped, not kept.
        if (SDKUseUI::Instance == nullptr) {
            Debug::LogWarning("no channel shell to tell that the game has begun");
            return;
        }
        SDKUseUI::Instance->isGame = isGame;
    };
}
