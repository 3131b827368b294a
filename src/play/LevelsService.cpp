/*
 * Maps a level number to a level scene and answers which events and bonus screens belong to a
 * level. Its inputs come through the functions in _sources, called when a value is needed, so
 * changed settings are picked up without a restart. LoadData takes the shared level order into
 * _data, and the event queries and GetLevelIndex read it through Data. GetLevelIndex reloads by
 * itself; the event queries use what was loaded last.
 */
#include "play/LevelsService.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IRemoteService.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

REGISTER_COMPONENT(LevelsService);

LevelsService::LevelsService()
    : _sources{.Levels =
                   [] {
                       IRemoteService* remote = Services::Remote();
                       return remote != nullptr ? remote->Levels() : nullptr;
                   },
               .SpecialLevels = []() -> const RemoteSpecialLevelsData& {
                   return Configs::Remote.Get().SpecialLevelsData;
               },
               .Stored = []() -> const StorageData& { return Norvo::Storage::Storage::Data(); },
               .LoopLevelsAfter = [] { return Configs::Game.Get().LoopLevelsAfter; }} {}

void LevelsService::Awake() {
    Instance = this;
    Services::Register<ILevelsService>(this);
}

void LevelsService::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<ILevelsService>(this);
}

void LevelsService::LoadData() {
    _data = _sources.Levels();
    if (_data) {
        Debug::Log("Loaded levels data: " + _data->ToJson().dump());
    }
}

const LevelsData& LevelsService::Data() const {
    // Stands in while no order is loaded, so callers get an empty order instead of a null.
    static const LevelsData empty;
    return _data ? *_data : empty;
}

int LevelsService::GetLevelIndex(int index, int& cyclesCount, int& notUsingLevels) {
    // Reloading may replace _data, so take references into the order after this call, not before.
    LoadData();
    cyclesCount = 1;
    notUsingLevels = 0;
    const std::vector<int>& order = Data().LevelIndexes();
    const int size = static_cast<int>(order.size());
    if (size == 0) {
        Debug::LogError("The level order is empty; level scene 0 is used");
        return 0;
    }
    if (index <= size) {
        // Level 0 (and anything below) wraps to the last entry, like level size does.
        int p = ((index % size) + size) % size;
        // With 5 levels, number 5 and number 0 both leave p at 0 and get the last entry, while -1
        // gives p = 4.
        if (p == 0) {
            p = size;
        }
        return order[static_cast<std::size_t>(p - 1)];
    }

    int loopAfter = _sources.LoopLevelsAfter();
    if (loopAfter < 0 || loopAfter >= size) {
        // Too few levels for the setting: repeat at least the last one rather than index past the order.
        const int usable = std::clamp(loopAfter, 0, size - 1);
        if (!_warnedLoop) {
            Debug::LogWarning(fmt::format("LoopLevelsAfter {0} does not fit {1} levels; {2} is used",
                                          loopAfter, size, usable));
            _warnedLoop = true;
        }
        loopAfter = usable;
    }

    const auto& episodes = Data().OrderOfLevels;
    int sum = 0;
    int k = 0;
    // Counts the leading episodes needed to cover loopAfter levels, at least one. Episodes of 3, 3
    // and 4 levels with loopAfter 5 sum to 3, then 6, so notUsingLevels is 2.
    do {
        if (k == static_cast<int>(episodes.size())) {
            break;
        }
        sum += static_cast<int>(episodes[static_cast<std::size_t>(k)].size());
        ++k;
        notUsingLevels = k;
    } while (sum < loopAfter);

    // At least 1, because loopAfter is below size by now; the divisions below rely on it.
    const int repeated = size - loopAfter;
    // Whole numbers: a float quotient loses the count near the top of int and cannot be cast back.
    const int past = index - loopAfter;
    // Rounds up. With 10 levels, loopAfter 4 and number 17, repeated is 6 and past is 13, so this
    // is pass 3 and r is 1, which picks order[4], the first repeated entry.
    cyclesCount = past / repeated + (past % repeated != 0 ? 1 : 0);
    int r = past % repeated;
    // No remainder means the last entry of a pass: number 16 in the same example gives r = 6 and
    // order[9].
    if (r == 0) {
        r = repeated;
    }
    return order[static_cast<std::size_t>(loopAfter + r - 1)];
}

// The level must be in the remote list and not yet in the player's record of shown offers. The
// next two methods apply the same rule to their own pair of lists.
bool LevelsService::CanShowOffer(int level) const {
    return Contains(_sources.SpecialLevels().OfferLevels, level) &&
           !Contains(_sources.Stored().OfferShownAtLevel, level);
}

bool LevelsService::CanShowFortuce(int level) const {
    return Contains(_sources.SpecialLevels().FortuneLevels, level) &&
           !Contains(_sources.Stored().FortuneShownAtLevel, level);
}

bool LevelsService::CanShowKey(int level) const {
    return Contains(_sources.SpecialLevels().KeysLevels, level) &&
           !Contains(_sources.Stored().KeyCollectedAtLevel, level);
}

std::optional<LevelEvent> LevelsService::GetEventByLevel(int level) const {
    for (const LevelEvent& event : Data().OrderOfEvents) {
        if (event.Level == level) {
            return event;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<LevelEvent>> LevelsService::GetEventsByType(LevelEventType type) const {
    const auto& events = Data().OrderOfEvents;
    // No value means the order has no events at all; an empty list means it has some, but none of
    // this type.
    if (events.empty()) {
        return std::nullopt;
    }
    std::vector<LevelEvent> matching;
    std::copy_if(events.begin(), events.end(), std::back_inserter(matching),
                 [type](const LevelEvent& event) { return event.Type == type; });
    std::stable_sort(matching.begin(), matching.end(),
                     [](const LevelEvent& a, const LevelEvent& b) { return a.Level < b.Level; });
    return matching;
}
