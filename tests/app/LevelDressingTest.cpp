/*
 * Checks that a level scene without a dressing gets exactly one when it is loaded. The first test
 * launches a shipped level and looks for the resulting controller in the live scene. The second
 * gives LevelDressing::Dressed small handmade scenes, where an empty result means that the scene
 * is left as it was.
 */
#include "app/LevelDressing.h"
#include "frame/EngineConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "support/LevelLaunch.h"
#include "visuals/ColorSchemesController.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr int LEVEL_INDEX = EngineConstants::START_LEVEL_INDEX;

// Looks only at the template named by each entry of the scene's object list.
bool CarriesDressing(const nlohmann::json& scene) {
    return std::ranges::any_of(scene["objects"], [](const nlohmann::json& object) {
        return object.value("template", "") == Skewer::LevelDressing::TEMPLATE;
    });
}

} // namespace

TEST(LevelDressing, AShippedLevelFileWithoutItIsDressedOnceByTheLoader) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/scenes/Level 003.json");
    // Needed for the rest to mean something: if the file brought its own dressing, finding one in
    // the scene would say nothing about the loader.
    ASSERT_FALSE(CarriesDressing(nlohmann::json::parse(file, nullptr, false)))
        << "the level file carries no dressing of its own";

    Testing::LevelLaunch launch(3);
    ASSERT_TRUE(launch.Started());
    Platform::Scene* scene = launch.Host().Engine().Scenes().GetSceneByName("Level 003");
    ASSERT_NE(scene, nullptr);
    const auto dressings = scene->FindObjectsOfType<ColorSchemesController>(true);
    // None would mean the loader passed the level by, and two that it was dressed twice.
    ASSERT_EQ(dressings.size(), 1u);
    // Built with the level's objects, it found the level's camera and gave it the location's view.
    const ColorSchemesController& dressing = *dressings.front();
    ASSERT_NE(dressing.Cameras3D.Get(), nullptr);
    EXPECT_EQ(dressing.Cameras3D->Name(), "Main Camera");
    ASSERT_NE(Platform::Camera::Main(), nullptr);
    // Compares addresses, so it must be the very same object and not another of that name.
    EXPECT_EQ(&Platform::Camera::Main()->GetGameObject(), dressing.Cameras3D.Get());
}

TEST(LevelDressing, OnlyALevelWithoutADressingGetsOne) {
    // The extra pair of braces makes "objects" a list holding one object; with one pair fewer it
    // would become an object itself.
    const nlohmann::json bare = {{"objects", {{{"name", "Table"}}}}};
    const nlohmann::json withTemplate = {
        {"objects",
         {{{"name", "Table"}}, {{"name", "Look"}, {"template", Skewer::LevelDressing::TEMPLATE}}}}};
    const nlohmann::json withController = {
        {"objects", {{{"name", "Look"}, {"components", {{{"type", "ColorSchemesController"}}}}}}}};
    const nlohmann::json broken = {{"objects", "none"}};
    struct Case {
        const char* what;
        int buildIndex;
        const nlohmann::json& scene;
    };
    // The third case uses the same scene that is dressed further down, so only the build index,
    // one below the first level, can be the cause. A case holds its scene by reference, so the
    // scenes must outlive the loop.
    for (const auto& [what, buildIndex, scene] : {Case{"dressed", LEVEL_INDEX, withTemplate},
                                                  {"own controller", LEVEL_INDEX + 3, withController},
                                                  {"not a level", LEVEL_INDEX - 1, bare},
                                                  {"broken", LEVEL_INDEX, broken}}) {
        EXPECT_FALSE(Skewer::LevelDressing::Dressed(buildIndex, scene)) << what;
    }
    const auto dressed = Skewer::LevelDressing::Dressed(LEVEL_INDEX, bare);
    ASSERT_TRUE(dressed);
    ASSERT_EQ((*dressed)["objects"].size(), 2u);
    // The level's own object keeps its place and content, and the dressing is appended after it.
    EXPECT_EQ((*dressed)["objects"][0], bare["objects"][0]);
    EXPECT_EQ((*dressed)["objects"][1],
              (nlohmann::json{{"name", "ColorSchemes"}, {"template", Skewer::LevelDressing::TEMPLATE}}));
}
