/*
 * Exercises the coin counter on its shipped screen: a launch puts pooled coins into flight, and
 * landings raise the number, make the counter grow and glow, and tick the haptics. SpawnCoins
 * shows its coins at once, but frames must be run before any of them lands. Flying and
 * RunUntilLanded follow the flight by counting the pooled objects that are shown. The rows of a
 * table share one counter, so the number is set back to START_COINS where a row compares against
 * it.
 */
#include "CoinsFixture.h"

#include "platform/engine/Random.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "ui/coins/CoinsUI.h"

#include <algorithm>
#include <cmath>

using namespace Platform;
using Testing::LayerTest;

namespace {

/// A launch with the given icon share and haptic switch, the rest as the spawn defaults.
SpawnCoinsData Share(int moneyScale, bool haptic = false) {
    // moneyScale is the most that one icon adds to the number: a launch of 10 with a share of 5
    // shows two icons.
    return SpawnCoinsData(1.0f, moneyScale, -1.0f, -1.0f, 0.4f, -1.0f, haptic);
}

} // namespace

class CoinsTest : public LayerTest {
protected:
    static constexpr int START_COINS = 100;
    static constexpr glm::vec2 LAUNCH{540.0f, 400.0f}; ///< Screen UI units.

    void SetUp() override {
        LayerTest::SetUp();
        coins = &Load<CoinsUI>("ui/Coins.json");
        coins->SetActive(true);
        engine->RunFrames(1);
        coins->SetCoins(START_COINS);
    }

    /// Pooled coins that are shown: the ones in flight.
    [[nodiscard]] int Flying() const {
        // An empty reference in the pool counts as not flying, as the lambda tests it before
        // reaching for the object.
        return static_cast<int>(std::count_if(
            coins->_moneyObjectsPool.begin(), coins->_moneyObjectsPool.end(),
            [](const Ref<UI::RectTransform>& coin) { return coin && coin->GetGameObject().ActiveSelf(); }));
    }
    /// Runs frames until no coin flies; the frames it took.
    int RunUntilLanded(int maxFrames = 600) {
        // The cap turns a coin that never lands into a failed expectation instead of an endless
        // loop.
        int frames = 0;
        while (Flying() > 0 && frames < maxFrames) {
            engine->RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(Flying(), 0) << "coins still flying after " << maxFrames << " frames";
        return frames;
    }
    // Reads 1 when the counter is at rest and goes above 1 when a coin lands.
    [[nodiscard]] float GroupScale() const { return coins->_coinsParent->GetTransform().LocalScale().x; }

    CoinsUI* coins = nullptr;
};

TEST_F(CoinsTest, EveryLaunchAddsExactlyItsCountWhateverTheIconShare) {
    struct Case {
        int count;
        int moneyScale;
        // Count divided by share, rounded up: 17 by 5 needs four icons, which together must add 17
        // and not 20, and 4 by 10 still needs one.
        int icons;
    };
    for (const auto [count, moneyScale, icons] :
         {Case{17, 5, 4}, {12, 12, 1}, {10, 5, 2}, {3, 1, 3}, {4, 10, 1}}) {
        coins->SetCoins(START_COINS);
        coins->SpawnCoins(LAUNCH, count, Share(moneyScale));
        EXPECT_EQ(Flying(), icons) << count << " by " << moneyScale;
        int shown = coins->Coins();
        while (Flying() > 0) {
            engine->RunFrames(1);
            // Compared after every frame, so the number may never rise by more than one share from
            // one frame to the next.
            EXPECT_LE(coins->Coins() - shown, moneyScale) << "one landing adds at most one icon's share";
            shown = coins->Coins();
        }
        EXPECT_EQ(coins->Coins(), START_COINS + count) << count << " by " << moneyScale;
        EXPECT_EQ(coins->_coinsText->Value, std::to_string(START_COINS + count));
    }
}

TEST_F(CoinsTest, CoinsLandOnTheIconAndTheLayerCoordinatesAreScreenUIUnits) {
    for (const glm::vec2 pixels :
         {glm::vec2(0.0f, 0.0f), glm::vec2(540.0f, 960.0f), glm::vec2(123.0f, 777.0f)}) {
        // Turns screen pixels into the layer's local space. At half a pixel per unit, pixel (540,
        // 960) is unit (1080, 1920), and pixel (0, 0) is the local origin.
        const glm::vec3 local = coins->GetTransform().InverseTransformPoint(glm::vec3(pixels, 0.0f));
        EXPECT_NEAR(local.x, pixels.x / SCALE_FACTOR, 1e-3f);
        EXPECT_NEAR(local.y, pixels.y / SCALE_FACTOR, 1e-3f);
    }

    coins->SpawnCoins(LAUNCH, 5, Share(1));
    RunUntilLanded();
    engine->RunFrames(60); // the counter settles back to its size
    const glm::vec2 icon =
        coins->_moneyIcon->GetComponent<UI::RectTransform>()->ScreenRect().Center() / SCALE_FACTOR;
    ASSERT_GT(icon.x, 540.0f) << "the counter sits top right";
    ASSERT_GT(icon.y, 960.0f);
    // An idle pool hands out its first entries, and a landed coin keeps its last position while
    // hidden, so the end points can still be read. Coins are built beside the counter, so the
    // parent check also shows that a launch moves them under it, where their local positions
    // compare directly with the icon's.
    for (int i = 0; i < 5; ++i) {
        const Transform& coin = coins->_moneyObjectsPool[i]->GetTransform();
        EXPECT_EQ(coin.Parent(), &coins->GetTransform());
        EXPECT_NEAR(coin.LocalPosition().x, icon.x, 0.5f) << i;
        EXPECT_NEAR(coin.LocalPosition().y, icon.y, 0.5f) << i;
    }
}

TEST_F(CoinsTest, WorldLaunchesStartFromTheCameraProjectionOrTheScreenCentre) {
    // Gives Screen the same pixel size that the fixture gives the UI system, so projected pixels
    // divided by SCALE_FACTOR are layer units.
    Screen::SetSize(540, 960);
    // Spreads and speed so small that the coins stay on their launch point for the first frame.
    const SpawnCoinsData still(1.0f, 1, 0.001f, 0.001f, 0.4f, 0.001f, false);
    const glm::vec3 world{2.0f, 3.0f, 0.0f};
    for (const bool withCamera : {false, true}) {
        GameObject* cameraObject = nullptr;
        // Middle of the 1080 by 1920 layout, where a world launch starts when there is no main
        // camera. That case runs first, before a camera is created.
        glm::vec2 expected{540.0f, 960.0f};
        if (withCamera) {
            cameraObject = GameObject::Create("Main Camera", scene);
            cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
            cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            const Camera* camera = cameraObject->AddComponent<Camera>();
            ASSERT_EQ(Camera::Main(), camera);
            expected = glm::vec2(camera->WorldToScreenPoint(world)) / SCALE_FACTOR;
            // Keeps the projected point well away from the centre, so the camera case cannot pass
            // by falling back to it.
            ASSERT_GT(glm::length(expected - glm::vec2(540.0f, 960.0f)), 50.0f);
        }
        coins->SpawnCoins(world, 1, still);
        const Ref<UI::RectTransform> coin =
            *std::find_if(coins->_moneyObjectsPool.begin(), coins->_moneyObjectsPool.end(),
                          [](const Ref<UI::RectTransform>& c) { return c->GetGameObject().ActiveSelf(); });
        EXPECT_NEAR(coin->GetTransform().LocalPosition().x, expected.x, 0.5f) << withCamera;
        EXPECT_NEAR(coin->GetTransform().LocalPosition().y, expected.y, 0.5f) << withCamera;
        // At this speed the coin would still be in flight on the next pass, where the search for a
        // shown coin could find it instead of the new one.
        coins->Stop();
        if (cameraObject != nullptr) {
            DestroyImmediate(cameraObject);
        }
    }
}

TEST_F(CoinsTest, ScaleTwoFliesHalfAsFastAndEachLandingGrowsTheCounterHalfAsMuch) {
    struct Case {
        float scale;
        float growth;
    };
    std::vector<int> framesToLand;
    for (const auto [scale, growth] : {Case{1.0f, 0.05f}, {2.0f, 0.025f}}) {
        // Two seconds let the growth from the previous row fade out before the scale is read.
        engine->RunFrames(120);
        ASSERT_EQ(GroupScale(), 1.0f) << "settled exactly, so a counter at rest leaves the layout alone";
        // The same seed for both rows gives both launches the same random draws, so their frame
        // counts differ through scale alone.
        Random::InitState(3);
        coins->SpawnCoins(LAUNCH, 1, SpawnCoinsData(scale, 1, -1.0f, -1.0f, 0.4f, -1.0f, false));
        int frames = 0;
        // Ends on the very frame that lands the coin. The growth fades from then on, so a later
        // reading would fall below the expected 1.05 or 1.025.
        while (coins->Coins() == START_COINS && frames < 600) {
            engine->RunFrames(1);
            ++frames;
        }
        framesToLand.push_back(frames);
        EXPECT_NEAR(GroupScale(), 1.0f + growth, 1e-5f) << scale;
        // The glow is read one frame after the landing and shows twice the growth: alpha 0.1 for
        // 0.05, and 0.05 for 0.025.
        engine->RunFrames(1);
        EXPECT_NEAR(coins->_glowImage->Color.a, 2.0f * growth, 1e-4f) << "the glow follows the growth";
        engine->RunFrames(30);
        EXPECT_LT(GroupScale(), 1.0f + 1e-4f) << "and both fade back";
        EXPECT_LT(coins->_glowImage->Color.a, 1e-3f);
        coins->SetCoins(START_COINS);
    }
    // Landings fall on whole frames, so doubling the shorter count can be off by a frame or two.
    EXPECT_NEAR(framesToLand[1], 2 * framesToLand[0], 2);
}

TEST_F(CoinsTest, LandingsTickTheRateLimitedLightHapticWhenAsked) {
    for (const bool haptic : {false, true}) {
        feedback.Limited.clear();
        coins->SpawnCoins(LAUNCH, 3, Share(1, haptic));
        RunUntilLanded();
        // Expects one entry per landing, three for three coins, or an empty list with the switch
        // off.
        EXPECT_EQ(feedback.Limited,
                  std::vector<FeedbackHapticTypes>(haptic ? 3 : 0, FeedbackHapticTypes::LightImpact));
        EXPECT_TRUE(feedback.Plain.empty()) << "never the unlimited call";
    }
}

TEST_F(CoinsTest, StoppingMidFlightHidesEveryCoinAndLeavesTheNumberShort) {
    struct Case {
        const char* how;
        std::function<void(CoinsUI&)> stop;
    };
    for (const Case& c : {Case{"Stop", [](CoinsUI& ui) { ui.Stop(); }},
                          Case{"the de-init event", [](CoinsUI&) { ServicesEvents::DeInit(); }},
                          Case{"hiding the counter", [](CoinsUI& ui) {
                                   // Hiding is what stops the coins. The counter is shown again
                                   // because a hidden one would ignore the launch made later in
                                   // the loop.
                                   ui.SetActive(false);
                                   ui.SetActive(true);
                               }}}) {
        coins->SetCoins(START_COINS);
        coins->SpawnCoins(LAUNCH, 10, Share(1));
        engine->RunFrames(5);
        ASSERT_EQ(Flying(), 10) << c.how << ": none has landed yet";
        c.stop(*coins);
        EXPECT_EQ(Flying(), 0) << c.how;
        // Two seconds without a landing show that the coins were really dropped and not just
        // hidden while their flights ran on.
        engine->RunFrames(120);
        EXPECT_EQ(Flying(), 0) << c.how;
        EXPECT_EQ(coins->Coins(), START_COINS) << c.how;

        coins->SpawnCoins(LAUNCH, 2, Share(1));
        RunUntilLanded();
        EXPECT_EQ(coins->Coins(), START_COINS + 2) << c.how << ": the counter still takes launches";
    }
}

TEST_F(CoinsTest, LaunchOnADisabledOrHiddenCounterDoesNothing) {
    struct Case {
        const char* how;
        std::function<void(CoinsUI&, bool)> set;
    };
    for (const Case& c :
         {Case{"component disabled", [](CoinsUI&ui, bool on) { static_cast<Component&>(ui).SetEnabled(on); }},
          Case{"object hidden", [](CoinsUI&ui, bool on) { ui.SetActive(on); }}}) {
        c.set(*coins, false);
        coins->SpawnCoins(LAUNCH, 5, Share(1, true));
        engine->RunFrames(120);
        // Switched back on before the checks, so that a launch kept for later would start now and
        // be seen.
        c.set(*coins, true);
        engine->RunFrames(1);
        EXPECT_EQ(Flying(), 0) << c.how;
        EXPECT_EQ(coins->Coins(), START_COINS) << c.how;
        EXPECT_TRUE(feedback.Limited.empty()) << c.how;
        EXPECT_EQ(coins->_moneyObjectsPool.size(), 100u) << c.how;
    }
}

TEST_F(CoinsTest, PoolIsBuiltAheadGrowsWhenShortAndNeverShrinks) {
    ASSERT_EQ(coins->_moneyObjectsPool.size(), 100u);
    EXPECT_EQ(Flying(), 0);
    for (const auto& coin : coins->_moneyObjectsPool) {
        EXPECT_EQ(coin->GetTransform().Parent(), coins->GetTransform().Parent())
            << "built beside the counter";
    }

    // 150 coins are more than the 100 built ahead, so the launch has to build 50 itself.
    coins->SpawnCoins(LAUNCH, 150, Share(1));
    EXPECT_EQ(Flying(), 150);
    EXPECT_EQ(coins->_moneyObjectsPool.size(), 150u);
    RunUntilLanded();
    EXPECT_EQ(coins->_moneyObjectsPool.size(), 150u);

    // Addresses are kept in pool order, so the comparison below catches a coin that was rebuilt or
    // moved as well as one that was lost.
    std::vector<const UI::RectTransform*> before;
    for (const auto& coin : coins->_moneyObjectsPool) {
        before.push_back(coin.Get());
    }
    coins->SpawnCoins(LAUNCH, 30, Share(1));
    EXPECT_EQ(Flying(), 30);
    RunUntilLanded();
    ASSERT_EQ(coins->_moneyObjectsPool.size(), 150u) << "free coins are taken before new ones are built";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(coins->_moneyObjectsPool[i].Get(), before[i]) << "none destroyed";
    }
    EXPECT_EQ(coins->Coins(), START_COINS + 180);
}

TEST_F(CoinsTest, ShowingHonoursTheStoredHideGameUIFlag) {
    for (const bool hide : {false, true}) {
        Norvo::Storage::Storage::Data().HideGameUI = hide;
        // Hidden first, so that the next call really goes from hidden to shown, which is when the
        // flag takes effect. With the flag set, the counter ends up inactive and its component
        // disabled.
        coins->SetActive(false);
        coins->SetActive(true);
        EXPECT_EQ(coins->Enabled(), !hide) << hide;
        EXPECT_EQ(coins->ActiveSelf(), !hide) << hide;
    }
}
