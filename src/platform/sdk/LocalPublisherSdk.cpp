/*
 * Plays the publisher's service from local data: remote texts come from files, localized strings
 * from a JSON resource, and analytics events are appended to a file as JSON lines. Initialize only
 * notes the time, and IsInitialized turns true once the configured delay has passed, which
 * GetGameConfig checks before it reads anything. Texts and strings are loaded on first use and
 * then kept. The event methods all go through Record, which works whether or not the SDK is
 * initialised.
 */
#include "platform/sdk/LocalPublisherSdk.h"

#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Platform {

void LocalPublisherSdk::Initialize(const PublisherSdkConfig& config) {
    // A second call is ignored, so it cannot restart the delay.
    if (_initStartedAt) {
        return;
    }
    _initStartedAt = Time::RealtimeSinceStartup();
    Log::Info("publisher SDK: initialising (app key \"" + config.AppKey + "\")");
}

bool LocalPublisherSdk::IsInitialized() const {
    // With a start at 0.5 and a delay of 2 seconds this turns true at 2.5. Without a call to
    // Initialize it stays false, even with no delay.
    return _initStartedAt && Time::RealtimeSinceStartup() - *_initStartedAt >= _settings.InitDelaySeconds;
}

PublisherTexts LocalPublisherSdk::GetGameConfig() {
    // The empty result is not stored in _texts, so a call made too early does not stop a later one
    // from reading the files.
    if (!IsInitialized()) {
        Log::Warning("publisher SDK: game configuration asked for before initialisation; none yet");
        return {};
    }
    // The remote texts are fetched once a launch, as a publisher's service delivers them at start-up.
    if (!_texts) {
        // A file that could not be read is kept as an empty text as well, so it is not tried again
        // by this object.
        _texts = {ReadRemote(REMOTE_FILES[0]), ReadRemote(REMOTE_FILES[1]), ReadRemote(REMOTE_FILES[2]),
                  ReadRemote(REMOTE_FILES[3])};
    }
    return *_texts;
}

std::string LocalPublisherSdk::GetRawRemoteConfig() {
    // Goes through GetGameConfig, so it shares the stored texts and, before initialisation, gives
    // four empty ones and the warning. The texts are embedded as strings, so any JSON in them
    // appears escaped in the dump.
    const PublisherTexts texts = GetGameConfig();
    nlohmann::ordered_json raw = {{"RemoteConfigData", texts.RemoteConfigData},
                                  {"RemoteShopData", texts.RemoteShopData},
                                  {"OrderOfLevels", texts.OrderOfLevels},
                                  {"RemoteSpecialLevels", texts.RemoteSpecialLevels}};
    return raw.dump();
}

std::string LocalPublisherSdk::ReadRemote(std::string_view file) const {
    const fs::path folder = _settings.RemoteConfigDir.empty() ? Resources::Current().Root() / "remote"
                                                              : _settings.RemoteConfigDir;
    const fs::path path = folder / fs::path(file);
    std::error_code error;
    // A FIFO or device would block or never end; only plain files are read.
    if (!fs::is_regular_file(path, error)) {
        Log::Warning("publisher SDK: no remote text " + path.string() + "; the shipped values apply");
        return {};
    }
    const auto size = fs::file_size(path, error);
    // The size is checked before reading, so an oversized file never gets into memory; one of
    // exactly MAX_REMOTE_BYTES is still accepted.
    if (error || size > MAX_REMOTE_BYTES) {
        Log::Warning("publisher SDK: remote text " + path.string() + " is unreadable or larger than " +
                     std::to_string(MAX_REMOTE_BYTES) + " bytes; the shipped values apply");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open sets the fail bit without eof and ends up here. Copying through rdbuf leaves
    // the state of the stream itself alone, so an empty file passes and returns an empty text
    // without a warning.
    if (!in.good() && !in.eof()) {
        Log::Warning("publisher SDK: cannot read " + path.string() + "; the shipped values apply");
        return {};
    }
    return text.str();
}

void LocalPublisherSdk::Record(const std::string& event, nlohmann::ordered_json fields) {
    // The ordered JSON type keeps insertion order, so time and event lead the line. A failed level
    // 3 with score 120 gives time, event, level 3, score 120. A field named time or event would
    // replace the value set here.
    nlohmann::ordered_json line = {{"time", Time::RealtimeSinceStartup()}, {"event", event}};
    for (auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // An event whose append fails is dropped; nothing here queues it for another try.
    const Status written = PersistentData::Current().AppendLine(_settings.AnalyticsFile, line.dump());
    // Analytics must never flood the log or stop the game.
    switch (_analyticsFailure.Note(written)) {
    case RepeatedFailure::Change::Failing:
        Log::Warning("publisher SDK: analytics not recorded: " + written.Error());
        break;
    case RepeatedFailure::Change::Recovered:
        Log::Warning("publisher SDK: analytics recorded again");
        break;
    case RepeatedFailure::Change::None:
        break;
    }
}

void LocalPublisherSdk::LevelStarted(int level) {
    Record("level_started", {{"level", level}});
}

void LocalPublisherSdk::LevelFailed(int level, int score) {
    Record("level_failed", {{"level", level}, {"score", score}});
}

void LocalPublisherSdk::LevelCompleted(int level, int score) {
    Record("level_completed", {{"level", level}, {"score", score}});
}

void LocalPublisherSdk::CustomEvent(const std::string& name) {
    Record("custom", {{"name", name}});
}

void LocalPublisherSdk::SoftCurrencyIncome(int amount, int total, const std::string& place) {
    Record("soft_currency_income", {{"amount", amount}, {"total", total}, {"place", place}});
}

void LocalPublisherSdk::SoftCurrencyOutcome(int amount, int total, const std::string& item) {
    Record("soft_currency_outcome", {{"amount", amount}, {"total", total}, {"item", item}});
}

void LocalPublisherSdk::ItemGained(const std::string& item, int ownedCount, ItemSource source) {
    Record("item_gained", {{"item", item}, {"owned", ownedCount}, {"source", ItemSourceName(source)}});
}

void LocalPublisherSdk::ItemLost(const std::string& item, int ownedCount, ItemSource source) {
    Record("item_lost", {{"item", item}, {"owned", ownedCount}, {"source", ItemSourceName(source)}});
}

bool LocalPublisherSdk::ShowRateUs() {
    // No popup is opened: the configured answer is recorded and returned, so both outcomes can be
    // played through.
    Record("rate_us", {{"shown", _settings.RateUsShown}});
    return _settings.RateUsShown;
}

std::optional<std::string> LocalPublisherSdk::GetLocalizedString(const std::string& id) {
    // The strings are loaded by the first lookup, whichever id it asks for.
    if (!_strings) {
        LoadStrings();
    }
    const auto found = _strings->find(id);
    if (found == _strings->end()) {
        return std::nullopt;
    }
    return found->second;
}

void LocalPublisherSdk::LoadStrings() {
    // The map is created before anything can fail. Each early return then leaves an empty map, so
    // GetLocalizedString can dereference it, and later lookups neither load again nor repeat the
    // log message.
    _strings.emplace();
    Resources& resources = Resources::Current();
    if (!resources.Exists(_settings.StringsResource)) {
        Log::Info("publisher SDK: no localized strings (" + _settings.StringsResource + ")");
        return;
    }
    auto json = resources.LoadJson(_settings.StringsResource);
    if (!json) {
        Log::Error("publisher SDK: " + json.Error() + "; no localized strings");
        return;
    }
    if (!json.Value()->is_object()) {
        Log::Error("publisher SDK: " + _settings.StringsResource +
                   ": expected an object of id to text; no localized strings");
        return;
    }
    for (const auto& [id, text] : json.Value()->items()) {
        // One bad entry costs only itself; the other texts are still loaded.
        if (text.is_string()) {
            _strings->emplace(id, text.get<std::string>());
        } else {
            Log::Error("publisher SDK: " + _settings.StringsResource + ": text of \"" + id +
                       "\" is not a string; skipped");
        }
    }
}

} // namespace Platform
