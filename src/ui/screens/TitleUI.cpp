/*
 * Connects the title screen's buttons to the stored settings and the shop. Awake attaches the
 * click handlers, and OnEnable decides on the shop button and repaints the toggles. Each toggle
 * handler changes its setting first and then calls UpdateButtonViews, which reads storage again,
 * so the colours follow the record and not the click. The shop click travels through the
 * OnShopButton event, to which Awake adds the listener that opens the shop.
 */
#include "ui/screens/TitleUI.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/IShopService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

namespace {

// Wraps a member function as a click listener, skipping a button that is not assigned. The lambda
// keeps the raw screen pointer, so the screen must outlive any click the button can still deliver.
void Bind(Platform::UI::Button* button, TitleUI* screen, void (TitleUI::*handler)()) {
    if (button != nullptr) {
        button->OnClick.AddListener([screen, handler] { (screen->*handler)(); });
    }
}

} // namespace

void TitleUI::Awake() {
    const bool debug = Configs::Game.Get().IsDebug;
    ScreenHelpers::SetShown(_handButtonBack.Get(), debug);
    ScreenHelpers::SetShown(_greenScreenButtonBack.Get(), debug);
    // Listeners are added here and not in OnEnable, where every new showing would add another
    // copy; two copies of a toggle handler would cancel each other out on one click.
    Bind(_musicButtonBack.Get(), this, &TitleUI::ToggleMusic);
    Bind(_soundButtonBack.Get(), this, &TitleUI::ToggleSound);
    Bind(_handButtonBack.Get(), this, &TitleUI::ToggleHandPreview);
    Bind(_greenScreenButtonBack.Get(), this, &TitleUI::ToggleGreenScreen);
    Bind(_shopButton.Get(), this, &TitleUI::OnShop);
    // The shop opens over this screen's scene and brings the player back to it.
    OnShopButton.Add([] {
        // The service is looked up at click time, so it need not exist yet when the screen wakes.
        // Without one the click does nothing.
        if (auto* shop = Services::Shop()) {
            shop->OpenShop(false, true);
        }
    });
}

void TitleUI::OnEnable() {
    // Decided at every showing, because the level may have risen since the last one.
    ScreenHelpers::SetShown(_shopButton.Get(),
                            ScreenHelpers::ShopButtonAllowed(ScreenHelpers::CurrentLevel()));
    UpdateButtonViews();
}

void TitleUI::UpdateButtonViews() {
    const StorageData& stored = Norvo::Storage::Storage::Data();
    ScreenHelpers::Paint(_musicImage.Get(), stored.MusicOn);
    ScreenHelpers::Paint(_soundImage.Get(), stored.SoundOn);
    // The debug switches have no image field of their own, so the graphic is found through the
    // button. A missing button yields null, which Paint skips.
    ScreenHelpers::Paint(ScreenHelpers::GraphicOf(_handButtonBack.Get()), stored.HandOn);
    ScreenHelpers::Paint(ScreenHelpers::GraphicOf(_greenScreenButtonBack.Get()), stored.GreenScreenOn);
}

void TitleUI::ToggleSound() {
    // Sound and music go through the game service, unlike the debug switches below, which write
    // the record directly. With no service the setting is left alone and a warning is logged.
    if (IGameService* game = Services::Game()) {
        game->ToggleSound();
    } else {
        Debug::LogWarning("title screen: no game service to toggle the sound");
    }
    // Must follow the toggle, or the button would be painted with the old setting.
    UpdateButtonViews();
}

void TitleUI::ToggleMusic() {
    if (IGameService* game = Services::Game()) {
        game->ToggleMusic();
    } else {
        Debug::LogWarning("title screen: no game service to toggle the music");
    }
    UpdateButtonViews();
}

void TitleUI::ToggleHandPreview() {
    // Taken by reference, so the flip lands in the stored record itself and Save comes after it.
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.HandOn = !stored.HandOn;
    Norvo::Storage::Storage::Save();
    UpdateButtonViews();
}

void TitleUI::ToggleGreenScreen() {
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.GreenScreenOn = !stored.GreenScreenOn;
    Norvo::Storage::Storage::Save();
    UpdateButtonViews();
}

void TitleUI::OnShop() {
    // Raises the event and does not open the shop directly, so other code can add its own
    // listeners to the same click.
    OnShopButton.Invoke();
}

REFLECT_COMPONENT(TitleUI) {
    type.Field("PlayButton", &TitleUI::PlayButton)
        .Field("_musicButtonBack", &TitleUI::_musicButtonBack)
        .Field("_soundButtonBack", &TitleUI::_soundButtonBack)
        .Field("_musicImage", &TitleUI::_musicImage)
        .Field("_soundImage", &TitleUI::_soundImage)
        .Field("_handButtonBack", &TitleUI::_handButtonBack)
        .Field("_greenScreenButtonBack", &TitleUI::_greenScreenButtonBack)
        .Field("_shopButton", &TitleUI::_shopButton)
        .Field("_levelText", &TitleUI::_levelText)
        .Operation("UpdateButtonViews", &TitleUI::UpdateButtonViews)
        .Operation("ToggleSound", &TitleUI::ToggleSound)
        .Operation("ToggleMusic", &TitleUI::ToggleMusic)
        .Operation("ToggleHandPreview", &TitleUI::ToggleHandPreview)
        .Operation("ToggleGreenScreen", &TitleUI::ToggleGreenScreen)
        .Operation("OnShop", &TitleUI::OnShop);
}
