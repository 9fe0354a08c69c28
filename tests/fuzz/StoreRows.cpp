/*
 * Turns fuzz input into a SQLite store file, and a store file back into flat row bytes.
 * WriteStoreFile looks at the first bytes and either copies the input out raw or hands it to
 * WriteSaveFile, which parses rows and inserts them into a fresh table. ReadRows is the inverse
 * used for seeds, so its field order, lengths and storage numbers must change together with the
 * parser's. SQLite failures are not reported to the caller.
 */
#include "tests/fuzz/StoreRows.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>

namespace fizzfuzz {
namespace {

// The store's own layout (engine/store/KeyValueFile.cpp), as a file of ours that passes its checks.
constexpr const char* kSchema =
    "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
    "PRAGMA application_id = 1181317754; PRAGMA user_version = 1;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);";

// Builds the number from the highest byte down, so the result does not depend on the machine's
// byte order. Bytes 01 02 are padded with zeros and give (2 << 8) | 1 = 513; bytes past the eighth
// are ignored.
int64_t Number(std::string_view bytes) {
    uint8_t raw[8] = {};
    std::memcpy(raw, bytes.data(), bytes.size() < 8 ? bytes.size() : 8);
    uint64_t n = 0;
    for (int i = 7; i >= 0; --i) n = (n << 8) | raw[i];
    return static_cast<int64_t>(n);
}

}  // namespace

void WriteSaveFile(std::string_view rows, const std::filesystem::path& file) {
    std::error_code ec;
    // An old file would make CREATE TABLE fail and keep its rows. The error_code form does not
    // throw.
    std::filesystem::remove(file, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    size_t at = 0;
    // A failed prepare leaves insert null, which skips the loop and yields a store without rows.
    while (insert && at + 5 <= rows.size()) {
        const auto kind = static_cast<uint8_t>(rows[at]);
        const auto storage = static_cast<uint8_t>(rows[at + 1]);
        const size_t keyLength = static_cast<uint8_t>(rows[at + 2]);
        const size_t lowLength = static_cast<uint8_t>(rows[at + 3]);
        // The shift binds before the OR: bytes 2C 01 give 0x2C | 0x100 = 300.
        const size_t valueLength = lowLength | size_t{static_cast<uint8_t>(rows[at + 4])} << 8;
        at += 5;
        // Lengths come from the input and may point past its end. Rows already inserted are still
        // committed.
        if (at + keyLength + valueLength > rows.size()) break;
        const std::string_view key = rows.substr(at, keyLength);
        const std::string_view value = rows.substr(at + keyLength, valueLength);
        at += keyLength + valueLength;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, kind);
        // The modulo gives every byte a meaning, so 7 is stored as a real. The value column has no
        // declared type, so SQLite keeps the class bound here.
        switch (storage % 4) {
            case 0:
                sqlite3_bind_int64(insert, 3, Number(value));
                break;
            case 1:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
                break;
            case 2:
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
                break;
            default: {
                const int64_t bits = Number(value);
                double real;
                std::memcpy(&real, &bits, sizeof real);
                sqlite3_bind_double(insert, 3, real);
            }
        }
        // The result is ignored so that a refused row does not end the loop: a real that is NaN
        // binds as NULL and fails NOT NULL. A repeated key replaces the earlier row.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // sqlite3_close refuses to close a connection that still has an open statement.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void WriteStoreFile(std::string_view input, const std::filesystem::path& file) {
    // The explicit length keeps the closing zero byte, which is part of the header; without it the
    // view would end at 15.
    static constexpr std::string_view kHeader("SQLite format 3\0", 16);
    if (!input.starts_with(kHeader)) {
        WriteSaveFile(input, file);
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
}

std::string ReadRows(const std::filesystem::path& file) {
    std::string rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries ORDER BY rowid", -1, &scan, nullptr);
    // Any result other than a row ends the scan, errors included, and the rows read so far are
    // returned.
    while (scan && sqlite3_step(scan) == SQLITE_ROW) {
        const int type = sqlite3_column_type(scan, 2);
        std::string value;
        uint8_t storage = 0;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            // For a real this is the converted number, 1 for 1.5, and is overwritten below with
            // the double's own bit pattern.
            int64_t bits = sqlite3_column_int64(scan, 2);
            if (type == SQLITE_FLOAT) {
                const double real = sqlite3_column_double(scan, 2);
                std::memcpy(&bits, &real, sizeof bits);
                storage = 3;
            }
            // Lowest byte first, as Number expects.
            for (int i = 0; i < 8; ++i)
                value.push_back(static_cast<char>(static_cast<uint64_t>(bits) >> (8 * i)));
        } else {
            storage = type == SQLITE_TEXT ? 1 : 2;
            const void* bytes = sqlite3_column_blob(scan, 2);
            value.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(scan, 2)));
        }
        const std::string key(static_cast<const char*>(sqlite3_column_blob(scan, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(scan, 0)));
        // Longer sizes do not fit the one-byte and two-byte length fields; cut lengths would make
        // the parser misread what follows.
        if (key.size() > 255 || value.size() > 65535) continue;
        // Only the low byte of kind survives: 257 would come back as 1.
        rows.push_back(static_cast<char>(sqlite3_column_int64(scan, 1)));
        rows.push_back(static_cast<char>(storage));
        rows.push_back(static_cast<char>(key.size()));
        rows.push_back(static_cast<char>(value.size() & 0xff));
        rows.push_back(static_cast<char>(value.size() >> 8));
        rows += key;
        rows += value;
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
    return rows;
}

}  // namespace fizzfuzz
