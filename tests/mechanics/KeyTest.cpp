/*
 * Checks that a level's key is collected once, written to disk at once and hidden where it is not
 * due. The tests run the real levels service on a small settings object and the real storage,
 * while a fake HUD records what it is told to show. A level starts in a fixed order: the key is
 * instantiated, StartGame is raised, and a frame runs before the test looks at the key.
 */
#include "frame/IGameHud.h"
#include "frame/ILevelsService.h"
#include "mechanics/KeyObject.h"
#include "mechanics/MechanicsFixture.h"
#include "play/LevelsService.h"

namespace {

using Testing::MechanicsTest;

// Stands in for the game's HUD and keeps the arguments of each ShowKeys call, so a test can check
// both their values and how often the call came.
class FakeHud final : public IGameHud {
public:
    std::vector<std::pair<int, int>> Shown; ///< (start, count) per call.
    void ShowKeys(int start, int count) override { Shown.emplace_back(start, count); }
};

/// The fake game plays level 3; the remote puts keys on levels 3 and 5.
class KeyTest : public MechanicsTest {
protected:
    void SetUp() override {
        MechanicsTest::SetUp();
        // The base set-up runs first, and TearDown undoes these steps in reverse. Both
        // registrations hold pointers to members of this fixture, so they must be withdrawn before
        // it is destroyed.
        Services::Register<ILevelsService>(&levels);
        IGameHud::Use(&hud);
    }
    void TearDown() override {
        IGameHud::Release(&hud);
        Services::Unregister<ILevelsService>(&levels);
        MechanicsTest::TearDown();
    }

    /// The key as a level holds it, after the game service started the level.
    Platform::Ref<KeyObject> StartLevelWithKey(glm::vec3 at) {
        // The key must exist before StartGame is raised, or it would miss the event.
        auto made = Platform::Templates::Instantiate("mechanics/Key", at, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        Platform::Ref<KeyObject> key(made.Value()->GetComponent<KeyObject>());
        ServicesEvents::StartGame();
        Frames(1);
        return key;
    }

    // Reads the file instead of the copy in memory, so a change that was not saved fails the
    // check.
    static StorageData OnDisk() { return Norvo::Storage::Storage::InternalLoad("storage.json"); }

    // The service reads this through a lambda that returns a reference, so a test may change the
    // lists after `levels` is built, as long as it does so before the level starts.
    RemoteSpecialLevelsData special{.OfferLevels = {}, .KeysLevels = {3, 5}, .FortuneLevels = {}};
    LevelsService levels{{.Levels = nullptr,
                          .SpecialLevels = [this]() -> const RemoteSpecialLevelsData& { return special; },
                          .Stored = []() -> const StorageData& { return Norvo::Storage::Storage::Data(); },
                          .LoopLevelsAfter = nullptr}};
    FakeHud hud;
};

TEST_F(KeyTest, AKeyIsSavedTheMomentItIsTouchedAndStaysAfterADefeat) {
    Norvo::Storage::Storage::Data().Keys = 2;
    Platform::Ref<KeyObject> key = StartLevelWithKey({0, 0.5f, 0});
    ASSERT_TRUE(key->GetGameObject().ActiveSelf()) << "a key level shows its key";
    SpawnPlayer({0, 2, 0});
    Seconds(1.0);
    EXPECT_EQ(key.Get(), nullptr) << "gone once collected";
    // Two keys were stored before, so the HUD starts at 2 and adds 1, and the file then holds 3.
    EXPECT_EQ(hud.Shown, (std::vector<std::pair<int, int>>{{2, 1}}))
        << "the counter counts up from the old keys";
    EXPECT_EQ(OnDisk().Keys, 3) << "on disk before the level ends";
    EXPECT_EQ(OnDisk().KeyCollectedAtLevel, std::vector<int>{3});

    game.Defeat();
    Norvo::Storage::Storage::Forget(); // the replayed level reads the record from disk
    // Placed 5 m aside, away from the sausage that is still in the scene.
    Platform::Ref<KeyObject> again = StartLevelWithKey({5, 0, 0});
    EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "the key of this level was taken";
    EXPECT_EQ(Norvo::Storage::Storage::Data().Keys, 3);
}

TEST_F(KeyTest, TwoPartsInOneStepTakeOneKey) {
    Platform::Ref<KeyObject> key = StartLevelWithKey({0, 0, 0});
    for (const char* name : {"A", "B"}) {
        auto* part = Box(name, {0, 0, 0}, glm::vec3(0.2f));
        part->SetTag("BodyPart");
        // Both calls come before a frame can remove the key. The second must find it already
        // taken: one key, one level entry and one HUD call instead of two.
        key->OnTriggerEnter(*part->GetComponent<Platform::BoxCollider>());
    }
    EXPECT_EQ(OnDisk().Keys, 1);
    EXPECT_EQ(OnDisk().KeyCollectedAtLevel, std::vector<int>{3});
    EXPECT_EQ(hud.Shown.size(), 1U);
}

TEST_F(KeyTest, ALevelWithoutAKeyHidesIt) {
    // Level 3 is being played, so with keys left on level 5 alone this one must hide.
    special.KeysLevels = {5};
    Platform::Ref<KeyObject> key = StartLevelWithKey({0, 0, 0});
    EXPECT_FALSE(key->GetGameObject().ActiveSelf());
}

} // namespace
