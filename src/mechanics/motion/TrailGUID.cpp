/*
 * Passes Play, Stop and the playing query on to the particle system that Awake looked up; when
 * there is none, both commands do nothing and IsPlaying answers false.
 */
#include "mechanics/motion/TrailGUID.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

void TrailGUID::Awake() {
    _particleSystem = GetComponentInChildren<Platform::ParticleSystem>(true);
}

void TrailGUID::Play() {
    if (_particleSystem != nullptr) {
        _particleSystem->Play(true);
    }
}

void TrailGUID::Stop() {
    if (_particleSystem != nullptr) {
        _particleSystem->Stop(true);
    }
}

bool TrailGUID::IsPlaying() const {
    return _particleSystem != nullptr && _particleSystem->IsPlaying();
}

REFLECT_COMPONENT(TrailGUID) {
    type.Field("_guid", &TrailGUID::_guid);
}
