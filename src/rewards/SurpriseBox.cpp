/*
 * Runs the opening of a present as one coroutine. Setup hides the carried object on the spawn
 * point, shows the box and starts TapRoutine, which counts presses, detaches the box, reveals the
 * object after a delay and finally calls back. The spawn point's pose is recorded in Awake,
 * because the routine later moves that point under the rotating part and needs the original pose
 * for locations. Other code reaches the box through Instance, which is set in Awake.
 */
#include "rewards/SurpriseBox.h"

#include "frame/IUIController.h"
#include "frame/Services.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "ui/screens/UnlockBoxUI.h"

namespace {

/// The primary pointer (finger or left button) went down this frame.
bool PointerWentDown() {
    // The answer is one yes or no per frame, so two fingers landing together, or a touch also
    // reported as a mouse press, count as a single tap.
    if (Platform::Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (int i = 0; i < Platform::Input::TouchCount(); ++i) {
        if (Platform::Input::GetTouch(i).Phase == Platform::TouchPhase::Began) {
            return true;
        }
    }
    return false;
}

} // namespace

REFLECT_COMPONENT(SurpriseBox) {
    type.Field("_spawnPoint", &SurpriseBox::_spawnPoint)
        .Field("_rotateAnimator", &SurpriseBox::_rotateAnimator)
        .Field("_surpriseBoxAnimator", &SurpriseBox::_surpriseBoxAnimator)
        .Field("_spawnPointAnimator", &SurpriseBox::_spawnPointAnimator)
        .Field("_tapsCount", &SurpriseBox::_tapsCount)
        .Field("_spawnObjectDelay", &SurpriseBox::_spawnObjectDelay)
        .Field("_showCollectButtonDelay", &SurpriseBox::_showCollectButtonDelay)
        .Field("_spawnedObject", &SurpriseBox::_spawnedObject)
        .Operation("Show", &SurpriseBox::Show)
        .Operation("Clear", &SurpriseBox::Clear);
}

void SurpriseBox::Awake() {
    Instance = this;
    if (_spawnPoint) {
        // World pose, taken before the rotating part can carry the spawn point away; TapRoutine
        // puts it back for a location.
        _startSpawnPointPosition = _spawnPoint->GetTransform().Position();
        _startSpawnPointRotation = _spawnPoint->GetTransform().Rotation();
    }
    if (_spawnPointAnimator) {
        _spawnPointAnimator->SetEnabled(false);
    }
}

void SurpriseBox::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SurpriseBox::Setup(Platform::GameObject* object, UnlockBoxItem itemType, std::function<void()> onOpen) {
    // A null object is allowed: the box still shows, takes its taps and calls onOpen, only with
    // nothing inside.
    if (object != nullptr && _spawnPoint) {
        Platform::Transform& transform = object->GetTransform();
        // The object takes the spawn point's frame, and the local values are then reset, so any
        // offset, turn or scale authored on its root is dropped.
        transform.SetParent(&_spawnPoint->GetTransform(), false);
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        object->SetActive(false);
    }
    _spawnedObject = object;
    Show();
    StartRoutine(TapRoutine(itemType, std::move(onOpen)));
}

void SurpriseBox::Show() {
    if (_surpriseBoxAnimator) {
        _surpriseBoxAnimator->Play(SURPRISE_BOX_ANIMATOR_SHOW_BOX_ANIMATION);
    }
}

void SurpriseBox::Clear() {
    if (!_spawnPoint) {
        return;
    }
    const auto children = _spawnPoint->GetTransform().Children();
    // The loop walks a copy of the child list, so it stays valid even if destroying a child
    // changes the original.
    for (Platform::Transform* child : std::vector<Platform::Transform*>(children.begin(), children.end())) {
        Platform::Destroy(&child->GetGameObject());
    }
}

Platform::Routine SurpriseBox::TapRoutine(UnlockBoxItem itemType, std::function<void()> onOpen) {
    _taps = 0;
    SetTapToOpenActive(true);
    // The press that led here is not a tap on the box: counting starts with the next frame.
    co_await Platform::WaitForFrames(1);
    // With _tapsCount at 2, the first press makes _taps 1 and the second makes it 2, and the loop
    // ends after one more frame. A count of zero or less opens the box without a tap.
    while (_taps < _tapsCount) {
        if (PointerWentDown()) {
            if (_surpriseBoxAnimator) {
                _surpriseBoxAnimator->SetTrigger(SURPRISE_BOX_ANIMATOR_TAP_TRIGGER);
            }
            ++_taps;
        }
        // Waiting a frame after each check keeps the same press from being counted twice.
        co_await Platform::WaitForFrames(1);
    }

    SetTapToOpenActive(false);
    if (_spawnPoint && _rotateAnimator) {
        // World pose is kept, so the spawn point does not jump; from here on it turns with the
        // rotating part.
        _spawnPoint->GetTransform().SetParent(&_rotateAnimator->GetTransform(), true);
    }
    DetachBox();
    co_await Platform::WaitForFrames(1);

    if (itemType == UnlockBoxItem::Location) {
        // A room is shown still, facing the camera as authored.
        if (_spawnPoint) {
            // Being under the rotating part may have moved the spawn point, so the recorded pose
            // is restored before that part's animator is switched off.
            _spawnPoint->GetTransform().SetPositionAndRotation(_startSpawnPointPosition,
                                                               _startSpawnPointRotation);
        }
        if (_rotateAnimator) {
            _rotateAnimator->SetEnabled(false);
        }
    } else if (_rotateAnimator) {
        _rotateAnimator->SetTrigger(ROTATE_ANIMATOR_DELAY_TRIGGER);
    }

    // Both waits use real time. With the defaults the object appears 2 seconds after opening and
    // onOpen runs 1.5 seconds later, about 3.5 in all.
    co_await Platform::WaitForSecondsRealtime(_spawnObjectDelay);
    if (_spawnPointAnimator) {
        _spawnPointAnimator->SetEnabled(true);
    }
    // The object may have been destroyed during the wait, by Clear for example, so it is looked up
    // again.
    if (Platform::GameObject* spawned = _spawnedObject.Get()) {
        spawned->SetActive(true);
    }

    co_await Platform::WaitForSecondsRealtime(_showCollectButtonDelay);
    if (onOpen) {
        onOpen();
    }
}

// The holder first takes exactly the old parent's place, so the box keeps the same local values
// under it, and animation written in local space still lands in the same spot. With the parent at
// height 2 and the box 1 above it, the holder sits at 2 and the box stays at local 1, world 3. The
// holder is then unparented with its world pose kept, and the old parent's movement no longer
// reaches the box.
void SurpriseBox::DetachBox() {
    if (!_surpriseBoxAnimator) {
        return;
    }
    Platform::Transform& box = _surpriseBoxAnimator->GetTransform();
    Platform::GameObject* holder = Platform::GameObject::Create("tempTransform", GetGameObject().GetScene());
    Platform::Transform& temp = holder->GetTransform();
    temp.SetParent(box.Parent(), false);
    temp.SetLocalPosition(glm::vec3(0.0f));
    temp.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    temp.SetLocalScale(glm::vec3(1.0f));
    box.SetParent(&temp, true);
    temp.SetParent(nullptr, true);
}

// Without a UI or an unlock screen only the hint is lost; taps are still counted.
void SurpriseBox::SetTapToOpenActive(bool active) {
    IUIController* ui = Services::UI();
    if (UnlockBoxUI* screen = ui != nullptr ? ui->Get<UnlockBoxUI>() : nullptr) {
        screen->SetTapToOpenActive(active);
    }
}
