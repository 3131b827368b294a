#include "platform/haptics/LocalHaptics.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <fmt/format.h>

namespace {

/// Rumble of one impact kind: low- and high-frequency motor strengths and length.
struct RumblePattern {
    std::uint16_t Low;
    std::uint16_t High;
    std::uint32_t Milliseconds;
};

// Indexed by HapticPattern: light, medium, heavy, soft.
constexpr std::array<RumblePattern, 4> PATTERNS = {{
    {0x1800, 0x5000, 25},
    {0x5000, 0x7000, 40},
    {0xFFFF, 0xC000, 70},
    {0x3000, 0x0800, 50},
}};

} // namespace

namespace Platform {

struct LocalHaptics::Pad {
    SDL_GameController* Controller = nullptr;

    ~Pad() {
        Close();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void Close() {
        if (Controller != nullptr) {
            SDL_GameControllerClose(Controller);
            Controller = nullptr;
        }
    }
    /// The first attached controller, opening one if none is open.
    SDL_GameController* Find() {
        if (Controller != nullptr && SDL_GameControllerGetAttached(Controller) == SDL_TRUE) {
            return Controller;
        }
        Close();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i) == SDL_TRUE) {
                Controller = SDL_GameControllerOpen(i);
                if (Controller != nullptr) {
                    break;
                }
            }
        }
        return Controller;
    }
    bool Rumble(const RumblePattern& pattern) {
        SDL_GameController* controller = Find();
        return controller != nullptr &&
               SDL_GameControllerRumble(controller, pattern.Low, pattern.High, pattern.Milliseconds) == 0;
    }
};

LocalHaptics::LocalHaptics(LocalHapticsSettings settings) {
    // Controllers reach the game through the window's event loop; without a window (headless runs,
    // tests) nobody holds one, and starting the subsystem costs a device scan.
    if (!settings.UseGameController || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        _pad = std::make_unique<Pad>();
    } else {
        Log::Info(fmt::format("haptics: no game controller support ({0}); impacts are only recorded",
                              SDL_GetError()));
    }
}

LocalHaptics::~LocalHaptics() = default;

void LocalHaptics::Play(HapticPattern pattern) {
    const auto index = static_cast<std::size_t>(pattern);
    if (index >= PATTERNS.size()) {
        return;
    }
    const bool rumbled = _pad != nullptr && _pad->Rumble(PATTERNS[index]);
    _impacts.push_back({pattern, Time::GameTime(), rumbled});
}

} // namespace Platform
