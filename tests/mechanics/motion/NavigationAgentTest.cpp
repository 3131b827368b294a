/*
 * Walks a Bot over a navigation mesh baked from the table and any walls a test adds. Each walking
 * test sets up its walls and bot, bakes, runs one frame and only then calls GoTo, since a path
 * needs a finished mesh. Progress is read from the bot's position, its path points and IsMoving.
 * Distances are measured on the ground plane, and arrival is judged by the stop distance plus the
 * bot's Offset, because its path starts that far ahead of it.
 */
#include "frame/Debug.h"
#include "frame/Services.h"
#include "mechanics/motion/Bot.h"
#include "mechanics/motion/MotionFixture.h" // IWYU pragma: keep
#include "mechanics/motion/NavigationService.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"

#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

class NavigationAgentTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        service = GameObject::Create("Services")->AddComponent<NavigationService>();
        // The listener captures this fixture, so TearDown has to remove it by its id before the
        // fixture goes.
        logId = Debug::OnLog.Add([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Debug::OnLog.Remove(logId);
        MotionTest::TearDown();
    }
    Bot* MakeBot(glm::vec3 position, glm::vec3 facing = {1, 0, 0}) {
        auto* object = GameObject::Create("Walker");
        object->GetTransform().SetPosition(position);
        // quatLookAt points the -z axis along its argument, while Forward is +z here; negating the
        // direction makes the bot face the way asked for.
        object->GetTransform().SetRotation(glm::quatLookAt(-facing, glm::vec3(0, 1, 0)));
        return object->AddComponent<Bot>();
    }
    // Leaves out y, so a height difference between bot and target doesn't count.
    static float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    NavigationService* service = nullptr;
    std::vector<std::string> log;
    int logId = 0;
};

TEST_F(NavigationAgentTest, BakeBuildsTheSurfaceOnceAndRaisesOnBaked) {
    int baked = 0;
    service->OnBaked().Add([&] { ++baked; });
    EXPECT_EQ(Services::Navigation(), service);
    service->Bake();
    // A second bake reuses the one surface but still raises the event, hence two events and a
    // single NavMeshSurface.
    service->Bake();
    EXPECT_EQ(baked, 2);
    ASSERT_NE(service->Surface(), nullptr);
    EXPECT_EQ(service->Surface()->GetGameObject().Name(), "NavMesh");
    EXPECT_EQ(Engine::Current()->Scenes().FindObjectsOfType<NavMeshSurface>().size(), 1u);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.1f).has_value());

    service->GameDeInitEvent();
    // The surface object is gone after this frame, and its mesh with it.
    Frames(1);
    EXPECT_EQ(service->Surface(), nullptr);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.1f).has_value()) << "the level's mesh goes with it";
}

TEST_F(NavigationAgentTest, BotWalksAroundAWallArrivesWithinItsStopDistanceAndLogsIt) {
    // The wall fills z from -1.5 to 0 on a table reaching to 1.5, so the way past is at z above 0.
    // Start and goal both lie at z = -1, on opposite sides of it.
    Box("Wall", {0, 1, -0.75f}, {0.4f, 2, 1.5f});
    Bot* bot = MakeBot({-3, 0, -1});
    service->Bake();
    Frames(1);
    int arrivals = 0;
    bot->OnGotPosition.AddListener([&] { ++arrivals; });

    ASSERT_TRUE(bot->GoTo(glm::vec3(3, 0, -1)));
    // A start, an end and at least one corner between them; a straight path would have two points.
    EXPECT_GE(bot->Points().size(), 3u) << "the path rounds the wall";
    float farthestZ = -1e9f;
    engine->RunUntil(
        [&] {
            // The stop condition is called as the engine runs, so it also records the widest point
            // of the detour.
            farthestZ = std::max(farthestZ, bot->GetTransform().Position().z);
            return !bot->IsMoving();
        },
        10.0);

    EXPECT_EQ(arrivals, 1);
    // Its path starts an Offset ahead of it, so it stops within that much more than its stop distance.
    const float within = bot->_moveSettings._stopDistance + bot->Offset();
    EXPECT_LT(Horizontal(bot->GetTransform().Position(), {3, 0, -1}), within);
    // The lower bound catches a bot that keeps creeping toward the goal after it has arrived.
    EXPECT_GT(Horizontal(bot->GetTransform().Position(), {3, 0, -1}), within - 0.2f)
        << "it stopped on arrival";
    EXPECT_GT(farthestZ, 0.0f) << "it went round the wall's open end";
    EXPECT_FLOAT_EQ(bot->CurrentSpeed(), 0.0f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Log: Walker got Position (3.00, 0.00, -1.00)");
}

TEST_F(NavigationAgentTest, AgentStepsWithThePhysicsWhenAskedTo) {
    Bot* bot = MakeBot({-3, 0, 0});
    bot->_moveSettings.UpdateInFixedUpdate = true;
    service->Bake();
    Frames(1);
    ASSERT_TRUE(bot->GoTo(glm::vec3(2, 0, 0)));
    // Long physics steps: the first frames pass without one, so a fixed-step agent stands.
    Time::SetFixedDeltaTime(0.2f);
    // A step of 0.2 s takes 12 frames to fall due, so these 5 frames (0.083 s) bring none.
    Frames(5);
    EXPECT_LT(Horizontal(bot->GetTransform().Position(), {-3, 0, 0}), 1e-4f);
    // Now 25 frames, about 0.42 s, have passed since the change, enough for at least one physics
    // step to move the bot.
    Frames(20);
    EXPECT_GT(Horizontal(bot->GetTransform().Position(), {-3, 0, 0}), 0.05f);
    Time::SetFixedDeltaTime(0.02f);
    engine->RunUntil([&] { return !bot->IsMoving(); }, 10.0);
    EXPECT_LT(Horizontal(bot->GetTransform().Position(), {2, 0, 0}),
              bot->_moveSettings._stopDistance + bot->Offset());
}

TEST_F(NavigationAgentTest, TargetOffTheMeshWithinReachIsReachedAtTheNearestMeshPoint) {
    Bot* bot = MakeBot({-3, 0, 0});
    service->Bake();
    Frames(1);
    const float reach = bot->Offset() * NavigationAgentBase::SAMPLE_POSITION_SAVE_MULTIPLIER;
    // Four fifths of the sampling reach above the table: the goal is off the mesh but close enough
    // to be snapped down to it.
    ASSERT_TRUE(bot->GoTo(glm::vec3(0, reach * 0.8f, 0)));
    EXPECT_NEAR(bot->Points().back().y, 0.0f, 0.05f) << "the end is on the table top";

    // Farther off, the agent keeps the end point it had.
    const glm::vec3 kept = bot->Points().back();
    // At 5 m up no mesh point is in reach, so the path still ends near x = 0 and not at the new x
    // = 2.
    bot->GoTo(glm::vec3(2, 5, 0));
    EXPECT_NEAR(bot->Points().back().x, kept.x, 0.05f);
}

TEST_F(NavigationAgentTest, AgentBesideAThinWallStartsItsPathOnItsOwnSide) {
    // The sheet is just 5 cm thick and the bot stands 0.3 m from it, facing it, so a path start
    // taken ahead of the bot can fall on the far side. A path from there would lead straight
    // through the sheet.
    Box("Sheet", {0, 1, -0.5f}, {0.05f, 2, 2}); // open beyond z = 0.5
    Bot* bot = MakeBot({-0.3f, 0, -1});
    service->Bake();
    Frames(1);
    ASSERT_TRUE(bot->GoTo(glm::vec3(2, 0, -1)));
    EXPECT_LT(bot->Points().front().x, 0.0f) << "the nearest mesh point ahead lies behind the sheet";
    EXPECT_GE(bot->Points().size(), 3u) << "the way goes round the sheet";
}

TEST_F(NavigationAgentTest, AgentFacingAwayTurnsOnTheSpotBeforeWalking) {
    Bot* bot = MakeBot({0, 0, 0}, {-1, 0, 0});
    bot->_moveSettings._rotateSpeed = 2.0f;
    service->Bake();
    Frames(1);
    ASSERT_TRUE(bot->GoTo(glm::vec3(3, 0, 0)));

    Frames(3);
    EXPECT_LT(Horizontal(bot->GetTransform().Position(), {0, 0, 0}), 1e-4f) << "still turning";
    // Forward began at x = -1; rising above -0.99 means a turn of more than about 8 degrees.
    EXPECT_GT(bot->GetTransform().Forward().x, -0.99f) << "but turning";
    Seconds(1.5);
    EXPECT_GT(bot->GetTransform().Position().x, 0.2f) << "walking once it faces its path";
}

TEST_F(NavigationAgentTest, FollowingAgentSetsOffAgainAsSoonAsTheTargetMovesAway) {
    Bot* bot = MakeBot({-3, 0, 0});
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({-1, 0, 0});
    service->Bake();
    Frames(1);
    ASSERT_TRUE(bot->GoTo(target, true, true));
    engine->RunUntil([&] { return !bot->IsMoving(); }, 5.0);
    // RunUntil also returns when its 5 s are up, so this tells an arrival from a timeout.
    ASSERT_FALSE(bot->IsMoving());

    // The same sum serves as arrival distance and leash: 5 cm inside it the bot rests, 0.6 m
    // beyond it the bot sets off on the next frame.
    const float leash = bot->_moveSettings._stopDistance + bot->Offset();
    const glm::vec3 rest = bot->GetTransform().Position();
    target->GetTransform().SetPosition(rest + glm::vec3(leash - 0.05f, 0, 0));
    Frames(2);
    EXPECT_FALSE(bot->IsMoving()) << "within the leash it stays";

    target->GetTransform().SetPosition(rest + glm::vec3(leash + 0.6f, 0, 0));
    Frames(1);
    EXPECT_TRUE(bot->IsMoving());
    engine->RunUntil([&] { return !bot->IsMoving(); }, 5.0);
    EXPECT_LT(Horizontal(bot->GetTransform().Position(), target->GetTransform().Position()), leash);
}

TEST_F(NavigationAgentTest, AgentCarvesItsOwnObstacleChildAndStillFindsItsWay) {
    Bot* bot = MakeBot({-2, 0, 0});
    service->Bake();
    Frames(1);
    Transform* child = bot->GetTransform().Find("Obstacle");
    ASSERT_NE(child, nullptr);
    auto* obstacle = child->GetGameObject().GetComponent<NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->Carving);
    EXPECT_FALSE(obstacle->CarveOnlyStationary);
    // The carved hole surrounds the bot, so no mesh lies within 0.1 m of where it stands. GoTo
    // must still find a start for the path from inside that hole.
    EXPECT_FALSE(NavMesh::SamplePosition({-2, 0, 0}, 0.1f).has_value()) << "its own hole";
    EXPECT_TRUE(bot->GoTo(glm::vec3(2, 0, 0)));
}

} // namespace
