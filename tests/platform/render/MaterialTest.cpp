/*
 * Checks how materials are read from JSON files and how renderers share or override them. The
 * fixture restarts the engine on a temporary data folder, Write puts a file there, and
 * Material::Load finds it by its path without the extension. Loaded materials are cached by name,
 * so a test that rewrites a file has to clear the caches before loading it again.
 */
#include "RenderFixture.h"

#include "platform/engine/Resources.h"

#include <fstream>

using namespace Platform;

namespace {

class MaterialData : public Testing::RenderScene {
protected:
    // The base class has already started an engine on the shipped data. It is shut down before the
    // second one is made, so the two never exist side by side.
    void SetUp() override {
        RenderScene::SetUp();
        engine.reset();
        std::filesystem::create_directories(data.Path() / "materials" / "kitchen");
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = data.Path(), .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    }
    // The stream does not create folders, so a name with a subfolder works only if SetUp made it,
    // as it did for kitchen. The temporary stream closes at the end of the statement, so the file
    // is complete when Load reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(data.Path() / "materials" / (name + ".json")) << text;
    }
    Testing::TempFolder data;
};

TEST_F(MaterialData, LoadsShaderPropertiesKeywordsAndBlend) {
    Write("kitchen/wood", R"({ "shader": "Lit", "properties": { "_ColorMain": "#FF8000", "_Glossiness": 8,
                                "_Custom": [0, 1, 0, 1] }, "keywords": ["USE_LUT"], "blend": "Alpha" })");
    auto material = Material::Load("kitchen/wood");
    ASSERT_TRUE(material.Ok()) << material.Error();
    const Material& m = *material.Value();
    // The hex pair 80 is 128, so green is 128 / 255, and a colour written without alpha is opaque.
    EXPECT_EQ(m.GetColour("_ColorMain"), glm::vec4(1, 128.0f / 255.0f, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 8.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_RimPower"), 3.0f); // the shader's default
    EXPECT_EQ(m.GetColour("_Custom"), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(m.IsKeywordEnabled("USE_LUT"));
    EXPECT_EQ(m.Blend, BlendMode::Alpha);
    EXPECT_GE(m.Queue, static_cast<int>(QUEUE_TRANSPARENT));
    EXPECT_EQ(m.PropertyNameAt(0), "_ColorMain");
    // The file does not mention _SpecColor, so the index also counts properties that come from the
    // shader.
    EXPECT_EQ(m.PropertyNameAt(2), "_SpecColor");
    EXPECT_EQ(Material::Load("kitchen/wood").Value(), material.Value()); // shared
}

// Each message must name both the file and the cause, so that an author of data can find the
// mistake.
TEST_F(MaterialData, BadMaterialsNameFileAndProperty) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    for (auto [text, expected] :
         {Case{R"({ "shader": "Shiny" })", "unknown shader \"Shiny\""},
          Case{R"({ "properties": { "_ColorMain": 3 } })", "\"_ColorMain\""},
          Case{R"({ "properties": { "_Glossiness": "#FFFFFF" } })", "expected a number"},
          Case{R"({ "properties": { "_MainTex": "textures/none.png" } })", "not found"},
          Case{R"({ "blend": "Screen" })", "\"blend\""}}) {
        // All cases reuse the name "bad". Without clearing both caches a later case could be
        // answered from an earlier one.
        Material::ClearCache();
        engine->Assets().ClearCache();
        Write("bad", text);
        auto material = Material::Load("bad");
        ASSERT_FALSE(material.Ok()) << text;
        EXPECT_NE(material.Error().find("materials/bad.json"), std::string::npos) << material.Error();
        EXPECT_NE(material.Error().find(expected), std::string::npos) << material.Error();
    }
    EXPECT_FALSE(Material::Load("missing").Ok());
}

TEST_F(MaterialData, OwnMaterialAndPropertyBlocksLeaveTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Lit");
    shared->SetColour("_ColorMain", {1, 0, 0, 1});
    MeshRenderer* a = AddShape("box", {0, 0, 0}, glm::vec4(1));
    MeshRenderer* b = AddShape("box", {0, 0, 0}, glm::vec4(1));
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for GetMaterial gives this renderer a copy of its own, so the blue must reach neither
    // the shared material nor the other renderer.
    a->GetMaterial()->SetColour("_ColorMain", {0, 0, 1, 1});
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial()); // made once
    EXPECT_EQ(shared->GetColour("_ColorMain"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->SharedMaterial(), shared);

    MaterialPropertyBlock block;
    block.SetColour("_MidColor", {0, 1, 0, 1});
    b->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColour("_MidColor"), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(b->HasPropertyBlock());
    EXPECT_FALSE(shared->Values().Has("_MidColor"));
    // Setting an empty block is the way to remove one, so the renderer must not report a block
    // with no values.
    b->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(b->HasPropertyBlock());
}

} // namespace
