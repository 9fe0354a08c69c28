// Preferences written by one process come back bit for bit in the next: a child process stores
// every hostile value and ends as a killed one would (no close); this process then reads them as a
// fresh start does, and the real game binary prints them with its `pref` command.

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>
#include <variant>

#include "audio/PreferencesExtension.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using engine::Preferences;
using game::PreferencesExtension;

struct Long {
    int64_t value;
};
using Value = std::variant<int32_t, Long, float, std::string>;

struct PrefCase {
    std::string key;
    Value value;
};

float Bits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

std::vector<PrefCase> Cases() {
    std::string emoji = "\xF0\x9F\x8D\xB9 \xF0\x9F\x8E\x89";
    return {
        {"int min", std::numeric_limits<int32_t>::min()},
        {"int max", std::numeric_limits<int32_t>::max()},
        {"int minus one", int32_t{-1}},
        {"int zero", int32_t{0}},
        {"long 0xFFFFFFFF", Long{0xFFFFFFFFLL}},
        {"long 2^31", Long{0x80000000LL}},
        {"long minus one", Long{-1}},
        {"long min", Long{std::numeric_limits<int64_t>::min()}},
        {"long max", Long{std::numeric_limits<int64_t>::max()}},
        {"long mixed halves", Long{static_cast<int64_t>(0x89ABCDEFF0E1D2C3ULL)}},
        {"float minus zero", -0.0f},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float largest denormal", Bits(0x007FFFFF)},
        {"float quiet NaN with payload", Bits(0x7FC12345)},
        {"float negative NaN", Bits(0xFFC00001)},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float max", std::numeric_limits<float>::max()},
        {"text empty", std::string()},
        {"text 64 KB", std::string(64 * 1024, 'k')},
        {"text quotes", std::string("it's \"quoted\" `twice`")},
        {"text markup", std::string("<b>&amp; <i>x</i> & < >")},
        {"text emoji", emoji},
        {"text all of them", std::string("'\"<&") + emoji + std::string(1000, '&')},
        {"key/with/slashes", int32_t{7}},
        {"/leading and trailing/", int32_t{8}},
        {" spaces  around ", std::string("value")},
        {"back\\slash key", int32_t{9}},
    };
}

void Store(const PrefCase& c) {
    bool stored = false;
    if (const auto* i = std::get_if<int32_t>(&c.value)) stored = Preferences::SetInt(c.key, *i);
    if (const auto* l = std::get_if<Long>(&c.value)) stored = PreferencesExtension::SetLong(c.key, l->value);
    if (const auto* f = std::get_if<float>(&c.value)) stored = Preferences::SetFloat(c.key, *f);
    if (const auto* s = std::get_if<std::string>(&c.value)) stored = Preferences::SetString(c.key, *s);
    if (!stored) _exit(2);
}

// Whether the value read back in this process has the same bits.
bool ReadsBack(const PrefCase& c) {
    if (const auto* i = std::get_if<int32_t>(&c.value)) {
        return Preferences::TypeOf(c.key) == engine::StoredType::Int && Preferences::GetInt(c.key, ~*i) == *i;
    }
    if (const auto* l = std::get_if<Long>(&c.value))
        return PreferencesExtension::GetLong(c.key, ~l->value) == l->value;
    if (const auto* f = std::get_if<float>(&c.value)) {
        return std::bit_cast<uint32_t>(Preferences::GetFloat(c.key, 12345.f)) == std::bit_cast<uint32_t>(*f);
    }
    const auto& s = std::get<std::string>(c.value);
    return Preferences::TypeOf(c.key) == engine::StoredType::Text &&
           Preferences::GetString(c.key, "default") == s;
}

// A key as a script argument: in double quotes, with \ and " escaped.
std::string Quoted(const std::string& key) {
    std::string out = "\"";
    for (char ch : key) {
        if (ch == '\\' || ch == '"') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// Whether what `pref` printed for the value is its value. A NaN prints as the word, so its payload
// is checked in this process only.
bool PrintedAs(const Value& value, const nlohmann::json& printed) {
    if (const auto* i = std::get_if<int32_t>(&value)) return printed.is_number_integer() && printed == *i;
    if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return printed == "NaN";
        if (std::isinf(*f)) return printed == (*f > 0 ? "Infinity" : "-Infinity");
        return printed.is_number() && std::bit_cast<uint32_t>(static_cast<float>(printed.get<double>())) ==
                                          std::bit_cast<uint32_t>(*f);
    }
    return printed.is_string() && printed.get<std::string>() == std::get<std::string>(value);
}

TEST(PreferencesRestart, EveryHostileValueComesBackBitForBitInTheNextProcessAndTheGame) {
    TempFolder folder("fizz-prefs-restart");
    const std::vector<PrefCase> cases = Cases();
    CloseStores();
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        engine::DataFolder::SetPath(folder.path());
        for (const PrefCase& c : cases) Store(c);
        _exit(0);  // as a killed process: nothing closed, the WAL left as it is
    }
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    engine::DataFolder::SetPath(folder.path());
    size_t exact = 0;
    for (const PrefCase& c : cases) {
        const bool same = ReadsBack(c);
        exact += same;
        EXPECT_TRUE(same) << c.key;
    }
    CloseStores();
    engine::DataFolder::Reset();

    // The game's own reading, one `pref` line per stored key (a 64-bit value as its two halves).
    std::string script;
    std::vector<std::pair<Value, std::string>> expected;  // value, what
    for (const PrefCase& c : cases) {
        if (const auto* l = std::get_if<Long>(&c.value)) {
            const auto bits = static_cast<uint64_t>(l->value);
            script += "pref " + Quoted(c.key + PreferencesExtension::kLowBits) + "\n";
            expected.emplace_back(static_cast<int32_t>(static_cast<uint32_t>(bits)), c.key + " low half");
            script += "pref " + Quoted(c.key + PreferencesExtension::kHighBits) + "\n";
            expected.emplace_back(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)),
                                  c.key + " high half");
        } else {
            script += "pref " + Quoted(c.key) + "\n";
            expected.emplace_back(c.value, c.key);
        }
    }
    const GameRun run = RunGame({folder.path(), script, {}, {}, 300});
    ASSERT_TRUE(run.Clean()) << run.Describe();
    const auto printed = JsonLines(run.out);
    ASSERT_EQ(printed.size(), expected.size()) << run.out.substr(0, 3000);
    size_t printedExact = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool same = PrintedAs(expected[i].first, printed[i]);
        printedExact += same;
        EXPECT_TRUE(same) << expected[i].second << " printed as " << printed[i].dump().substr(0, 200);
    }
    Figure("preferences across a restart, read by the next process, bit-exact", Share(exact, cases.size()));
    Figure("preferences across a restart, printed by the game's pref command, exact",
           Share(printedExact, expected.size()));
}

}  // namespace
}  // namespace fizzrelease
