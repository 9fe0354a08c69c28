/*
 * Checks how the data folder is chosen and how both stores react when it changes. A path set by
 * the program beats the environment variable, which beats the default, and Reset drops the set
 * path. The stores must follow each change, so values written in one folder are not seen in the
 * next but are there again on return. The environment belongs to the whole process, so the fixture
 * cleans it up after each test.
 */
#include "engine/store/DataFolder.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/core/ProcessState.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public StoreTest {
  protected:
    void TearDown() override {
        // Left set, the variable would redirect later tests in the same process.
        unsetenv("FIZZWORKS_DATA_DIR");
        StoreTest::TearDown();
    }
};

TEST_F(DataFolderTest, TheGivenFolderWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    const fs::path fromEnvironment = folder_ / "env";
    const fs::path given = folder_ / "given";
    setenv("FIZZWORKS_DATA_DIR", fromEnvironment.c_str(), 1);
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), fromEnvironment);
    DataFolder::SetPath(given);
    EXPECT_EQ(DataFolder::Path(), given);
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), fromEnvironment);
    unsetenv("FIZZWORKS_DATA_DIR");
    // Under the test runner the default is a throw-away folder, never the player's real one.
    setenv("FIZZWORKS_TEST", "1", 1);
    DataFolder::Reset();
    EXPECT_NE(DataFolder::Path().string().find("fizzworks-test-data-"), std::string::npos);
    // The default folder lies outside folder_, so it is removed here.
    fs::remove_all(DataFolder::Path());
}

TEST_F(DataFolderTest, TheFolderIsCreatedOnFirstUse) {
    const fs::path nested = folder_ / "a" / "b" / "c";
    DataFolder::SetPath(nested);
    // Setting the path touches no disk. The first write creates all three missing levels.
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_TRUE(SaveStore::SetInt("k", 1));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(fs::exists(nested / "save.db"));
}

TEST_F(DataFolderTest, StoresFollowTheFolderWhenItChanges) {
    const fs::path first = folder_ / "first", second = folder_ / "second";
    DataFolder::SetPath(first);
    Preferences::SetInt("btnBgsIndex", 4);
    SaveStore::SetText("k", "first");
    DataFolder::SetPath(second);
    EXPECT_FALSE(Preferences::HasKey("btnBgsIndex"));
    EXPECT_FALSE(SaveStore::Has("k"));
    SaveStore::SetText("k", "second");
    // Going back must find the first folder's values, which proves that the second set of "k" went
    // to the other file.
    DataFolder::SetPath(first);
    EXPECT_EQ(Preferences::GetInt("btnBgsIndex"), 4);
    EXPECT_EQ(SaveStore::GetText("k"), "first");
    EXPECT_EQ(SaveStore::FilePath(), first / "save.db");
}

TEST_F(DataFolderTest, ProcessResetClosesTheStoresAndForgetsTheFolder) {
    const fs::path environment = folder_ / "env";
    setenv("FIZZWORKS_DATA_DIR", environment.c_str(), 1);
    DataFolder::SetPath(folder_ / "given");
    Preferences::SetInt("k", 1);
    ResetProcessState();
    EXPECT_EQ(DataFolder::Path(), environment);
    EXPECT_EQ(Preferences::FilePath(), environment / "preferences.db");
    // "k" was written under the given folder, so finding it here would mean a store had stayed
    // open across the reset.
    EXPECT_FALSE(Preferences::HasKey("k"));
}

}  // namespace
}  // namespace engine::store::test
