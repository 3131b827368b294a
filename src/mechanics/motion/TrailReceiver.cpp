/*
 * Awake makes a copy of each trail template in the game settings under one parent and keeps the
 * TrailGUID components it finds on them. PlayTrail and StopTrail look a copy up by its GUID text
 * and pass the command on. Before Awake the list is empty, so both do nothing.
 */
#include "mechanics/motion/TrailReceiver.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "mechanics/motion/TrailGUID.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"

std::string TrailReceiver::GUIDS_PATH() {
    const Platform::Engine* engine = Platform::Engine::Current();
    const std::filesystem::path folder = engine != nullptr ? engine->Settings().DataDir : SKEWER_DATA_DIR;
    return (folder / "particles_guids.json").string();
}

void TrailReceiver::Awake() {
    Platform::Transform* parent =
        TrailContainer != nullptr ? &TrailContainer->GetTransform() : &GetTransform();
    for (const Platform::TemplateRef& trail : Configs::Game.Get().Trails) {
        auto made = Platform::Templates::Instantiate(trail.Name, parent);
        if (!made) {
            // A template that cannot be made costs only its own trail; the loop goes on with the
            // rest.
            Debug::LogWarning("trail \"" + trail.Name + "\" not made: " + made.Error());
            continue;
        }
        if (auto* guid = made.Value()->GetComponent<TrailGUID>()) {
            _trails.emplace_back(guid);
        } else {
            Debug::LogWarning("trail \"" + trail.Name + "\" has no TrailGUID");
        }
    }
}

TrailGUID* TrailReceiver::Find(const std::string& guid) const {
    for (const auto& trail : _trails) {
        // Entries keep the order of the settings, so when two copies carry the same GUID the later
        // one is not reached.
        if (trail != nullptr && trail->GUID() == guid) {
            return trail.Get();
        }
    }
    return nullptr;
}

void TrailReceiver::PlayTrail(const std::string& guid) {
    if (TrailGUID* trail = Find(guid)) {
        trail->Play();
    }
}

void TrailReceiver::StopTrail(const std::string& guid) {
    if (TrailGUID* trail = Find(guid)) {
        trail->Stop();
    }
}

REFLECT_COMPONENT(TrailReceiver) {
    type.Field("TrailContainer", &TrailReceiver::TrailContainer)
        .Operation("PlayTrail", &TrailReceiver::PlayTrail)
        .Operation("StopTrail", &TrailReceiver::StopTrail);
}
