#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Platform::UI {

/// Overrides the sizes layout groups read for this element; negative values are unset.
class LayoutElement : public Component {
public:
    LayoutElement();
    ~LayoutElement() override;
    LayoutElement(const LayoutElement&) = delete;
    LayoutElement& operator=(const LayoutElement&) = delete;
    void OnEnable() override;
    void OnDisable() override;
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
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    ContentSizeFitter(const ContentSizeFitter&) = delete;
    ContentSizeFitter& operator=(const ContentSizeFitter&) = delete;
    void OnEnable() override;
    void OnDisable() override;
    bool FitHorizontal = false;
    bool FitVertical = false;
};

/// Keeps a layout authored for a reference size whole inside the element: when the element is
/// smaller than the reference, its units shrink (a uniform scale below 1) and its rectangle grows
/// to match, so it covers the same area and its children get at least the reference's room.
class ReferenceFrame : public Component {
public:
    ReferenceFrame();
    ~ReferenceFrame() override;
    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;
    void OnEnable() override;
    void OnDisable() override;
    glm::vec2 Reference{1080.0f, 1920.0f}; ///< UI units the children are laid out for.
};

/// Clips the graphics below it to its rectangle, and touches outside it miss them.
class RectMask2D : public Component {};

} // namespace Platform::UI
