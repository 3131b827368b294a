/*
 * Gives a component its enable switch, routines and timed calls by passing the requests, with the
 * component itself, to services of the current engine. No queue is kept here, so these requests
 * need an engine to be current. Routines start only on an active object, and timed calls name
 * operations found in the type registry.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace Platform {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Engine::Current()->Objects().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The null handle returned here is harmless to StopRoutine, which skips it.
    if (!_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Warning("routine not started: object \"" + _gameObject->Path() + "\" is inactive");
        return nullptr;
    }
    return Engine::Current()->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (routine) {
        Engine::Current()->Routines().Stop(routine);
    }
}

void Component::StopAllRoutines() {
    Engine::Current()->Routines().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    // An interval of zero marks a call that runs once.
    InvokeRepeating(operation, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
    const TypeInfo* type = TypeRegistry::Instance().Of(*this);
    if (type == nullptr || type->FindOperation(operation) == nullptr) {
        Log::Error("Invoke: \"" + std::string(operation) + "\" is not an operation of a component on \"" +
                   _gameObject->Path() + "\"");
        return;
    }
    // The due time is absolute: at game time 12 a delay of 1.5 gives 13.5, and a slowed time scale
    // makes that wait longer in real time.
    Engine::Current()->Routines().Invoke(*this, std::string(operation), Time::GameTime() + delaySeconds,
                                         intervalSeconds);
}

void Component::CancelInvoke() {
    Engine::Current()->Routines().CancelInvokes(*this);
}

void Component::CancelInvoke(std::string_view operation) {
    Engine::Current()->Routines().CancelInvokes(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Engine::Current()->Routines().IsInvoking(*this, operation);
}

} // namespace Platform
