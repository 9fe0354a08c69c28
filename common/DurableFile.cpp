/*
 * Writes files through a temporary and a rename, either on the calling thread or through a queue
 * served by one detached thread. Write puts content in waiting_ and its path in order_; Run moves
 * the front entry into writing_, writes it with the mutex released, then stores any failure and
 * wakes Flush. Pending looks in both places, so callers can see content that is not on disk yet.
 */
#include "common/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace common {
namespace {

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if 4 of 10 are accepted, p moves on by 4 and the
        // loop asks for the other 6.
        p += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace

std::string WriteFileDurably(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Kept now because close can overwrite errno before the reason is turned into text.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int why = written ? errno : writeErrno;
        ::unlink(temp.c_str());
        return std::strerror(why);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int why = errno;
        ::unlink(temp.c_str());
        return std::strerror(why);
    }
    // Make the rename itself durable; a failure here loses nothing that was there before.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

BackgroundFileWriter& BackgroundFileWriter::Get() {
    // Never destroyed, like its thread: a write still under way at exit finishes or dies with the
    // process, as it would at a kill.
    static BackgroundFileWriter* writer = new BackgroundFileWriter();
    return *writer;
}

void BackgroundFileWriter::Write(const std::filesystem::path& file, std::string content) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) {
            try {
                std::thread([this] { Run(); }).detach();
                started_ = true;
            } catch (const std::system_error&) {
            }
        }
        if (!started_) {  // no thread to be had: write it here
            if (std::string why = WriteFileDurably(file, content); !why.empty())
                failures_.push_back({file, std::move(why)});
            return;
        }
        // A path already waiting keeps its place in order_ and only its content changes; one being
        // written has left waiting_, so it is queued again.
        if (waiting_.insert_or_assign(file, std::move(content)).second) order_.push_back(file);
    }
    work_.notify_one();
}

std::optional<std::string> BackgroundFileWriter::Pending(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting content is looked at first because it is newer than what is being written for the
    // same file.
    if (auto it = waiting_.find(file); it != waiting_.end()) return it->second;
    if (writing_ && writing_->first == file) return writing_->second;
    return std::nullopt;
}

void BackgroundFileWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::vector<BackgroundFileWriter::Failure> BackgroundFileWriter::TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failures_, {});
}

void BackgroundFileWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return !order_.empty(); });
        const std::filesystem::path file = order_.front();
        order_.erase(order_.begin());
        auto node = waiting_.extract(file);
        writing_.emplace(file, std::move(node.mapped()));
        lock.unlock();
        // Only this thread changes writing_, so it can read it here without the lock while Pending
        // reads it under the lock.
        std::string why = WriteFileDurably(writing_->first, writing_->second);
        lock.lock();
        if (!why.empty()) failures_.push_back({file, std::move(why)});
        // Cleared under the same lock that stored the failure, so a caller returning from Flush
        // finds that failure in TakeFailures.
        writing_.reset();
        done_.notify_all();
    }
}

}  // namespace common
