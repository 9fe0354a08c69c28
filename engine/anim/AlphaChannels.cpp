/*
 * Keeps one process-wide, ordered list of component types whose alpha can be faded, and searches
 * an object's components against it. Registration appends, lookup walks the list from the front,
 * and a reset empties it so that types can be registered again.
 */
#include "engine/anim/AlphaChannels.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

struct Channel {
    std::type_index type;
    bool (*is)(Component*);
    const TweenAccessor* accessor;
};

std::vector<Channel>& Channels() {
    static std::vector<Channel> channels;
    return channels;
}

}  // namespace

void AlphaChannels::Add(std::type_index type, bool (*is)(Component*), const TweenAccessor& accessor) {
    for (const Channel& c : Channels()) {
        if (c.type == type) return;
    }
    // Only the accessor's address is kept, so the accessor must outlive the list.
    Channels().push_back({type, is, &accessor});
}

AlphaChannels::Found AlphaChannels::Find(const SceneObject* object) {
    if (!object) return {};
    for (const Channel& channel : Channels()) {
        for (const auto& c : object->components()) {
            // Types are the outer loop, so registration order beats component order: with A
            // registered before B, an object carrying B then A yields A.
            if (channel.is(c.get())) return {c.get(), channel.accessor};
        }
    }
    return {};
}

void AlphaChannels::Reset() {
    Channels().clear();
}

}  // namespace engine
