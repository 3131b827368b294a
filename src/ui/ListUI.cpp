/*
 * Rebuilds a row of buttons by cloning a template under the template's own parent. Each clone's
 * click goes through the virtual OnButtonClick, which raises OnSelected with the clone's index.
 */
#include "ui/ListUI.h"

#include "frame/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(ListUI) {
    type.Field("OnSelected", &ListUI::OnSelected);
}

void ListUI::InitList(Platform::UI::Button& templateButton, int index, int count,
                      const ItemCallback& callback) {
    Platform::GameObject& original = templateButton.GetGameObject();
    Platform::Transform* parent = original.GetTransform().Parent();
    if (parent != nullptr) {
        const auto children = parent->Children();
        // Starts at 1 because child 0 is the template, which must survive to be cloned.
        for (size_t i = 1; i < children.size(); ++i) {
            Platform::Destroy(&children[i]->GetGameObject());
        }
    }
    // An index of 10 and a count of 3 give buttons that report 10, 11 and 12 and are named 11, 12
    // and 13.
    for (int i = index; i < index + count; ++i) {
        auto copy = Platform::Templates::Clone(original, parent);
        if (!copy) {
            Debug::LogError("list \"" + GetGameObject().Path() + "\": " + copy.Error());
            return;
        }
        Platform::GameObject* object = copy.Value();
        object->SetName(std::to_string(i + 1));
        object->SetActive(true);
        auto* button = object->GetComponent<Platform::UI::Button>();
        if (button == nullptr) {
            continue;
        }
        // The listener holds a Ref and checks it on each click, instead of keeping a raw pointer
        // to the button.
        const Platform::Ref<Platform::UI::Button> handle(button);
        button->OnClick.AddListener([this, i, handle] {
            if (Platform::UI::Button* alive = handle.Get()) {
                OnButtonClick(i, *alive);
            }
        });
        if (callback) {
            callback(i, *button);
        }
    }
}

void ListUI::OnButtonClick(int index, Platform::UI::Button&) {
    OnSelected.Invoke(index);
}
