/*
 * Turns an authored call from data into a callable that an event can run. Reading happens in two
 * stages: the entry's shape, type, operation and plain argument are checked at once, while object
 * paths are resolved in deferred steps of the load. Both stages and the finished callable share
 * one heap-held binding, so the callable sees what the deferred steps fill in; until then it has
 * no target.
 */
#include "platform/engine/Event.h"

#include "platform/engine/Component.h"

namespace Platform {
namespace {

// A resolved call has one of the two targets set, and Fixed stays empty when the event's own
// argument is to be used.
struct Binding {
    Ref<Component> Target;
    Ref<GameObject> TargetObject; ///< For calls on the object itself ("GameObject.SetActive").
    const OperationInfo* Operation = nullptr;
    std::optional<EventArg> Fixed;
};

// Int and Float stand in for each other; other kinds must match exactly.
bool Compatible(ArgKind wanted, ArgKind given) {
    const auto numeric = [](ArgKind kind) { return kind == ArgKind::Int || kind == ArgKind::Float; };
    return wanted == given || (numeric(wanted) && numeric(given));
}

EventArg ReadFixedArg(const nlohmann::json& arg, ArgKind kind, LoadContext& context,
                      const std::shared_ptr<Binding>& binding) {
    switch (kind) {
    case ArgKind::None:
        // This relies on Fail not returning, as do the type checks below.
        context.Fail("the operation takes no argument");
    case ArgKind::Bool:
        if (!arg.is_boolean()) {
            FailType(arg, "a boolean argument", context);
        }
        return arg.get<bool>();
    case ArgKind::Int:
        if (!arg.is_number_integer()) {
            FailType(arg, "an integer argument", context);
        }
        return arg.get<int>();
    case ArgKind::Float:
        if (!arg.is_number()) {
            FailType(arg, "a number argument", context);
        }
        return arg.get<float>();
    case ArgKind::String:
        if (!arg.is_string()) {
            FailType(arg, "a string argument", context);
        }
        return arg.get<std::string>();
    case ArgKind::Object:
        if (!arg.is_string()) {
            FailType(arg, "an object path argument", context);
        }
        context.Defer([binding, path = arg.get<std::string>()](LoadContext& at) {
            binding->Fixed = EventArg(Ref<GameObject>(&at.RequirePath(path)));
        });
        // A placeholder that still counts as a fixed argument; the deferred step above overwrites
        // it with the object.
        return EventArg();
    }
    return EventArg();
}

const OperationInfo& SetActiveOperation() {
    // The callback is left empty because the finished call runs SetActive on the object directly.
    // Static storage keeps the pointer held by bindings valid.
    static const OperationInfo op{"SetActive", ArgKind::Bool, {}};
    return op;
}

} // namespace

PersistentCall ReadPersistentCall(const nlohmann::json& entry, ArgKind eventArg, LoadContext& context) {
    if (!entry.is_object() || !entry.contains("call") || !entry["call"].is_string()) {
        FailType(entry, "a call {\"target\", \"call\": \"Type.Operation\", \"arg\"}", context);
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "target" && key != "call" && key != "arg") {
            context.Fail("unknown member \"" + key + "\" in a call");
        }
    }
    const std::string call = entry["call"].get<std::string>();
    // The last dot splits the name, so "A.B.Open" is operation "Open" of type "A.B"; an empty half
    // is refused.
    const size_t dot = call.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
        context.Fail("call \"" + call + "\" must read \"Type.Operation\"");
    }
    const std::string typeName = call.substr(0, dot);
    const std::string opName = call.substr(dot + 1);

    auto binding = std::make_shared<Binding>();
    // Stays null for GameObject calls, which tells the deferred step to bind the object itself.
    const TypeInfo* type = nullptr;
    if (typeName == "GameObject") {
        if (opName != "SetActive") {
            context.Fail("unknown operation \"" + call + "\"");
        }
        binding->Operation = &SetActiveOperation();
    } else {
        type = TypeRegistry::Instance().Find(typeName);
        if (type == nullptr) {
            context.Fail("unknown component type \"" + typeName + "\" in call \"" + call + "\"");
        }
        binding->Operation = type->FindOperation(opName);
        if (binding->Operation == nullptr) {
            context.Fail("unknown operation \"" + call + "\"");
        }
    }
    const ArgKind wanted = binding->Operation->Arg;
    if (entry.contains("arg")) {
        binding->Fixed = ReadFixedArg(entry["arg"], wanted, context, binding);
    } else if (wanted != ArgKind::None && !Compatible(wanted, eventArg)) {
        context.Fail("operation \"" + call + "\" needs an \"arg\": the event passes none it can take");
    }

    const std::string targetPath = entry.contains("target") ? entry["target"].get<std::string>() : ".";
    context.Defer([binding, type, targetPath, call](LoadContext& at) {
        GameObject& object = at.RequirePath(targetPath);
        if (type == nullptr) {
            binding->TargetObject = &object;
            return;
        }
        Component* component = TypeRegistry::Instance().FindOn(object, *type);
        if (component == nullptr) {
            at.Fail("object \"" + targetPath + "\" has no " + type->Name + " for call \"" + call + "\"");
        }
        binding->Target = component;
    });

    return PersistentCall{[binding](const EventArg& own) {
        // A fixed argument wins over the event's. If the target is gone, both lookups below give
        // null and the call does nothing.
        const EventArg& arg = binding->Fixed ? *binding->Fixed : own;
        if (Component* target = binding->Target.Get()) {
            binding->Operation->Call(*target, arg);
        } else if (GameObject* object = binding->TargetObject.Get()) {
            object->SetActive(ArgAs<bool>(arg));
        }
    }};
}

} // namespace Platform
