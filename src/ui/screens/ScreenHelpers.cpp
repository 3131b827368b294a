/*
 * Static helpers that the screens call to read the level and remote values, show or hide objects,
 * tint toggles and write numbers into texts. They hold no state of their own: each call reads the
 * services, configs or storage afresh. The helpers that take a pointer accept null, so callers can
 * pass an unassigned reference straight through.
 */
#include "ui/screens/ScreenHelpers.h"

#include "ui/screens/SettingToggleView.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "localisation/LocalisationId.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/channel/IChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

int ScreenHelpers::CurrentLevel() {
    if (const IGameService* game = Services::Game()) {
        return game->Level();
    }
    return Norvo::Storage::Storage::Data().Level;
}

const RemoteConfigData& ScreenHelpers::Remote() {
    return Configs::Remote.Get().Data;
}

bool ScreenHelpers::ShopButtonAllowed(int level) {
    // The threshold level itself counts: with a value of 5, the button is allowed at level 5 but
    // not at 4.
    return level >= Remote().ShowShopButtonAfterLevel;
}

bool ScreenHelpers::IsChannelOrCommonBuild() {
    const Platform::IChannelSdk* channel = Platform::ChannelSdk::Current();
    // With no channel SDK the build counts as neither kind.
    if (channel == nullptr) {
        return false;
    }
    const std::string name = channel->ChannelName();
    return name == "sucai" || name == "common";
}

void ScreenHelpers::Paint(Platform::UI::Graphic* graphic, bool on) {
    if (graphic == nullptr) {
        return;
    }
    const UISettings& settings = Configs::UI.Get();
    graphic->Color = on ? settings.ButtonOnColor : settings.ButtonOffColor;
    // The colour goes first because it overwrites alpha as well. If the view's icon were this same
    // graphic, the reverse order would lose the faded alpha that Show sets.
    if (auto* view = graphic->GetComponent<SettingToggleView>()) {
        view->Show(on);
    }
}

Platform::UI::Graphic* ScreenHelpers::GraphicOf(Platform::UI::Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    if (Platform::UI::Graphic* target = button->TargetGraphic.Get()) {
        return target;
    }
    return button->GetComponent<Platform::UI::Graphic>();
}

void ScreenHelpers::SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void ScreenHelpers::SetShown(Platform::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(shown);
    }
}

void ScreenHelpers::ShowNumber(Platform::UI::Text* text, const std::string& format, int number) {
    if (text == nullptr) {
        return;
    }
    // A text with an id takes its language's format, so the number sits where that language wants it.
    const std::string localised = Norvo::Localisation::LocalisationId::TextFor(*text, format);
    // The format is only known at run time, so fmt checks it here and throws when it does not fit.
    // "LEVEL {0}" with 7 gives "LEVEL 7"; "LEVEL {1}" asks for a second argument, throws, and
    // leaves just "7" on screen.
    try {
        text->SetText(fmt::format(fmt::runtime(localised), number));
    } catch (const fmt::format_error& error) {
        Debug::LogWarning("text \"" + localised + "\" is not a format (" + error.what() +
                          "); showing the number alone");
        text->SetText(std::to_string(number));
    }
}
