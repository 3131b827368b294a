/*
 * Plays the keys strip as one routine: old copies go, held keys are added, the strip fades in, new
 * keys pop, and after a hold it fades out. Awake puts the strip into the GameUI above it, and that
 * pointer is how the HUD's key requests get here. The first child is a hidden sample, and the
 * children after it are copies that the next show throws away.
 */
#include "ui/screens/KeysContainer.h"

#include "frame/Debug.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/screens/ChestGameUI.h"

#include <algorithm>
#include <vector>

using namespace Platform;

void KeysContainer::Awake() {
    _group = GetComponent<UI::CanvasGroup>();
    if (GameUI* hud = GetGameObject().GetComponentInParent<GameUI>(true)) {
        hud->KeysDisplay = this;
        _hud = hud;
    }
    if (GetTransform().ChildCount() > 0) {
        GetTransform().GetChild(0)->GetGameObject().SetActive(false);
    }
}

void KeysContainer::OnEnable() {
    SetAlpha(0.0f);
}

void KeysContainer::OnDestroy() {
    // Clears the HUD's pointer only while it still names this strip, so another strip that has
    // since taken the place keeps it.
    if (GameUI* hud = _hud.Get(); hud != nullptr && hud->KeysDisplay == this) {
        hud->KeysDisplay = nullptr;
    }
}

float KeysContainer::Alpha() const {
    return _group ? _group->Alpha : 0.0f;
}

void KeysContainer::SetAlpha(float alpha) {
    if (UI::CanvasGroup* group = _group.Get()) {
        group->Alpha = alpha;
        group->Interactable = alpha > 0.0f;
        group->BlocksRaycasts = alpha > 0.0f;
    }
}

void KeysContainer::Show(int start, int count) {
    // A request made while the strip is inactive is dropped, not kept for later.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Two shows at once would both write the alpha and add keys, so the running one is stopped;
    // the new one clears the keys it left.
    StopRoutine(_show);
    _show = StartRoutine(ShowRoutine(start, count));
}

// Prefers the template and falls back to copying the first child. Returns null after a warning
// when neither gives a key, and the show goes on without it.
GameObject* KeysContainer::AddKey(const char* trigger) {
    Transform& strip = GetTransform();
    Transform* sample = strip.ChildCount() > 0 ? strip.GetChild(0) : nullptr;
    auto key = !_keyTemplate.Empty() ? Templates::Instantiate(_keyTemplate.Name, &strip)
               : sample != nullptr   ? Templates::Clone(sample->GetGameObject(), &strip)
                                     : Result<GameObject*>::Fail("the strip has no key to copy");
    if (!key) {
        Debug::LogWarning("the keys strip cannot show a key: " + key.Error());
        return nullptr;
    }
    // Awake hid the sample, so a copy of it is switched on before its animator gets the trigger.
    key.Value()->SetActive(true);
    if (auto* animator = key.Value()->GetComponent<Animator>();
        animator != nullptr && animator->HasController()) {
        animator->SetTrigger(trigger);
    }
    return key.Value();
}

Routine KeysContainer::ShowRoutine(int start, int count) {
    std::vector<GameObject*> old;
    // Collects the old keys before destroying them, so the walk over the children does not depend
    // on when Destroy takes them out.
    for (int i = 1; i < GetTransform().ChildCount(); ++i) {
        old.push_back(&GetTransform().GetChild(i)->GetGameObject());
    }
    for (GameObject* key : old) {
        Destroy(key);
    }
    co_await WaitForEndOfFrame();
    for (int i = 0; i < start; ++i) {
        AddKey("Normal");
    }
    // Starts from 0 even when an interrupted show left the strip half visible.
    co_await Fade(0.0f, 1.0f, _fadeInSeconds);
    for (int i = 0; i < count; ++i) {
        if (GameObject* key = AddKey("Show")) {
            // Each new key animates in its own routine, so they pop together and the hold starts
            // without waiting for them.
            StartRoutine(ChestGameUI::ShowKey(Ref<GameObject>(key), 0.0f));
        }
    }
    co_await WaitForSeconds(_holdSeconds);
    co_await Fade(1.0f, 0.0f, _fadeOutSeconds);
}

Routine KeysContainer::Fade(float from, float to, float seconds) {
    for (float t = 0.0f;; t += Time::DeltaTime()) {
        // Halfway through a 1 second fade from 1 to 0, f is 0.5 and so is the alpha. Capping f at
        // 1 makes the last step land on the target, and a duration of 0 or less jumps there at
        // once without dividing.
        const float f = seconds > 0.0f ? std::min(t / seconds, 1.0f) : 1.0f;
        SetAlpha(from + (to - from) * f);
        if (f >= 1.0f) {
            co_return;
        }
        co_await NextFrame();
    }
}

REFLECT_COMPONENT(KeysContainer) {
    type.Field("_keyTemplate", &KeysContainer::_keyTemplate)
        .Field("_fadeInSeconds", &KeysContainer::_fadeInSeconds)
        .Field("_holdSeconds", &KeysContainer::_holdSeconds)
        .Field("_fadeOutSeconds", &KeysContainer::_fadeOutSeconds);
}
