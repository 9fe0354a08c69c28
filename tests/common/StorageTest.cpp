// The JSON file storage: where files go, their format, safe replacement, and damaged files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using common::Storage;

// The member shares the struct's name, so inside the struct the plain word finds the member, and
// ::Hue is needed to name the type as a template argument. C++ allows this only while the struct
// has no user-declared constructor, so it stays an aggregate built as Hue{90}.
struct Hue {
    float Hue = 0;
    static void Reflect(engine::TypeBuilder<::Hue>& t) { t.Field("Hue", &Hue::Hue); }
};

// The defaults 1, 3 and "none" differ from zero and empty, so a test can tell a kept default from
// a member that was merely cleared.
struct Settings {
    float Volume = 1;
    int Count = 3;
    std::string Name = "none";
    static void Reflect(engine::TypeBuilder<Settings>& t) {
        t.Field("Volume", &Settings::Volume).Field("Count", &Settings::Count).Field("Name", &Settings::Name);
    }
};

// Gives each test its own folder, named after the process id and the test, so that test processes
// running side by side do not share files. Log lines gathered in logs_ let the tests count
// messages.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the path and the listener are set, so whatever it clears is not
        // this test's own set-up.
        engine::ResetProcessState();
        dir_ = fs::temp_directory_path() / ("storage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run with the same process id may have left; a missing folder is no error.
        // The folder is not made here, because one test checks that reading creates nothing.
        fs::remove_all(dir_);
        engine::DataFolder::SetPath(dir_);
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { logs_.push_back(l.text); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed. Removing it before the reset also keeps later lines out of logs_.
        engine::Log::RemoveListener(listener_);
        engine::ResetProcessState();
        fs::remove_all(dir_);
    }
    fs::path File(const std::string& name) const { return dir_ / "Data" / name; }
    // Plants exact bytes without going through Storage. Only "Data" itself is created, so a nested
    // name would need its folder first. The temporary stream closes at the end of its statement,
    // so the content can be read as soon as Put returns.
    void Put(const std::string& name, const std::string& content) {
        fs::create_directories(dir_ / "Data");
        std::ofstream(File(name), std::ios::binary) << content;
    }
    // Reads the disk itself, not what Storage believes is there. A missing file gives an empty
    // string, the same as an empty file.
    std::string Get(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::vector<std::string> logs_;
    int listener_ = 0;
};

TEST_F(StorageTest, FilesLiveUnderDataOfThePersistentFolder) {
    EXPECT_EQ(Storage::Location(), dir_ / "Data");
    EXPECT_EQ(Storage::GetFullPath("PlayerSkin"), dir_ / "Data" / "PlayerSkin");
    EXPECT_FALSE(Storage::FileExists("PlayerSkin"));
    // A missing file gives no value at all, while a damaged one, tested further down, gives an
    // object with defaults. Callers can tell the two apart.
    EXPECT_FALSE(Storage::ReadJsonFile<Hue>("PlayerSkin").has_value()) << "no file: none";
    EXPECT_FALSE(fs::exists(dir_ / "Data")) << "reading creates nothing";

    ASSERT_TRUE(Storage::SaveJsonFile("PlayerSkin", Hue{90}));
    EXPECT_TRUE(Storage::FileExists("PlayerSkin"));
    EXPECT_EQ(Get("PlayerSkin"), "{\"Hue\":90}");
    EXPECT_EQ(Storage::ReadJsonFile<Hue>("PlayerSkin")->Hue, 90);
    EXPECT_FALSE(fs::exists(File("PlayerSkin.tmp")));

    // Nested paths get their folders; numbers are written in their shortest form.
    ASSERT_TRUE(Storage::SaveJsonFile("Skins/Player", Hue{0.1f}));
    // The float 0.1f widened to double would print as 0.10000000149011612; the shortest form that
    // still reads back as the same float is 0.1.
    EXPECT_EQ(Get("Skins/Player"), "{\"Hue\":0.1}");
    EXPECT_EQ(Storage::ReadJsonFile<Hue>("Skins/Player")->Hue, 0.1f);
    EXPECT_TRUE(Storage::Write("Note", "two\nlines"));
    EXPECT_EQ(Storage::ReadText("Note"), "two\nlines");
    EXPECT_TRUE(logs_.empty());
}

TEST_F(StorageTest, MembersAreMatchedByName) {
    // Volume is absent, Unknown has no field to go to, and Count comes before Name. None of this
    // is an error, so the log stays empty.
    Put("S", R"({"Count": 7, "Unknown": [1, 2], "Name": "x"})");
    const auto s = Storage::ReadJsonFile<Settings>("S");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Count, 7);
    EXPECT_EQ(s->Name, "x");
    EXPECT_EQ(s->Volume, 1) << "a missing member keeps its default";
    Put("Empty", "{}");
    EXPECT_EQ(Storage::ReadJsonFile<Hue>("Empty")->Hue, 0);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(StorageTest, DamagedFilesCostOneLineAndGiveDefaults) {
    // Nesting this deep could exhaust the stack of a recursive parser, so getting past these two
    // cases at all is part of the check.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The content is a std::string, not a char pointer, because the binary case starts with a zero
    // byte and needs its explicit length of 4.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not JSON", "Hue=90"},
        {"cut short", "{\"Hue\":9"},
        {"Hue of another type", R"({"Hue":"ninety"})"},
        {"Hue as text NaN", R"({"Hue":"NaN"})"},
        {"bare NaN", R"({"Hue":NaN})"},
        {"too large for a float", R"({"Hue":1e300})"},
        {"a list", "[90]"},
        {"a number", "90"},
        {"100000 levels deep", deep},
        {"deep inside a member", "{\"Hue\":" + deep + "}"},
        {"binary", std::string("\0\xff\xfe{", 4)},
    };
    for (const Case& c : cases) {
        // Cleared on every round, so the count of one below belongs to this round's read alone.
        logs_.clear();
        Put("PlayerSkin", c.content);
        const auto hue = Storage::ReadJsonFile<Hue>("PlayerSkin");
        ASSERT_TRUE(hue) << c.what;
        EXPECT_EQ(hue->Hue, 0) << c.what;
        EXPECT_EQ(logs_.size(), 1u) << c.what;
        // The next save replaces the file.
        ASSERT_TRUE(Storage::SaveJsonFile("PlayerSkin", Hue{45}));
        EXPECT_EQ(Storage::ReadJsonFile<Hue>("PlayerSkin")->Hue, 45) << c.what;
    }
    // What can be read is kept.
    logs_.clear();
    // Count has the wrong type and keeps its default 3 at the cost of one line; Name and Volume,
    // which come after it in the text, are still read.
    Put("S", R"({"Count": "many", "Name": "kept", "Volume": 0.5})");
    const auto s = Storage::ReadJsonFile<Settings>("S");
    EXPECT_EQ(s->Count, 3);
    EXPECT_EQ(s->Name, "kept");
    EXPECT_EQ(s->Volume, 0.5f);
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(StorageTest, HugeFilesAreNotRead) {
    fs::create_directories(dir_ / "Data");
    { std::ofstream(File("PlayerSkin")) << "{\"Hue\":90}"; }
    // Growing the file fills it with zero bytes after the ten bytes of valid JSON, so the refusal
    // has to come from the size.
    fs::resize_file(File("PlayerSkin"), 100u << 20);  // 100 MB, sparse
    const auto hue = Storage::ReadJsonFile<Hue>("PlayerSkin");
    ASSERT_TRUE(hue);
    EXPECT_EQ(hue->Hue, 0);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("too large"), std::string::npos) << logs_[0];
    ASSERT_TRUE(Storage::SaveJsonFile("PlayerSkin", Hue{10}));
    // {"Hue":10} is ten bytes long, so the save replaced the whole file instead of writing over
    // its beginning.
    EXPECT_EQ(fs::file_size(File("PlayerSkin")), 10u);
}

TEST_F(StorageTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Storage::SaveJsonFile("PlayerSkin", Hue{90}));
    // The temporary file cannot be made: a folder is in its place.
    fs::create_directories(File("PlayerSkin.tmp"));
    EXPECT_FALSE(Storage::SaveJsonFile("PlayerSkin", Hue{45}));
    EXPECT_EQ(Get("PlayerSkin"), "{\"Hue\":90}");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("PlayerSkin"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(File("PlayerSkin.tmp"))) << "nothing of the caller's is removed";

    // The folder cannot be made: a file is where "Data" should be.
    logs_.clear();
    fs::remove_all(dir_ / "Data");
    std::ofstream(dir_ / "Data") << "x";
    EXPECT_FALSE(Storage::Write("PlayerSkin", "{}"));
    EXPECT_EQ(logs_.size(), 1u);
}

// What the game saves as it plays is written on the background writer: read back at once, on the
// disk after a flush, the last of quick writes winning; a failure is a log line and the old file.
TEST_F(StorageTest, WritesLeftToTheBackgroundReadBackAtOnceAndReachTheDisk) {
    // True here means the write was accepted, not that it is on the disk. The reads below run
    // before any flush and must already see the last value, 50.
    for (int hue = 1; hue <= 50; ++hue) ASSERT_TRUE(Storage::SaveJsonFileSoon("PlayerSkin", Hue{float(hue)}));
    EXPECT_TRUE(Storage::FileExists("PlayerSkin"));
    EXPECT_EQ(Storage::ReadText("PlayerSkin"), "{\"Hue\":50}");
    EXPECT_TRUE(Storage::Flush());
    EXPECT_EQ(Get("PlayerSkin"), "{\"Hue\":50}");
    EXPECT_FALSE(fs::exists(File("PlayerSkin.tmp")));

    // A write made at once after one still waiting is the one that stays.
    ASSERT_TRUE(Storage::SaveJsonFileSoon("PlayerSkin", Hue{7}));
    ASSERT_TRUE(Storage::SaveJsonFile("PlayerSkin", Hue{8}));
    // Without this flush a waiting 7 could still land after the check and go unnoticed.
    EXPECT_TRUE(Storage::Flush());
    EXPECT_EQ(Get("PlayerSkin"), "{\"Hue\":8}");

    // The temporary file cannot be made: one line, at the flush or the next call, the old file kept.
    logs_.clear();
    fs::create_directories(File("PlayerSkin.tmp"));
    // The call still succeeds, because the trouble with the temporary file shows only when the
    // background write is carried out. Flush then returns false.
    ASSERT_TRUE(Storage::SaveJsonFileSoon("PlayerSkin", Hue{45}));
    EXPECT_FALSE(Storage::Flush());
    EXPECT_EQ(Get("PlayerSkin"), "{\"Hue\":8}");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("'PlayerSkin'"), std::string::npos) << logs_[0];
    EXPECT_TRUE(Storage::Flush()) << "reported once";
    // A path outside the folder is refused in the call itself, without waiting for a flush.
    EXPECT_FALSE(Storage::WriteSoon("../Outside", "{}"));
}

TEST_F(StorageTest, PathsStayInsideTheFolder) {
    fs::create_directories(dir_);
    // This file sits exactly where "../Outside" leads from "Data", so a failed read means the path
    // was refused, not that nothing was there.
    std::ofstream(dir_ / "Outside") << "{\"Hue\":5}";
    // The last path first goes down into "a" and then climbs two levels, ending at "../Outside";
    // looking only at how a path begins would let it through.
    for (const char* path : {"../Outside", "/tmp/Outside", "", "a/../../Outside"}) {
        logs_.clear();
        EXPECT_TRUE(Storage::GetFullPath(path).empty()) << path;
        EXPECT_FALSE(Storage::Write(path, "{}")) << path;
        EXPECT_FALSE(Storage::ReadText(path)) << path;
        EXPECT_FALSE(Storage::FileExists(path)) << path;
        EXPECT_FALSE(logs_.empty()) << path;
    }
    EXPECT_EQ(std::ifstream(dir_ / "Outside").get(), '{') << "untouched";
}

}  // namespace
