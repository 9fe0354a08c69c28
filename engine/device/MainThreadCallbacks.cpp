/*
 * Keeps one process-wide queue of callbacks, filled by Post and emptied by RunPosted in posting
 * order. It takes no lock.
 */
#include "engine/device/MainThreadCallbacks.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Posted() {
    static std::vector<std::function<void()>> posted;
    return posted;
}
}  // namespace

void MainThreadCallbacks::Post(std::function<void()> callback) {
    if (callback) Posted().push_back(std::move(callback));
}

void MainThreadCallbacks::RunPosted() {
    // Takes the whole list out first, so a callback that posts another neither disturbs this loop
    // nor runs it in the same round.
    auto due = std::exchange(Posted(), {});
    for (auto& callback : due) callback();
}

size_t MainThreadCallbacks::pendingCount() { return Posted().size(); }

void MainThreadCallbacks::Reset() { Posted().clear(); }

}  // namespace engine
