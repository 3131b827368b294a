#pragma once

#include <functional>
#include <string>

/// The start-up's calls into the channel SDK integration. The integration fills these when it is
/// created; until then the calls do nothing.
struct ChannelHooks {
    /// Requests the advert at a place ("banner") for a level.
    static inline std::function<void(const std::string& place, int level)> CreateAd;
    /// Sends a channel statistics event without parameters.
    static inline std::function<void(const std::string& name)> Event;
    /// Tells the channel shell that the game proper has begun (back key and debug panel).
    static inline std::function<void(bool isGame)> SetIsGame;

    static void CallCreateAd(const std::string& place, int level) {
        if (CreateAd) {
            CreateAd(place, level);
        }
    }
    static void CallEvent(const std::string& name) {
        if (Event) {
            Event(name);
        }
    }
    static void CallSetIsGame(bool isGame) {
        if (SetIsGame) {
            SetIsGame(isGame);
        }
    }
    /// Forgets every hook (tests).
    static void Clear() {
        CreateAd = nullptr;
        Event = nullptr;
        SetIsGame = nullptr;
    }
};
