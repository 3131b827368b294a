/*
 * Turns solution JSON into swipes and back. Parse checks the top-level fields, then hands the
 * swipes one by one to ParseSwipe and stops at the first error, whose text names the place, such
 * as "swipes[2].moves[0]". ToJson writes the same keys, so its output can be read back.
 */
#include "app/Solution.h"

#include <cmath>
#include <optional>

namespace Skewer {
namespace {

// Checks shape and number type but not range, so fractions outside 0 to 1 get through.
std::optional<glm::vec2> ReadPoint(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        return std::nullopt;
    }
    return glm::vec2(json[0].get<float>(), json[1].get<float>());
}

// Four decimals: a tenth of a pixel on a phone, and the file stays readable.
double Decimals(float value) {
    // Widened before rounding, so the float nearest 0.1, about 0.1000000015 as a double, is
    // written as 0.1. A value of 0.123456 becomes 0.1235.
    return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

nlohmann::json WritePoint(glm::vec2 point) {
    return nlohmann::json::array({Decimals(point.x), Decimals(point.y)});
}

Platform::Result<SolutionSwipe> ParseSwipe(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object()) {
        return Platform::Result<SolutionSwipe>::Fail(where + ": a swipe is an object");
    }
    SolutionSwipe swipe;
    const auto at = json.find("at");
    if (at == json.end() || !at->is_number() || at->get<double>() < 0.0) {
        return Platform::Result<SolutionSwipe>::Fail(where + ".at: seconds, not negative");
    }
    swipe.At = at->get<double>();
    // A missing key becomes a null value, which ReadPoint refuses, so missing and malformed points
    // end in the same message.
    const auto down = ReadPoint(json.value("down", nlohmann::json()));
    const auto up = ReadPoint(json.value("up", nlohmann::json()));
    if (!down || !up) {
        return Platform::Result<SolutionSwipe>::Fail(where + ": down and up are [x, y] screen fractions");
    }
    swipe.Down = *down;
    swipe.Up = *up;
    const nlohmann::json moves = json.value("moves", nlohmann::json::array());
    if (!moves.is_array()) {
        return Platform::Result<SolutionSwipe>::Fail(where + ".moves: a list of [x, y]");
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        const auto move = ReadPoint(moves[i]);
        if (!move) {
            return Platform::Result<SolutionSwipe>::Fail(where + ".moves[" + std::to_string(i) +
                                                         "]: [x, y] screen fractions");
        }
        swipe.Moves.push_back(*move);
    }
    swipe.Interval = json.value("interval", swipe.Interval);
    // Negated so that NaN fails as well. A zero interval would put the whole swipe at one instant.
    if (!(swipe.Interval > 0.0)) {
        return Platform::Result<SolutionSwipe>::Fail(where + ".interval: seconds, above zero");
    }
    return swipe;
}

} // namespace

Platform::Result<Solution> Solution::Parse(const nlohmann::json& json) {
    if (!json.is_object()) {
        return Platform::Result<Solution>::Fail("a solution is an object");
    }
    Solution solution;
    solution.Scene = json.value("scene", "");
    if (solution.Scene.empty()) {
        return Platform::Result<Solution>::Fail("scene: the level scene's name is missing");
    }
    const auto within = json.find("victoryWithin");
    if (within == json.end() || !within->is_number() || within->get<double>() <= 0.0) {
        return Platform::Result<Solution>::Fail("victoryWithin: seconds, above zero");
    }
    solution.VictoryWithin = within->get<double>();
    const nlohmann::json swipes = json.value("swipes", nlohmann::json());
    if (!swipes.is_array()) {
        return Platform::Result<Solution>::Fail("swipes: a list of swipes");
    }
    for (size_t i = 0; i < swipes.size(); ++i) {
        auto swipe = ParseSwipe(swipes[i], "swipes[" + std::to_string(i) + "]");
        if (!swipe) {
            return Platform::Result<Solution>::Fail(swipe.Error());
        }
        // Playback has one finger, so swipes must be in order and may not overlap. A swipe at 1.0
        // with an interval of 0.25 and one move ends at 1.5: the next may start at 1.5 but not at
        // 1.25.
        if (!solution.Swipes.empty() &&
            swipe->At < solution.Swipes.back().At + solution.Swipes.back().Duration()) {
            return Platform::Result<Solution>::Fail("swipes[" + std::to_string(i) +
                                                    "].at: starts before the previous swipe ends");
        }
        solution.Swipes.push_back(std::move(swipe).Value());
    }
    return solution;
}

// Times are written unrounded, so the check for overlapping swipes sees the same values on reading
// back. Points are rounded and can shift by up to 0.00005. A VictoryWithin left at 0 is written
// too, but Parse refuses it.
nlohmann::json Solution::ToJson() const {
    nlohmann::json swipes = nlohmann::json::array();
    for (const SolutionSwipe& swipe : Swipes) {
        nlohmann::json moves = nlohmann::json::array();
        for (glm::vec2 move : swipe.Moves) {
            moves.push_back(WritePoint(move));
        }
        swipes.push_back({{"at", swipe.At},
                          {"down", WritePoint(swipe.Down)},
                          {"moves", moves},
                          {"up", WritePoint(swipe.Up)},
                          {"interval", swipe.Interval}});
    }
    nlohmann::json json;
    json["scene"] = Scene;
    json["victoryWithin"] = VictoryWithin;
    json["swipes"] = swipes;
    return json;
}

std::string SolutionName(const std::string& scene) {
    return "solutions/" + scene;
}

} // namespace Skewer
