#include "integration/StartupHooks.h"

#include "frame/ChannelHooks.h"
#include "integration/EventContrl.h"
#include "integration/SdkController.h"

void InstallStartupHooks() {
    ChannelHooks::Event = [](const std::string& name) { EventContrl::Event(name); };
    ChannelHooks::CreateAd = [](const std::string& place, int level) {
        SdkController::creatAd(place, level);
    };
}
