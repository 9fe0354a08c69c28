/*
 * Writes preferences and reads them back, both at once and after CloseStores, which stands in for
 * a restart and makes the next read come from the file. The cases cover exact round trips of
 * awkward keys and values, type mismatches, deletes, and 64-bit values split into halves. The
 * later tests install the write-fault shim, first to count file writes and then to make commits
 * fail. With it they check that a batch costs one commit and that the revision tells a caller when
 * a kept value may be out of date.
 */
#include "engine/store/Preferences.h"

#include <bit>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/testing/FaultInjection.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

using namespace std::string_literals;

using PrefValue = std::variant<int32_t, float, std::string>;

// The variant's alternative picks the setter and getter to use. what names the case in failure
// messages, since a key may be unprintable or 64 KB long.
struct PrefCase {
    const char* what;
    std::string key;
    PrefValue value;
};

// Builds a float from its exact bits, the plain way to get a NaN with a chosen sign and payload.
float FloatBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// All cases are in the store at once, so every key must be different. "a\0b", "a\0c" and "a" hold
// 12, 13 and 14: a store that cut keys at the NUL would fold them into one, and at least two would
// read back wrong. The s suffix is needed on texts with a NUL inside, as a plain literal would end
// there.
std::vector<PrefCase> HostileCases() {
    return {
        {"int zero", "i0", int32_t{0}},
        {"int minus one", "i-1", int32_t{-1}},
        {"int max", "imax", std::numeric_limits<int32_t>::max()},
        {"int min", "imin", std::numeric_limits<int32_t>::min()},
        {"float minus zero", "f-0", -0.0f},
        {"float smallest denormal", "fden", std::numeric_limits<float>::denorm_min()},
        {"float negative denormal", "f-den", -std::numeric_limits<float>::denorm_min()},
        {"float max", "fmax", std::numeric_limits<float>::max()},
        {"float +inf", "f+inf", std::numeric_limits<float>::infinity()},
        {"float -inf", "f-inf", -std::numeric_limits<float>::infinity()},
        {"float quiet NaN with payload", "fnan", FloatBits(0x7fc12345)},
        {"float negative NaN", "f-nan", FloatBits(0xffc00001)},
        {"float signalling NaN", "fsnan", FloatBits(0x7fa00000)},
        {"text empty", "tempty", ""s},
        {"text quotes", "tquote", "it's \"quoted\" `back`"s},
        {"text NUL inside", "tnul", "before\0after\0"s},
        {"text SQL", "tsql", "'); DROP TABLE entries;--"s},
        {"text markup and emoji", "tmark", "<b>&amp;</b> \xF0\x9F\x8D\xB9"s},
        {"text right-to-left override", "trtl", "\xE2\x80\xAEgnp.exe"s},
        {"text invalid UTF-8", "tbad", "\xff\xfe\xc0\x80"s},
        {"text 64 KB", "t64k", std::string(64 * 1024, 'x')},
        {"text 1 MB of any bytes", "t1m", RandomBytes(1 << 20, 7)},
        {"key empty", "", int32_t{11}},
        {"key NUL", "a\0b"s, int32_t{12}},
        {"key NUL, other tail", "a\0c"s, int32_t{13}},
        {"key cut at NUL", "a", int32_t{14}},
        {"key quotes", "k'\"", int32_t{15}},
        {"key SQL", "x' OR '1'='1", int32_t{16}},
        {"key LIKE wildcards", "%_", int32_t{17}},
        {"key spaces and slashes", "my key/with\\slashes", int32_t{18}},
        {"key 64 KB", std::string(64 * 1024, 'k'), int32_t{19}},
        {"key any bytes", RandomBytes(300, 3), int32_t{20}},
    };
}

void Store(const PrefCase& c) {
    if (const int32_t* i = std::get_if<int32_t>(&c.value)) {
        EXPECT_TRUE(Preferences::SetInt(c.key, *i)) << c.what;
    } else if (const float* f = std::get_if<float>(&c.value)) {
        EXPECT_TRUE(Preferences::SetFloat(c.key, *f)) << c.what;
    } else {
        EXPECT_TRUE(Preferences::SetString(c.key, std::get<std::string>(c.value))) << c.what;
    }
}

void ExpectStored(const PrefCase& c) {
    EXPECT_TRUE(Preferences::HasKey(c.key)) << c.what;
    if (const int32_t* i = std::get_if<int32_t>(&c.value)) {
        // 99 is not the value of any case, so a getter that falls back to its default cannot pass
        // by luck.
        EXPECT_EQ(Preferences::GetInt(c.key, 99), *i) << c.what;
    } else if (const float* f = std::get_if<float>(&c.value)) {
        // Compared as bits because a NaN is not equal to itself, while -0.0 equals 0.0 and a lost
        // sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat(c.key, 99.f)), std::bit_cast<uint32_t>(*f))
            << c.what;
    } else {
        const std::string& expected = std::get<std::string>(c.value);
        const std::string got = Preferences::GetString(c.key, "default");
        // The sizes are compared first, to give a short and readable hint when the contents
        // differ.
        EXPECT_EQ(got.size(), expected.size()) << c.what;
        EXPECT_TRUE(got == expected) << c.what;  // no dump of a megabyte on failure
    }
}

class PreferencesTest : public StoreTest {};

TEST_F(PreferencesTest, HostileKeysAndValuesRoundTripExactlyAcrossARestart) {
    const auto cases = HostileCases();
    // Everything is stored before anything is checked, so a key that overwrote another one shows
    // up.
    for (const PrefCase& c : cases) Store(c);
    for (const PrefCase& c : cases) ExpectStored(c);
    CloseStores();
    for (const PrefCase& c : cases) ExpectStored(c);
    EXPECT_EQ(IntegrityCheck(Preferences::FilePath()), "ok");
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PreferencesTest, AValueOfAnotherTypeReadsAsAbsent) {
    struct Mismatch {
        const char* what;
        void (*write)();
        StoredType type;
    };
    // The rows share one key, so the second and third also replace a value of a different type,
    // and the type must change with it.
    const Mismatch cases[] = {
        {"int", [] { Preferences::SetInt("k", 5); }, StoredType::Int},
        {"float", [] { Preferences::SetFloat("k", 5.f); }, StoredType::Float},
        {"string", [] { Preferences::SetString("k", "5"); }, StoredType::Text},
    };
    for (const Mismatch& c : cases) {
        c.write();
        EXPECT_TRUE(Preferences::HasKey("k")) << c.what;
        EXPECT_EQ(Preferences::TypeOf("k"), c.type) << c.what;
        // A string_view compares the text, where two const char pointers would compare addresses.
        const std::string_view kind = c.what;
        // Only the getter of the stored type may see the value. In the float row GetInt gives -7,
        // GetFloat 5 and GetString "d". The text "5" is not converted to a number either.
        EXPECT_EQ(Preferences::GetInt("k", -7), kind == "int" ? 5 : -7) << c.what;
        EXPECT_EQ(Preferences::GetFloat("k", -7.f), kind == "float" ? 5.f : -7.f) << c.what;
        EXPECT_EQ(Preferences::GetString("k", "d"), kind == "string" ? "5" : "d") << c.what;
    }
}

TEST_F(PreferencesTest, AbsentKeysReadAsTheDefaultAndDeletesAreStored) {
    EXPECT_FALSE(Preferences::HasKey("btnBgsIndex"));
    EXPECT_EQ(Preferences::GetInt("btnBgsIndex", 1), 1);
    EXPECT_EQ(Preferences::GetString("Nnofi", "0"), "0");

    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetInt("c", 3);
    EXPECT_TRUE(Preferences::DeleteKey("b"));
    // Closed after each kind of delete, so that the checks read what the file holds and not what
    // memory remembers.
    CloseStores();
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_TRUE(Preferences::DeleteAll());
    CloseStores();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_TRUE(Preferences::Save());
}

// The stored format of a 64-bit value: two signed 32-bit halves, the low one first, written together.
TEST_F(PreferencesTest, SixtyFourBitHalvesRoundTripBitExact) {
    // The values cover the sign bit of each half. 0xFFFFFFFF splits into low -1 and high 0,
    // 0x80000000 into the lowest int32 and 0, and -1 into -1 twice.
    const int64_t values[] = {0,
                              1,
                              -1,
                              0xFFFFFFFFLL,
                              0x80000000LL,
                              std::numeric_limits<int64_t>::min(),
                              std::numeric_limits<int64_t>::max(),
                              0x123456789ABCDEF0LL};
    for (int64_t v : values) {
        const std::string key = "timerShow" + std::to_string(v);
        // Ends with each pass of the loop, so each pair of halves is one commit.
        Preferences::Batch batch;
        Preferences::SetInt(key + "_lowBits", static_cast<int32_t>(static_cast<uint32_t>(v)));
        Preferences::SetInt(key + "_highBits", static_cast<int32_t>(static_cast<uint64_t>(v) >> 32));
    }
    CloseStores();
    for (int64_t v : values) {
        const std::string key = "timerShow" + std::to_string(v);
        const int32_t low = Preferences::GetInt(key + "_lowBits");
        const int32_t high = Preferences::GetInt(key + "_highBits");
        // The low half must go through uint32_t before it is widened. For 0xFFFFFFFF it is stored
        // as -1, and widened with its sign it would fill the upper 32 bits with ones and turn the
        // result into -1.
        const int64_t back = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                                  static_cast<uint32_t>(low));
        EXPECT_EQ(back, v);
    }
}

// A batch is one commit: it costs the file the same writes and syncs as a single set.
TEST_F(PreferencesTest, ABatchCommitsOnceAtTheOutermostEnd) {
    testing::FailAfterWrites(1'000'000, false);  // only counts
    // The first set also opens the store, and that work must not count in the cost of a single set
    // measured next.
    Preferences::SetInt("warm-up", 0);
    int64_t before = testing::WritesSeen();
    Preferences::SetInt("single", 1);
    const int64_t oneSet = testing::WritesSeen() - before;
    before = testing::WritesSeen();
    {
        Preferences::Batch outer;
        Preferences::SetInt("x", 1);
        {
            Preferences::Batch inner;
            Preferences::SetInt("y", 2);
        }
        EXPECT_EQ(testing::WritesSeen(), before);  // the inner end commits nothing
        EXPECT_EQ(Preferences::GetInt("y"), 2);    // but its sets are seen
    }
    EXPECT_EQ(testing::WritesSeen() - before, oneSet);
    CloseStores();
    EXPECT_EQ(Preferences::GetInt("x"), 1);
    EXPECT_EQ(Preferences::GetInt("y"), 2);
}

// A caller that keeps what it read (the sound switch, asked on every drinking step) reads again only
// when the revision moved: it has to move with every change, a failed or undone one included, and
// never with a read, or the keeping saves nothing.
TEST_F(PreferencesTest, TheRevisionMovesWithEveryChangeAndNeverWithARead) {
    testing::FailAfterWrites(1'000'000, false);  // the shim in place, failing nothing yet
    Preferences::SetInt("k", 1);
    struct Change {
        const char* what;
        void (*run)();
    };
    // The order matters, as all changes run on the same key. By the time of "deleting everything"
    // the delete before it has already removed the only key, so the revision has to move even when
    // there is nothing left to delete, just as it does for an equal value.
    const Change changes[] = {
        {"a set", [] { Preferences::SetInt("k", 2); }},
        {"the same value set again", [] { Preferences::SetInt("k", 2); }},
        {"a value of another type", [] { Preferences::SetString("k", "2"); }},
        {"a delete", [] { Preferences::DeleteKey("k"); }},
        {"deleting everything", [] { Preferences::DeleteAll(); }},
        {"a batch",
         [] {
             Preferences::Batch batch;
             Preferences::SetInt("k", 3);
         }},
        {"the file closed, as at a restart", [] { CloseStores(); }},
        {"a set that fails",
         [] {
             // The fault is armed and cleared inside the change, so it hits this set alone.
             testing::FailAfterWrites(0, true);
             Preferences::SetInt("k", 4);
             testing::ClearFaults();
         }},
    };
    for (const Change& c : changes) {
        const uint64_t before = Preferences::Revision();
        c.run();
        const uint64_t after = Preferences::Revision();
        // Only a difference is required, not a larger number: a caller just compares the revision
        // with the one it kept.
        EXPECT_NE(after, before) << c.what;
        Preferences::GetInt("k");
        Preferences::GetFloat("k");
        Preferences::GetString("k");
        Preferences::HasKey("k");
        Preferences::TypeOf("k");
        // Save counts as a read here, since it changes no value.
        Preferences::Save();
        EXPECT_EQ(Preferences::Revision(), after) << "reads after " << c.what;
    }

    // A value read inside a batch whose commit then fails is no longer in the file.
    Preferences::SetInt("k", 1);
    uint64_t readAt = 0;
    {
        Preferences::Batch batch;
        Preferences::SetInt("k", 5);
        ASSERT_EQ(Preferences::GetInt("k"), 5);
        // Taken while the batch is open, as a caller would that read 5 and kept it.
        readAt = Preferences::Revision();
        // Armed after the set and before the scope ends, so it is the commit of the batch that
        // fails.
        testing::FailAfterWrites(0, true);
    }
    testing::ClearFaults();
    EXPECT_EQ(Preferences::GetInt("k"), 1) << "the batch was undone";
    // Without this move, a caller holding the 5 would go on using it although the store is back at
    // 1.
    EXPECT_NE(Preferences::Revision(), readAt);
    TakeLog();
}

}  // namespace
}  // namespace engine::store::test
