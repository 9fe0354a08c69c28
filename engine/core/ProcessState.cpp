#include "engine/core/ProcessState.h"

#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}
}  // namespace

// Defined with the object model: drops every scene and object without running their hooks.
void DropAllObjectsForReset();

void AddProcessResetHook(const std::string& name, std::function<void()> hook) {
    for (auto& [n, h] : Hooks()) {
        if (n == name) {
            h = std::move(hook);
            return;
        }
    }
    Hooks().emplace_back(name, std::move(hook));
}

void ResetProcessState() {
    DropAllObjectsForReset();
    // Copy: a hook may register others.
    auto hooks = Hooks();
    for (auto& [name, hook] : hooks) hook();
    Time::Reset();
    Random::Reset();
    Clock::ClearForTests();
    Log::Reset();
}

}  // namespace engine
