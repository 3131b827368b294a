/*
 * Keeps time for named animations on numbered tracks and raises OnComplete when one ends or laps.
 * Awake fills a table of durations, and SetAnimation and AddAnimation accept only names found in
 * it. Each track holds one current entry and a queue. Update passes the frame time to Advance,
 * which moves the clocks, promotes queued entries and only then raises the events.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace Platform {

REFLECT_COMPONENT(SkeletonAnimation) {
    type.Field("Skeleton", &SkeletonAnimation::Skeleton)
        .Field("StartAnimation", &SkeletonAnimation::StartAnimation)
        .Field("TimeScale", &SkeletonAnimation::TimeScale);
}

void SkeletonAnimation::Awake() {
    // Durations already given through SetAnimations win, so the file is read only while the table
    // is empty.
    if (!Skeleton.empty() && _durations.empty()) {
        auto data = Resources::Current().LoadJson("skeletons/" + Skeleton);
        // Stays null when the load failed, so the test below covers both a failed load and a wrong
        // shape, and the message tells them apart.
        const nlohmann::json* animations = data ? &(*data.Value())["animations"] : nullptr;
        if (animations == nullptr || !animations->is_object()) {
            Log::Error(
                "SkeletonAnimation on " + GetGameObject().Path() + ": " +
                (data ? "skeletons/" + Skeleton + ": \"animations\" must be an object" : data.Error()));
            return;
        }
        for (const auto& [name, animation] : animations->items()) {
            // A missing duration reads as 0 and is refused below. A looping entry of length 0
            // would never leave the lap loop in Advance. One bad entry is skipped and the others
            // still load.
            const float duration = animation.is_object() ? animation.value("duration", 0.0f) : 0.0f;
            if (duration <= 0.0f) {
                Log::Error("skeletons/" + Skeleton + ": animations: " + name + ": duration must be above 0");
                continue;
            }
            _durations[name] = duration;
        }
    }
    // Must follow the load, because SetAnimation refuses names that are not yet in the table.
    if (!StartAnimation.empty()) {
        SetAnimation(0, StartAnimation, true);
    }
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!HasAnimation(name)) {
        Log::Warning("SkeletonAnimation on " + GetGameObject().Path() + ": no animation \"" + name + "\"");
        return false;
    }
    Track& t = _tracks[track];
    t.Current = {name, loop, 0.0f, 0.0f, false};
    // Starting at once also drops whatever was queued behind the old animation.
    t.Queue.clear();
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!HasAnimation(name)) {
        Log::Warning("SkeletonAnimation on " + GetGameObject().Path() + ": no animation \"" + name + "\"");
        return false;
    }
    Track& t = _tracks[track];
    // An idle track has nothing to wait for, so the animation starts now and the delay is not
    // used.
    if (t.Current.Name.empty()) {
        t.Current = {name, loop, 0.0f, 0.0f, false};
    } else {
        t.Queue.push_back({name, loop, 0.0f, delay, false});
    }
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    _tracks.erase(track);
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    auto it = _tracks.find(track);
    return it != _tracks.end() ? it->second.Current.Name : "";
}

float SkeletonAnimation::TrackTime(int track) const {
    auto it = _tracks.find(track);
    return it != _tracks.end() ? it->second.Current.Time : 0.0f;
}

void SkeletonAnimation::Advance(float seconds) {
    // Names are gathered first and raised after the loop, so a handler may call SetAnimation or
    // ClearTrack without changing _tracks during the iteration. By then a queued follower may
    // already be the current animation.
    std::vector<std::string> completed;
    for (auto& [index, track] : _tracks) {
        Entry& current = track.Current;
        if (current.Name.empty()) {
            continue;
        }
        const float duration = _durations[current.Name];
        current.Time += seconds * TimeScale;
        bool lapped = false;
        if (current.Loop) {
            // A long step can cover several laps, each reported once. With a duration of 0.5 and a
            // step of 1.2, the name is added twice and Time ends near 0.2.
            while (current.Time >= duration) {
                current.Time -= duration;
                completed.push_back(current.Name);
                lapped = true;
            }
        } else if (!current.Completed && current.Time >= duration) {
            current.Completed = true;
            completed.push_back(current.Name);
        }
        // A queued animation follows a looping one at the end of a lap, a single one after it ends and the
        // delay.
        if (!track.Queue.empty()) {
            const bool ready =
                current.Loop ? lapped
                             : current.Completed && current.Time >= duration + track.Queue.front().Delay;
            if (ready) {
                // The follower starts at its own Time of 0, so time beyond the switch point is not
                // carried over. At most one entry is promoted per track in a call.
                current = track.Queue.front();
                track.Queue.erase(track.Queue.begin());
            }
        }
    }
    for (const std::string& name : completed) {
        OnComplete.Invoke(name);
    }
}

void SkeletonAnimation::Update() {
    Advance(Time::DeltaTime());
}

} // namespace Platform
