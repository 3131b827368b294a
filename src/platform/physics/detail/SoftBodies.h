#pragma once

#include "platform/physics/detail/Records.h"

namespace Platform {
class Cloth;
class Rope;
} // namespace Platform

namespace Platform::detail {

class WorldImpl;

/// Ropes and cloth on Bullet's soft bodies.
class SoftBodies {
public:
    /// Makes the Bullet body of a rope or cloth once what it hangs from is in the world.
    static void Build(WorldImpl& world, SoftRecord& soft);
    /// After a step: a rope's contact report, a cloth's sphere collisions.
    static void AfterStep(WorldImpl& world, SoftRecord& soft);
    /// Whether a soft body and another object meet in the broad phase.
    static bool MayMeet(const WorldImpl& world, const Handle& a, const Handle& b);
    /// Cuts a built rope between particle element and element + 1.
    static bool Tear(SoftRecord& soft, int element);

private:
    static BodyRecord* RecordOf(Rigidbody* body);
    static bool EndReady(const Ref<Rigidbody>& body, bool attach);
    static btVector3 EndPoint(const Ref<Rigidbody>& body, glm::vec3 point);
    static void Fix(btSoftBody& soft, int node, const Ref<Rigidbody>& body);
    static void BuildRope(WorldImpl& world, SoftRecord& record, Rope& rope);
    static void BuildCloth(WorldImpl& world, SoftRecord& record, Cloth& cloth);
    static void ReportRopeContacts(Rope& rope, const SoftRecord& record);
    static void CollideClothWithSpheres(const WorldImpl& world, Cloth& cloth, btSoftBody& soft);
};

} // namespace Platform::detail
