/*
 * Checks a group of checkpoints that must be touched, in a given order or in any, before their
 * controller reports the whole sequence as activated. Listeners write the checkpoints' and the
 * controller's events into one list, so a test can compare what happened and in which order. Most
 * touches are direct calls with a small tagged box; the last test drops the real sausage through a
 * checkpoint.
 */
#include "mechanics/MechanicsFixture.h"
#include "mechanics/SequenceController.h"
#include "mechanics/SequenceObject.h"

#include <string>
#include <vector>

namespace {

using Testing::MechanicsTest;

class SequenceTest : public MechanicsTest {
protected:
    /// Three checkpoints 2 m apart along x, their events recorded as "on 1", "off 2", ...
    SequenceController* MakeSequence(bool ordered) {
        auto* controller = Platform::GameObject::Create("Sequence")->AddComponent<SequenceController>();
        // The order flag, the checkpoints and the listeners are in place before the first frame
        // runs.
        controller->_order = ordered;
        for (int i = 0; i < 3; ++i) {
            auto* object =
                Box("Checkpoint" + std::to_string(i + 1), {2.0f * static_cast<float>(i), 0, 0}, glm::vec3(1));
            object->GetComponent<Platform::BoxCollider>()->IsTrigger = true;
            auto* checkpoint = object->AddComponent<SequenceObject>();
            // `i` is captured by value, since the listener runs long after the loop has ended.
            checkpoint->OnActive.AddListener([this, i] { events.push_back("on " + std::to_string(i + 1)); });
            checkpoint->OnInActive.AddListener(
                [this, i] { events.push_back("off " + std::to_string(i + 1)); });
            controller->_sequence.emplace_back(checkpoint);
            checkpoints.push_back(checkpoint);
        }
        controller->OnActivated.AddListener([this] { events.push_back("activated"); });
        Frames(1);
        return controller;
    }
    /// A body part touching checkpoint n (1-based).
    void Touch(int n) {
        auto* part = Box("Part", {2.0f * static_cast<float>(n - 1), 0, 0}, glm::vec3(0.2f));
        // The tag is what makes the box count as part of the sausage; an untagged crate is
        // ignored.
        part->SetTag("BodyPart");
        checkpoints[static_cast<size_t>(n - 1)]->OnTriggerEnter(*part->GetComponent<Platform::BoxCollider>());
        Frames(1);
    }

    std::vector<SequenceObject*> checkpoints;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, OrderedSequenceResetsWhenTouchedOutOfTurn) {
    SequenceController* sequence = MakeSequence(true);
    Touch(1);
    Touch(3);
    // Touching 3 after 1 gives no "on 3". The reset switches the three off in order, and
    // checkpoint 3 then reports off once more. Checkpoint 2 reports off too although it was not
    // on, so the event does not need a change of state.
    EXPECT_EQ(events, (std::vector<std::string>{"on 1", "off 1", "off 2", "off 3", "off 3"}));
    EXPECT_FALSE(checkpoints[0]->Active());
    events.clear();
    // After the reset the sequence starts again at checkpoint 1, not where it was broken.
    Touch(1);
    Touch(2);
    Touch(3);
    EXPECT_EQ(events, (std::vector<std::string>{"on 1", "on 2", "on 3", "activated"}));
    EXPECT_TRUE(sequence->Activated());
}

TEST_F(SequenceTest, UnorderedSequenceFiresOnceInAnyOrder) {
    MakeSequence(false);
    Touch(3);
    Touch(1);
    // Two of three are on and the last event is still a checkpoint's, so nothing was activated
    // early.
    EXPECT_EQ(events.back(), "on 1");
    Touch(2);
    EXPECT_EQ(events.back(), "activated");
    // Switching 1 off and touching it again completes the set a second time, yet "activated" must
    // stay at one.
    checkpoints[0]->SetState(false);
    Touch(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "activated"), 1);
}

TEST_F(SequenceTest, OnlyBodyPartsActivateACheckpoint) {
    MakeSequence(false);
    auto* crate = Box("Crate", {0, 0, 0}, glm::vec3(0.2f));
    checkpoints[0]->OnTriggerEnter(*crate->GetComponent<Platform::BoxCollider>());
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, SausagePassingThroughActivatesThroughPhysics) {
    MakeSequence(false);
    SpawnPlayer({0, 2.0f, 0}); // falls through checkpoint 1
    Seconds(1.0);
    EXPECT_TRUE(checkpoints[0]->Active());
    // Checkpoint 2 begins at x = 1.5, beyond the reach of a sausage falling at x = 0.
    EXPECT_FALSE(checkpoints[1]->Active());
}

} // namespace
