#pragma once

#include "frame/Debug.h"
#include "frame/Multicast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

/// A list of item widgets copied from a master item, reused from one fill to the next: a fill with
/// fewer rows hides the surplus copies and keeps them for later.
template <typename T>
class ShopListUI : public Platform::Component {
public:
    Platform::Ref<T> _masterItem;         ///< The item placed in the list's container; never shown itself.
    Platform::TemplateRef _itemTemplate;  ///< What each copy is made from: the master's template.
    std::vector<Platform::Ref<T>> _items; ///< The copies built so far, in row order.
    Multicast<std::string> OnClick;       ///< An item's button was clicked.

    void Awake() override {
        if (_masterItem) {
            _masterItem->GetGameObject().SetActive(false);
        }
    }

    /// Fills the rows: row i reuses copy i or makes it, is named i, shown, bound to OnButtonClick of
    /// its id, and handed to callback.
    template <typename Data>
    void InitList(const std::vector<Data>& data,
                  const std::function<void(const std::string&, T&, const Data&)>& callback, bool clear) {
        if (clear) {
            Clear();
        }
        DisableAll();
        for (size_t i = 0; i < data.size(); ++i) {
            T* item = i < _items.size() ? _items[i].Get() : MakeCopy();
            if (item == nullptr) {
                return;
            }
            Platform::GameObject& object = item->GetGameObject();
            object.SetName(std::to_string(i));
            object.SetActive(true);
            if (auto* button = object.template GetComponent<Platform::UI::Button>()) {
                button->OnClick.RemoveAllListeners();
                button->OnClick.AddListener([this, id = data[i].Id] { OnButtonClick(id); });
            }
            if (callback) {
                callback(data[i].Id, *item, data[i]);
            }
        }
    }
    /// Hides every copy.
    void DisableAll() {
        for (const Platform::Ref<T>& item : _items) {
            if (item) {
                item->GetGameObject().SetActive(false);
            }
        }
    }
    /// Destroys every copy.
    void Clear() {
        for (const Platform::Ref<T>& item : _items) {
            if (item) {
                Platform::Destroy(&item->GetGameObject());
            }
        }
        _items.clear();
    }
    virtual void OnButtonClick(const std::string& id) { OnClick.Invoke(id); }

private:
    T* MakeCopy() {
        Platform::Transform* container = _masterItem ? _masterItem->GetTransform().Parent() : &GetTransform();
        auto copy = Platform::Templates::Instantiate(_itemTemplate.Name, container);
        T* item = copy ? copy.Value()->template GetComponent<T>() : nullptr;
        if (item == nullptr) {
            Debug::LogError("list \"" + GetGameObject().Path() + "\": no item from \"" + _itemTemplate.Name +
                            "\"" + (copy ? "" : ": " + copy.Error()));
            return nullptr;
        }
        _items.emplace_back(item);
        return item;
    }
};
