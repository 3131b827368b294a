#pragma once

#include "platform/engine/Result.h"

#include <optional>
#include <string>

namespace Platform {

/// Follows a write that is tried again and again (a log line, a save), so that a folder that stays
/// unwritable is reported when the failure starts or changes, and when the write works again,
/// rather than on every try.
class RepeatedFailure {
public:
    enum class Change {
        None,     ///< Same as the last outcome: nothing to say.
        Failing,  ///< A new failure, or one with another reason than the last.
        Recovered ///< Works again after failing.
    };

    /// What this outcome changes.
    Change Note(const Status& outcome) {
        if (outcome) {
            if (!_reason) {
                return Change::None;
            }
            _reason.reset();
            return Change::Recovered;
        }
        if (_reason == outcome.Error()) {
            return Change::None;
        }
        _reason = outcome.Error();
        return Change::Failing;
    }

private:
    std::optional<std::string> _reason;
};

} // namespace Platform
