/*
 * Finds the player and the counter's animator once in Awake, and on each enable brings the three
 * stars back and gives them the row's fade curve.
 */
#include "ui/StarUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace UI {

void StarUI::Awake() {
    // With no object tagged Player, _player stays empty and Player() has nothing to return.
    if (Platform::GameObject* player = Platform::GameObject::FindWithTag("Player")) {
        _player = Platform::Ref<PlayerController>(player->GetComponent<PlayerController>());
    }
    if (Platform::GameObject* counter = _threeStarsCounter.Get()) {
        _threeStartsAnimator = Platform::Ref<Platform::Animator>(counter->GetComponent<Platform::Animator>());
    }
}

void StarUI::OnEnable() {
    for (const auto& star : {_starFirst, _starSecond, _starThird}) {
        if (StarElement* element = star.Get()) {
            element->SetActive(true);
            // Each star keeps its own copy of the curve, so a later change to _fadeCurve reaches
            // the stars at the next enable.
            element->SetFadeCurve(_fadeCurve);
        }
    }
    _lastLives = -1;
}

} // namespace UI

using StarUI = UI::StarUI;

REFLECT_COMPONENT(StarUI) {
    type.Field("_starFirst", &StarUI::_starFirst)
        .Field("_starSecond", &StarUI::_starSecond)
        .Field("_starThird", &StarUI::_starThird)
        .Field("_threeStarsCounter", &StarUI::_threeStarsCounter);
}
