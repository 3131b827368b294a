/*
 * Carries success or an error message as a return value instead of an exception. Result holds a
 * value or an error and is tested before Value() is read; Status is the form for operations that
 * yield nothing.
 */
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

/// A value or the reason there is none. Loaders return it so a caller cannot skip the failure.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    // The extra int selects the private constructor, so for Result<std::string> an error text is
    // not taken for a value.
    static Result Fail(std::string error) { return Result(std::move(error), 0); }

    // Success depends on the value alone, so a Result holding a null pointer is still Ok.
    [[nodiscard]] bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] T& Value() & {
        // The check vanishes in builds with NDEBUG, where reading a failed Result is undefined
        // behaviour.
        assert(Ok() && "Result read without checking it");
        return *_value;
    }
    [[nodiscard]] const T& Value() const& {
        assert(Ok() && "Result read without checking it");
        return *_value;
    }
    [[nodiscard]] T&& Value() && {
        assert(Ok() && "Result read without checking it");
        return std::move(*_value);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

private:
    Result(std::string error, int) : _error(std::move(error)) {}
    std::optional<T> _value;
    std::string _error;
};

/// Success, or the reason for failure.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Fail(std::string error) {
        Status status;
        status._error = std::move(error);
        return status;
    }
    // An empty message means success, so Fail needs a non-empty text.
    [[nodiscard]] bool Ok() const { return _error.empty(); }
    explicit operator bool() const { return Ok(); }
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    std::string _error;
};

} // namespace Platform
