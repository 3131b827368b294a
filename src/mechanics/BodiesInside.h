#pragma once

#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

/// The bodies a zone holds while they are inside it, in the order they came in.
class BodiesInside {
public:
    /// Lists the body unless it is already listed.
    void Add(Platform::Rigidbody* body) {
        if (body != nullptr && !Contains(body)) {
            _bodies.emplace_back(body);
        }
    }
    void Remove(Platform::Rigidbody* body) {
        std::erase_if(_bodies, [body](const auto& listed) { return listed.Get() == body; });
    }
    [[nodiscard]] bool Contains(const Platform::Rigidbody* body) const {
        return std::ranges::any_of(_bodies, [body](const auto& listed) { return listed.Get() == body; });
    }
    [[nodiscard]] int Count() const { return static_cast<int>(_bodies.size()); }

    /// Calls act for each living body in order; a destroyed one is dropped and the body that
    /// takes its place is still visited.
    template <typename F>
    void ForEach(F&& act) {
        for (size_t i = 0; i < _bodies.size();) {
            Platform::Rigidbody* body = _bodies[i].Get();
            if (body == nullptr) {
                _bodies.erase(_bodies.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            act(*body);
            ++i;
        }
    }

private:
    std::vector<Platform::Ref<Platform::Rigidbody>> _bodies;
};
