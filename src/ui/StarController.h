#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace UI {

/// A star of the interface: an empty outline, or its glow and the star appearing.
class StarController final : public Platform::Component {
public:
    Platform::Ref<Platform::SkeletonAnimation> BackAnimator;  ///< The glow behind the star.
    Platform::Ref<Platform::SkeletonAnimation> StarAnimation; ///< The star itself.
    std::string BackAppear;                                   ///< Animation of BackAnimator.
    std::string StarAppear;                                   ///< Animations of StarAnimation.
    std::string StarEmpty;

    void Start() override;

    /// Shows the star empty now, and filled after time real seconds if active (at once for time ≤ 0).
    void SetStarActive(bool active, float time);
    /// Shows the state last asked for; the delayed half of SetStarActive.
    void ApplyStarActive();

    [[nodiscard]] bool Active() const { return _active; }

private:
    void ShowEmpty();

    bool _active = false;
};

} // namespace UI
