#include "platform/ui/LayoutElement.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform::UI {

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

REGISTER_COMPONENT(RectMask2D);

} // namespace Platform::UI
