// What the store does when SQLite runs out of memory at any one of its allocations (each case sweeps
// the k-th allocation of one operation): three faults the save sweep found, each shown on its own.

#include <functional>

#include "engine/store/DataFolder.h"
#include "engine/store/SaveStore.h"
#include "engine/store/testing/AllocationFault.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using engine::SaveStore;
namespace faults = engine::store::testing;

class StoreOutOfMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        faults::FailAfterAllocations(INT64_MAX, false);
        faults::ClearAllocationFaults();
        engine::DataFolder::SetPath(folder_.path());
        ASSERT_TRUE(SaveStore::SetInt("n", 41));
        ASSERT_TRUE(SaveStore::SetText("name", "kept"));
    }
    void TearDown() override {
        faults::ClearAllocationFaults();
        CloseStores();
        engine::DataFolder::Reset();
    }

    // Runs `operation` once to count its allocations, then once per k with the k-th failing.
    void Sweep(const std::function<void()>& operation, bool sticky,
               const std::function<void(int64_t)>& check) {
        const int64_t before = faults::AllocationsSeen();
        operation();
        const int64_t allocations = faults::AllocationsSeen() - before;
        ASSERT_GT(allocations, 0);
        check(-1);
        for (int64_t k = 0; k < allocations; ++k) {
            SCOPED_TRACE("k = " + std::to_string(k) + " of " + std::to_string(allocations));
            faults::FailAfterAllocations(k, sticky);
            operation();
            faults::ClearAllocationFaults();
            check(k);
        }
    }

    TempFolder folder_{"fizz-store-oom"};
};

// A failed read inside a transaction used to read as "absent": the transaction then committed a
// value built on the default (the saved-drink list replaced by a list of one).
TEST_F(StoreOutOfMemory, AReadThatFailsInsideATransactionFailsTheTransaction) {
    int64_t expected = 41;
    Sweep(
        [] {
            SaveStore::Transaction grow;
            SaveStore::SetInt("n", SaveStore::GetInt("n", 0) + 1);
            grow.Commit();
        },
        false,
        [&](int64_t) {
            CloseStores();
            const int64_t n = SaveStore::GetInt("n", -1);
            ASSERT_TRUE(n == expected || n == expected + 1) << "n = " << n << ", was " << expected;
            expected = n;
        });
}

// Running out of memory while opening a healthy file used to count as "wrong schema": the file was
// moved aside as damaged and a fresh one started.
TEST_F(StoreOutOfMemory, OpeningAHealthyFileWithoutMemoryNeverMovesItAside) {
    CloseStores();
    Sweep([] { SaveStore::GetText("name"); }, true,
          [&](int64_t) {
              EXPECT_EQ(SaveStore::GetText("name"), "kept");
              for (const std::string& name : FilesUnder(folder_.path()))
                  ASSERT_EQ(name.find(".damaged-"), std::string::npos) << name;
              CloseStores();
          });
}

// A rollback that itself ran out of memory used to leave the connection inside the failed
// transaction: its changes still read back, and every later change joined it and never reached the
// file.
TEST_F(StoreOutOfMemory, AfterARollbackThatFailedTheNextChangeReachesTheFile) {
    int64_t round = 0;
    Sweep(
        [&] {
            SaveStore::Transaction drink;
            SaveStore::SetText("a", "drink " + std::to_string(round));
            SaveStore::SetText("b", "drink " + std::to_string(round));
            drink.Commit();
        },
        true,
        [&](int64_t) {
            const bool stored = SaveStore::SetInt("after", ++round);
            EXPECT_TRUE(stored);
            CloseStores();
            EXPECT_EQ(SaveStore::GetInt("after"), round) << "a change reported stored is not in the file";
            EXPECT_EQ(SaveStore::GetText("a"), SaveStore::GetText("b")) << "a torn transaction";
        });
}

}  // namespace
}  // namespace fizzrelease
