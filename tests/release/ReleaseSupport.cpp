/*
 * Runs the game binary in child processes, makes repeatable test drinks and inspects store files
 * straight through SQLite. A job's script goes to a temporary file, the child's two output streams
 * come back through pipes into a result, and the JSON in that output can then be parsed and
 * searched. The database helpers share one way in, which first closes this process's own stores
 * and then opens a separate connection. Opening and closing that connection can fold a leftover
 * WAL into the main file, so a test that needs the raw files must copy them before it looks.
 */
#include "tests/release/ReleaseSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace fizzrelease {

void Figure(const std::string& name, const std::string& value) {
    std::printf("[figure] %s: %s\n", name.c_str(), value.c_str());
    // Flushed at once, so the line is already out if the test process dies later.
    std::fflush(stdout);
    ::testing::Test::RecordProperty(name, value);
}

// An empty whole counts as complete: 3 of 8 gives "3/8 (37.5%)", 0 of 0 gives "0/0 (100.0%)" with
// no division by zero.
std::string Share(size_t part, size_t whole) {
    char text[64];
    std::snprintf(text, sizeof text, "%zu/%zu (%.1f%%)", part, whole,
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 100.0);
    return text;
}

TempFolder::TempFolder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so after success the pattern holds the real name. On
    // failure path_ stays empty, which the destructor checks before it deletes.
    if (mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "no temporary folder";
}

TempFolder::~TempFolder() {
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

fs::path GameBinary() {
    return fs::path(FIZZ_TEST_BINARY_DIR) / "game" / "fizzworks";
}

std::string GameRun::Describe() const {
    // The time-out is tested first because RunGames ends a late child with SIGKILL, so such a run
    // has a signal set as well.
    std::string d = timedOut ? "timed out"
                    : signal ? "killed by signal " + std::to_string(signal)
                             : "exit status " + std::to_string(exitStatus);
    return d + " after " + std::to_string(seconds) +
           " s; stderr tail: " + err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
}

namespace {

using Clock = std::chrono::steady_clock;

// A child in flight. The job index leads back to its slot in the results, and a descriptor of -1
// means that stream is finished; RunGames reaps the child once both are -1.
struct Running {
    size_t job = 0;
    pid_t pid = -1;
    int out = -1, err = -1;
    fs::path script;
    Clock::time_point started, deadline;
};

Running Launch(const GameJob& job, size_t index) {
    Running r;
    r.job = index;
    std::string pattern = (fs::temp_directory_path() / "fizz-release-script-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
        const ssize_t written = write(fd, job.script.data(), job.script.size());
        (void)written;
        close(fd);
    }
    r.script = pattern;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return r;
    // Built before the fork, so the child has its own copy of the strings and argv can point into
    // them until execv replaces the process.
    std::vector<std::string> args = {GameBinary().string(), "--headless", "--data-dir",
                                     job.dataDir.string(),  "--script",   r.script.string()};
    args.insert(args.end(), job.args.begin(), job.args.end());
    r.started = Clock::now();
    r.deadline = r.started + std::chrono::seconds(job.timeoutSeconds);
    r.pid = fork();
    if (r.pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        close(out[1]);
        close(err[1]);
        // Set after the fork, so neither this process nor the other jobs see the job's variables;
        // the 1 overwrites an inherited value.
        for (const auto& [name, value] : job.env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the test process, and 127 then shows up as the exit status.
        _exit(127);
    }
    // The parent must give up its write ends: while one stays open, the reads never reach the end
    // of the stream and RunGames would wait for ever. It also keeps children launched later from
    // inheriting them.
    close(out[1]);
    close(err[1]);
    r.out = out[0];
    r.err = err[0];
    return r;
}

// Reads what is there; false at the end of the stream.
bool Drain(int& fd, std::string& into) {
    // One read per call, made after poll has reported the descriptor, so it does not stall the
    // other jobs. Longer output is picked up on the next rounds.
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
    // An interrupted read is not the end of the stream; the descriptor stays open and is polled
    // again.
    if (n < 0 && errno == EINTR) return true;
    close(fd);
    fd = -1;
    return false;
}

}  // namespace

// A single loop fills the free places, waits for output, drains it, kills late children and reaps
// finished ones. The results are sized up front, so references into them stay valid, and they are
// filled by job index because the children finish in any order.
std::vector<GameRun> RunGames(const std::vector<GameJob>& jobs, int parallel) {
    std::vector<GameRun> runs(jobs.size());
    std::vector<Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // A limit of zero or less counts as one; otherwise nothing would start and the loop would
        // never end.
        while (next < jobs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
            running.push_back(Launch(jobs[next], next));
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running) {
            if (r.out >= 0) fds.push_back({r.out, POLLIN, 0});
            if (r.err >= 0) fds.push_back({r.err, POLLIN, 0});
        }
        // Waits at most 200 ms, so the deadlines below are still checked while the children print
        // nothing.
        if (!fds.empty()) poll(fds.data(), fds.size(), 200);
        const auto now = Clock::now();
        for (auto it = running.begin(); it != running.end();) {
            Running& r = *it;
            GameRun& run = runs[r.job];
            for (const pollfd& p : fds) {
                // A pipe whose writer has gone may report POLLHUP without POLLIN; it must still be
                // read for Drain to see the end and close it.
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                if (p.fd == r.out) Drain(r.out, run.out);
                if (p.fd == r.err) Drain(r.err, run.err);
            }
            // The flag keeps the kill to one per run. The entry stays in the list, so what the
            // child printed before it died is still drained and it is reaped below.
            if (now > r.deadline && !run.timedOut && r.pid > 0) {
                run.timedOut = true;
                kill(r.pid, SIGKILL);
            }
            if (r.out >= 0 || r.err >= 0) {
                ++it;
                continue;
            }
            // Both streams have ended, so no output can be lost now. An exit fills exitStatus and
            // leaves signal at 0; a death by signal leaves exitStatus at -1.
            int status = 0;
            if (r.pid > 0) waitpid(r.pid, &status, 0);
            if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
            run.seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
            std::error_code ec;
            fs::remove(r.script, ec);
            it = running.erase(it);
        }
    }
    return runs;
}

GameRun RunGame(const GameJob& job) {
    return RunGames({job}, 1).front();
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // A cheap filter on the first character before the parser. A log line such as "note: x" or
        // "12 drinks" gets through it, fails to parse and is dropped below.
        if (line.empty() || (line[0] != '{' && line[0] != '[' && line[0] != '"' && line[0] != 'n' &&
                             line[0] != '-' && !(line[0] >= '0' && line[0] <= '9'))) {
            continue;
        }
        // With exceptions turned off, a bad line comes back as a discarded value instead of
        // throwing.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

int CreatedGlassesIn(const std::vector<nlohmann::json>& lines) {
    for (const nlohmann::json& line : lines) {
        if (!line.is_object() || !line.contains("components")) continue;
        for (const nlohmann::json& c : line["components"]) {
            // The first Controller with fields decides. One without a createGlasses list counts as
            // 0 drinks, which differs from the -1 for no controller.
            if (c.value("type", "") == "Controller" && c.contains("fields"))
                return static_cast<int>(c["fields"].value("createGlasses", nlohmann::json::array()).size());
        }
    }
    return -1;
}

// NumberedDrink picks from these lists by remainder, so adding or reordering names changes which
// drink a number gives.
const std::vector<std::string>& Glasses() {
    static const std::vector<std::string> names = {"GlassHighball", "GlassRocks", "GlassMug",
                                                   "GlassJar",      "GlassTiki",  "GlassCan"};
    return names;
}
const std::vector<std::string>& Juices() {
    static const std::vector<std::string> names = {
        "juice_orange", "juice_cranberry", "juice_pineapple",  "juice_lime", "juice_lagoon",
        "juice_grape",  "juice_peach",     "juice_strawberry", "juice_cola", "juice_coconut"};
    return names;
}
const std::vector<std::string>& Sodas() {
    static const std::vector<std::string> names = {"SodaTonic", "SodaClub",      "SodaGinger",
                                                   "SodaCream", "SodaLemonLime", "SodaSparkle"};
    return names;
}
const std::vector<std::string>& Decorations() {
    static const std::vector<std::string> names = {
        "DecoCherry", "DecoCinnamon",  "DecoLemon", "DecoLime",       "DecoMint",     "DecoOlive",
        "DecoOrange", "DecoPineapple", "DecoStraw", "DecoStrawberry", "DecoSugarRim", "DecoUmbrella"};
    return names;
}

// Everything but the id follows from n. For n = 8: GlassMug (8 % 6 = 2), juice_cola (8 % 10 = 8),
// SodaGinger, fizzSize 28, fizzY -4, a name ending in 296 letters "i", and 8 % 5 = 3 decorations.
game::DrinkData NumberedDrink(int n) {
    const auto u = static_cast<size_t>(n);
    game::DrinkData d;
    d.glassName = Glasses()[u % Glasses().size()];
    d.juiceName = Juices()[u % Juices().size()];
    // Every seventh drink was made without a soda.
    d.sodaName = n % 7 == 3 ? "" : Sodas()[u % Sodas().size()];
    d.fizzSize = 20.f + static_cast<float>(n % 90);
    // For a multiple of 33 this is minus zero, which SameDrink tells apart from plain zero.
    d.fizzY = -0.5f * static_cast<float>(n % 33);
    d.drinkName =
        "Drink " + std::to_string(n) + " " + std::string((u * 37) % 600, static_cast<char>('a' + n % 26));
    for (int i = 0; i < n % 5; ++i) {
        // Consecutive k values give one drink different decorations: n = 8 has k = 40, 41, 42, so
        // DecoMint, DecoOlive, DecoOrange, the first turned by 104.125 degrees.
        const auto k = static_cast<size_t>(n * 5 + i);
        d.decorationDatas.push_back(
            {Decorations()[k % Decorations().size()],
             {static_cast<float>(n % 61) - 30.25f, 40.f + static_cast<float>(i) * 7.5f, 0.f},
             {0.f, 0.f, static_cast<float>((n * 13 + i * 29) % 360) + 0.125f}});
    }
    return d;
}

bool SameDrink(const game::DrinkData& a, const game::DrinkData& b) {
    // Comparing floats with == would take 0 and minus zero as equal and a NaN as different from
    // itself.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (a.decorationDatas.size() != b.decorationDatas.size()) return false;
    for (size_t i = 0; i < a.decorationDatas.size(); ++i) {
        const game::DecorationData &x = a.decorationDatas[i], &y = b.decorationDatas[i];
        if (x.name != y.name) return false;
        for (int k = 0; k < 3; ++k) {
            if (bits(x.localPos[k]) != bits(y.localPos[k]) ||
                bits(x.eulerAngles[k]) != bits(y.eulerAngles[k]))
                return false;
        }
    }
    return a.id == b.id && a.glassName == b.glassName && a.juiceName == b.juiceName &&
           a.sodaName == b.sodaName && a.drinkName == b.drinkName && bits(a.fizzSize) == bits(b.fizzSize) &&
           bits(a.fizzY) == bits(b.fizzY);
}

// The tests also call this before a fork, since an open SQLite connection must not be carried into
// a child.
void CloseStores() {
    engine::Preferences::Reset();
    engine::SaveStore::Reset();
}

namespace {

// A connection of its own, as another program would open the file: it replays a WAL left behind.
sqlite3* OpenForLooking(const fs::path& file) {
    // Returns null when the file is missing or will not open; otherwise the caller owns the
    // connection and must close it. It opens for writing because recovering a WAL needs that, and
    // without the create flag, so looking never makes a new database.
    CloseStores();
    sqlite3* db = nullptr;
    if (!fs::exists(file) ||
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = OpenForLooking(file);
    if (!db) return "cannot open";
    std::string verdict;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        // A healthy file yields the single row "ok"; a damaged one can yield several, joined with
        // "; ".
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    }
    // No row at all means the statement failed, so the error text is the verdict. It belongs to
    // the connection and must be copied before the close.
    if (verdict.empty()) verdict = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return verdict;
}

// An empty result means either no rows or a file that could not be opened or queried.
std::vector<StoredRow> StoredRows(const fs::path& file) {
    std::vector<StoredRow> rows;
    sqlite3* db = OpenForLooking(file);
    if (!db) return rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries ORDER BY rowid", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            StoredRow row;
            // Taken by length rather than as a C string, so a zero byte inside a key survives.
            row.key.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            row.kind = sqlite3_column_int64(st, 1);
            const void* value = sqlite3_column_blob(st, 2);
            // SQLite returns a null pointer for a zero-length blob as well as for NULL; both leave
            // the value empty.
            if (value)
                row.value.assign(static_cast<const char*>(value),
                                 static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::string Schema(const fs::path& file) {
    std::string out;
    sqlite3* db = OpenForLooking(file);
    if (!db) return "cannot open";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                // The sql column is NULL for indexes SQLite makes by itself, so those lines end in
                // "|NULL".
                out += text ? reinterpret_cast<const char*>(text) : "NULL";
                out += c < 2 ? "|" : "\n";
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string ForeignWal(const fs::path& scratch) {
    const fs::path other = scratch / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    // The page size is set first because it cannot change once WAL mode is on. With automatic
    // checkpoints off, the pages stay in the WAL, and the 6000-character text spreads over several
    // 1024-byte pages.
    sqlite3_exec(db,
                 "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE notes(n, text); INSERT INTO notes VALUES(1, hex(randomblob(3000)));",
                 nullptr, nullptr, nullptr);
    // Read while the connection is open: closing the last one checkpoints the WAL and deletes it.
    std::string wal = ReadBytes(other.string() + "-wal");
    sqlite3_close(db);
    std::error_code ec;
    fs::remove(other, ec);
    return wal;
}

// A missing file reads as an empty string, the same as an empty one.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms make a missing folder an empty list instead of an exception. Subfolders
    // are listed as well as files.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        names.push_back(fs::relative(it->path(), folder, ec).string());
    }
    // Directory order is unspecified, so sorting is what lets two listings be compared.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fizzrelease
