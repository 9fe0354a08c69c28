#pragma once
// Reading automation scripts: one command a line, words separated by spaces, "double quotes" keep
// spaces (with \" and \\ inside), '#' outside quotes starts a comment.

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
    int line = 0;                    // 1-based line number in the script
    std::string name;                // the first word
    std::vector<std::string> args;   // the rest
};

/// Splits one line into words. Returns false with `error` set for an unterminated quote.
bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);

/// Commands from a stream, read lazily (a script on standard input can be typed as the game runs).
class ScriptReader {
public:
    /// Reads from a file; `ok()` is false if it cannot be opened.
    explicit ScriptReader(const std::string& path);
    /// Reads from a stream the caller keeps alive (standard input).
    explicit ScriptReader(std::istream& in);
    /// Reads from text held in memory (the built-in demo, tests).
    static ScriptReader FromText(std::string text);

    bool ok() const { return in_ != nullptr; }
    /// The next command, skipping blank and comment lines. False at the end. A line that cannot be
    /// split comes back with an empty name and the fault in `error`.
    bool Next(ScriptCommand& out, std::string& error);

private:
    ScriptReader() = default;
    std::unique_ptr<std::istream> owned_;
    std::istream* in_ = nullptr;
    int line_ = 0;
};

}  // namespace engine
