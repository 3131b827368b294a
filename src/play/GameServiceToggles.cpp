// The game service's switches: sound, music and haptics, the music volume ramp, and the green screen.
#include "frame/Debug.h"
#include "frame/IAudioService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "play/GameService.h"

#include <algorithm>

// Flips the sound, music and haptics flags in the stored record and saves after each flip;
// ApplyMutes passes the sound and music flags on to the audio service as mutes. The flags change
// and are saved even when there is no audio service. SetMusicVolume works apart from the flags and
// keeps its running routine in MusicVolumeCor, so that a newer request replaces an older one.
// CheckGreenScreen acts on a stored flag of its own.
void GameService::ApplyMutes() {
    if (IAudioService* audio = Services::Audio()) {
        audio->SetMuteMusic(!Stored().MusicOn);
        audio->SetMuteFX(!Stored().SoundOn);
    }
}

void GameService::ToggleSound() {
    Stored().SoundOn = !Stored().SoundOn;
    ApplyMutes();
    Norvo::Storage::Storage::Save();
}

void GameService::ToggleMusic() {
    Stored().MusicOn = !Stored().MusicOn;
    ApplyMutes();
    Norvo::Storage::Storage::Save();
}

void GameService::ToggleHaptic() {
    Stored().HapticOn = !Stored().HapticOn;
    Norvo::Storage::Storage::Save();
}

void GameService::SetMusicVolume(float targetValue, float time) {
    // Stop the running ramp first, or two routines would write different volumes in the same
    // frames.
    if (MusicVolumeCor) {
        StopRoutine(MusicVolumeCor);
        MusicVolumeCor.reset();
    }
    // A zero or negative time sets the volume at once, which also keeps a zero divisor out of the
    // routine.
    if (time <= 0.0f) {
        if (IAudioService* audio = Services::Audio()) {
            audio->SetMusicVolume(targetValue);
        }
        return;
    }
    MusicVolumeCor = StartRoutine(MusicVolumeRoutine(targetValue, time));
}

Platform::Routine GameService::MusicVolumeRoutine(float targetValue, float time) {
    IAudioService* audio = Services::Audio();
    if (audio == nullptr) {
        co_return;
    }
    // The ramp starts from the volume in force now: from 0.2 to 1.0 over 2 seconds, a clock of 0.5
    // gives 0.2 + 0.8 * 0.5 / 2 = 0.4.
    const float start = audio->MusicVolume();
    float clock = 0.0f;
    while (clock < time) {
        co_await Platform::NextFrame();
        // Real seconds: slow motion must not stretch the fade.
        clock += Platform::Time::DeltaTime() / std::max(Platform::Time::TimeScale(), 0.001f);
        // A long frame may overshoot; the clamp makes the last step land on the target.
        clock = std::min(clock, time);
        // Fetched anew after each wait, because the service may have gone in between.
        if (IAudioService* current = Services::Audio()) {
            current->SetMusicVolume(start + (targetValue - start) * clock / time);
        }
    }
    co_await Platform::NextFrame();
}

void GameService::CheckGreenScreen() {
    if (!Stored().GreenScreenOn) {
        return;
    }
    for (Platform::GameObject* scenery : Platform::GameObject::FindGameObjectsWithTag(ENVIRONMENT_TAG)) {
        scenery->SetActive(false);
    }
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) {
        Debug::LogWarning("green screen: no main camera to clear to green");
        return;
    }
    camera->ClearFlags = Platform::CameraClear::SolidColour;
    camera->BackgroundColour = {0.0f, 1.0f, 0.0f, 1.0f};
}
