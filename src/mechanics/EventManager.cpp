/*
 * Tracks the current bus and handles chains without knowing their callback types, through the
 * functions each slot got from ChainFor.
 */
#include "mechanics/EventManager.h"

#include "frame/Debug.h"
#include "platform/engine/TypeRegistry.h"

void EventManager::Awake() {
    eventInstance = this;
}

void EventManager::OnDestroy() {
    // A newer bus may have taken the pointer, and destroying the older one must not clear it.
    if (eventInstance == this) {
        eventInstance = nullptr;
    }
}

void EventManager::DelEvent(EventKey key, int id) {
    if (auto found = eventDic.find(key); found != eventDic.end()) {
        found->second.Remove(id);
    }
}

int EventManager::Count(EventKey key) const {
    auto found = eventDic.find(key);
    // A key that never had a chain counts as zero.
    return found != eventDic.end() ? found->second.Size() : 0;
}

void EventManager::LogSignatureMismatch(EventKey key, const std::string& held, const char* asked) {
    Debug::LogError(fmt::format("event bus: key {} holds callbacks of signature {}, not {}",
                                static_cast<int>(key), held, asked));
}

REGISTER_COMPONENT(EventManager);
