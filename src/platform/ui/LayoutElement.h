#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI {

/// Overrides the sizes layout groups read for this element; negative values are unset.
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false; ///< Layout groups leave this element where it is.
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float FlexibleWidth = -1.0f; ///< Share of spare room the element takes (relative weight).
    float FlexibleHeight = -1.0f;
};

/// Sizes an element to its preferred size along the chosen axes (list contents, labels).
class ContentSizeFitter : public Component {
public:
    bool FitHorizontal = false;
    bool FitVertical = false;
};

/// Clips the graphics below it to its rectangle, and touches outside it miss them.
class RectMask2D : public Component {};

} // namespace Platform::UI
