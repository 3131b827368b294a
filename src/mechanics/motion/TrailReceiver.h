#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

class TrailGUID;

/// On the sausage's root: holds one copy of every trail of the game settings and plays them by GUID.
class TrailReceiver final : public Platform::Component {
public:
    /// The authoring list of trail identifiers, as stored in "particles_guids.json".
    struct TrailsGuids {
        std::vector<std::string> Guids;
    };
    /// Where that list lives in the data folder; the game itself does not read it.
    static std::string GUIDS_PATH();

    Platform::Ref<Platform::GameObject>
        TrailContainer; ///< Parent of the trail copies; the receiver's own object when unset.

    /// Plays the first own copy whose GUID equals the given trail's; nothing when none does.
    void PlayTrail(const std::string& guid);
    void StopTrail(const std::string& guid);
    [[nodiscard]] TrailGUID* Find(const std::string& guid) const;
    [[nodiscard]] const std::vector<Platform::Ref<TrailGUID>>& Trails() const { return _trails; }

    void Awake() override;

private:
    std::vector<Platform::Ref<TrailGUID>> _trails;
};
