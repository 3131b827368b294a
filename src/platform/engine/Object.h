#pragma once

#include <memory>

namespace Platform {

/// Base of everything a scene owns; gives handles a cell that empties on destruction.
class Object {
public:
    Object() : _cell(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_cell = nullptr; }

    /// Cell that points at this object until it is destroyed, then at null.
    [[nodiscard]] const std::shared_ptr<Object*>& LifeCell() const { return _cell; }

private:
    std::shared_ptr<Object*> _cell;
};

/// Handle to an object or component that reads as null once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            _cell = static_cast<const Object*>(target)->LifeCell();
            _target = target;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null once it was destroyed.
    [[nodiscard]] T* Get() const { return (_cell && *_cell != nullptr) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<Object*> _cell;
    T* _target = nullptr;
};

} // namespace Platform
