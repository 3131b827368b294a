/*
 * Queues particle emissions and releases them later. Emit prepares the component on its first
 * call, adds a pending entry and passes the request on to the direct children; Update times the
 * entries and emits those that are due. Each sub-effect keeps its own queue and applies its own
 * delay.
 */
#include "visuals/EffectSettings.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

using namespace Platform;

void EffectSettings::FirstUse() {
    _prepared = true;
    _effect = GetComponent<ParticleSystem>();
    if (ParticleSystem* effect = _effect.Get()) {
        // The system's own emission is switched off, so that particles come from the explicit Emit
        // calls in Update.
        effect->PlayOnAwake = false;
        effect->EmissionEnabled = false;
        effect->Stop(false);
    }
    Transform& own = GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
        if (auto* child = own.GetChild(i)->GetGameObject().GetComponent<EffectSettings>()) {
            _settings.emplace_back(child);
        }
    }
    _pending.reserve(MAX_PENDING);
}

void EffectSettings::Emit(glm::vec3 position, bool applyShape) {
    if (!_prepared) {
        FirstUse();
    }
    ParticleSystem* effect = _effect.Get();
    // This return comes before the children are asked, so an inactive effect silences its
    // sub-effects too.
    if (effect == nullptr || !effect->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (_pending.size() == MAX_PENDING) {
        _pending.erase(_pending.begin());
    }
    Pending pending;
    pending.Params.Position = position;
    pending.Params.ApplyShapeToPosition = applyShape;
    pending.AfterFrame = Time::FrameCount();
    // Until Timed is set, At holds only the delay, not a point in time.
    pending.At = effect->StartDelay.Min;
    _pending.push_back(pending);
    for (const Ref<EffectSettings>& child : _settings) {
        if (EffectSettings* settings = child.Get()) {
            settings->Emit(position, applyShape);
        }
    }
}

void EffectSettings::Update() {
    ParticleSystem* effect = _effect.Get();
    if (_pending.empty() || effect == nullptr) {
        return;
    }
    const double now = Time::GameTime();
    for (Pending& pending : _pending) {
        if (!pending.Timed && Time::FrameCount() > pending.AfterFrame) {
            pending.Timed = true;
            // Called in frame 100 with a delay of 0.5 s, an entry timed in frame 101 at game time
            // 20.0 falls due at 20.5.
            pending.At += now; // the delay counts from the frame after the call
        }
    }
    auto due = [now](const Pending& p) { return p.Timed && now >= p.At; };
    for (const Pending& pending : _pending) {
        if (due(pending)) {
            effect->Emit(pending.Params, _emissionCount);
        }
    }
    // The same test and the same time decide both loops, so exactly the entries just emitted are
    // removed.
    std::erase_if(_pending, due);
}

REFLECT_COMPONENT(EffectSettings) {
    type.Field("_emissionCount", &EffectSettings::_emissionCount);
}
