/*
 * Switches between alternative sceneries by the pass through the level order: Init works out the
 * pass number and hands it to Show, which hides the whole list before turning one entry on.
 */
#include "play/CyclicPermutation.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/ILevelsService.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <fmt/format.h>

REFLECT_COMPONENT(CyclicPermutation) {
    type.Field("_cyclicObjects", &CyclicPermutation::_cyclicObjects)
        .Operation("Init", &CyclicPermutation::Init);
}

void CyclicPermutation::Init() {
    int cycle = 0;
    ILevelsService* levels = Services::Levels();
    IGameService* game = Services::Game();
    if (Configs::Remote.Get().Data.CyclicPermutation && levels != nullptr && game != nullptr) {
        int notUsing = 0;
        levels->GetLevelIndex(game->Level(), cycle, notUsing);
    }
    Show(cycle);
    Debug::Log(fmt::format("Cyclic permutation inited! Cycle {0}", cycle));
}

void CyclicPermutation::Show(int cycle) {
    if (_cyclicObjects.empty()) {
        return;
    }
    // Cycle 0, left as it is when the remote flag is off or a service is null, gives index 0 just
    // as cycle 1 does. With three sceneries, cycle 5 gives 4, clamped to 2, so later passes stay
    // on the last one.
    const int k = std::clamp(cycle - 1, 0, static_cast<int>(_cyclicObjects.size()) - 1);
    for (const auto& scenery : _cyclicObjects) {
        if (scenery) {
            scenery->SetActive(false);
        }
    }
    if (const auto& shown = _cyclicObjects[static_cast<size_t>(k)]) {
        shown->SetActive(true);
    }
}
