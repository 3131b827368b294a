/*
 * Checks how a model described in JSON as a list of parts is baked into one mesh, and how mistakes
 * in such a file are reported. The fixture restarts the engine on a temporary folder with two
 * materials, the tests write model files, and Models::Get builds them by name. Parts may use
 * primitives or other models.
 */
#include "RenderFixture.h"

#include "platform/render/Primitives.h"

#include <fstream>

using namespace Platform;

namespace {

class ModelData : public Testing::RenderScene {
protected:
    // The engine started by the base class is dropped first, and the folders and materials are
    // written before the new engine is started on them.
    void SetUp() override {
        RenderScene::SetUp();
        engine.reset();
        std::filesystem::create_directories(data.Path() / "models");
        std::filesystem::create_directories(data.Path() / "materials");
        std::ofstream(data.Path() / "materials" / "steel.json")
            << R"({ "properties": { "_ColorMain": "#C0C0C8" } })";
        std::ofstream(data.Path() / "materials" / "wood.json")
            << R"({ "properties": { "_ColorMain": "#A06030" } })";
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = data.Path(), .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(data.Path() / "models" / (name + ".json")) << text;
    }
    Testing::TempFolder data;
};

// Three parts with two materials become two sub-meshes, in the order in which the materials first
// appear.
TEST_F(ModelData, CompositeBakesPartsIntoOneSubMeshPerMaterial) {
    Write("fork", R"({ "parts": [
        { "mesh": {"primitive": "cylinder", "radius": 0.05, "height": 1}, "position": [0, 0.5, 0], "material": "steel" },
        { "mesh": "box", "position": [0, 1.1, 0], "scale": [0.4, 0.2, 0.05], "material": "steel" },
        { "mesh": "sphere", "position": [0, -0.1, 0], "scale": 0.3, "material": "wood" } ] })");
    auto model = Models::Get("fork");
    ASSERT_TRUE(model.Ok()) << model.Error();
    ASSERT_EQ(model.Value().MeshData->SubMeshCount(), 2);
    ASSERT_EQ(model.Value().Materials.size(), 2u);
    EXPECT_EQ(model.Value().Materials[0]->Name, "steel");
    EXPECT_EQ(model.Value().Materials[1]->Name, "wood");
    const Bounds& bounds = model.Value().MeshData->LocalBounds();
    // The box reaches highest: 1.1 + 0.2 / 2 = 1.2. The sphere of diameter 0.3 reaches lowest:
    // -0.1 - 0.15 = -0.25. The box is also the widest part, at 0.4 / 2 = 0.2.
    EXPECT_NEAR(bounds.Max.y, 1.2f, 1e-4f);
    EXPECT_NEAR(bounds.Min.y, -0.25f, 1e-4f);
    EXPECT_NEAR(bounds.Max.x, 0.2f, 1e-4f);
    // Radius and height change where a cylinder's vertices lie but not how many indices it has, so
    // the default cylinder gives the right count.
    const int boxAndCylinder =
        static_cast<int>(Primitives::Box()->Indices.size() + Primitives::Cylinder()->Indices.size());
    EXPECT_EQ(static_cast<int>(model.Value().MeshData->GetSubMesh(0).Count), boxAndCylinder);

    // A renderer without materials of its own draws each sub-mesh with the model's.
    auto* renderer = GameObject::Create("Fork")->AddComponent<MeshRenderer>();
    ASSERT_TRUE(renderer->SetMesh("fork"));
    EXPECT_EQ(renderer->MaterialFor(1)->Name, "wood");
}

// Parts are counted from zero, so "part 1" is the second one. A model that names itself must end
// in an error at the nesting limit and not recurse forever.
TEST_F(ModelData, BadModelsSayWhichPart) {
    Write("broken", R"({ "parts": [ { "mesh": "box" }, { "mesh": "pyramid" } ] })");
    Write("unmaterial", R"({ "parts": [ { "mesh": "box", "material": "gold" } ] })");
    Write("self", R"({ "parts": [ { "mesh": "self" } ] })");
    struct Case {
        const char* Name;
        const char* Expected;
    };
    for (auto [name, expected] :
         {Case{"broken", "part 1: unknown mesh \"pyramid\""},
          Case{"unmaterial", "material \"gold\" not found"}, Case{"self", "nests too deeply"},
          Case{"nothing", "unknown mesh \"nothing\""}}) {
        auto model = Models::Get(name);
        ASSERT_FALSE(model.Ok()) << name;
        EXPECT_NE(model.Error().find(expected), std::string::npos) << model.Error();
    }
}

} // namespace
