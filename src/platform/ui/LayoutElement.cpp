/*
 * Reports to LayoutSnapshot when a layout element, size fitter or reference frame is created,
 * destroyed, enabled or disabled, and describes their fields for reflection. The settings are
 * plain public fields, so writing one makes no such report from here.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutSnapshot.h"

namespace Platform::UI {

LayoutElement::LayoutElement() {
    LayoutSnapshot::Touch();
}
LayoutElement::~LayoutElement() {
    LayoutSnapshot::Touch();
}
// Switching a component on or off matters as much as adding or removing it, because LayoutUtility
// skips disabled ones when it reads sizes, fits and frames.
void LayoutElement::OnEnable() {
    LayoutSnapshot::Touch();
}
void LayoutElement::OnDisable() {
    LayoutSnapshot::Touch();
}
ContentSizeFitter::ContentSizeFitter() {
    LayoutSnapshot::Touch();
}
ContentSizeFitter::~ContentSizeFitter() {
    LayoutSnapshot::Touch();
}
void ContentSizeFitter::OnEnable() {
    LayoutSnapshot::Touch();
}
void ContentSizeFitter::OnDisable() {
    LayoutSnapshot::Touch();
}
ReferenceFrame::ReferenceFrame() {
    LayoutSnapshot::Touch();
}
ReferenceFrame::~ReferenceFrame() {
    LayoutSnapshot::Touch();
}
void ReferenceFrame::OnEnable() {
    LayoutSnapshot::Touch();
}
void ReferenceFrame::OnDisable() {
    LayoutSnapshot::Touch();
}

REFLECT_COMPONENT(LayoutElement) {
    type.Field("IgnoreLayout", &LayoutElement::IgnoreLayout)
        .Field("MinWidth", &LayoutElement::MinWidth)
        .Field("MinHeight", &LayoutElement::MinHeight)
        .Field("PreferredWidth", &LayoutElement::PreferredWidth)
        .Field("PreferredHeight", &LayoutElement::PreferredHeight)
        .Field("FlexibleWidth", &LayoutElement::FlexibleWidth)
        .Field("FlexibleHeight", &LayoutElement::FlexibleHeight);
}

REFLECT_COMPONENT(ContentSizeFitter) {
    type.Field("FitHorizontal", &ContentSizeFitter::FitHorizontal)
        .Field("FitVertical", &ContentSizeFitter::FitVertical);
}

REFLECT_COMPONENT(ReferenceFrame) {
    type.Field("Reference", &ReferenceFrame::Reference);
}

// It has no fields to describe, so it is registered by type alone.
REGISTER_COMPONENT(RectMask2D);

} // namespace Platform::UI
