#pragma once
// The engine log: one line per event, at a level. Lines go to standard error and to every
// listener (tests capture them; the automation interface reads them back).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Verbose = 0, Info = 1, Warning = 2, Error = 3 };

/// One written line.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    /// Writes a line. Never throws; safe to call from any engine or game code on the main thread.
    static void Write(LogLevel level, std::string_view text);
    static void Verbose(std::string_view text) { Write(LogLevel::Verbose, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    /// Lines below this level are not printed to standard error (they still reach listeners).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();

    /// Adds a listener called for every line; returns an id for RemoveListener.
    static int AddListener(std::function<void(const LogLine&)> listener);
    static void RemoveListener(int id);

    /// The lines written since the last call (the automation interface's `log` command).
    static std::vector<LogLine> TakeRecent();

    /// Text of a level as printed: "verbose", "info", "warning", "error".
    static const char* LevelName(LogLevel level);

    /// Back to program start: no listeners, nothing recent, printing at Info.
    static void Reset();
};

}  // namespace engine
