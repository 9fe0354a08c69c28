#pragma once
// Runs fn(0) .. fn(count - 1) on up to `jobs` threads. fn must not throw.

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace fizz::atlas {

inline void ParallelFor(int count, int jobs, const std::function<void(int)>& fn) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) fn(i);
    };
    jobs = std::clamp(jobs, 1, std::max(1, count));
    std::vector<std::jthread> threads;
    for (int t = 1; t < jobs; ++t) threads.emplace_back(work);
    work();
}

}  // namespace fizz::atlas
