#pragma once
// Test-only: makes the stores' file writes fail on demand, through an SQLite file-system shim that
// wraps the real one. Used where a fault cannot be produced for real at a chosen moment (the k-th
// write of a commit). Link engine_store_testing; the game never does.

#include <cstdint>

namespace engine::store::testing {

/// What a failing write or sync reports.
enum class WriteFault { IoError, DiskFull };

/// From now on the next `k` writes or syncs of store files succeed and the one after fails; with
/// `sticky`, every later one fails too until ClearFaults. The first call installs the shim as SQLite's
/// default file system and closes both stores, so they reopen through it.
void FailAfterWrites(int64_t k, bool sticky, WriteFault fault = WriteFault::IoError);

/// Every write succeeds again (the shim stays installed and counts).
void ClearFaults();

/// Writes and syncs seen by the shim since it was installed, and how many it failed.
int64_t WritesSeen();
int64_t WritesFailed();
/// The syncs among them.
int64_t SyncsSeen();

}  // namespace engine::store::testing
