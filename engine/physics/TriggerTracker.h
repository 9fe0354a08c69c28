#pragma once
// Trigger contacts between steps: after each Box2D step the touching trigger pairs are collected
// (from Box2D's contacts, plus kinematic bodies against non-dynamic ones, which Box2D never pairs),
// compared with the last step's, and dispatched as enter, stay and exit to every component of both
// objects. Pairs are keyed by the colliders' serials, so a collider that moves to another body keeps
// its contacts. Storage is reused from step to step: nothing is allocated once warmed up.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class b2World;

namespace engine {

class Collider2D;
class PhysicsWorld;

class TriggerTracker {
public:
    struct Pair {
        Collider2D* a = nullptr;  // the lower serial
        Collider2D* b = nullptr;
        Handle ha, hb;
        uint32_t sa = 0, sb = 0;
        uint64_t key() const { return (uint64_t(sa) << 32) | sb; }
    };

    /// Collects this step's pairs and dispatches the changes and stays.
    void AfterStep(PhysicsWorld& world);
    /// A collider leaves the world: its pairs end now, with exits unless `quiet`.
    void Remove(Collider2D* c, bool quiet);
    /// Pairs touching at the last step, in key order.
    const std::vector<Pair>& touching() const { return touching_; }
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    void Clear();

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Event {
        Pair pair;
        Kind kind;
    };
    void Collect(PhysicsWorld& world);
    void AddFound(Collider2D* x, Collider2D* y);
    void Deliver(const Event& e);

    std::vector<Pair> touching_;
    std::vector<Pair> found_;
    std::vector<Event> events_;
};

}  // namespace engine
