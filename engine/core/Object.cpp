/*
 * Hands out the handles behind weak references. The Object constructor registers itself in a
 * process-wide slot table and the destructor unregisters, and a handle resolves only while its
 * generation matches the slot's. Freed slots are reused, last freed first.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    size_t live = 0;
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

Handle ObjectTable::Register(Object* object) {
    Table& t = T();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Room for every slot to be freed, so destroying objects never allocates.
        if (t.free.capacity() < t.slots.capacity()) t.free.reserve(t.slots.capacity());
    }
    t.slots[index].object = object;
    ++t.live;
    return Handle{index, t.slots[index].generation};
}

void ObjectTable::Unregister(Handle h) {
    Table& t = T();
    // Without the generation test a stale handle could free a slot that now belongs to another
    // object.
    if (h.index == 0 || h.index >= t.slots.size() || t.slots[h.index].generation != h.generation) return;
    Slot& s = t.slots[h.index];
    s.object = nullptr;
    // A slot freed at generation 1 goes to 2, so old handles to it stop matching. Wrapping past
    // the maximum skips 0, the generation of a default Handle.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(h.index);
    --t.live;
}

bool ObjectTable::IsAlive(Handle h) {
    const Table& t = T();
    return h.index != 0 && h.index < t.slots.size() && t.slots[h.index].generation == h.generation &&
           t.slots[h.index].object != nullptr;
}

Object* ObjectTable::Resolve(Handle h) { return IsAlive(h) ? T().slots[h.index].object : nullptr; }

size_t ObjectTable::LiveCount() { return T().live; }

Object::Object() : handle_(ObjectTable::Register(this)) {}
Object::~Object() { ObjectTable::Unregister(handle_); }

}  // namespace engine
