#pragma once
// A working list shared by calls that may nest (hooks that switch or destroy other objects while
// an outer call still walks its own list). Each call owns the stretch it appends and gives it back
// when it returns; a nested call appends after it and leaves it intact. The list keeps its
// capacity, so once warmed up these calls allocate nothing.
//
//     ScratchStretch mine(list);
//     ... list.push_back(...) ...
//     const size_t end = list.size();
//     for (size_t i = mine.from(); i < end; ++i) Hook(list[i].get());  // by index: hooks may move the list

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ScratchStretch {
  public:
    explicit ScratchStretch(std::vector<T>& list) : list_(list), from_(list.size()) {}
    ~ScratchStretch() { list_.erase(list_.begin() + std::ptrdiff_t(from_), list_.end()); }
    ScratchStretch(const ScratchStretch&) = delete;
    ScratchStretch& operator=(const ScratchStretch&) = delete;

    /// The first index of this call's stretch.
    size_t from() const { return from_; }

  private:
    std::vector<T>& list_;
    const size_t from_;
};

}  // namespace engine
