/*
 * Turns messages from SDL and ALSA into info lines of the platform's log. RouteSdl and RouteAlsa
 * each install a handler with the library's own hook, and the handler formats the message and
 * passes it on. ALSA is reached through dlopen, so the program does not need it at link time.
 */
#include "platform/audio/SystemLog.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace Platform {
namespace {

void SdlLine(void*, int category, SDL_LogPriority priority, const char* message) {
    // Indexed by SDL's priority number, which starts at 1 for verbose; 4 gives "warning". A number
    // outside the range gives an empty word.
    static constexpr const char* PRIORITIES[] = {"",        "verbose", "debug",   "info",
                                                 "warning", "error",   "critical"};
    const char* level = priority >= 0 && priority < SDL_NUM_LOG_PRIORITIES ? PRIORITIES[priority] : "";
    Log::Info("SDL " + std::string(level) + " (" + std::to_string(category) + "): " + message);
}

// ALSA's handler type (alsa/error.h): file, line, function, error number, printf format.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetHandler = int (*)(AlsaHandler);

void AlsaLine(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Cuts a message to 511 characters plus the terminator, so a long one cannot overrun the
    // buffer.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // File and function may be null, and building a std::string from a null pointer is undefined.
    std::string message = "ALSA " + std::string(file != nullptr ? file : "") + ":" + std::to_string(line) +
                          " (" + (function != nullptr ? function : "") + "): " + text;
    if (error != 0) {
        message += " (error " + std::to_string(error) + ")";
    }
    Log::Info(message);
}

} // namespace

void SystemLog::RouteSdl() {
    SDL_LogSetOutputFunction(SdlLine, nullptr);
}

void SystemLog::RouteAlsa() {
    static bool routed = false;
    if (routed) {
        return;
    }
    // Set before the attempt, so a missing library is not looked for again.
    routed = true;
    // Kept loaded for the process: SDL opens the same library, and with it our handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    // Without the library there are no ALSA messages to route, so this is not reported.
    if (alsa == nullptr) {
        return;
    }
    // A null symbol skips the call and leaves ALSA's own handler in place.
    if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(AlsaLine);
    }
}

} // namespace Platform
