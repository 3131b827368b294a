/*
 * Checks which of three sceneries CyclicPermutation leaves active, both for a given cycle number
 * and after Init(). The fixture fills the component's list directly, and Shown() reads the active
 * flags in the same order.
 */
#include "platform/engine/EngineFixture.h"

#include "frame/Configs.h"
#include "play/CyclicPermutation.h"

using namespace Platform;

namespace {

class CyclicPermutationTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Configs are static and outlive a test, so they are reset before the component is created
        // and again after teardown.
        Configs::ResetAll();
        permutation = GameObject::Create("Level")->AddComponent<CyclicPermutation>();
        for (const char* name : {"First", "Second", "Third"}) {
            sceneries.push_back(GameObject::Create(name));
            permutation->_cyclicObjects.emplace_back(sceneries.back());
        }
    }
    void TearDown() override {
        EngineTest::TearDown();
        Configs::ResetAll();
    }
    [[nodiscard]] std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* scenery : sceneries) {
            shown.push_back(scenery->ActiveSelf());
        }
        return shown;
    }
    CyclicPermutation* permutation = nullptr;
    std::vector<GameObject*> sceneries;
};

} // namespace

TEST_F(CyclicPermutationTest, ThePassThroughTheOrderPicksTheScenery) {
    struct Case {
        int cycle;
        std::vector<bool> shown;
    };
    // Cycles 0 and 1 both give the first scenery, and 5, beyond the three entries, gives the
    // third.
    for (const Case& c : {Case{0, {true, false, false}}, Case{1, {true, false, false}},
                          Case{2, {false, true, false}}, Case{5, {false, false, true}}}) {
        permutation->Show(c.cycle);
        EXPECT_EQ(Shown(), c.shown) << c.cycle;
    }
}

TEST_F(CyclicPermutationTest, WithTheRemoteFlagOffTheFirstSceneryShows) {
    // Hides the scenery that is expected to show, so Init() has to switch it on itself.
    sceneries[0]->SetActive(false);
    Testing::LogCapture log;
    permutation->Init();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}
