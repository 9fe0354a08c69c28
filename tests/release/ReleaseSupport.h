#pragma once
// Shared by the release tests: figures printed the same way everywhere, temporary folders, the real
// game binary run as a child process (several at once), and drinks made of the shipped creator's
// items so the carousel can rebuild them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/custom/DrinkData.h"

namespace fizzrelease {

namespace fs = std::filesystem;

/// Prints "[figure] <name>: <value>" on standard output (what the scripts collect) and records it
/// with the test case.
void Figure(const std::string& name, const std::string& value);
/// "part/whole (pp.p%)".
std::string Share(size_t part, size_t whole);

/// A fresh folder under the temporary directory, removed with everything in it on destruction.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem = "fizz-release");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

/// The game binary of this build.
fs::path GameBinary();

/// One run of `fizzworks --headless --data-dir DIR --script FILE [args]`.
struct GameJob {
    fs::path dataDir;
    std::string script;                                    // the script's text
    std::vector<std::string> args;                         // more options
    std::vector<std::pair<std::string, std::string>> env;  // set in the child only
    int timeoutSeconds = 300;
};

struct GameRun {
    int exitStatus = -1;  // when it exited
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string out, err;
    double seconds = 0;
    /// Exited by itself with status 0.
    bool Clean() const { return signal == 0 && !timedOut && exitStatus == 0; }
    /// Ended by a signal other than our own time-out kill.
    bool Crashed() const { return signal != 0 && !timedOut; }
    std::string Describe() const;
};

GameRun RunGame(const GameJob& job);
/// Runs the jobs, at most `parallel` at a time; results in the jobs' order.
std::vector<GameRun> RunGames(const std::vector<GameJob>& jobs, int parallel);
/// The lines of JSON a script printed (other lines skipped).
std::vector<nlohmann::json> JsonLines(const std::string& out);
/// How many saved drinks the drink scene's controller holds, from a `dump /GameController` line;
/// -1 when there is none.
int CreatedGlassesIn(const std::vector<nlohmann::json>& lines);

/// The shipped creator's items by the names the save store keeps.
const std::vector<std::string>& Glasses();
const std::vector<std::string>& Juices();
const std::vector<std::string>& Sodas();
const std::vector<std::string>& Decorations();

/// Drink number `n`: shipped items, zero to four decorations at odd places, a name of 4 to 600
/// bytes. The same `n` gives the same drink, with a fresh id.
game::DrinkData NumberedDrink(int n);
/// The same drink, bit for bit (floats by their bits, decorations in order), id included.
bool SameDrink(const game::DrinkData& a, const game::DrinkData& b);

/// Closes both stores as a restart would, keeping the data folder.
void CloseStores();
/// `PRAGMA integrity_check` through a connection of its own, which replays and checkpoints a WAL left
/// behind ("ok" when healthy; closes the stores first).
std::string IntegrityCheck(const fs::path& file);
/// Every row of a store file as (key, kind) with the value's bytes, through a connection of its own.
struct StoredRow {
    std::string key;
    int64_t kind = 0;
    std::string value;
};
std::vector<StoredRow> StoredRows(const fs::path& file);
/// `sqlite_master` of a store file, one line per object (type, name, sql).
std::string Schema(const fs::path& file);

/// The WAL file of another database (its own page size and table), as a foreign journal to put
/// beside a store; `scratch` is a folder it may make a file in.
std::string ForeignWal(const fs::path& scratch);

std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);
/// Every path under `folder`, relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder);

}  // namespace fizzrelease
