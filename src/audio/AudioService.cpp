/*
 * Plays music and sound effects through a list of audio sources held under one container object; a
 * source's id is its position in that list. Awake fills the clip bank and builds the music and
 * effects sources. A play request first finds its source by id or name, then NextClip picks from
 * the names ClipsOf gives, and the clip is either set on the source and started or fired as a
 * one-shot. Effects pass through a routine that waits at least a frame. The mute setters write
 * straight to the sources, while mixer calls go through Master.
 */
#include "audio/AudioService.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/Services.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Empty references are skipped, since a source can be gone while its slot stays in the list.
void MuteEach(const std::vector<Platform::Ref<Platform::AudioSource>>& sources, bool mute) {
    for (const auto& source : sources) {
        if (source) {
            source->Mute = mute;
        }
    }
}

using Entry = AudioServiceData GameSettings::*;

/// Every sound entry of the game settings, by its name in the settings file.
constexpr std::array<std::pair<const char*, Entry>, 24> SETTINGS_ENTRIES = {{
    {"Audio_Gift", &GameSettings::Audio_Gift},
    {"Audio_Coins", &GameSettings::Audio_Coins},
    {"Audio_Keys", &GameSettings::Audio_Keys},
    {"Audio_Chest", &GameSettings::Audio_Chest},
    {"Audio_Fortuna", &GameSettings::Audio_Fortuna},
    {"Audio_Sausage_OnAFork", &GameSettings::Audio_Sausage_OnAFork},
    {"Audio_Sausage_HardHit", &GameSettings::Audio_Sausage_HardHit},
    {"Audio_Sausage_MediumHit", &GameSettings::Audio_Sausage_MediumHit},
    {"Audio_Sausage_SoftHit", &GameSettings::Audio_Sausage_SoftHit},
    {"Audio_Pudding", &GameSettings::Audio_Pudding},
    {"Audio_Saw_sausage", &GameSettings::Audio_Saw_sausage},
    {"Audio_Button", &GameSettings::Audio_Button},
    {"Audio_Level_Selection", &GameSettings::Audio_Level_Selection},
    {"Audio_Win_3Stars", &GameSettings::Audio_Win_3Stars},
    {"Audio_Toaster", &GameSettings::Audio_Toaster},
    {"Audio_Object_Fall_Small", &GameSettings::Audio_Object_Fall_Small},
    {"Audio_Object_Fall_Med", &GameSettings::Audio_Object_Fall_Med},
    {"Audio_Object_Fall_Big", &GameSettings::Audio_Object_Fall_Big},
    {"Audio_Bomb", &GameSettings::Audio_Bomb},
    {"Audio_Sad", &GameSettings::Audio_Sad},
    {"Audio_Happy", &GameSettings::Audio_Happy},
    {"Audio_Background", &GameSettings::Audio_Background},
    {"Audio_Background_Birds", &GameSettings::Audio_Background_Birds},
    {"Audio_Swipe", &GameSettings::Audio_Swipe},
}};

/// "sounds/coin.wav" names the clip "coin"; a bare name stays as it is.
std::string ClipName(const std::string& path) {
    // Only the leading folder and the last extension go, so "sounds/ui/tap.wav" becomes "ui/tap".
    std::string name = path;
    if (name.starts_with("sounds/")) {
        name.erase(0, 7);
    }
    // A dot counts as the start of an extension only when no slash follows it: in "v1.2/tap" it
    // belongs to a folder name and the name is left whole.
    if (const auto dot = name.rfind('.');
        dot != std::string::npos && name.find('/', dot) == std::string::npos) {
        name.erase(dot);
    }
    return name;
}

} // namespace

void AudioService::Awake() {
    Instance = this;
    Services::Register<IAudioService>(this);
    // A repeated Awake reads the bank again, while the sources below are built only once.
    LoadBank();
    if (_audioObject) {
        return;
    }
    // The services scene stays loaded for the whole run, and the container with it.
    _audioObject = Platform::GameObject::Create(AUDIO_OBJECT_NAME, GetGameObject().GetScene());
    // Both sources are created with isInGameSfx false, which keeps them out of _otherSfxSources.
    // NewSource then sets no mute on them, so _mute is applied by hand here.
    _musicSource = NewSource(MUSIC_SOURCE_NAME, false);
    _musicSource->Group = "Music";
    _musicSource->Mute = _mute;
    _sfxSource = NewSource(SFX_SOURCE_NAME, false);
    _sfxSource->Group = "SFX";
    _sfxSource->Mute = _mute;
}

void AudioService::OnDestroy() {
    // Another service may have taken over Instance by now, and its pointer must survive the end of
    // this one.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IAudioService>(this);
}

// Fills _bankClips and hands the snapshots to the mixer. A missing file is accepted silently and
// an unreadable one is logged; a clip entry of the wrong shape is logged and skipped so that the
// others still load.
void AudioService::LoadBank() {
    // Names are appended below, so without this a second load would list them twice.
    _bankClips.clear();
    auto& resources = Platform::Engine::Current()->Assets();
    if (!resources.Locate(AUDIO_BANK)) {
        return;
    }
    auto bank = resources.LoadJson(AUDIO_BANK);
    if (!bank) {
        Debug::LogError(std::string(AUDIO_BANK) + ": " + bank.Error() + "; no default clips or snapshots");
        return;
    }
    const nlohmann::json& json = *bank.Value();
    if (const auto clips = json.find("Clips"); clips != json.end() && clips->is_object()) {
        for (const auto& [entry, names] : clips->items()) {
            if (!names.is_array()) {
                Debug::LogError(std::string(AUDIO_BANK) + ": Clips." + entry +
                                ": expected a list of clip names");
                continue;
            }
            for (const auto& name : names) {
                if (name.is_string()) {
                    // An entry enters the map only together with its first valid name, so ClipsOf
                    // cannot find an empty list there.
                    _bankClips[entry].push_back(name.get<std::string>());
                } else {
                    Debug::LogError(std::string(AUDIO_BANK) + ": Clips." + entry +
                                    ": a clip name is not text");
                }
            }
        }
    }
    Platform::AudioMixer* mixer = Master();
    const auto snapshots = json.find("Snapshots");
    // The clips are already stored at this point, so running without a mixer costs only the
    // snapshots.
    if (mixer == nullptr || snapshots == json.end() || !snapshots->is_object()) {
        return;
    }
    for (const auto& [name, values] : snapshots->items()) {
        std::map<std::string, float> parameters;
        for (const auto& [parameter, db] : values.items()) {
            if (db.is_number()) {
                parameters[parameter] = db.get<float>();
            } else {
                Debug::LogError(std::string(AUDIO_BANK) + ": Snapshots." + name + "." + parameter +
                                ": expected decibels");
            }
        }
        // A parameter whose value is not a number is left out, and the snapshot is still added
        // with the rest.
        mixer->AddSnapshot(name, std::move(parameters));
    }
}

Platform::AudioMixer* AudioService::Master() {
    Platform::AudioSystem* system = Platform::AudioSystem::Current();
    return system != nullptr ? &system->Mixer() : nullptr;
}

// Appends to _audioSources, so the new id is the list size before the call: with only the music
// and effects sources present, the next one gets id 2.
Platform::AudioSource* AudioService::NewSource(const std::string& name, bool isInGameSfx) {
    if (!_audioObject) {
        _audioObject = Platform::GameObject::Create(AUDIO_OBJECT_NAME, GetGameObject().GetScene());
    }
    Platform::GameObject* object = Platform::GameObject::Create(name, _audioObject->GetScene());
    object->GetTransform().SetParent(&_audioObject->GetTransform(), false);
    // Position and rotation are set after parenting, so they are relative to the container and the
    // source sits exactly on it.
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    object->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* source = object->AddComponent<Platform::AudioSource>();
    source->PlayOnAwake = false;
    _audioSources.emplace_back(source);
    if (isInGameSfx) {
        // A new in-game effect starts with the current effects mute; later changes reach it
        // through _otherSfxSources.
        source->Mute = MuteFX();
        _otherSfxSources.emplace_back(source);
    }
    return source;
}

// isInGameSfx matters only when a source has to be created. One found by name keeps the kind it
// was created with.
Platform::AudioSource* AudioService::GetSource(const std::string& name, bool isInGameSfx) {
    for (const auto& source : _audioSources) {
        // An object can be marked for destruction while its reference still resolves. It is passed
        // over, so callers do not get a source that is about to go.
        if (Platform::AudioSource* alive = source.Get(); alive != nullptr &&
                                                         !alive->GetGameObject().IsDestroying() &&
                                                         alive->GetGameObject().Name() == name) {
            return alive;
        }
    }
    return NewSource(name, isInGameSfx);
}

// Slots of dead sources stay in the list until Clear, which keeps the ids of later sources stable.
// A null argument gives -1 even when some slot is empty.
int AudioService::GetSourceId(Platform::AudioSource* source) {
    for (std::size_t i = 0; i < _audioSources.size(); ++i) {
        if (source != nullptr && _audioSources[i] == source) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An id out of range and the id of a source that is gone both give null, which Play and PlayOnce
// take as nothing to do.
Platform::AudioSource* AudioService::SourceAt(int id) const {
    if (id < 0 || id >= static_cast<int>(_audioSources.size())) {
        return nullptr;
    }
    return _audioSources[static_cast<std::size_t>(id)].Get();
}

std::vector<std::string> AudioService::ClipsOf(const AudioServiceData& data) const {
    std::vector<std::string> clips;
    for (const Platform::AssetPath& clip : data.clips) {
        if (!clip.Empty()) {
            clips.push_back(ClipName(clip.Path));
        }
    }
    if (!clips.empty()) {
        return clips;
    }
    const GameSettings& settings = Configs::Game.Get();
    for (const auto& [name, entry] : SETTINGS_ENTRIES) {
        // The address decides which settings entry this is. A copy with equal values matches none
        // and gets no bank clips.
        if (&(settings.*entry) == &data) {
            if (const auto found = _bankClips.find(name); found != _bankClips.end()) {
                return found->second;
            }
            break;
        }
    }
    return clips;
}

// Besides choosing, this moves the entry's playback memory on for the two methods that use it, so
// an extra call changes what is heard next.
std::string AudioService::NextClip(const AudioServiceData& data) {
    const std::vector<std::string> clips = ClipsOf(data);
    const int count = static_cast<int>(clips.size());
    if (count == 0) {
        return {};
    }
    // The entry is const, so its memory lives in _lastClips under the entry's address. try_emplace
    // takes data._lastClip only the first time an address is seen and leaves a remembered index
    // alone afterwards.
    auto [memory, added] = _lastClips.try_emplace(&data, data._lastClip);
    int& last = memory->second;
    int index = 0;
    switch (data.Playback) {
    case AudioServiceData::PlaybackMethod::Default:
        index = Platform::Random::Range(0, count);
        break;
    case AudioServiceData::PlaybackMethod::OneAfterAnother:
        // In this mode last is the index to play next. Adding count before the second remainder
        // brings a negative start value into range: with 3 clips, -1 gives (-1 + 3) % 3 = 2, and
        // last then wraps to 0.
        index = ((last % count) + count) % count;
        last = (index + 1) % count;
        break;
    case AudioServiceData::PlaybackMethod::DontRepeatLastClip:
        // In this mode last is the index just played. With a single clip a redraw could not find
        // another index and the loop would not end, so it is skipped and index stays 0. A last
        // outside the list lets the first draw through.
        if (count > 1) {
            do {
                index = Platform::Random::Range(0, count);
            } while (index == last);
        }
        last = index;
        break;
    }
    return clips[static_cast<std::size_t>(index)];
}

// A disabled entry returns before NextClip is asked, so its sequence does not advance while it is
// off.
void AudioService::Play(Platform::AudioSource* source, const AudioServiceData& data, bool loop) {
    if (source == nullptr || !data.enabled) {
        return;
    }
    const std::string clip = NextClip(data);
    if (clip.empty()) {
        Debug::LogWarning("a sound entry without clips cannot play");
        return;
    }
    source->Loop = loop;
    source->Clip = clip;
    // The entry's volume replaces the source's, so a value from SetMusicVolume holds only until
    // PlayMusic starts another clip.
    source->Volume = data.volume;
    source->Play();
}

void AudioService::PlayClipOnce(Platform::AudioSource* source, const std::string& clip, float volume) {
    if (source == nullptr) {
        return;
    }
    // The one-shot is scaled by the source's own volume; dividing it out makes the entry's volume the
    // one heard.
    const float scale = source->Volume > 0.0f ? volume / source->Volume : 0.0f;
    source->PlayOneShot(clip, scale);
}

// Unlike Play, this does not assign the source's Clip, Loop or Volume.
void AudioService::PlayOnce(Platform::AudioSource* source, const AudioServiceData& data) {
    if (source == nullptr || !data.enabled) {
        return;
    }
    const std::string clip = NextClip(data);
    if (clip.empty()) {
        Debug::LogWarning("a sound entry without clips cannot play");
        return;
    }
    PlayClipOnce(source, clip, data.volume);
}

void AudioService::PlaySource(int id, const AudioServiceData& data, bool loop) {
    Play(SourceAt(id), data, loop);
}

void AudioService::PlaySource(const std::string& name, const AudioServiceData& data, bool loop) {
    // A source first created here is registered as no in-game effect, so it stays outside the list
    // SetMuteFX walks.
    Play(GetSource(name, false), data, loop);
}

void AudioService::PlaySourceOnce(int id, const AudioServiceData& data) {
    PlayOnce(SourceAt(id), data);
}

void AudioService::PlaySourceOnce(const std::string& name, const AudioServiceData& data) {
    PlayOnce(GetSource(name, false), data);
}

void AudioService::StopSource(const std::string& name) {
    // GetSource creates what it cannot find, so its result is used without a null check.
    GetSource(name, false)->Stop();
}

void AudioService::StopSource(int id) {
    Platform::AudioSource* source = SourceAt(id);
    if (source == nullptr) {
        Debug::LogError("no audio source " + std::to_string(id) + " to stop");
        return;
    }
    source->Stop();
}

void AudioService::PlayMusic(const AudioServiceData& data, bool loop) {
    Play(_musicSource.Get(), data, loop);
}

void AudioService::StopMusic() {
    if (_musicSource) {
        _musicSource->Stop();
    }
}

bool AudioService::IsMusicPlaying() const {
    return _musicSource && _musicSource->IsPlaying();
}

float AudioService::MusicVolume() const {
    return _musicSource ? _musicSource->Volume : 0.0f;
}

void AudioService::SetMusicVolume(float volume) {
    if (_musicSource) {
        _musicSource->Volume = volume;
    }
}

void AudioService::PlayFX(const AudioServiceData& data) {
    PlayFX(data, 0.0f);
}

void AudioService::PlayFX(const AudioServiceData& data, float delay) {
    if (!data.enabled) {
        return;
    }
    // Picking the clip here and not in the routine advances the playback memory in call order,
    // whatever the delays are.
    std::string clip = NextClip(data);
    if (clip.empty()) {
        Debug::LogWarning("a sound entry without clips cannot play");
        return;
    }
    // The entry is read now: callers may hand in one that does not outlive the call.
    StartRoutine(PlayFXRoutine(std::move(clip), data.volume, delay));
}

// The clip is taken by value because the coroutine goes on after PlayFX has returned. A zero or
// negative delay costs one frame; a positive one costs a frame, the wait and one more frame.
Platform::Routine AudioService::PlayFXRoutine(std::string clip, float volume, float delay) {
    co_await Platform::NextFrame();
    if (delay > 0.0f) {
        co_await Platform::WaitForSecondsRealtime(delay);
        co_await Platform::NextFrame();
    }
    // The source is looked up after the waits, so one that has gone in the meantime comes out as
    // null and PlayClipOnce ignores it.
    PlayClipOnce(_sfxSource.Get(), clip, volume);
}

// Writes one value to the listed sources, music and effects included, and so replaces what
// SetMuteMusic and SetMuteFX set on them before.
void AudioService::SetMute(bool mute) {
    _mute = mute;
    MuteEach(_audioSources, mute);
}

bool AudioService::MuteFX() const {
    return _sfxSource && _sfxSource->Mute;
}

// The main effects source is set separately because it is not in _otherSfxSources. MuteFX reads
// its state from that source alone.
void AudioService::SetMuteFX(bool mute) {
    if (_sfxSource) {
        _sfxSource->Mute = mute;
    }
    MuteEach(_otherSfxSources, mute);
}

bool AudioService::MuteMusic() const {
    return _musicSource && _musicSource->Mute;
}

void AudioService::SetMuteMusic(bool mute) {
    if (_musicSource) {
        _musicSource->Mute = mute;
    }
}

void AudioService::SetFloatParam(const std::string& name, float val) {
    Platform::AudioMixer* mixer = Master();
    // A missing mixer and a parameter the mixer refuses end in the same warning.
    if (mixer == nullptr || !mixer->SetFloat(name, val)) {
        Debug::LogWarning("no mixer parameter " + name + " to set");
    }
}

void AudioService::SetActiveSnapshot(const std::string& name, float time) {
    Platform::AudioMixer* mixer = Master();
    if (mixer != nullptr) {
        mixer->TransitionTo(name, time);
    }
}

// The objects are destroyed while the references still lead to them, and only then are the lists
// emptied. The container is kept for later sources, whose ids start again from 0.
void AudioService::Clear() {
    for (const auto& source : _audioSources) {
        if (source) {
            Platform::Destroy(&source->GetGameObject());
        }
    }
    _audioSources.clear();
    _otherSfxSources.clear();
}

REFLECT_COMPONENT(AudioService) {}
