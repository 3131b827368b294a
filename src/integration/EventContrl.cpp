/*
 * Passes named events and level progression to the channel SDK, and drops them silently when none
 * is installed. The second argument picks the meaning: a map makes a named event, a text or number
 * makes progression.
 */
#include "integration/EventContrl.h"

#include "platform/sdk/channel/IChannelSdk.h"

using Platform::ChannelSdk;
using Platform::IChannelSdk;

void EventContrl::Event(const std::string& _event, const std::map<std::string, std::string>& dic) {
    if (IChannelSdk* sdk = ChannelSdk::Current()) {
        sdk->Event(_event, dic);
    }
}

void EventContrl::Event(const std::string& _event) {
    // The map type is spelled out because a bare {} also fits the other overloads.
    Event(_event, std::map<std::string, std::string>{});
}

void EventContrl::Event(const std::string& type, const std::string& _level) {
    IChannelSdk* sdk = ChannelSdk::Current();
    if (sdk == nullptr) {
        return;
    }
    if (type == "start") {
        sdk->LevelStart(_level);
    } else if (type == "fail") {
        sdk->LevelFail(_level, "0");
    } else if (type == "final") {
        sdk->LevelFinish(_level, "0");
    }
}
