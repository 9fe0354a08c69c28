/*
 * Finds which trigger pairs overlap after a physics step and tells the components on both sides
 * what began, went on or ended. AfterStep drives it: Collect fills found_, sorted by key and
 * without duplicates, a merge against touching_ yields events_, and the two lists are swapped
 * before Deliver calls the first handler. Handlers may therefore call Remove or IsTouching and
 * meet the new state. The merge and IsTouching need touching_ in key order, which Remove keeps by
 * erasing in place.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

// Orders pairs by the lower serial, then by the higher: serials 2 and 5 give the key (2 << 32) |
// 5, which sorts before 3 and 4.
bool KeyLess(const TriggerTracker::Pair& x, const TriggerTracker::Pair& y) { return x.key() < y.key(); }

// Box2D pairs only fixtures where one body is dynamic; a kinematic body's triggers against static
// and kinematic ones are found here.
struct KinematicQuery final : b2QueryCallback {
    b2Fixture* self = nullptr;
    TriggerTracker* tracker = nullptr;
    void (*add)(TriggerTracker*, Collider2D*, Collider2D*) = nullptr;

    bool ReportFixture(b2Fixture* other) override {
        b2Body* ob = other->GetBody();
        // Returning true keeps the query going. Dynamic bodies are left out because Box2D's own
        // contact list already covers them.
        if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) return true;
        if (!self->IsSensor() && !other->IsSensor()) return true;
        // Two kinematic bodies would find each other twice.
        if (const Rigidbody2D* orb = RigidbodyOf(ob); orb && ob->GetType() == b2_kinematicBody &&
                                                      orb->bodyType() == RigidbodyType2D::Kinematic) {
            // Only the body with the lower address goes on to report the pair, whichever of the
            // two is queried first.
            if (reinterpret_cast<uintptr_t>(orb) < reinterpret_cast<uintptr_t>(RigidbodyOf(self->GetBody()))) return true;
        }
        // The query compares bounding boxes only, so the exact shapes have the last word.
        if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(), ob->GetTransform()))
            return true;
        Collider2D* a = ColliderOf(self);
        Collider2D* b = ColliderOf(other);
        if (a && b) add(tracker, a, b);
        return true;
    }
};

}  // namespace

// Puts the lower serial first, so (7, 3) and (3, 7) become the same pair with the same key.
// Handles and serials are stored beside the pointers so that Deliver can tell later whether a
// collider is gone or has changed.
void TriggerTracker::AddFound(Collider2D* x, Collider2D* y) {
    if (x->serial_ > y->serial_) std::swap(x, y);
    Pair p;
    p.a = x;
    p.b = y;
    p.ha = x->handle();
    p.hb = y->handle();
    p.sa = x->serial_;
    p.sb = y->serial_;
    found_.push_back(p);
}

void TriggerTracker::Collect(PhysicsWorld& world) {
    found_.clear();
    for (b2Contact* c = world.world().GetContactList(); c; c = c->GetNext()) {
        // Box2D keeps a contact as soon as the bounding boxes overlap, so being in the list does
        // not yet mean touching.
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (a && b) AddFound(a, b);
    }
    KinematicQuery q;
    q.tracker = this;
    q.add = [](TriggerTracker* t, Collider2D* a, Collider2D* b) { t->AddFound(a, b); };
    for (const Rigidbody2D* rb : world.bodies()) {
        const b2Body* body = rb->body_;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = const_cast<b2Body*>(body)->GetFixtureList(); f; f = f->GetNext()) {
            q.self = f;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            world.world().QueryAABB(&q, box);
        }
    }
    // A pair can be found more than once, for instance when two fixtures lead to the same
    // collider. Sorting brings equal keys together so that one of them stays, and the merge in
    // AfterStep then sends one event per pair.
    std::sort(found_.begin(), found_.end(), KeyLess);
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key() == y.key(); }),
                 found_.end());
}

// Walks both sorted lists in step. With 1-2 and 1-3 touching before and 1-3 and 2-4 found now, 1-2
// exits, 1-3 stays and 2-4 enters. Events are gathered first and delivered afterwards, so no
// handler runs while the lists are being walked.
void TriggerTracker::AfterStep(PhysicsWorld& world) {
    Collect(world);
    events_.clear();
    size_t i = 0, j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && touching_[i].key() < found_[j].key())) {
            events_.push_back({touching_[i++], Kind::Exit});
        } else if (i == touching_.size() || found_[j].key() < touching_[i].key()) {
            events_.push_back({found_[j++], Kind::Enter});
        } else {
            events_.push_back({found_[j++], Kind::Stay});
            ++i;
        }
    }
    // Must come before delivery: a handler that removes a collider has to erase from the new list.
    // The old pairs wait in found_ until the next Collect clears them.
    touching_.swap(found_);
    for (size_t k = 0; k < events_.size(); ++k) Deliver(events_[k]);
}

void TriggerTracker::Remove(Collider2D* c, bool quiet) {
    // One pair at a time: an exit handler may remove other colliders meanwhile.
    for (;;) {
        auto it = std::find_if(touching_.begin(), touching_.end(), [c](const Pair& p) { return p.a == c || p.b == c; });
        if (it == touching_.end()) return;
        // Copied and erased before delivery, so the handler no longer sees the pair as touching
        // and a nested Remove cannot end it twice. The search then starts afresh, as the handler
        // may have invalidated the iterator.
        const Pair p = *it;
        touching_.erase(it);
        if (!quiet) Deliver({p, Kind::Exit});
    }
}

bool TriggerTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a->serial_ == 0 || b->serial_ == 0) return false;
    uint32_t sa = a->serial_, sb = b->serial_;
    if (sa > sb) std::swap(sa, sb);
    // Serials alone are enough for the search key, since KeyLess looks at nothing else. They are
    // ordered as in AddFound, so the arguments may come either way round.
    Pair key;
    key.sa = sa;
    key.sb = sb;
    return std::binary_search(touching_.begin(), touching_.end(), key, KeyLess);
}

// Forgets all pairs without sending exits; a pair that still overlaps at the next step enters
// again.
void TriggerTracker::Clear() {
    touching_.clear();
    found_.clear();
    events_.clear();
}

namespace {

// Calls the hook on each component of one object. Both handles are taken up front because a hook
// may destroy either side, and the pointers must not be read after that; the remaining components
// are then skipped.
template <class Hook>
void SendToObject(SceneObject* o, Collider2D* other, Hook hook) {
    if (!IsAlive(o)) return;
    const Handle self = o->handle();
    const Handle otherHandle = other->handle();
    // By index: a handler may add components (they hear from the next event on).
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* comp = o->components()[i].get();
        if (comp->isDestroyRequested()) continue;
        hook(comp, other);
        if (!ObjectTable::IsAlive(self) || !ObjectTable::IsAlive(otherHandle)) return;
    }
}

template <class Hook>
void SendTo(Collider2D* self, Collider2D* other, Hook hook) {
    SceneObject* o = self->sceneObject();
    SendToObject(o, other, hook);
    // The body's object hears about its colliders on children too.
    if (!ObjectTable::IsAlive(self->handle())) return;
    // The body is looked up after the first round, so a change made by those handlers counts. A
    // collider on the body's own object is not reported there a second time.
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->sceneObject() != o) SendToObject(rb->sceneObject(), other, hook);
}

}  // namespace

void TriggerTracker::Deliver(const Event& e) {
    const Pair& p = e.pair;
    // Has to precede the serial test, which reads through the raw pointers.
    if (!ObjectTable::IsAlive(p.ha) || !ObjectTable::IsAlive(p.hb)) return;
    // An enter or stay of a collider that left (or left and came back) since the step is stale.
    if (e.kind != Kind::Exit && (p.a->serial_ != p.sa || p.b->serial_ != p.sb)) return;
    auto send = [&](Collider2D* self, Collider2D* other) {
        switch (e.kind) {
            case Kind::Enter: SendTo(self, other, [](Component* c, Collider2D* o) { c->OnTriggerEnter2D(o); }); break;
            case Kind::Stay: SendTo(self, other, [](Component* c, Collider2D* o) { c->OnTriggerStay2D(o); }); break;
            case Kind::Exit: SendTo(self, other, [](Component* c, Collider2D* o) { c->OnTriggerExit2D(o); }); break;
        }
    };
    send(p.a, p.b);
    // The first side's handlers may have destroyed or moved a collider, so both tests are repeated
    // before the second side hears of it. Exits skip the serial test, as a collider that has left
    // may have a different serial by now.
    if (!ObjectTable::IsAlive(p.ha) || !ObjectTable::IsAlive(p.hb)) return;
    if (e.kind != Kind::Exit && (p.a->serial_ != p.sa || p.b->serial_ != p.sb)) return;
    send(p.b, p.a);
}

}  // namespace engine
