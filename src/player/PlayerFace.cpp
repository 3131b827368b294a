/*
 * Animates the eyes and mouth, in play and in a shop preview. The eye methods walk both eyes and
 * skip a missing one. InitForShop starts the preview by launching up to two timer chains, emotes
 * and hops, whose methods schedule themselves again by name. FreezeEyes removes the eye
 * controllers for good but first stores their pupil size, which PupilsSize then reports.
 */
#include "player/PlayerController.h"

#include "frame/IRenderBoxes.h"
#include "persistence/Storage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/EyeController.h"
#include "player/PlayerShared.h"

#include <algorithm>

using namespace Platform;
using namespace PlayerShared;

namespace {

/// Game seconds between preview emotes and between preview hops.
constexpr float SHOP_REPEAT_MIN = 10.0f;
constexpr float SHOP_REPEAT_MAX = 15.0f;
/// Game seconds before the first preview hop.
constexpr float SHOP_FIRST_JUMP_MIN = 4.0f;
constexpr float SHOP_FIRST_JUMP_MAX = 10.0f;

} // namespace

// The goal grows linearly with _magnitude: 35 gives 50 and 70 gives 100. It is not capped here, so
// a higher speed asks for more than 100.
void PlayerController::DrivePupils() {
    // Speed 70 m/s opens the pupils fully.
    const float goal = _magnitude * 100.0f / 70.0f;
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->EasePupilToward(goal, Time::DeltaTime());
        }
    }
}

void PlayerController::SetFaceActive(bool active) {
    // Stores the eye's object while its controller exists, so a later call can still switch the
    // object after FreezeEyes has destroyed the controller.
    if (EyeLeft) {
        _eyeLeftObject = &EyeLeft->GetGameObject();
    }
    if (EyeRight) {
        _eyeRightObject = &EyeRight->GetGameObject();
    }
    for (GameObject* part : {_eyeLeftObject.Get(), _eyeRightObject.Get(), Mouth.Get()}) {
        if (part != nullptr) {
            part->SetActive(active);
        }
    }
}

void PlayerController::ChangeEmote(bool happy) {
    PlayAnimationFromSet(happy ? MouthWinAnimations : MouthIdleAnimations, MouthAnimation.Get());
}

void PlayerController::PlayAnimationFromSet(const std::vector<std::string>& set, SkeletonAnimation* player,
                                            int track) {
    if (player == nullptr || !player->IsReady() || set.empty()) {
        return;
    }
    // Relies on the integer Range leaving out its upper bound: three entries must yield 0 to 2.
    player->SetAnimation(track, set[static_cast<size_t>(Random::Range(0, static_cast<int>(set.size())))],
                         true);
}

void PlayerController::InitForShop(GameObject* eyeTarget, bool randomiseEmotes, bool jumps) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->target = eyeTarget;
        }
    }
    // A preview set up again must not run two chains of each behaviour.
    CancelInvoke("ChangeEmotesInShop");
    CancelInvoke("JumpInShop");
    if (randomiseEmotes) {
        // Called directly, so the first emote shows at once and the method then arranges the next
        // one itself.
        ChangeEmotesInShop();
    }
    SetFaceActive(Norvo::Storage::Storage::Data().ShowFaces);
    if (jumps) {
        Invoke("JumpInShop", Random::Range(SHOP_FIRST_JUMP_MIN, SHOP_FIRST_JUMP_MAX));
    }
}

void PlayerController::ChangeEmotesInShop() {
    // Uses the flag before flipping it, so win and idle sets take turns.
    ChangeEmote(happyFace);
    happyFace = !happyFace;
    Invoke("ChangeEmotesInShop", Random::Range(SHOP_REPEAT_MIN, SHOP_REPEAT_MAX));
}

void PlayerController::JumpInShop() {
    const IShopRenderBox* box = Services::ShopRenderBox();
    const Rigidbody* centre = Part(CENTER_PART);
    if (box != nullptr && centre != nullptr) {
        glm::vec3 toPoint = box->Point() - centre->Position();
        toPoint.z = 0.0f;
        // Already on the point: there is no way to hop toward it.
        if (glm::dot(toPoint, toPoint) > 1e-12f) {
            const glm::vec2 direction = glm::normalize(glm::vec2(toPoint));
            // A divisor, so a larger value means a weaker hop: 2.0 passes half of MaxSwipeDistance
            // to Move.
            const float strength = Random::Range(1.3f, 2.0f);
            Move(Settings().MaxSwipeDistance / strength, direction, Random::Range(1, 4), true);
        }
    }
    // Stands outside the checks, so a missing box or centre only skips this hop and the chain
    // tries again later.
    Invoke("JumpInShop", Random::Range(SHOP_REPEAT_MIN, SHOP_REPEAT_MAX));
}

void PlayerController::SetLookToCenter(bool lookToCenter) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->LookToCenter = lookToCenter;
        }
    }
}

// Averages the eyes that exist: 40 and 60 give 50, and a lone eye counts in full.
float PlayerController::PupilsSize() const {
    float sum = 0.0f;
    int count = 0;
    for (const EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            sum += eye->pupilSize;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : _frozenPupilsSize;
}

void PlayerController::SetPupilsSize(float size) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->pupilSize = size;
        }
    }
}

void PlayerController::FreezeEyes() {
    // Must be read before the eyes go, as there is nothing left to average afterwards.
    _frozenPupilsSize = PupilsSize();
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            Destroy(eye);
        }
    }
}
