/*
 * Builds Bullet soft bodies for ropes and cloth, decides what they may collide with, and does
 * their work after each step. Build and AfterStep choose the rope or cloth path by the owner's
 * type, and AfterStep does nothing until Built is set. A rope element is the link between
 * particles i and i + 1, a numbering that building, contact reports and tearing share. Cloth takes
 * no part in Bullet's collisions and is pushed out of its listed spheres by hand.
 */
#include "platform/physics/detail/SoftBodies.h"

#include "platform/physics/Cloth.h"
#include "platform/physics/Rope.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <algorithm>

namespace Platform::detail {

namespace {

/// Gap kept between cloth and the spheres it drapes over, metres.
constexpr btScalar CLOTH_SKIN = 0.01;

} // namespace

BodyRecord* SoftBodies::RecordOf(Rigidbody* body) {
    return body != nullptr ? body->_record : nullptr;
}

// Only an end attached to a body has to wait, until that body has a record. An end attached to no
// body is pinned in the world and is ready at once.
bool SoftBodies::EndReady(const Ref<Rigidbody>& body, bool attach) {
    return !attach || !body || RecordOf(body.Get()) != nullptr;
}

btVector3 SoftBodies::EndPoint(const Ref<Rigidbody>& body, glm::vec3 point) {
    if (BodyRecord* record = RecordOf(body.Get())) {
        // The Bullet pose holds no scale, so the local point is scaled first. For an unrotated
        // body at (0, 10, 0) with scale 2, the point (0, -0.5, 0) lands at (0, 9, 0).
        return record->Body->getWorldTransform() * ToBt(point * glm::abs(body->GetTransform().LossyScale()));
    }
    return ToBt(point);
}

void SoftBodies::Fix(btSoftBody& soft, int node, const Ref<Rigidbody>& body) {
    if (BodyRecord* record = RecordOf(body.Get())) {
        // The anchor ties the particle to the body at its present place, and the true flag turns
        // off collision between the rope and the body it hangs from.
        soft.appendAnchor(node, record->Body.get(), true, 1);
    } else {
        // Zero mass makes the particle immovable, which pins it where it is in the world.
        soft.setMass(node, 0);
    }
}

void SoftBodies::BuildRope(WorldImpl& world, SoftRecord& record, Rope& rope) {
    if (!EndReady(rope.StartBody, rope.AttachStart) || !EndReady(rope.EndBody, rope.AttachEnd)) {
        // Built stays false here, so the rope can be built by a later call once its bodies have
        // records.
        return;
    }
    const int segments = std::max(rope.Segments, 1);
    const btVector3 from = EndPoint(rope.StartBody, rope.StartPoint);
    const btVector3 to = EndPoint(rope.EndBody, rope.EndPoint);
    // CreateRope makes two more particles than the resolution it is given, so 10 segments pass 9
    // and get 11 particles joined by 10 links. The final 0 pins neither end; Fix does that below.
    record.Body.reset(btSoftBodyHelpers::CreateRope(world.SoftInfo(), from, to, segments - 1, 0));
    btSoftBody& soft = *record.Body;
    // The user pointer is untyped, so it is stored as the Handle base shared by the record types;
    // Kind then tells which record it is.
    soft.setUserPointer(static_cast<Handle*>(&record));
    soft.setTotalMass(std::max(rope.Mass, 1e-4f));
    soft.m_materials[0]->m_kLST = std::clamp<btScalar>(rope.Stiffness, 0.01, 1.0);
    soft.m_cfg.piterations = 8;
    soft.m_cfg.kDF = 0.5;
    soft.getCollisionShape()->setMargin(rope.Thickness);
    if (rope.AttachStart) {
        Fix(soft, 0, rope.StartBody);
    }
    if (rope.AttachEnd) {
        Fix(soft, soft.m_nodes.size() - 1, rope.EndBody);
    }
    world.Bullet().addSoftBody(&soft);
    record.Built = true;
    // One flag for each link; the size of this list later serves as the element count in
    // ReportRopeContacts.
    rope._torn.assign(static_cast<size_t>(segments), false);
}

void SoftBodies::BuildCloth(WorldImpl& world, SoftRecord& record, Cloth& cloth) {
    const Transform& transform = cloth.GetTransform();
    // CreatePatch returns null for a resolution below 2, and the body is dereferenced right after.
    const int resolution = std::max(cloth.Resolution, 2);
    const float halfWidth = cloth.Width * 0.5f;
    auto corner = [&](float x, float y) { return ToBt(transform.TransformPoint({x, y, 0.0f})); };
    record.Body.reset(btSoftBodyHelpers::CreatePatch(
        world.SoftInfo(), corner(-halfWidth, 0), corner(halfWidth, 0), corner(-halfWidth, -cloth.Height),
        corner(halfWidth, -cloth.Height), resolution, resolution, 0, true));
    btSoftBody& soft = *record.Body;
    soft.setUserPointer(static_cast<Handle*>(&record));
    soft.setTotalMass(std::max(cloth.Mass, 1e-4f));
    soft.m_cfg.piterations = 4;
    // Turns off Bullet's own collision handling for the cloth; CollideClothWithSpheres takes its
    // place.
    soft.m_cfg.collisions = 0;
    if (cloth.PinTopEdge) {
        // Particles are stored row by row from the first two corners, so the first resolution
        // entries are the top edge.
        for (int x = 0; x < resolution; ++x) {
            soft.setMass(x, 0);
        }
    }
    world.Bullet().addSoftBody(&soft);
    record.Built = true;
}

void SoftBodies::ReportRopeContacts(Rope& rope, const SoftRecord& record) {
    auto& contacts = rope._contacts;
    contacts.clear();
    const btSoftBody& soft = *record.Body;
    const int segments = static_cast<int>(rope._torn.size());
    for (int i = 0; i < soft.m_rcontacts.size(); ++i) {
        const btSoftBody::RContact& contact = soft.m_rcontacts[i];
        const int node = static_cast<int>(contact.m_node - &soft.m_nodes[0]);
        const ColliderRecord* collider = WorldImpl::ColliderAt(contact.m_cti.m_colObj, -1);
        if (collider == nullptr || !collider->Alive) {
            continue;
        }
        // A particle belongs to the elements on both its sides: particle 3 reports elements 2 and
        // 3. The end particles have just one, which the range check sorts out, and torn elements
        // are left out.
        for (int element : {node - 1, node}) {
            if (element >= 0 && element < segments && !rope._torn[static_cast<size_t>(element)]) {
                contacts.push_back({element, collider->Owner, ToGlm(contact.m_node->m_x)});
            }
        }
    }
    // Sorting brings equal element and collider pairs together, as unique only drops neighbours.
    // Such pairs arise when both ends of an element touch the same collider.
    std::sort(contacts.begin(), contacts.end(), [](const RopeContact& a, const RopeContact& b) {
        return a.Element != b.Element ? a.Element < b.Element : a.Collider->Id() < b.Collider->Id();
    });
    contacts.erase(std::unique(contacts.begin(), contacts.end(),
                               [](const RopeContact& a, const RopeContact& b) {
                                   return a.Element == b.Element && a.Collider == b.Collider;
                               }),
                   contacts.end());
}

void SoftBodies::CollideClothWithSpheres(const WorldImpl& world, Cloth& cloth, btSoftBody& soft) {
    for (const Ref<SphereCollider>& sphere : cloth.SphereColliders) {
        SphereCollider* collider = sphere.Get();
        if (collider == nullptr || collider->_record == nullptr || !collider->_record->Shape) {
            continue;
        }
        const ColliderRecord& record = *collider->_record;
        const btVector3 centre = world.ShapeWorld(record).getOrigin();
        const btScalar radius = static_cast<const btSphereShape&>(*record.Shape).getRadius() + CLOTH_SKIN;
        for (int i = 0; i < soft.m_nodes.size(); ++i) {
            btSoftBody::Node& node = soft.m_nodes[i];
            // Pinned particles have zero inverse mass and must stay in place.
            if (node.m_im <= 0) {
                continue;
            }
            const btVector3 away = node.m_x - centre;
            const btScalar distance = away.length();
            // Outside the sphere there is nothing to do, and at its very centre there is no
            // direction to push in.
            if (distance >= radius || distance < 1e-9) {
                continue;
            }
            const btVector3 normal = away / distance;
            // With a sphere of radius 0.5 the particle is set 0.51 from the centre, however deep
            // it was.
            node.m_x = centre + normal * radius;
            // Only the speed towards the centre is removed, so cloth can still slide over the
            // sphere or lift off it.
            const btScalar inward = node.m_v.dot(normal);
            if (inward < 0) {
                node.m_v -= normal * inward;
            }
        }
    }
}

void SoftBodies::Build(WorldImpl& world, SoftRecord& soft) {
    if (auto* rope = dynamic_cast<Rope*>(soft.Owner)) {
        BuildRope(world, soft, *rope);
    } else if (auto* cloth = dynamic_cast<Cloth*>(soft.Owner)) {
        BuildCloth(world, soft, *cloth);
    }
}

void SoftBodies::AfterStep(WorldImpl& world, SoftRecord& soft) {
    // Before a successful build there is no Bullet body to read.
    if (!soft.Built) {
        return;
    }
    if (auto* rope = dynamic_cast<Rope*>(soft.Owner)) {
        ReportRopeContacts(*rope, soft);
    } else if (auto* cloth = dynamic_cast<Cloth*>(soft.Owner)) {
        CollideClothWithSpheres(world, *cloth, *soft.Body);
    }
}

// At least one of the two must be soft, in either order, because the cast below does not check. If
// both are, the second lands in other and the pair is refused.
bool SoftBodies::MayMeet(const WorldImpl& world, const Handle& a, const Handle& b) {
    const Handle& soft = a.Kind == HandleKind::Soft ? a : b;
    const Handle& other = a.Kind == HandleKind::Soft ? b : a;
    const auto& record = static_cast<const SoftRecord&>(soft);
    if (!record.IsRope || other.Kind == HandleKind::Soft) {
        return false;
    }
    const int layer = record.Owner->GetGameObject().Layer();
    if (other.Kind == HandleKind::Collider) {
        const auto& collider = static_cast<const ColliderRecord&>(other);
        return !collider.Trigger && !world.LayersIgnored(layer, collider.Layer);
    }
    const auto& body = static_cast<const BodyRecord&>(other);
    // The body is a single object here, so one child on a layer that is not ignored is enough.
    // Removed children are null, and a body without children meets no rope.
    return std::any_of(body.Children.begin(), body.Children.end(), [&](const ColliderRecord* collider) {
        return collider != nullptr && !world.LayersIgnored(layer, collider->Layer);
    });
}

// Needs a built rope and an element whose two particles exist. The link is searched for by its
// particles because earlier cuts reorder the list. Returns false when the link is already gone,
// and leaves the rope's _torn flags untouched.
bool SoftBodies::Tear(SoftRecord& soft, int element) {
    btSoftBody& body = *soft.Body;
    const btSoftBody::Node* first = &body.m_nodes[element];
    const btSoftBody::Node* second = &body.m_nodes[element + 1];
    for (int i = 0; i < body.m_links.size(); ++i) {
        const btSoftBody::Link& link = body.m_links[i];
        if ((link.m_n[0] == first && link.m_n[1] == second) ||
            (link.m_n[0] == second && link.m_n[1] == first)) {
            body.m_links.swap(i, body.m_links.size() - 1);
            body.m_links.pop_back();
            // Has Bullet recompute its derived link data for the changed set of links.
            body.m_bUpdateRtCst = true;
            return true;
        }
    }
    return false;
}

} // namespace Platform::detail
