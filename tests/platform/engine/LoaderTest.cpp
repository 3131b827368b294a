/*
 * Loads scenes and templates from JSON and checks the objects, fields, references and event lists
 * they become, or the error text when the data is wrong. Two test components declare their fields
 * and operations by reflection, and the loader finds them by those names. LoadLevel writes a scene
 * around the given objects and loads it, returning an empty string on success, so good and bad
 * data go through the same path. Templates are written once in SetUp and used both by scenes and
 * by direct calls at run time.
 */
#include "EngineFixture.h"

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Event.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;

namespace {

enum class DoorKind { Wooden, Metal };

// Has one field for each kind of value the loader must read: number, flag, enum, colour, list,
// object and component reference, curve and template.
class LoaderDoor : public Component {
public:
    float Speed = 1.0f;
    bool Locked = false;
    DoorKind Kind = DoorKind::Wooden;
    glm::vec4 Colour{1.0f};
    std::vector<std::string> Keys;
    Ref<GameObject> Target;
    Ref<LoaderDoor> Partner;
    AnimationCurve Swing;
    TemplateRef Spawn;
    // Not registered for reflection, so scene data cannot set it; it records which operations were
    // called, in order.
    std::vector<std::string> Heard;

    void Open() { Heard.push_back("Open"); }
    void SetSpeed(float speed) { Speed = speed; }
    void Say(std::string word) { Heard.push_back(word); }
    // Notes whether the reference was already filled when Awake ran; checking after loading could
    // not tell the order.
    void Awake() override { AwakeSawPartner = Partner.Get() != nullptr; }
    bool AwakeSawPartner = false;
};
// The texts given here are the keys used in the JSON. A key that is not registered makes the load
// fail as an unknown field.
REFLECT_COMPONENT(LoaderDoor) {
    RegisterEnumNames<DoorKind>({{"Wooden", DoorKind::Wooden}, {"Metal", DoorKind::Metal}});
    type.Field("Speed", &LoaderDoor::Speed)
        .Field("Locked", &LoaderDoor::Locked)
        .Field("Kind", &LoaderDoor::Kind)
        .Field("Colour", &LoaderDoor::Colour)
        .Field("Keys", &LoaderDoor::Keys)
        .Field("Target", &LoaderDoor::Target)
        .Field("Partner", &LoaderDoor::Partner)
        .Field("Swing", &LoaderDoor::Swing)
        .Field("Spawn", &LoaderDoor::Spawn)
        .Operation("Open", &LoaderDoor::Open)
        .Operation("SetSpeed", &LoaderDoor::SetSpeed)
        .Operation("Say", &LoaderDoor::Say);
}

class LoaderButton : public Component {
public:
    // An event without a value, so an operation that takes an argument needs a fixed one in the
    // data. OnValue can pass on its own float instead.
    Event<> OnPress;
    Event<float> OnValue;
};
REFLECT_COMPONENT(LoaderButton) {
    type.Field("OnPress", &LoaderButton::OnPress).Field("OnValue", &LoaderButton::OnValue);
}

class LoaderTest : public Testing::EngineTest {
protected:
    // The base SetUp must run first to create the engine that reads the build list, and the index
    // file has to be written before that list is loaded.
    void SetUp() override {
        EngineTest::SetUp();
        data.Write("templates/mechanics/Door.json", R"({
            "name": "Door", "tag": "Door",
            "components": [ { "type": "LoaderDoor", "Speed": 2.5, "Kind": "Metal" } ],
            "children": [ { "name": "Hinge", "position": [0, 1, 0] } ] })");
        // This template uses itself as its base, which would never finish without a limit on
        // nesting.
        data.Write("templates/mechanics/Loop.json", R"({ "name": "Loop", "template": "mechanics/Loop" })");
        // "Level" comes first in the list, which makes it the scene that LoadScene(0) loads.
        data.Write("scenes/index.json", R"({ "scenes": [
            { "name": "Level", "file": "scenes/Level.json" },
            { "name": "Other", "file": "scenes/Other.json" } ] })");
        data.Write("scenes/Other.json", R"({ "name": "Other", "objects": [ { "name": "Lamp" } ] })");
        ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
    }

    /// Loads a one-scene level made of these objects; returns the error text or "".
    std::string LoadLevel(const std::string& objects) {
        // Each call rewrites the same scene file, so text cached from an earlier call would
        // otherwise be loaded again.
        engine->Assets().ClearCache();
        data.Write("scenes/Level.json", R"({ "name": "Level", "objects": )" + objects + "}");
        auto loaded = engine->Scenes().LoadScene(0);
        return loaded ? "" : loaded.Error();
    }
};

} // namespace

TEST_F(LoaderTest, TemplatesAreInstantiatedWithOverridesAndChildren) {
    // The scene entry names only what differs from the template: Locked comes from here, Speed and
    // Kind from the template. Name and position are replaced too, while the tag is kept.
    ASSERT_EQ(LoadLevel(R"([
        { "name": "Front", "template": "mechanics/Door", "position": [3, 0, 0],
          "components": [ { "type": "LoaderDoor", "Locked": true } ],
          "children": [ { "name": "Knob" } ] } ])"),
              "");
    GameObject* door = GameObject::Find("Front");
    ASSERT_NE(door, nullptr);
    auto* component = door->GetComponent<LoaderDoor>();
    EXPECT_FLOAT_EQ(component->Speed, 2.5f);
    EXPECT_TRUE(component->Locked);
    EXPECT_EQ(component->Kind, DoorKind::Metal);
    EXPECT_EQ(door->GetComponents<LoaderDoor>().size(), 1u) << "an override, not a second component";
    EXPECT_EQ(door->Tag(), "Door");
    ASSERT_EQ(door->GetTransform().ChildCount(), 2);
    // The template's children come first, so "Hinge" has index 0 and the scene's "Knob" index 1.
    EXPECT_EQ(door->GetTransform().GetChild(1)->GetGameObject().Name(), "Knob");
    // The hinge has x = 0 relative to the door, so its world x is the door's 3.
    EXPECT_FLOAT_EQ(door->GetTransform().Find("Hinge")->Position().x, 3.0f);
}

TEST_F(LoaderTest, TemplatesInstantiateAtRunTimeAtAPoseAndClone) {
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    auto made = Templates::Instantiate("mechanics/Door", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made) << made.Error();
    EXPECT_EQ(made.Value()->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(made.Value()->TemplateName(), "mechanics/Door");
    auto copy = Templates::Clone(*made.Value());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Value(), made.Value());
    // The clone carries the field values along, here the 2.5 that came from the template.
    EXPECT_FLOAT_EQ(copy.Value()->GetComponent<LoaderDoor>()->Speed, 2.5f);
    EXPECT_FALSE(Templates::Instantiate("mechanics/Missing"));
}

TEST_F(LoaderTest, FieldsOfEveryKindAndReferencesResolveBeforeAwake) {
    // "A" refers to "B", which comes later in the file, so references can only be filled in once
    // all the objects exist. "../B" starts from the object itself and goes through its parent
    // level, while "/A" starts at the top of the scene.
    ASSERT_EQ(LoadLevel(R"([
        { "name": "A", "components": [ { "type": "LoaderDoor",
            "Colour": "#FF000080", "Keys": ["red", "blue"], "Target": "../B/Inner",
            "Partner": "../B", "Swing": [[0, 0], [1, 10]], "Spawn": "mechanics/Door" } ] },
        { "name": "B", "components": [ { "type": "LoaderDoor", "Partner": "/A", "enabled": false } ],
          "children": [ { "name": "Inner", "active": false } ] } ])"),
              "");
    auto* a = GameObject::Find("A")->GetComponent<LoaderDoor>();
    GameObject* b = GameObject::Find("B");
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a->Colour, glm::vec4(1, 0, 0, 128 / 255.0f), 1e-6f)));
    EXPECT_EQ(a->Keys, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(a->Target.Get(), &b->GetTransform().Find("Inner")->GetGameObject());
    // The path names an object, and the field's type decides which component on it is taken.
    EXPECT_EQ(a->Partner.Get(), b->GetComponent<LoaderDoor>());
    EXPECT_TRUE(a->AwakeSawPartner);
    EXPECT_FLOAT_EQ(a->Swing.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(a->Spawn.Name, "mechanics/Door");
    EXPECT_FALSE(b->GetComponent<LoaderDoor>()->Enabled());
    // An inactive object can still be the target of a reference, although GameObject::Find would
    // not return it.
    EXPECT_FALSE(a->Target->ActiveSelf());
}

TEST_F(LoaderTest, EventListsCallOperationsWithFixedOrOwnArguments) {
    ASSERT_EQ(LoadLevel(R"([
        { "name": "Door", "components": [ { "type": "LoaderDoor" } ] },
        { "name": "Lamp" },
        { "name": "Button", "components": [ { "type": "LoaderButton",
            "OnPress": [ { "target": "../Door", "call": "LoaderDoor.Open" },
                         { "target": "../Door", "call": "LoaderDoor.Say", "arg": "click" },
                         { "target": "../Lamp", "call": "GameObject.SetActive", "arg": false } ],
            "OnValue": [ { "target": "../Door", "call": "LoaderDoor.SetSpeed" } ] } ] } ])"),
              "");
    auto* door = GameObject::Find("Door")->GetComponent<LoaderDoor>();
    auto* button = GameObject::Find("Button")->GetComponent<LoaderButton>();
    int listened = 0;
    // A listener added in code shares the event with the calls listed in the data, and one Invoke
    // reaches both.
    button->OnPress.AddListener([&] { ++listened; });
    button->OnPress.Invoke();
    EXPECT_EQ(door->Heard, (std::vector<std::string>{"Open", "click"}));
    // Find sees only active objects, so a null result shows that the lamp was switched off by the
    // event.
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    EXPECT_EQ(listened, 1);
    // The entry in the data has no "arg", so the event's own value is passed to SetSpeed.
    button->OnValue.Invoke(7.5f);
    EXPECT_FLOAT_EQ(door->Speed, 7.5f);

    Destroy(&door->GetGameObject());
    engine->RunFrames(1);
    button->OnPress.Invoke(); // the target is gone: nothing happens, nothing breaks
    // The count rises to two because the listener added in code still runs when a listed target no
    // longer exists.
    EXPECT_EQ(listened, 2);
}

TEST_F(LoaderTest, BadDataFailsWithFileObjectPathAndFieldAndLeavesNothing) {
    // The message is searched for inside the error, so a case may leave out the file name or give
    // only the part that matters.
    struct Case {
        const char* objects;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "scenes/Level.json: A: Nope: unknown component type"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "LoaderDoor", "Sped": 1}]}]}])",
         "scenes/Level.json: A/B: LoaderDoor.Sped: unknown field"},
        {R"([{"name": "A", "components": [{"type": "LoaderDoor", "Speed": "fast"}]}])",
         "A: LoaderDoor.Speed: expected a number, found a string"},
        {R"([{"name": "A", "components": [{"type": "LoaderDoor", "Target": "../Ghost"}]}])",
         "A: LoaderDoor.Target: no object at \"../Ghost\""},
        {R"([{"name": "A", "components": [{"type": "LoaderDoor", "Kind": "Glass"}]}])",
         "A: LoaderDoor.Kind: unknown value \"Glass\""},
        {R"([{"name": "A", "components": [{"type": "LoaderButton", "OnPress": [{"call": "LoaderDoor.Fly"}]}]}])",
         "A: LoaderButton.OnPress: unknown operation \"LoaderDoor.Fly\""},
        {R"([{"name": "A", "components": [{"type": "LoaderButton", "OnPress": [{"call": "LoaderDoor.Open"}]}]}])",
         "A: LoaderButton.OnPress: object \".\" has no LoaderDoor"},
        {R"([{"name": "A", "components": [{"type": "LoaderButton", "OnPress": [{"call": "LoaderDoor.SetSpeed"}]}]}])",
         "needs an \"arg\""},
        {R"([{"name": "A", "components": [{"type": "LoaderDoor", "Spawn": "mechanics/None"}]}])",
         "A: LoaderDoor.Spawn: no template \"mechanics/None\""},
        {R"([{"name": "A", "colour": 1}])", "A: colour: unknown member"},
        {R"([{"name": "A", "template": "mechanics/Loop"}])", "nest too deep"},
        {R"([{"name": "A", "layer": "Nowhere"}])", "A: layer: unknown layer \"Nowhere\""},
    };
    for (const Case& c : cases) {
        // Collects what the failing load logs, so the expected errors do not reach the normal
        // sink.
        Testing::LogCapture log;
        const std::string error = LoadLevel(c.objects);
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // A failed load must not leave a half-built scene behind, even when the mistake is in a
        // child or in the last step of resolving references.
        EXPECT_EQ(engine->Scenes().GetSceneByName("Level"), nullptr) << c.message;
    }
    // Runs after all the failures on the same engine, which shows that none of them blocks a later
    // load.
    EXPECT_EQ(LoadLevel(R"([{"name": "A"}])"), "") << "the game goes on loading good data";
}

TEST_F(LoaderTest, BrokenJsonNamesTheFile) {
    // Written directly because LoadLevel would wrap the text in a complete object. The text stops
    // inside an open list, so parsing fails before any object has a name, and the file is all the
    // error can point to.
    data.Write("scenes/Level.json", "{ \"objects\": [ ");
    auto loaded = engine->Scenes().LoadScene(0);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("scenes/Level.json"), std::string::npos) << loaded.Error();
}
