#pragma once
// Replacing a small file so that a crash or a power cut leaves the old one or the new one, never
// half of either: written beside it, synced, renamed over it, and the folder synced.
//
// The syncs wait for the disk, and on a busy disk (or a phone's flash) that takes from a few
// milliseconds to over a second, far longer than a frame: BackgroundFileWriter does the same on a
// thread of its own for files the game may save while it plays.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// Replaces `file` with `content` durably; its folder must exist. Returns empty, or why it could
/// not (the old file is then as it was, and nothing else is left behind). Any thread.
std::string WriteFileDurably(const std::filesystem::path& file, std::string_view content);

/// One thread that writes files durably in the order they were asked for, the latest content of a
/// file replacing any still waiting. The thread is made on the first write and kept for the run.
class BackgroundFileWriter {
  public:
    struct Failure {
        std::filesystem::path file;
        std::string why;
    };

    /// The one writer of the process.
    static BackgroundFileWriter& Get();

    /// Queues `content` for `file` (replacing what waits for it).
    void Write(const std::filesystem::path& file, std::string content);
    /// What `file` holds once the writes waiting or under way for it are done; none if there are none.
    std::optional<std::string> Pending(const std::filesystem::path& file);
    /// Waits until every write asked for so far is done.
    void Flush();
    /// The writes that failed since the last call, oldest first.
    std::vector<Failure> TakeFailures();

  private:
    BackgroundFileWriter() = default;
    [[noreturn]] void Run();

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::map<std::filesystem::path, std::string> waiting_;
    std::vector<std::filesystem::path> order_;  // of the waiting files
    std::optional<std::pair<std::filesystem::path, std::string>> writing_;
    std::vector<Failure> failures_;
    bool started_ = false;
};

}  // namespace common
