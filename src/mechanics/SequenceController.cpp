/*
 * Watches a list of checkpoints and raises one event when all are active. Start installs Check as
 * each checkpoint's permission callback, so the order rule is applied at the moment of touch,
 * while Update polls for completion.
 */
#include "mechanics/SequenceController.h"

#include "mechanics/SequenceObject.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

void SequenceController::Start() {
    for (const auto& ref : _sequence) {
        if (SequenceObject* checkpoint = ref.Get()) {
            checkpoint->OnActivate = [this](SequenceObject& c) { return Check(c); };
        }
    }
}

bool SequenceController::Check(SequenceObject& checkpoint) {
    if (!_order) {
        return true;
    }
    const auto found =
        std::ranges::find_if(_sequence, [&](const auto& ref) { return ref.Get() == &checkpoint; });
    const auto index = found - _sequence.begin();
    // The first checkpoint, or one that is not in the list, has no predecessor to wait for.
    if (found == _sequence.end() || index == 0) {
        return true;
    }
    // With A, B and C listed and only A active, touching C finds B inactive, so all three are
    // reset and C is refused. An empty slot before a checkpoint refuses it too.
    const SequenceObject* previous = _sequence[static_cast<size_t>(index - 1)].Get();
    if (previous != nullptr && previous->Active()) {
        return true;
    }
    for (const auto& ref : _sequence) {
        if (SequenceObject* each = ref.Get()) {
            each->SetState(false);
        }
    }
    return false;
}

void SequenceController::Update() {
    if (_activated) {
        return;
    }
    const bool all = std::ranges::all_of(_sequence, [](const auto& ref) {
        const SequenceObject* checkpoint = ref.Get();
        return checkpoint != nullptr && checkpoint->Active();
    });
    if (all) {
        // Set before the event, so later updates cannot raise it again.
        _activated = true;
        OnActivated.Invoke();
    }
}

REFLECT_COMPONENT(SequenceController) {
    type.Field("_sequence", &SequenceController::_sequence)
        .Field("_order", &SequenceController::_order)
        .Field("OnActivated", &SequenceController::OnActivated);
}
