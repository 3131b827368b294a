/*
 * Switches a star between an empty pose and its appearing animations. SetStarActive shows the
 * empty pose first, then fills the star at once or through a delayed call to ApplyStarActive,
 * which reads the wanted state from _active.
 */
#include "ui/StarController.h"

#include "platform/engine/TypeRegistry.h"

namespace UI {

namespace {
constexpr float SKIP_TO_END = 100.0f; // seconds; longer than any star animation
}

void StarController::Start() {
    if (Platform::SkeletonAnimation* star = StarAnimation.Get()) {
        star->SetAnimation(0, StarEmpty, false);
    }
}

void StarController::SetStarActive(bool active, float time) {
    // Drops a fill still waiting from an earlier call, which would otherwise play at the old time.
    CancelInvoke("SetStarActive");
    _active = false;
    ApplyStarActive();
    // Set before the delay runs out, so Active() already returns true while the star still looks
    // empty.
    _active = active;
    if (time <= 0.0f || !active) {
        ApplyStarActive();
    } else {
        Invoke("SetStarActive", time);
    }
}

void StarController::ApplyStarActive() {
    if (!_active) {
        ShowEmpty();
        return;
    }
    if (Platform::SkeletonAnimation* back = BackAnimator.Get()) {
        back->SetEnabled(true);
        back->SetAnimation(0, BackAppear, false);
    }
    if (Platform::SkeletonAnimation* star = StarAnimation.Get()) {
        star->SetAnimation(0, StarAppear, false);
    }
}

void StarController::ShowEmpty() {
    if (Platform::SkeletonAnimation* back = BackAnimator.Get()) {
        back->SetEnabled(false);
    }
    // The empty pose shows at once: start the animation and run it to its end.
    if (Platform::SkeletonAnimation* star = StarAnimation.Get()) {
        star->SetAnimation(0, StarEmpty, false);
        star->Advance(SKIP_TO_END);
    }
}

} // namespace UI

using StarController = UI::StarController;

REFLECT_COMPONENT(StarController) {
    type.Field("BackAnimator", &StarController::BackAnimator)
        .Field("StarAnimation", &StarController::StarAnimation)
        .Field("BackAppear", &StarController::BackAppear)
        .Field("StarAppear", &StarController::StarAppear)
        .Field("StarEmpty", &StarController::StarEmpty)
        .Operation("SetStarActive", &StarController::ApplyStarActive);
}
