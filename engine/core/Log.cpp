/*
 * Prints, delivers and stores log lines, with one static state behind every method. Write prints a
 * line if the print level lets it through, then calls the listeners in the order they were added,
 * and last puts the line in a backlog that TakeRecent empties. The print level has no say in the
 * last two steps.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <utility>

namespace engine {
namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Info;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> listeners;
    int nextId = 1;
    std::deque<LogLine> recent;  // bounded so a long run that never reads them does not grow
    bool writing = false;        // a listener that logs must not recurse forever
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr size_t kMaxRecent = 10000;

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "verbose";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (level >= s.printLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
    }
    // A line logged from inside a listener ends here: it may have been printed above, but it is
    // neither delivered nor stored.
    if (s.writing) return;
    s.writing = true;
    for (auto& [id, fn] : s.listeners) fn(line);
    s.writing = false;
    s.recent.push_back(std::move(line));
    if (s.recent.size() > kMaxRecent) s.recent.pop_front();
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
LogLevel Log::PrintLevel() { return State().printLevel; }

int Log::AddListener(std::function<void(const LogLine&)> listener) {
    LogState& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

std::vector<LogLine> Log::TakeRecent() {
    LogState& s = State();
    std::vector<LogLine> out(std::make_move_iterator(s.recent.begin()), std::make_move_iterator(s.recent.end()));
    s.recent.clear();
    return out;
}

// nextId is left alone, so an id from before the reset does not match a listener added later.
void Log::Reset() {
    LogState& s = State();
    s.listeners.clear();
    s.recent.clear();
    s.printLevel = LogLevel::Info;
}

}  // namespace engine
