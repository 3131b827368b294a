/*
 * Takes a level and a coin amount typed into the cheat panel and writes them to the stored data.
 * OK parses both fields before it touches the storage, then saves, jumps if asked and schedules
 * the close handler, so both buttons end in the same advert switch.
 */
#include "debug/DebugScript.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "integration/SdkController.h"
#include "persistence/Storage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <charconv>

namespace {

template <typename T>
void Bind(Platform::UI::Button* button, T* target, void (T::*handler)()) {
    if (button == nullptr) {
        return;
    }
    // The listener holds a Ref instead of the raw pointer, so a click after the target is gone
    // does nothing.
    button->OnClick.AddListener([self = Platform::Ref<T>(target), handler] {
        if (T* alive = self.Get()) {
            (alive->*handler)();
        }
    });
}

// A missing field reads as empty text, which ParseField turns into 0: no coins and no jump.
std::string TextOf(const Platform::Ref<Platform::UI::InputField>& field) {
    return field ? field->Value : std::string();
}

} // namespace

void DebugScript::Start() {
    Bind(OkBtn.Get(), this, &DebugScript::OnOkBtn);
    Bind(CloseBtn.Get(), this, &DebugScript::OnCloseBtn);
    m_addGold = 0;
    m_jumpLevel = Norvo::Storage::Storage::Data().Level;
}

std::optional<int> DebugScript::ParseField(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int value = 0;
    // The number must fill the whole text: "12a" stops at the a, " 5" and "+5" do not parse, and a
    // value too large for int is an error. "-5" passes.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void DebugScript::OnOkBtn() {
    const std::optional<int> level = ParseField(TextOf(JumpLevelInput));
    if (!level) {
        Debug::LogWarning("cheat panel: the level is not a whole number");
        return;
    }
    m_jumpLevel = *level;
    const std::optional<int> gold = ParseField(TextOf(AddGoldInput));
    if (!gold) {
        Debug::LogWarning("cheat panel: the coins are not a whole number");
        return;
    }
    m_addGold = *gold;
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.Coins += m_addGold;
    // Saved at once: coins added without a jump would otherwise be lost at the next start.
    Norvo::Storage::Storage::Save();
    if (m_jumpLevel > 0) {
        // JumpLevel takes no argument, so the new level has to be in the storage before the call.
        stored.Level = m_jumpLevel;
        Norvo::Storage::Storage::Save();
        if (IGameService* game = Services::Game()) {
            game->JumpLevel();
        }
    }
    Invoke("OnCloseBtn", CLOSE_DELAY);
}

void DebugScript::OnCloseBtn() {
    const Platform::UI::Toggle* adverts = IsADTogle.Get();
    // Without a toggle adverts are switched on.
    SdkController::isAd = adverts == nullptr || !adverts->IsOn;
    GetGameObject().SetActive(false);
}

REFLECT_COMPONENT(DebugScript) {
    // OnOkBtn passes the name "OnCloseBtn" to Invoke as a string, so keep the two in step when
    // renaming.
    type.Field("CloseBtn", &DebugScript::CloseBtn)
        .Field("OkBtn", &DebugScript::OkBtn)
        .Field("AddGoldInput", &DebugScript::AddGoldInput)
        .Field("JumpLevelInput", &DebugScript::JumpLevelInput)
        .Field("IsADTogle", &DebugScript::IsADTogle)
        .Operation("OnOkBtn", &DebugScript::OnOkBtn)
        .Operation("OnCloseBtn", &DebugScript::OnCloseBtn);
}
