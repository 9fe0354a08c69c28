/*
 * Checks that SaveStore gives back exactly what was put in, under awkward keys and values, mixed
 * types, transactions, deletes and damaged data. Round-trip inputs are built as pairs of closures,
 * one that writes and one that checks, so one table can be run with the store open and again after
 * CloseStores has forced a reopen. The type test instead reuses a single key and reads it back as
 * each type in turn. Damage is made behind the store's back with RunSql while the stores are
 * closed. The last test works on the list encoders and decoders alone, with no store or data
 * folder.
 */
#include "engine/store/SaveStore.h"

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/ListCodec.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

using namespace std::string_literals;

// Builds the value from its exact bit pattern, which is the way to get a NaN with a chosen
// payload; bit_cast copies the bits without converting the number.
double DoubleBits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}
float FloatBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// One stored value: how to write it, and how to check it reads back exactly.
struct SaveCase {
    // Only the pointer is kept here and in the check closures, so it must outlive the case; the
    // table passes string literals.
    const char* what;
    // Handed to both closures at the call, so the write and the check can't drift onto different
    // keys.
    std::string key;
    // Returns the setter's own result, which the test checks apart from the value read back.
    std::function<bool(const std::string&)> write;
    std::function<void(const std::string&)> expect;
};

// The default of 42 matches none of the integers in the table, so a lost entry fails instead of
// passing by luck.
SaveCase IntCase(const char* what, std::string key, int64_t v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetInt(k, v); },
            [v, what](const std::string& k) { EXPECT_EQ(SaveStore::GetInt(k, 42), v) << what; }};
}

SaveCase FloatCase(const char* what, std::string key, float v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetFloat(k, v); },
            [v, what](const std::string& k) {
                // Compares bits, because == would be wrong both ways: a NaN differs from itself,
                // and -0.0f (0x80000000) equals 0.0f (0x00000000).
                EXPECT_EQ(std::bit_cast<uint32_t>(SaveStore::GetFloat(k, 42.f)), std::bit_cast<uint32_t>(v))
                    << what;
            }};
}

// Same bitwise check as FloatCase, on 64 bits, so the sign of zero and NaN payloads count.
SaveCase DoubleCase(const char* what, std::string key, double v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetDouble(k, v); },
            [v, what](const std::string& k) {
                EXPECT_EQ(std::bit_cast<uint64_t>(SaveStore::GetDouble(k, 42.0)), std::bit_cast<uint64_t>(v))
                    << what;
            }};
}

// The comparison sits inside EXPECT_TRUE, so a failure prints the label and not a megabyte of raw
// bytes.
SaveCase TextCase(const char* what, std::string key, std::string v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetText(k, v); },
            [v, what](const std::string& k) { EXPECT_TRUE(SaveStore::GetText(k, "default") == v) << what; }};
}

// The default holds one item, so a stored empty list can be told from a missing one.
SaveCase TextListCase(const char* what, std::string key, std::vector<std::string> v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetTextList(k, v); },
            [v, what](const std::string& k) {
                EXPECT_TRUE(SaveStore::GetTextList(k, {"default"}) == v) << what;
            }};
}

// The default is one record with one field, which differs from both an empty list and a list
// holding one empty record.
SaveCase RecordListCase(const char* what, std::string key, std::vector<SaveRecord> v) {
    return {what, std::move(key), [v](const std::string& k) { return SaveStore::SetRecordList(k, v); },
            [v, what](const std::string& k) {
                EXPECT_TRUE(SaveStore::GetRecordList(k, {SaveRecord().AddInt("default", 1)}) == v) << what;
            }};
}

// Builds a record that mixes one text with six floats. Only the name, x and y vary, so two
// decorations share their field names and differ in values.
SaveRecord Decoration(const std::string& name, float x, float y) {
    return SaveRecord()
        .AddText("name", name)
        .AddFloat("localPos.x", x)
        .AddFloat("localPos.y", y)
        .AddFloat("localPos.z", 0.f)
        .AddFloat("eulerAngles.x", 0.f)
        .AddFloat("eulerAngles.y", 0.f)
        .AddFloat("eulerAngles.z", 359.5f);
}

// Keys must be unique: the test writes the whole table before it reads, so a repeated key would
// overwrite the earlier case and make its check fail.
std::vector<SaveCase> HostileCases() {
    std::vector<std::string> manyIds;
    for (int i = 0; i < 10000; ++i) manyIds.push_back("id-" + std::to_string(i));
    // Texts with a NUL inside need the s suffix. "a\0b"s has three bytes, while a plain literal
    // would stop at the NUL and become "a", turning the two NUL keys below into the same key.
    return {
        IntCase("int64 max", "imax", std::numeric_limits<int64_t>::max()),
        IntCase("int64 min", "imin", std::numeric_limits<int64_t>::min()),
        IntCase("int minus one", "i-1", -1),
        FloatCase("float minus zero", "f-0", -0.0f),
        FloatCase("float denormal", "fden", std::numeric_limits<float>::denorm_min()),
        FloatCase("float NaN payload", "fnan", FloatBits(0x7fc00123)),
        FloatCase("float signalling NaN", "fsnan", FloatBits(0x7f800001)),
        FloatCase("float -inf", "f-inf", -std::numeric_limits<float>::infinity()),
        DoubleCase("double minus zero", "d-0", -0.0),
        DoubleCase("double denormal", "dden", std::numeric_limits<double>::denorm_min()),
        DoubleCase("double NaN payload", "dnan", DoubleBits(0x7ff8000000000123ULL)),
        DoubleCase("double negative signalling NaN", "dsnan", DoubleBits(0xfff0000000000001ULL)),
        DoubleCase("double +inf", "d+inf", std::numeric_limits<double>::infinity()),
        DoubleCase("double max", "dmax", std::numeric_limits<double>::max()),
        TextCase("text empty", "tempty", ""),
        TextCase("text NUL", "tnul", "\0x\0"s),
        TextCase("text SQL", "tsql", "'); DROP TABLE entries;--"),
        TextCase("text 1 MB of any bytes", "t1m", RandomBytes(1 << 20, 11)),
        TextListCase("text list empty", "lempty", {}),
        TextListCase("text list of empty texts", "lblank", {"", "", ""}),
        TextListCase("text list hostile", "lhostile", {"a\0b"s, "'", "\xff", RandomBytes(5000, 5), "%_"}),
        TextListCase("text list of 10,000 ids", "ListIDGlass", manyIds),
        RecordListCase("record list empty", "rempty", {}),
        RecordListCase("record with no fields", "rnone", {SaveRecord()}),
        RecordListCase("decorations", "someiddecorationDatas",
                       {Decoration("lemon", 1.25f, -0.5f), Decoration("ice", 0.f, 2.f)}),
        RecordListCase("record of every field type, hostile", "rhostile",
                       {SaveRecord()
                            .AddInt("i", std::numeric_limits<int64_t>::min())
                            .AddFloat("f", FloatBits(0x7fc00001))
                            .AddDouble("d", -0.0)
                            .AddText("t", "\0'\"; --"s)
                            .AddText("", "")
                            .AddText("n\0ame"s, RandomBytes(3000, 9))
                            .AddInt("i", 2)}),
        IntCase("key empty", "", 1),
        IntCase("key NUL", "a\0b"s, 2),
        IntCase("key NUL, other tail", "a\0c"s, 3),
        IntCase("key SQL", "'); DROP TABLE entries;--", 4),
        IntCase("key any bytes", RandomBytes(200, 13), 5),
        IntCase("key 64 KB", std::string(64 * 1024, 'k'), 6),
    };
}

// Adds nothing to StoreTest; the separate name makes these tests their own suite.
class SaveStoreTest : public StoreTest {};

// Writing everything first is what exposes keys that get mixed up. If keys were cut at a NUL,
// "a\0b" (2) and "a\0c" (3) would share one entry, and the first would read back as 3.
TEST_F(SaveStoreTest, HostileKeysAndValuesRoundTripExactlyAcrossARestart) {
    const auto cases = HostileCases();
    for (const SaveCase& c : cases) EXPECT_TRUE(c.write(c.key)) << c.what;
    for (const SaveCase& c : cases) c.expect(c.key);
    // Splits the two passes: the checks above run on the open store, those below on one that has
    // been reopened from its file.
    CloseStores();
    for (const SaveCase& c : cases) {
        EXPECT_TRUE(SaveStore::Has(c.key)) << c.what;
        c.expect(c.key);
    }
    // Has to follow the reads, since IntegrityCheck closes the stores before it opens the file
    // itself.
    EXPECT_EQ(IntegrityCheck(SaveStore::FilePath()), "ok");
    // Covers the whole test, as nothing has taken the log before: odd but valid data must not
    // cause a single line.
    EXPECT_TRUE(TakeLog().empty());
}

// The numeric order matters: the type test uses it as an index into its StoredType array, so a new
// kind must take the same place in both.
enum class Kind { Int, Float, Double, Text, TextList, RecordList };
// Drives both loops of the type test, giving 6 x 6 = 36 pairs of written and read types.
constexpr Kind kKinds[] = {Kind::Int,  Kind::Float,    Kind::Double,
                           Kind::Text, Kind::TextList, Kind::RecordList};

// Uses the one key "k" for each kind, so a call also replaces whatever type the previous call left
// there.
void WriteSeven(Kind kind) {
    switch (kind) {
        case Kind::Int:
            SaveStore::SetInt("k", 7);
            break;
        case Kind::Float:
            SaveStore::SetFloat("k", 7.f);
            break;
        case Kind::Double:
            SaveStore::SetDouble("k", 7.0);
            break;
        case Kind::Text:
            SaveStore::SetText("k", "7");
            break;
        case Kind::TextList:
            SaveStore::SetTextList("k", std::vector<std::string>{"7"});
            break;
        case Kind::RecordList:
            SaveStore::SetRecordList("k", std::vector{SaveRecord().AddInt("v", 7)});
            break;
    }
}

// Reads "k" as `kind` with a default: "stored" when the seven comes back, "default" when the default does.
std::string ReadAs(Kind kind) {
    // A third answer, "other", catches a read that gives neither the stored value nor the default,
    // such as a half-converted one.
    auto verdict = [](bool stored, bool isDefault) {
        return stored ? "stored" : isDefault ? "default" : "other";
    };
    switch (kind) {
        case Kind::Int: {
            // Here and below the default differs from the seven of the same type, so the two
            // outcomes can't be confused. 7 and 42 are exact in float and double, so == is enough.
            const int64_t v = SaveStore::GetInt("k", 42);
            return verdict(v == 7, v == 42);
        }
        case Kind::Float: {
            const float v = SaveStore::GetFloat("k", 42.f);
            return verdict(v == 7.f, v == 42.f);
        }
        case Kind::Double: {
            const double v = SaveStore::GetDouble("k", 42.0);
            return verdict(v == 7.0, v == 42.0);
        }
        case Kind::Text: {
            const std::string v = SaveStore::GetText("k", "d");
            return verdict(v == "7", v == "d");
        }
        case Kind::TextList: {
            const auto v = SaveStore::GetTextList("k", {"d"});
            return verdict(v == std::vector<std::string>{"7"}, v == std::vector<std::string>{"d"});
        }
        case Kind::RecordList: {
            const auto v = SaveStore::GetRecordList("k", {SaveRecord().AddInt("d", 1)});
            return verdict(v == std::vector{SaveRecord().AddInt("v", 7)},
                           v == std::vector{SaveRecord().AddInt("d", 1)});
        }
    }
    // Reached only for a value outside the enumerators, as each case above returns.
    return "other";
}

// Even close types don't convert: an integer 7 read as a double must give 42.0, not 7.0.
TEST_F(SaveStoreTest, EveryReadOfAnotherTypeGivesTheDefault) {
    for (Kind written : kKinds) {
        WriteSeven(written);
        EXPECT_TRUE(SaveStore::Has("k"));
        const StoredType types[] = {StoredType::Int,  StoredType::Float,    StoredType::Double,
                                    StoredType::Text, StoredType::TextList, StoredType::RecordList};
        // Looks up the expected type by position, for example TextList is 4 and types[4] is
        // StoredType::TextList.
        EXPECT_EQ(SaveStore::TypeOf("k"), types[static_cast<int>(written)]);
        for (Kind read : kKinds) {
            EXPECT_EQ(ReadAs(read), written == read ? "stored" : "default")
                << "written as " << static_cast<int>(written) << ", read as " << static_cast<int>(read);
        }
    }
    // A read of the wrong type is an ordinary result and stays silent, unlike a damaged list,
    // which logs.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(SaveStoreTest, ATransactionIsStoredWholeOrNotAtAll) {
    SaveStore::SetText("drinkName", "old");
    {
        // Goes out of scope without Commit, and its destructor then takes back both writes.
        SaveStore::Transaction abandoned;
        SaveStore::SetText("drinkName", "new");
        SaveStore::SetInt("ListIDGlasscount", 1);
        EXPECT_EQ(SaveStore::GetText("drinkName"), "new");  // visible inside
    }
    // Both kinds of undo are checked: an overwritten key gets its old value back, and a new key is
    // gone.
    EXPECT_EQ(SaveStore::GetText("drinkName"), "old");
    EXPECT_FALSE(SaveStore::Has("ListIDGlasscount"));

    {
        SaveStore::Transaction drink;
        SaveStore::SetText("drinkName", "new");
        SaveStore::SetInt("ListIDGlasscount", 1);
        EXPECT_TRUE(drink.Commit());
        // The first Commit finished the transaction, so a second one has nothing to commit and
        // reports false.
        EXPECT_FALSE(drink.Commit());
    }
    // Reopening shows that the commit reached the file and not just the open store.
    CloseStores();
    EXPECT_EQ(SaveStore::GetText("drinkName"), "new");
    EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), 1);
}

TEST_F(SaveStoreTest, AnInnerTransactionRolledBackUndoesOnlyItsOwnChanges) {
    {
        SaveStore::Transaction outer;
        SaveStore::SetInt("outer", 1);
        {
            // Dropped without Commit while outer is still open. Only "inner" may vanish; the
            // earlier write of "outer" must survive.
            SaveStore::Transaction inner;
            SaveStore::SetInt("inner", 2);
        }
        {
            // A second nested transaction after a rolled-back one shows that outer is still
            // usable.
            SaveStore::Transaction kept;
            SaveStore::SetInt("kept", 3);
            EXPECT_TRUE(kept.Commit());
        }
        // Comes after both nested scopes have ended, so they are settled before the outer one
        // commits.
        EXPECT_TRUE(outer.Commit());
    }
    CloseStores();
    EXPECT_EQ(SaveStore::GetInt("outer"), 1);
    EXPECT_FALSE(SaveStore::Has("inner"));
    EXPECT_EQ(SaveStore::GetInt("kept"), 3);
}

TEST_F(SaveStoreTest, DeleteAndDeleteAllAreStored) {
    // A key that was never written has the type None.
    EXPECT_EQ(SaveStore::TypeOf("a"), StoredType::None);
    SaveStore::SetInt("a", 1);
    SaveStore::SetTextList("b", std::vector<std::string>{"x"});
    EXPECT_TRUE(SaveStore::Delete("a"));
    // Closing after each removal shows that the removal itself is stored, and that "b" outlives
    // the deletion of "a".
    CloseStores();
    EXPECT_FALSE(SaveStore::Has("a"));
    EXPECT_TRUE(SaveStore::Has("b"));
    EXPECT_TRUE(SaveStore::DeleteAll());
    CloseStores();
    EXPECT_FALSE(SaveStore::Has("b"));
}

// A list blob damaged in the file (by hand or by a bad disk) reads as the default, with one log line.
TEST_F(SaveStoreTest, ADamagedListReadsAsTheDefault) {
    SaveStore::SetTextList("list", std::vector<std::string>{"abc", "de"});
    SaveStore::SetRecordList("records", std::vector<SaveRecord>{Decoration("ice", 1, 2)});
    CloseStores();
    // SQLite counts a blob's length in bytes, so the first statement drops exactly the last byte.
    // The second swaps the records for five bytes, too few for even one decoration.
    RunSql(SaveStore::FilePath(),
           "UPDATE entries SET value = substr(value, 1, length(value) - 1) WHERE key = 'list';"
           "UPDATE entries SET value = x'01ffffffff' WHERE key = 'records';");
    EXPECT_EQ(SaveStore::GetTextList("list", {"d"}), std::vector<std::string>{"d"});
    // No default is passed here, so the fallback is an empty list; the one stored record must not
    // show through.
    EXPECT_TRUE(SaveStore::GetRecordList("records").empty());
    // One line for each of the two damaged entries.
    EXPECT_EQ(TakeLog().size(), 2u);
}

// Every cut-off or extended encoding must decode as nothing, never as a shorter list or a crash.
TEST(ListCodecTest, TruncatedOrExtendedEncodingsAreRefused) {
    // Includes an empty item and one with a NUL inside, so that item lengths, not terminators,
    // have to mark where each text ends.
    const std::vector<std::string> items{"glass", "", "a\0b"s};
    const std::vector<SaveRecord> records{Decoration("lemon", 1.f, 2.f), SaveRecord().AddInt("n", -5)};
    const std::string texts = EncodeTextList(items);
    const std::string recs = EncodeRecordList(records);
    // Asserts first that the intact encodings decode; otherwise the refusals below would prove
    // nothing.
    ASSERT_EQ(DecodeTextList(texts), items);
    ASSERT_TRUE(DecodeRecordList(recs) == records);
    // Tries each proper prefix, from zero bytes up to all but the last.
    for (size_t n = 0; n < texts.size(); ++n) EXPECT_FALSE(DecodeTextList(texts.substr(0, n))) << n;
    for (size_t n = 0; n < recs.size(); ++n) EXPECT_FALSE(DecodeRecordList(recs.substr(0, n))) << n;
    // A single spare byte is enough for refusal, so a decoder must use up its input exactly.
    EXPECT_FALSE(DecodeTextList(texts + "x"));
    EXPECT_FALSE(DecodeRecordList(recs + "x"));
    // The encoding of one list type must not be accepted as the other.
    EXPECT_FALSE(DecodeTextList(recs));
    // A decoder that reserved room for the claimed count before comparing it with the bytes left
    // would ask for a huge amount of memory.
    EXPECT_FALSE(DecodeRecordList("\x01\xff\xff\xff\x7f"s));  // two billion records in five bytes
}

}  // namespace
}  // namespace engine::store::test
