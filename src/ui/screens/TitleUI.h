#pragma once

#include "frame/Multicast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"

/// The main menu's title screen: play, the music and sound toggles, the shop button, and in debug
/// builds the finger-cursor and green-screen switches.
class TitleUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> PlayButton; ///< Starts playing; the game service binds it.
    Platform::Ref<Platform::UI::Button> _musicButtonBack;
    Platform::Ref<Platform::UI::Button> _soundButtonBack;
    Platform::Ref<Platform::UI::Image> _musicImage;             ///< Coloured by the music setting.
    Platform::Ref<Platform::UI::Image> _soundImage;             ///< Coloured by the sound setting.
    Platform::Ref<Platform::UI::Button> _handButtonBack;        ///< Debug builds only.
    Platform::Ref<Platform::UI::Button> _greenScreenButtonBack; ///< Debug builds only.
    Platform::Ref<Platform::UI::Button> _shopButton;
    Platform::Ref<Platform::UI::Text> _levelText; ///< Authored; code leaves it alone.
    Multicast<> OnShopButton;                     ///< The shop button was clicked.

    /// Binds the toggles and hides the debug switches outside debug builds.
    void Awake() override;
    /// Shows the shop button from its level on, and recolours the toggles.
    void OnEnable() override;

    /// Colours each toggle by its stored setting.
    void UpdateButtonViews();
    void ToggleSound();
    void ToggleMusic();
    /// Flips the stored finger-cursor switch and saves.
    void ToggleHandPreview();
    /// Flips the stored green-screen switch and saves.
    void ToggleGreenScreen();
    /// Raises OnShopButton.
    void OnShop();
};
