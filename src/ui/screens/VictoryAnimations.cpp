/*
 * Builds the victory screen's animator controllers from JSON written in code, and attaches and
 * plays them. Small helpers assemble curves and states, Build parses the result, and each public
 * getter keeps its controller in a static, so it is built on the first call and shared afterwards.
 * Install has to come before Play on an animator that has no controller, because Play does nothing
 * without one.
 */
#include "ui/screens/VictoryAnimations.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

/// Scale keys [time, value] for both axes of the element itself.
json Scale(const json& keys) {
    // Both axes get the same keys, so the element grows and shrinks evenly. The empty path
    // addresses the animated element, where other curves name a child.
    return json::array({{{"path", ""}, {"property", "scale.x"}, {"keys", keys}},
                        {{"path", ""}, {"property", "scale.y"}, {"keys", keys}}});
}

json Active(const char* path, float value) {
    // A single key at time 0 sets the child on (1) or off (0) from the start of the state.
    return {{"path", path}, {"property", "active"}, {"keys", json::array({{0.0f, value}})}};
}

json State(const char* name, float length, bool loop, json curves) {
    // The JSON library turns a braced list into an object when every inner pair starts with a
    // string, which is how the nested braces here become named fields.
    return {{"name", name}, {"clip", {{"length", length}, {"loop", loop}, {"curves", std::move(curves)}}}};
}

// The curves are taken by value, so the additions go to a copy and the caller's array stays as it
// was.
json With(json curves, std::initializer_list<json> more) {
    for (const json& curve : more) {
        curves.push_back(curve);
    }
    return curves;
}

std::shared_ptr<const Platform::AnimatorController> Build(const json& data, const char* name) {
    auto built = Platform::AnimatorController::FromJson(data, name);
    if (!built) {
        // The data above is fixed; a failure here is a broken build, not bad content.
        Platform::Log::Error(built.Error());
        // The getters keep this null for the rest of the run. Install then attaches nothing, and
        // Play returns early on an animator without a controller, so the element stays still and
        // nothing crashes.
        return nullptr;
    }
    built.Value().Name = name;
    return std::make_shared<const Platform::AnimatorController>(std::move(built).Value());
}

} // namespace

std::shared_ptr<const Platform::AnimatorController> VictoryAnimations::MultiplierCell() {
    // Every state writes both Glow and Shade, so entering one clears what another left switched
    // on. MultiplierSelect overshoots to 1.3 at 0.18 s and settles at 1.15, while
    // MultiplierFadeOut shrinks to 0.88 under the shade.
    static const auto controller = Build(
        {{"parameters", json::array()},
         {"default", "MultiplierDefault"},
         {"states", json::array({State("MultiplierDefault", 0.2f, false,
                                       With(Scale(json::array({{0.0f, 1.0f}})),
                                            {Active("Glow", 0.0f), Active("Shade", 0.0f)})),
                                 State("MultiplierSelect", 0.45f, false,
                                       With(Scale(json::array({{0.0f, 1.0f}, {0.18f, 1.3f}, {0.45f, 1.15f}})),
                                            {Active("Glow", 1.0f), Active("Shade", 0.0f)})),
                                 State("MultiplierFadeOut", 0.25f, false,
                                       With(Scale(json::array({{0.0f, 1.0f}, {0.25f, 0.88f}})),
                                            {Active("Glow", 0.0f), Active("Shade", 1.0f)}))})}},
        "victory/MultiplierCell");
    return controller;
}

std::shared_ptr<const Platform::AnimatorController> VictoryAnimations::MultiplyButton() {
    // The looping state begins and ends at scale 1, so it repeats without a jump, with its peak of
    // 1.07 halfway at 0.45 s. State names are matched as text, so callers of Play and the default
    // entry must use exactly the spelling given here.
    static const auto controller = Build(
        {{"parameters", json::array()},
         {"default", "MultipliyButtonLoop"},
         {"states", json::array({State("MultipliyButtonLoop", 0.9f, true,
                                       With(Scale(json::array({{0.0f, 1.0f}, {0.45f, 1.07f}, {0.9f, 1.0f}})),
                                            {Active("Disabled", 0.0f)})),
                                 State("MultipliyButtonDisable", 0.2f, false,
                                       With(Scale(json::array({{0.0f, 1.0f}, {0.2f, 0.95f}})),
                                            {Active("Disabled", 1.0f)}))})}},
        "victory/MultiplyButton");
    return controller;
}

std::shared_ptr<const Platform::AnimatorController> VictoryAnimations::ElasticArrow() {
    // Sampled, not played: speed 0 keeps the pose where the owner's phase put it. On the way right
    // (phase 0..0.5) the tip trails to the left, on the way back to the right.
    static const auto controller = Build(
        {{"parameters", json::array({{{"name", "PlayTime"}, {"type", "Float"}}})},
         {"default", "Sweep"},
         {"states", json::array({{{"name", "Sweep"},
                                  {"speed", 0.0f},
                                  {"clip",
                                   {{"length", 1.0f},
                                    {"curves", json::array({{{"path", ""},
                                                             {"property", "rotation.z"},
                                                             {"keys", json::array({{0.0f, 0.0f},
                                                                                   {0.25f, -12.0f},
                                                                                   {0.5f, 0.0f},
                                                                                   {0.75f, 12.0f},
                                                                                   {1.0f, 0.0f}})}}})}}}}})}},
        "victory/ElasticArrow");
    // The clip is 1 long, so a phase of 0..1 is also its time: 0.25 gives a rotation of -12 and
    // 0.75 gives 12. Both ends are 0, so the pose does not jump when the phase wraps.
    return controller;
}

bool VictoryAnimations::Install(Platform::Animator* animator,
                                const std::shared_ptr<const Platform::AnimatorController>& controller) {
    if (animator == nullptr) {
        return false;
    }
    // An animator that already names or holds a controller keeps it; the built one only fills the
    // gap.
    if (animator->Controller.empty() && !animator->HasController() && controller) {
        animator->SetController(controller);
    }
    // True means that there is an animator, not that this call attached anything: it is also
    // returned when a controller was already there or the one passed in is null.
    return true;
}

void VictoryAnimations::Play(Platform::Animator* animator, const char* state) {
    // Covers both an unassigned animator and one that was left without a controller, so callers
    // need no check of their own.
    if (animator == nullptr || !animator->HasController()) {
        return;
    }
    animator->Play(state);
}
