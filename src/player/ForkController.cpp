/*
 * Takes the fork from waiting, through catching the sausage, to a victory pose the player can
 * spin. Enabling hooks the player event and starts a delayed routine that makes the effects and
 * announces the fork. OnTriggerEnter latches _sausageOnFork once a matching part comes in along
 * the prongs, and StickRoutine leads over several waits to SetWinFork. That calls for victory on
 * the game service and leaves the pose to OnVictory, which sets win and so opens the drag branch
 * of Update.
 */
#include "player/ForkController.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IGameCameras.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "frame/Waits.h"
#include "persistence/Storage.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/EyeController.h"
#include "player/PlayerController.h"
#include "player/PlayerPointer.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Platform;

namespace {

/// Steps the fork waits after it is enabled before making its effects.
constexpr int INIT_STEPS = 10;
/// Smallest alignment with the prongs' axis at which an entering part sticks.
constexpr float ENTRY_DOT = 0.3f;
/// Degrees of spin per screen width of drag.
constexpr float SPIN_PER_SCREEN = 300.0f;

/// Sausage distance (m) at which the fork's pupils are smallest; at 0 they are largest.
constexpr float PUPIL_FAR = 20.0f;

/// Level content hidden for the victory pose; only the first one found is hidden.
constexpr std::array<const char*, 4> LEVEL_ROOTS = {"LevelObjects", "Construction", "LevelObjectsLoop1",
                                                    "Borders"};

} // namespace

void ForkController::Awake() {
    _animator = GetComponent<Animator>();
    // The eye components are destroyed at victory; their objects must stay reachable for hiding the face.
    if (LeftEye) {
        _leftEyeObject = &LeftEye->GetGameObject();
    }
    if (RightEye) {
        _rightEyeObject = &RightEye->GetGameObject();
    }
}

void ForkController::OnEnable() {
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Add(this, &ForkController::PlayerInitialized);
    }
    StartRoutine(InitAfterSteps());
}

void ForkController::Start() {
    if (GameObject* funnel = _funnelObject.Get()) {
        funnel->SetActive(false);
    }
}

// Stopping the routines cancels a pending Init as well as an unfinished StickRoutine, so disabling
// the fork in the middle of a catch ends the win sequence there.
void ForkController::OnDisable() {
    StopAllRoutines();
    UnsubscribeAll();
}

void ForkController::OnDestroy() {
    UnsubscribeAll();
    // StickRoutine and SetWinFork detach the effects from the fork, so they would not go away
    // together with it.
    for (GameObject* effect : {_victory.Get(), _win.Get()}) {
        if (effect != nullptr) {
            Destroy(effect);
        }
    }
}

void ForkController::UnsubscribeAll() {
    // The game service and the event hub outlive the level; nothing of this fork may stay in them.
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Remove(this, &ForkController::PlayerInitialized);
    }
    // OnVictory clears the id once the handler has run, so a nonzero id means one is still
    // pending.
    if (_victoryListenerId != 0) {
        ServicesEvents::OnVictory.Remove(_victoryListenerId);
        _victoryListenerId = 0;
    }
}

Routine ForkController::InitAfterSteps() {
    co_await WaitForFixedUpdates(INIT_STEPS);
    Init();
}

Transform& ForkController::EffectParent() const {
    Transform& own = GetTransform();
    return own.ChildCount() > 0 ? *own.GetChild(0) : own;
}

void ForkController::Init() {
    // Init follows every enable, and skipping a filled slot keeps a re-enabled fork from making
    // second copies. A failed template leaves its slot empty, which the later uses check for.
    const auto make = [this](const TemplateRef& effect, Ref<GameObject>& into) {
        if (into || effect.Empty()) {
            return;
        }
        auto made = Templates::Instantiate(effect.Name, &EffectParent());
        if (made) {
            into = made.Value();
        } else {
            Log::Error(made.Error());
        }
    };
    make(_victoryParticles, _victory);
    make(_winParticles, _win);
    if (IGameService* game = Services::Game()) {
        // Listeners receive the fork only after both effects have been attempted.
        game->ForkInitialized().Invoke(&GetTransform());
    }
}

// Serves one player per enable, since it unsubscribes itself at the end. A null part leaves the
// eyes' targets alone, and DrivePupils then falls back on the player's own body centre.
void ForkController::PlayerInitialized(PlayerController* player, Transform* part) {
    _player = player;
    _playerCentre = part != nullptr ? &part->GetGameObject() : nullptr;
    if (part != nullptr) {
        for (EyeController* eye : {LeftEye.Get(), RightEye.Get()}) {
            if (eye != nullptr) {
                eye->target = &part->GetGameObject();
            }
        }
    }
    SetFaceActive(Norvo::Storage::Storage::Data().ShowFaces);
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Remove(this, &ForkController::PlayerInitialized);
    }
}

void ForkController::SetFaceActive(bool active) {
    for (GameObject* part : {_leftEyeObject.Get(), _rightEyeObject.Get(), Mouth.Get()}) {
        if (part != nullptr) {
            part->SetActive(active);
        }
    }
}

// Linear and not clamped: 0 m gives 100, 5 m gives 75 and 30 m gives -50. EyeController::Step
// clamps the eased size afterwards.
float ForkController::PupilGoal(float distance) {
    return (PUPIL_FAR - distance) / PUPIL_FAR * 100.0f;
}

// Prefers the centre object stored by PlayerInitialized and asks the player only when there is
// none; with neither, the pupils keep their size.
void ForkController::DrivePupils() {
    const Transform* centre = _playerCentre ? &_playerCentre->GetTransform() : nullptr;
    if (centre == nullptr) {
        if (const PlayerController* player = _player.Get()) {
            centre = player->GetBodyCenter();
        }
    }
    if (centre == nullptr) {
        return;
    }
    const float goal = PupilGoal(glm::distance(GetTransform().Position(), centre->Position()));
    for (EyeController* eye : {LeftEye.Get(), RightEye.Get()}) {
        if (eye != nullptr) {
            eye->EasePupilToward(goal, Time::DeltaTime());
        }
    }
}

void ForkController::Update() {
    if (!_player) {
        return;
    }
    DrivePupils();
    if (!win) {
        return;
    }
    const PlayerPointer::State pointer = PlayerPointer::Current();
    // A press switches the animator off and takes the current yaw as the starting angle, so the
    // drag carries on from the pose on screen instead of jumping to an old angle.
    if (pointer.PressedDown) {
        lastPos = pointer.Position;
        if (Animator* animator = _animator.Get()) {
            animator->SetEnabled(false);
        }
        angle = GetTransform().EulerAngles().y;
    } else if (pointer.Pressed) {
        // Moving a quarter of the screen width toward smaller x adds 75 degrees, and the other way
        // subtracts them. Dividing by the width makes the spin independent of resolution.
        angle += (lastPos.x - pointer.Position.x) / PlayerPointer::ScreenWidth() * SPIN_PER_SCREEN;
        lastPos = pointer.Position;
    }
    const glm::quat target = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
    // A frame of 0.02 s covers 4 percent of the remaining turn, so the fork trails the drag and
    // goes on turning after the release until it reaches the angle.
    const float t = std::clamp(2.0f * Time::DeltaTime(), 0.0f, 1.0f);
    GetTransform().SetRotation(glm::normalize(glm::slerp(GetTransform().Rotation(), target, t)));
}

void ForkController::OnTriggerEnter(Collider& other) {
    if (_sausageOnFork) {
        return;
    }
    // The PlayerController is looked up on the collider's direct parent, so a collider nested
    // deeper under the player does not count.
    Transform* parent = other.GetTransform().Parent();
    GameObject* top = TopCenterPoint.Get();
    if (parent == nullptr || top == nullptr) {
        return;
    }
    const glm::vec3 c = other.ClosestPoint(other.GetTransform().Position());
    const glm::vec3 offset = c - top->GetTransform().Position();
    // A zero offset has no direction to normalise and is refused first. The threshold of 0.3
    // accepts offsets within about 72 degrees of the point's up axis, so a part level with the
    // point, at 90 degrees, does not stick.
    if (glm::dot(offset, offset) <= 0.0f ||
        glm::dot(top->GetTransform().Up(), glm::normalize(offset)) <= ENTRY_DOT) {
        return;
    }
    PlayerController* player = parent->GetGameObject().GetComponent<PlayerController>();
    // Returning before the latch is set means a sausage of the wrong size can still be caught
    // later, once the sizes match.
    if (player == nullptr || player->CurrentSizeType != CurrentSizeType) {
        return;
    }
    // Latched before the effects of the catch, because other parts of the same sausage can enter
    // the trigger as well and must not start a second StickRoutine.
    _sausageOnFork = true;
    _player = player;
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Sausage_OnAFork);
    }
    if (Collider* own = GetComponent<Collider>()) {
        player->StickBodyPartOnFork(other, *own, -GetTransform().Up());
    }
    StartRoutine(StickRoutine());
    for (Collider* side : {LeftSide.Get(), RightSide.Get()}) {
        if (side != nullptr) {
            side->SetEnabled(false);
        }
    }
}

Routine ForkController::StickRoutine() {
    if (IGameService* game = Services::Game()) {
        game->ScreenShake().Invoke(0.4f, 2.0f, 15.0f);
    }
    co_await NextFrame();
    if (GameObject* effect = _win.Get()) {
        // Detached so that the effect does not move along when OnVictory repositions the fork.
        effect->GetTransform().SetParent(nullptr);
        effect->SetActive(true);
    }
    if (GameObject* colliders = Colliders.Get()) {
        colliders->SetActive(false);
    }
    // Without a _sausageParent the player keeps the parent it has.
    if (PlayerController* player = _player.Get(); player != nullptr && _sausageParent) {
        player->GetTransform().SetParent(&_sausageParent->GetTransform());
    }
    GetTransform().SetParent(nullptr);
    co_await WaitForSeconds(Configs::Game.Get().SausageStickTime);
    // This wait counts real time, so slow motion does not stretch the half second.
    co_await WaitForSecondsRealtime(0.5);
    SetWinFork();
}

// The victory listener goes in before game->Victory() is called, so an event raised inside that
// call already finds it. The id check keeps a repeated call from adding a second listener while
// one is pending.
void ForkController::SetWinFork() {
    if (_victoryListenerId == 0) {
        // The handler holds a Ref rather than the bare pointer, so it can tell that the fork is
        // gone and do nothing.
        _victoryListenerId = ServicesEvents::OnVictory.AddOnce([self = Ref<ForkController>(this)](bool) {
            if (ForkController* fork = self.Get()) {
                fork->OnVictory();
            }
        });
    }
    if (IGameCameras* cameras = Services::Cameras()) {
        cameras->VictoryCamera(0.0f);
    }
    if (IGameService* game = Services::Game()) {
        game->Victory();
    }
    if (GameObject* effect = _victory.Get()) {
        effect->GetTransform().SetParent(nullptr);
        effect->SetActive(true);
    }
}

void ForkController::OnVictory() {
    _victoryListenerId = 0;
    // A reduced fork goes back to full scale and takes its sausage with it, so the victory pose
    // has the default size.
    if (CurrentSizeType == SizeType::Reduce) {
        GetTransform().SetLocalScale(glm::vec3(1.0f));
        if (PlayerController* player = _player.Get()) {
            player->ApplySize(SizeType::Default, true, true);
        }
    }
    GetTransform().SetPosition(Configs::Game.Get().ForkWinPosition);
    if (PlayerController* player = _player.Get()) {
        // Has to come after the move above, or the player would settle at the place the fork has
        // just left.
        player->SettleWhereCarried(); // the sausage rides along with the fork, not torn after it
    }
    if (Animator* animator = _animator.Get()) {
        animator->SetBool(ROTATE_BOOL, true);
    }
    // The order of the names decides when several exist: with both Construction and Borders in the
    // scene, only Construction is hidden.
    for (const char* name : LEVEL_ROOTS) {
        if (GameObject* found = GameObject::Find(name)) {
            found->SetActive(false);
            break;
        }
    }
    // Only the components go. Nothing turns the eyes any more, while their objects remain for
    // SetFaceActive.
    for (EyeController* eye : {LeftEye.Get(), RightEye.Get()}) {
        if (eye != nullptr) {
            Destroy(eye);
        }
    }
    // Set last, so the spin in Update begins with the pose already in place.
    win = true;
}

// SetWinFork can be invoked by name without a catch before it. The player may be unset then, which
// OnVictory tolerates, but Update does not spin the fork until there is one.
REFLECT_COMPONENT(ForkController) {
    type.Field("TopCenterPoint", &ForkController::TopCenterPoint)
        .Field("LeftSide", &ForkController::LeftSide)
        .Field("RightSide", &ForkController::RightSide)
        .Field("Colliders", &ForkController::Colliders)
        .Field("_winParticles", &ForkController::_winParticles)
        .Field("_victoryParticles", &ForkController::_victoryParticles)
        .Field("_sausageParent", &ForkController::_sausageParent)
        .Field("_funnelObject", &ForkController::_funnelObject)
        .Field("CurrentSizeType", &ForkController::CurrentSizeType)
        .Field("endRotationSpeed", &ForkController::endRotationSpeed)
        .Field("LeftEye", &ForkController::LeftEye)
        .Field("RightEye", &ForkController::RightEye)
        .Field("Mouth", &ForkController::Mouth)
        .Operation("SetWinFork", &ForkController::SetWinFork)
        .Operation("SetFaceActive", &ForkController::SetFaceActive);
}
