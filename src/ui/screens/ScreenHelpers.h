#pragma once

#include "platform/engine/Object.h"

#include <string>

struct RemoteConfigData;
namespace Platform {
class GameObject;
class Component;
namespace UI {
class Graphic;
class Button;
class Text;
} // namespace UI
} // namespace Platform

/// What the screens around play share: the level shown, toggle colours and the build switches.
class ScreenHelpers {
public:
    /// The level being played: the game service's, or the stored one when there is no service.
    [[nodiscard]] static int CurrentLevel();
    /// The remote values in use.
    [[nodiscard]] static const RemoteConfigData& Remote();
    /// Whether the shop button belongs on screen at this level.
    [[nodiscard]] static bool ShopButtonAllowed(int level);
    /// Channel ("sucai") and common builds show no adverts and always offer the shop.
    [[nodiscard]] static bool IsChannelOrCommonBuild();
    /// Colours a toggle's background: the on colour when set, the off colour otherwise. A toggle with
    /// a SettingToggleView also shows its mark whole or struck through.
    static void Paint(Platform::UI::Graphic* graphic, bool on);
    /// The graphic a button tints: its target graphic, else the one on its object.
    [[nodiscard]] static Platform::UI::Graphic* GraphicOf(Platform::UI::Button* button);
    /// Writes a number into a format ("LEVEL {0}"); a broken format shows the number alone.
    static void ShowNumber(Platform::UI::Text* text, const std::string& format, int number);
    /// Shows or hides an object; a missing one is skipped.
    static void SetShown(Platform::GameObject* object, bool shown);
    /// Shows or hides a component's object; a missing one is skipped.
    static void SetShown(Platform::Component* component, bool shown);
};
