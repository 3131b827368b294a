/*
 * Checks building a navigation mesh from colliders and querying it by sampling, path finding and
 * ray casting, including holes cut by obstacles. The fixture creates an engine, a table and a
 * surface, and each test adds its own boxes before calling Build, because the mesh reflects the
 * colliders present at that time. Obstacles are different: they change the built mesh while frames
 * run, so those tests call RunFrames between a change and the next query. Tolerances of about 0.06
 * allow for the mesh following real edges only approximately.
 */
#include "platform/nav/NavMesh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

namespace {

/// A 8 × 3 m table with its top at y = 0, and a wall across most of its depth in the middle
/// (z from −1.5 to 0.5), so the way from one end to the other goes round the wall's far end.
class NavMeshTest : public ::testing::Test {
protected:
    // The engine has to exist before any object is created. The table is 0.4 thick and centred at
    // y = -0.2, which puts its top at y = 0.
    void SetUp() override {
        EngineSettings settings;
        settings.DataDir = data.Path();
        settings.PersistentDir = persistent.Path();
        engine = std::make_unique<Engine>(settings);
        Box("Table", {0, -0.2f, 0}, {8, 0.4f, 3});
        surface = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
    }

    // The size goes into the collider and the transform's scale is left alone, so the given
    // numbers are the world dimensions.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        auto* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<BoxCollider>()->Size = size;
        return object;
    }
    // Spans x from -0.2 to 0.2 and y from 0 to 2, standing on the table top.
    GameObject* Wall() { return Box("Wall", {0, 1, -0.5f}, {0.4f, 2, 2}); }
    // Makes an obstacle that carves even while it moves. A test that wants the stationary-only
    // behaviour turns that flag back on before running a frame.
    NavMeshObstacle* Obstacle(glm::vec3 position, float radius) {
        auto* obstacle = GameObject::Create("Obstacle")->AddComponent<NavMeshObstacle>();
        obstacle->GetTransform().SetPosition(position);
        obstacle->Radius = radius;
        obstacle->Height = 1.0f;
        obstacle->Carving = true;
        obstacle->CarveOnlyStationary = false;
        return obstacle;
    }
    // A failing ASSERT returns from this helper only, and the surface's own error text is added to
    // the message.
    void Build() { ASSERT_TRUE(surface->BuildNavMesh()) << surface->BuildError(); }
    // Leaves out the success flag of CalculatePath, so callers judge the outcome by the path's
    // status and corners.
    NavMeshPath Path(glm::vec3 from, glm::vec3 to) {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, NavMesh::ALL_AREAS, path);
        return path;
    }
    /// The nearest any corner-to-corner leg of the path comes to a point, in the x–z plane.
    static float Clearance(const NavMeshPath& path, glm::vec3 point) {
        // This start value is returned unchanged when the path has fewer than two corners, since
        // there is then no leg to measure.
        float nearest = 1e9f;
        const auto& c = path.Corners();
        for (std::size_t i = 0; i + 1 < c.size(); ++i) {
            const glm::vec2 a(c[i].x, c[i].z), b(c[i + 1].x, c[i + 1].z), p(point.x, point.z);
            // Projects the point onto the leg and clamps to its ends. For a leg from (-3, 0) to
            // (3, 0) and the point (0, 0), t = 18 / 36 = 0.5 and the distance is 0.
            const float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::distance(p, a + t * (b - a)));
        }
        return nearest;
    }

    // Both folders are declared before the engine, so the engine is destroyed first, while the
    // folders it was given still exist.
    Testing::TempFolder data;
    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, SampledPointLiesOnTheTableTop) {
    Build();
    // The sample starts 0.5 above the table, within the search distance of 1, so the reported
    // distance is the height difference.
    auto above = NavMesh::SamplePosition({-2, 0.5f, 0.3f}, 1.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_NEAR(above->Position.x, -2.0f, 0.05f);
    EXPECT_NEAR(above->Position.z, 0.3f, 0.05f);
    EXPECT_NEAR(above->Position.y, 0.0f, 0.05f);
    EXPECT_NEAR(above->Distance, 0.5f, 0.05f);

    // Past the end of the table the nearest point is on the edge, kept an agent radius in.
    auto beyond = NavMesh::SamplePosition({4.5f, 0, 0}, 1.0f);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_LT(beyond->Position.x, 4.0f - NavMesh::GetSettingsByID(0).AgentRadius + 0.06f);
    EXPECT_GT(beyond->Position.x, 3.6f);

    // Three units above the table is beyond the search distance of 1, so there is no result.
    EXPECT_FALSE(NavMesh::SamplePosition({-2, 3, 0}, 1.0f).has_value());
}

TEST_F(NavMeshTest, PathAroundAWallHasCornersAndIsComplete) {
    Wall();
    Build();
    // The straight line at z = -1 would run through the wall, which forces a detour.
    const NavMeshPath path = Path({-3, 0, -1}, {3, 0, -1});

    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_NEAR(path.Corners().front().x, -3.0f, 0.05f);
    EXPECT_NEAR(path.Corners().back().x, 3.0f, 0.05f);
    // It rounds the wall's open end (z = 0.5) rather than passing through it.
    float farthest = -1e9f;
    for (glm::vec3 corner : path.Corners()) {
        farthest = std::max(farthest, corner.z);
    }
    // The upper bound is the table's edge at z = 1.5, so the detour has to squeeze between the
    // wall's end and that edge.
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LT(farthest, 1.5f);
}

TEST_F(NavMeshTest, PathToAnIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    // The island covers x from 5.75 to 7.25, leaving a gap of 1.75 to the table's end at x = 4.
    Box("Island", {6.5f, -0.2f, 0}, {1.5f, 0.4f, 1});
    Build();
    // Without a mesh on the island the goal would not be on the mesh at all, and the partial path
    // below would not be the case under test.
    ASSERT_TRUE(NavMesh::SamplePosition({6.5f, 0, 0}, 0.2f).has_value()) << "the island has its own mesh";

    NavMeshPath path;
    // A partial path still counts as success here; the status tells it from a complete one.
    EXPECT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {6.5f, 0, 0}, NavMesh::ALL_AREAS, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.Corners().empty());
    EXPECT_GT(path.Corners().back().x, 3.6f);
    EXPECT_LT(path.Corners().back().x, 4.0f);
}

TEST_F(NavMeshTest, PathFromOffTheMeshIsInvalid) {
    Build();
    NavMeshPath path;
    // The start is 5 above the table, too far to be matched to the mesh, and unlike a partial path
    // this returns false with no corners.
    EXPECT_FALSE(NavMesh::CalculatePath({-3, 5, 0}, {3, 0, 0}, NavMesh::ALL_AREAS, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavMeshTest, RayAlongTheMeshStopsAtTheFirstWallEdge) {
    Wall();
    Build();
    auto blocked = NavMesh::Raycast({-3, 0, -1}, {3, 0, -1});
    ASSERT_TRUE(blocked.has_value());
    // The wall's face is at x = -0.2 and the mesh keeps an agent radius from it.
    EXPECT_NEAR(blocked->Position.x, -0.2f - NavMesh::GetSettingsByID(0).AgentRadius, 0.06f);
    EXPECT_FALSE(NavMesh::Raycast({-3, 0, 1}, {3, 0, 1}).has_value()) << "past the wall's open end";
    // An empty result covers both a clear way and a start off the mesh, so a caller cannot tell
    // the two apart from it alone.
    EXPECT_FALSE(NavMesh::Raycast({-3, 5, 1}, {3, 0, 1}).has_value()) << "from off the mesh";
}

TEST_F(NavMeshTest, CarvedObstacleTurnsThePathAsideUntilItIsGone) {
    Build();
    // Two corners are just start and end, which is how these tests recognise a straight,
    // unobstructed path.
    ASSERT_EQ(Path({-3, 0, 0}, {3, 0, 0}).Corners().size(), 2u) << "open table: straight line";

    NavMeshObstacle* obstacle = Obstacle({0, 0.5f, 0}, 0.3f);
    // The obstacle is given a frame to cut its hole before the path is asked for.
    engine->RunFrames(1);
    const NavMeshPath around = Path({-3, 0, 0}, {3, 0, 0});
    EXPECT_EQ(around.Status(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(around.Corners().size(), 2u);
    EXPECT_GT(Clearance(around, {0, 0, 0}), 0.3f - 0.06f);

    // A moving obstacle that carves while moving takes its hole along.
    obstacle->GetTransform().SetPosition({2, 0.5f, 0});
    engine->RunFrames(1);
    EXPECT_GT(Clearance(Path({-3, 0, 0}, {3, 0, 0}), {2, 0, 0}), 0.3f - 0.06f);
    // The goal at x = 1 lies past the old hole at 0 and short of the new one at 2, so a straight
    // path proves that the old hole is gone.
    EXPECT_EQ(Path({-3, 0, 0}, {1, 0, 0}).Corners().size(), 2u) << "the old hole is closed";

    obstacle->SetEnabled(false);
    engine->RunFrames(1);
    EXPECT_EQ(Path({-3, 0, 0}, {3, 0, 0}).Corners().size(), 2u);
}

TEST_F(NavMeshTest, StationaryOnlyObstacleLeavesItsHoleUntilItStops) {
    Build();
    NavMeshObstacle* obstacle = Obstacle({0, 0.5f, 0}, 0.3f);
    obstacle->CarveOnlyStationary = true;
    // This frame cuts the first hole at x = 0, the one that is expected to stay behind.
    engine->RunFrames(1);

    obstacle->GetTransform().SetPosition({1, 0.5f, 0});
    engine->RunFrames(1);
    // The goal at x = 0.5 is beyond the old hole but before the obstacle's new place, whose near
    // side is at 1 - 0.3 = 0.7. A bend can therefore only come from the old hole.
    EXPECT_GT(Path({-3, 0, 0}, {0.5f, 0, 0}).Corners().size(), 2u) << "moving: the hole stays behind";
    // The obstacle does not move during this frame, which is enough for it to count as stationary.
    engine->RunFrames(1);
    EXPECT_EQ(Path({-3, 0, 0}, {0.5f, 0, 0}).Corners().size(), 2u) << "stopped: the hole follows";
}

TEST_F(NavMeshTest, OnlySolidCollidersOfTheMaskedLayersAreGround) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool trigger;
        bool walkable;
    };
    for (auto [name, mask, trigger, walkable] :
         {Case{"shelf on the mask", 1u << 3, false, true}, Case{"shelf off the mask", 1u << 0, false, false},
          Case{"trigger on the mask", 1u << 3, true, false}}) {
        // The shelf's top is at 2.2 + 0.1 = 2.3, so sampling from 2.4 with a reach of 0.2 can find
        // the shelf but not the table far below.
        GameObject* shelf = Box("Shelf", {0, 2.2f, 0}, {2, 0.2f, 1}, 3);
        shelf->GetComponent<BoxCollider>()->IsTrigger = trigger;
        // Keeping layer 0 in the mask lets the build succeed in the rows where the shelf is left
        // out, since a build with no ground fails.
        surface->LayerMask = mask | 1u; // the table is on layer 0
        Build();
        EXPECT_EQ(NavMesh::SamplePosition({0, 2.4f, 0}, 0.2f).has_value(), walkable) << name;
        Destroy(shelf);
        // Destroy is deferred, so a frame has to pass before the next row puts its shelf in the
        // same place.
        engine->RunFrames(1);
    }
}

TEST_F(NavMeshTest, BuildWithNothingWalkableFailsAndLeavesNoMesh) {
    // The mask names layer 5 alone while the table is on layer 0, so no collider qualifies as
    // ground.
    surface->LayerMask = 1u << 5;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->HasData());
    EXPECT_FALSE(surface->BuildError().empty());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f).has_value());
}

} // namespace
