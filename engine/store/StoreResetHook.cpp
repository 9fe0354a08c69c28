/*
 * Ties the stores to the process reset: the first call adds one hook, and a static flag makes
 * later calls return at once.
 */
#include "engine/store/StoreResetHook.h"

#include "engine/core/ProcessState.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace engine::store {

void EnsureStoreResetHook() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AddProcessResetHook("engine.store", [] {
        Preferences::Reset();
        SaveStore::Reset();
        DataFolder::Reset();
    });
}

}  // namespace engine::store
