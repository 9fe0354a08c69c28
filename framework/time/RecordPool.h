#pragma once
// Stable storage for the timer service's records: records never move, and a released record is
// reset and handed out again, so registering and removing timers rarely touches the heap.

#include <cstddef>
#include <memory>
#include <vector>

namespace VX {

/// T must be default-constructible and assignable. Not thread-safe (main thread only).
template <class T>
class RecordPool {
  public:
    /// A record in its default state; valid until Release.
    T* Acquire() {
        if (free_.empty()) Grow();
        T* r = free_.back();
        free_.pop_back();
        return r;
    }

    /// Puts the record back to its default state (dropping what it holds) and makes it reusable.
    /// Resetting may run destructors of held objects, which may call back into the owner.
    void Release(T* record) {
        *record = T{};
        free_.push_back(record);
    }

  private:
    static constexpr size_t kChunk = 256;

    void Grow() {
        chunks_.push_back(std::make_unique<T[]>(kChunk));
        T* chunk = chunks_.back().get();
        free_.reserve(free_.size() + kChunk);
        for (size_t i = kChunk; i-- > 0;) free_.push_back(&chunk[i]);
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> free_;
};

}  // namespace VX
