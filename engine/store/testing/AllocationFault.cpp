/*
 * Puts counting wrappers between SQLite and its allocator and makes a chosen allocation return
 * null. Arming installs the wrappers once, then sets a countdown in the shared state. Malloc and
 * growing Realloc consult it through ShouldFail, while the other wrappers forward straight to the
 * saved real methods. Clearing disarms the countdown but keeps the totals.
 */
#include "engine/store/testing/AllocationFault.h"

#include <sqlite3.h>

#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace engine::store::testing {
namespace {

struct AllocationState {
    bool installed = false;
    sqlite3_mem_methods real{};
    int64_t allocationsBeforeFault = -1;  // -1: no fault armed
    bool sticky = false;
    bool tripped = false;
    int64_t seen = 0;
    int64_t failed = 0;
};

AllocationState& State() {
    static AllocationState state;
    return state;
}

bool ShouldFail() {
    AllocationState& s = State();
    ++s.seen;
    // Tested first because the countdown is already back at -1 once the fault has tripped.
    if (s.tripped && s.sticky) {
        ++s.failed;
        return true;
    }
    if (s.allocationsBeforeFault < 0) return false;
    // With 2 armed, the calls find 2, 1 and 0: two pass and the third fails, leaving -1, so a
    // fault that is not sticky disarms itself.
    if (s.allocationsBeforeFault-- > 0) return false;
    s.tripped = true;
    ++s.failed;
    return true;
}

void* Malloc(int n) {
    return ShouldFail() ? nullptr : State().real.xMalloc(n);
}
void Free(void* p) {
    State().real.xFree(p);
}
void* Realloc(void* p, int n) {
    // Shrinking never fails in a real allocator either.
    if (p && n <= State().real.xSize(p)) return State().real.xRealloc(p, n);
    return ShouldFail() ? nullptr : State().real.xRealloc(p, n);
}
int Size(void* p) {
    return State().real.xSize(p);
}
int Roundup(int n) {
    return State().real.xRoundup(n);
}
int Init(void* data) {
    return State().real.xInit(data);
}
void Shutdown(void* data) {
    State().real.xShutdown(data);
}

void Install() {
    AllocationState& s = State();
    if (s.installed) return;
    // No connection may outlive the allocator it was made with.
    Preferences::Reset();
    SaveStore::Reset();
    sqlite3_shutdown();
    // Saved before the replacement below, since the wrappers forward to this copy.
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &s.real);
    static sqlite3_mem_methods hooks{};
    hooks = s.real;
    hooks.xMalloc = Malloc;
    hooks.xFree = Free;
    hooks.xRealloc = Realloc;
    hooks.xSize = Size;
    hooks.xRoundup = Roundup;
    hooks.xInit = Init;
    hooks.xShutdown = Shutdown;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &hooks);
    // Without lookaside slots every small allocation of a connection reaches the hooks too.
    sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
    sqlite3_initialize();
    s.installed = true;
}

}  // namespace

void FailAfterAllocations(int64_t k, bool sticky) {
    Install();
    AllocationState& s = State();
    // A negative k counts as 0 and fails the next allocation; stored as is, it would mean no
    // fault.
    s.allocationsBeforeFault = k < 0 ? 0 : k;
    s.sticky = sticky;
    s.tripped = false;
}

void ClearAllocationFaults() {
    AllocationState& s = State();
    s.allocationsBeforeFault = -1;
    s.tripped = false;
}

int64_t AllocationsSeen() {
    return State().seen;
}
int64_t AllocationsFailed() {
    return State().failed;
}

}  // namespace engine::store::testing
