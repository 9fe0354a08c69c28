#pragma once
// Shared by the store tests: a fresh data folder per test, captured log lines, and file helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::store::test {

/// Local time the tests pin the clock to, so moved-aside names are known: 2026-12-23 15:43:00.
inline constexpr const char* kPinnedStamp = "20261223-154300";

class StoreTest : public ::testing::Test {
  public:
    /// Closes both stores (as a restart would) without forgetting the data folder.
    static void CloseStores();

  protected:
    void SetUp() override;
    void TearDown() override;

    /// Lines logged since the last call.
    std::vector<LogLine> TakeLog();
    std::filesystem::path folder_;

  private:
    int listener_ = 0;
    std::vector<LogLine> lines_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
/// Runs `PRAGMA integrity_check` on the file through a connection of its own; "ok" when healthy. Closes
/// the stores first: they hold their files locked while open.
std::string IntegrityCheck(const std::filesystem::path& file);
/// Runs one SQL script on the file through a connection of its own (for making foreign files). Closes
/// the stores first.
void RunSql(const std::filesystem::path& file, const std::string& sql);
/// `n` pseudo-random bytes (NULs and invalid UTF-8 included), the same for the same seed.
std::string RandomBytes(size_t n, uint32_t seed);
/// The names of the files in `folder`, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace engine::store::test
