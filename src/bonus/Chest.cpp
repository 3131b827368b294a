/*
 * Holds a chest's content and plays its opening. Setup stores the content before the chest can be
 * opened usefully; Open marks the chest opened, fires the optional clip and sound, and hands the
 * content back at once. A routine then swings the lid and reveals the matching block on its own
 * clock, so the caller has to time its own effects with the same delay.
 */
#include "bonus/Chest.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/Services.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using namespace Platform;

void Chest::Awake() {
    if (!Collider) {
        Collider = GetComponent<Platform::Collider>();
    }
    for (GameObject* block : {_coinsBlock.Get(), _itemBlock.Get()}) {
        if (block != nullptr) {
            block->SetActive(false);
        }
    }
}

void Chest::Setup(const ChestData& data) {
    Data = data;
    if (data.Type == ChestData::ChestItemType::Coins && _coinText) {
        // The template is a component field, so a malformed one can reach this point; the label
        // then falls back to a plain form such as "+50".
        try {
            _coinText->SetText(fmt::format(fmt::runtime(_coinsTemplate), data.Coins));
        } catch (const fmt::format_error&) {
            _coinText->SetText("+" + std::to_string(data.Coins));
        }
    }
    _isSetuped = true;
}

ChestData Chest::Open(float showDelay) {
    _isOpened = true;
    if (_animator) {
        _animator->SetTrigger(ANIMATOR_OPEN_TRIGGER);
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Chest);
    }
    StartRoutine(OpenRoutine(showDelay));
    return Data;
}

Routine Chest::OpenRoutine(float showDelay) {
    const double start = Time::RealtimeSinceStartup();
    const glm::quat closed = _lid ? _lid->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0);
    const glm::quat open = closed * glm::angleAxis(glm::radians(_openAngle), glm::vec3(1, 0, 0));
    bool shown = false;
    while (true) {
        const float elapsed = static_cast<float>(Time::RealtimeSinceStartup() - start);
        if (GameObject* lid = _lid.Get()) {
            // Out-back: the lid swings a little past open and settles back.
            const float t = _openSeconds > 0.0f ? std::min(elapsed / _openSeconds, 1.0f) : 1.0f;
            // The curve runs from 0 to 1 but exceeds 1 on the way: at t = 0.5 it is about 1.09, so
            // a 110 degree lid stands near 120 degrees before it settles.
            const float c = 1.70158f;
            const float eased = 1.0f + (c + 1.0f) * std::pow(t - 1.0f, 3.0f) + c * std::pow(t - 1.0f, 2.0f);
            lid->GetTransform().SetLocalRotation(glm::slerp(closed, open, eased));
        }
        if (!shown && elapsed >= showDelay) {
            shown = true;
            GameObject* block =
                Data.Type == ChestData::ChestItemType::Coins ? _coinsBlock.Get() : _itemBlock.Get();
            if (block != nullptr) {
                block->SetActive(true);
            }
            if (_confetti) {
                _confetti->Play();
            }
        }
        // Waits for both the prize and the lid: with a delay of 0.25 and a swing of 0.4, the
        // routine ends on the first frame at or after 0.4 seconds.
        if (shown && elapsed >= _openSeconds) {
            co_return;
        }
        co_await NextFrame();
    }
}

REFLECT_COMPONENT(Chest) {
    type.Field("_coinsBlock", &Chest::_coinsBlock)
        .Field("_coinText", &Chest::_coinText)
        .Field("_coinsTemplate", &Chest::_coinsTemplate)
        .Field("_itemBlock", &Chest::_itemBlock)
        .Field("_lid", &Chest::_lid)
        .Field("_openAngle", &Chest::_openAngle)
        .Field("_openSeconds", &Chest::_openSeconds)
        .Field("_confetti", &Chest::_confetti)
        .Field("_animator", &Chest::_animator)
        .Field("Collider", &Chest::Collider);
}
