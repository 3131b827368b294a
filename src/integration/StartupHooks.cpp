#include "integration/StartupHooks.h"

#include "frame/ChannelHooks.h"
#include "integration/EventContrl.h"
#include "platform/sdk/channel/IChannelSdk.h"

void InstallStartupHooks() {
    ChannelHooks::Event = [](const std::string& name) { EventContrl::Event(name); };
    ChannelHooks::CreateAd = [](const std::string& place, int level) {
        Platform::IChannelSdk* channel = Platform::ChannelSdk::Current();
        if (channel != nullptr && channel->ShouldOpenAdAtLevel(place, level)) {
            channel->OpenAd(place);
        }
    };
}
