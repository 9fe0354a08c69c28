#pragma once
// One process-reset hook for the whole store module, registered on first use of any store.

namespace engine::store {

/// Registers (once) the hook that closes both stores and forgets the data folder on ResetProcessState.
void EnsureStoreResetHook();

}  // namespace engine::store
