/*
 * Lifts a balloon while its hook holds the player and bursts it on request. Start listens for the
 * connection and hides the pop effect, FixedUpdate adds the lift for as long as the hook reports a
 * connected player, and Pop hides the balloon and then undoes the connection on both the hook and
 * the player.
 */
#include "mechanics/Balloon.h"

#include "frame/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "player/HookObject.h"
#include "player/PlayerController.h"

namespace {
/// Game seconds a copy of the pop effect stays.
constexpr float POP_EFFECT_S = 2.0f;
} // namespace

void Balloon::Awake() {
    _body = GetComponent<Platform::Rigidbody>();
}

void Balloon::Start() {
    if (HookObject* hook = _hookObject.Get()) {
        hook->OnPlayerConnected.AddListener([this] { OnPlayerConnected(); });
    }
    if (Platform::GameObject* effect = _popSystem.Get()) {
        // The effect serves as a template: it stays hidden here, and Pop shows a clone of it.
        effect->SetActive(false);
    }
}

void Balloon::FixedUpdate() {
    const HookObject* hook = _hookObject.Get();
    if (hook == nullptr || !hook->ConnectedPlayer()) {
        return;
    }
    // The force is added again on each physics step and points up the world's y axis, however the
    // balloon is tilted.
    if (Platform::Rigidbody* body = _body.Get(); body != nullptr && _lift != 0.0f) {
        body->AddForce(glm::vec3(0.0f, _lift, 0.0f));
    }
}

void Balloon::OnPlayerConnected() {
    if (!AllowPlayerDetach) {
        if (HookObject* hook = _hookObject.Get()) {
            hook->SetEnabled(false); // a swipe cannot take the body off; the joint stays
        }
    }
}

void Balloon::Pop() {
    if (_popped) {
        return;
    }
    // Nothing clears this flag, so a balloon bursts once and later calls return at the top.
    _popped = true;
    Debug::Log("POP");
    GetGameObject().SetActive(false);
    if (Platform::GameObject* effect = _popSystem.Get()) {
        if (auto copy = Platform::Templates::Clone(*effect)) {
            // The pose is set before the copy is switched on, so the effect starts where the
            // balloon is. The timed destroy removes only the copy.
            copy.Value()->GetTransform().SetPositionAndRotation(GetTransform().Position(),
                                                                GetTransform().Rotation());
            copy.Value()->SetActive(true);
            Platform::Destroy(copy.Value(), POP_EFFECT_S);
        }
    }
    HookObject* hook = _hookObject.Get();
    if (hook == nullptr) {
        return;
    }
    // The connection is ended before the hook's object is switched off, and the player is told
    // last. A balloon without a hook has already returned, with only the burst shown.
    hook->DisconnectPlayer({0.0f, 0.0f});
    hook->GetGameObject().SetActive(false);
    // The sausage must not go on believing it hangs here, or its next swipe would only let go.
    if (PlayerController* player = PlayerController::Instance) {
        player->LetGoOfHook(*hook);
    }
}

REFLECT_COMPONENT(Balloon) {
    type.Field("_popSystem", &Balloon::_popSystem)
        .Field("_hookObject", &Balloon::_hookObject)
        .Field("AllowPlayerDetach", &Balloon::AllowPlayerDetach)
        .Field("_lift", &Balloon::_lift)
        .Operation("Pop", &Balloon::Pop);
}
