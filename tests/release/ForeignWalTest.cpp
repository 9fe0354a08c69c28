// A WAL of another database beside a whole store file: SQLite reads it with the file, sees a
// foreign database, and the store goes aside as damaged. What it held used to be lost with it (the
// salvage read the same foreign pages); now the main file is also read alone.

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

TEST(ForeignWal, BesideAWholeStoreFileKeepsEverythingTheFileHeld) {
    TempFolder folder("fizz-foreign-wal");
    engine::DataFolder::SetPath(folder.path());
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(engine::SaveStore::SetText("key" + std::to_string(i), std::string(i, 'v')));
    ASSERT_TRUE(engine::Preferences::SetInt("btnBgsIndex", 3));
    CloseStores();
    const std::string wal = ForeignWal(folder.path());
    ASSERT_FALSE(wal.empty());
    WriteBytes(engine::SaveStore::FilePath().string() + "-wal", wal);
    WriteBytes(engine::Preferences::FilePath().string() + "-wal", wal);

    std::vector<engine::LogLine> lines;
    const int listener = engine::Log::AddListener([&](const engine::LogLine& l) { lines.push_back(l); });
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(engine::SaveStore::GetText("key" + std::to_string(i), "lost"), std::string(i, 'v'));
    EXPECT_EQ(engine::Preferences::GetInt("btnBgsIndex", -1), 3);
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 2u) << "one line for each store";
    EXPECT_NE(lines[0].text.find("kept 200 readable entries"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("kept 1 readable entries"), std::string::npos) << lines[1].text;
    for (const std::string& name : FilesUnder(folder.path()))
        EXPECT_EQ(name.find(".alone"), std::string::npos) << name;
    CloseStores();
    engine::DataFolder::Reset();
}

}  // namespace
}  // namespace fizzrelease
