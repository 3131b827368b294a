/*
 * Maps a tween's progress to an eased fraction using the tweeny formulas, and registers the names
 * by which data refers to each shape. The switch and the name table are separate, so a new shape
 * needs an entry in both.
 */
#include "platform/animation/Ease.h"

#include <algorithm>
#include <tweeny/easing.h>

namespace Platform {

float Evaluate(Ease ease, float t) {
    // Progress outside the range is pinned to the ends, so a tween that runs over, say to 1.2,
    // evaluates as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        // Running from 0 to 1 makes the result a plain fraction: t = 0.5 gives 0.25 here.
        return E::quadraticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
        return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCubic:
        return E::cubicInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
        return E::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBack:
        return E::backOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
        return E::bounceOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
        return E::elasticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
        return E::elasticInOutEasing::run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that matches no enumerator, which is treated as linear.
    return t;
}

// The strings are part of the data format; renaming one breaks data that uses it.
void RegisterEaseNames() {
    RegisterEnumNames<Ease>({{"Linear", Ease::Linear},
                             {"InQuad", Ease::InQuad},
                             {"OutQuad", Ease::OutQuad},
                             {"InOutQuad", Ease::InOutQuad},
                             {"InCubic", Ease::InCubic},
                             {"OutCubic", Ease::OutCubic},
                             {"InOutCubic", Ease::InOutCubic},
                             {"OutBack", Ease::OutBack},
                             {"OutBounce", Ease::OutBounce},
                             {"OutElastic", Ease::OutElastic},
                             {"InOutElastic", Ease::InOutElastic}});
}

} // namespace Platform
