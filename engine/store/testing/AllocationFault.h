#pragma once
// Test-only: makes SQLite's own allocations fail on demand (the k-th one after arming, once or from
// then on), through SQLite's memory hooks. An allocation cannot be made to fail for real at a chosen
// moment, so this is the one fake for it. Link engine_store_testing; the game never does.
//
// The hooks can only be set while SQLite is not initialised: the first call closes both stores and
// shuts SQLite down if it was running. Call it before FailAfterWrites (FaultInjection.h), whose file
// system would be dropped by that shutdown.

#include <cstdint>

namespace engine::store::testing {

/// From now on the next `k` SQLite allocations succeed and the one after fails; with `sticky`,
/// every later one fails too until ClearAllocationFaults.
void FailAfterAllocations(int64_t k, bool sticky);

/// Every allocation succeeds again (the hooks stay installed and count).
void ClearAllocationFaults();

/// Allocations (malloc and growing realloc) seen since the hooks were installed, and how many failed.
int64_t AllocationsSeen();
int64_t AllocationsFailed();

}  // namespace engine::store::testing
