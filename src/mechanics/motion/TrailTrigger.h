#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

#include <optional>
#include <string>

class TrailReceiver;

/// A zone that switches the sausage's trail: one on the way in, another on the way out.
class TrailTrigger final : public Platform::Component {
public:
    Platform::TemplateRef TriggerEnterTrail; ///< Either may be empty.
    Platform::TemplateRef TriggerExitTrail;

    void Awake() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    /// The GUID a trail template carries, read from its file; empty when it has none.
    static std::string GuidOf(const Platform::TemplateRef& trail);

private:
    static TrailReceiver* ReceiverOf(Platform::Collider& other);

    std::string _enterGuid;
    std::string _exitGuid;
};
