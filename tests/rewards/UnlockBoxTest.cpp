/*
 * Follows the unlock screen from a won level 12 to the start of level 13. The fixture plays the
 * stored solution, continues from the victory screen and waits until the box asks for a tap. The
 * test then opens the box with two taps, checks the model and the texts on both sides of the
 * reveal, and collects. The order matters, because each screen appears only through the step
 * before it.
 */
#include "frame/IGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "rewards/SurpriseBox.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "support/Shown.h"
#include "ui/screens/UnlockBoxUI.h"
#include "ui/screens/VictoryUI.h"

#include <gtest/gtest.h>

namespace {

using Testing::Screen;
using Testing::Shown;

/// Level 12 won and continued: the 13th brings the button mechanic in the shipped order, so the
/// unlock scene comes up first.
class UnlockBoxFlow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch.Started());
        ASSERT_EQ(launch.PlaySolution(), Skewer::LevelPlay::Outcome::Victory);
        VictoryUI* victory = Screen<VictoryUI>();
        ASSERT_NE(victory, nullptr);
        // The button is waited for, since a tap before it is interactable would not continue the
        // game.
        ASSERT_TRUE(launch.RunUntil([victory] { return victory->ContinueButton->IsInteractable(); }, 3.0));
        // Level 12 also offers the fortune wheel, which comes before the unlock box; this test is about the
        // box.
        Norvo::Storage::Storage::Data().FortuneShownAtLevel.push_back(12);
        // The wheel must be on record as shown before this tap, because the tap is what moves the
        // game on.
        launch.Play().Tap(*victory->ContinueButton);
        unlock = Screen<UnlockBoxUI>();
        ASSERT_NE(unlock, nullptr);
        ASSERT_TRUE(launch.RunUntil([this] { return Shown(unlock) && unlock->TapToOpenActive(); }, 10.0));
    }
    [[nodiscard]] std::string ActiveScene() const {
        const Platform::Scene* active = Platform::Engine::Current()->Scenes().GetActiveScene();
        return active != nullptr ? active->Name() : "";
    }

    Testing::LevelLaunch launch{12};
    UnlockBoxUI* unlock = nullptr;
};

} // namespace

TEST_F(UnlockBoxFlow, TwoTapsRevealTheNextLevelsMechanicAndCollectPlaysIt) {
    EXPECT_EQ(ActiveScene(), "SurprizeBox");
    SurpriseBox* box = SurpriseBox::Instance;
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->_spawnPoint->GetTransform().ChildCount(), 1);
    // The reference is taken while the model is still hidden, so the check after the reveal is
    // about the same object, not a replacement.
    Platform::GameObject& model = box->_spawnPoint->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(model.TemplateName(), "unlock/Button");
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(Shown(unlock->_titleTextMesh.Get()));
    EXPECT_FALSE(Shown(unlock->_unlockTextMesh.Get()));
    EXPECT_FALSE(Shown(unlock->CollectButton.Get()));

    launch.Play().Tap(*unlock);
    EXPECT_TRUE(unlock->TapToOpenActive()) << "still closed after one tap";
    launch.Play().Tap(*unlock);
    EXPECT_FALSE(unlock->TapToOpenActive());
    // Opening and collecting are apart in time: the second tap ends the prompt, and the button
    // follows within five seconds.
    ASSERT_TRUE(launch.RunUntil([&] { return Shown(unlock->CollectButton.Get()); }, 5.0));
    EXPECT_TRUE(model.ActiveInHierarchy());
    EXPECT_FALSE(Shown(unlock->_titleTextMesh.Get()));
    EXPECT_EQ(unlock->_unlockTextMesh->Value, "NEW: Buttons");

    launch.Play().Tap(*unlock->CollectButton);
    // Both the level number and the scene name are awaited, so the checks below see the new level
    // in place and not just counted up.
    ASSERT_TRUE(launch.RunUntil(
        [this] { return Services::Game()->Level() == 13 && Testing::GameSceneName() == "Level 013"; }, 10.0));
    EXPECT_FALSE(Shown(unlock));
    // The box scene must be unloaded as well, not merely covered by the next level.
    EXPECT_EQ(Platform::Engine::Current()->Scenes().GetSceneByName("SurprizeBox"), nullptr);
}
