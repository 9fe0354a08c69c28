/*
 * Turns script text into commands. Next pulls lines from in_ until one holds words or is faulty,
 * and SplitScriptLine cuts each line up with two flags, inWord and quoted. in_ points at the
 * stream in owned_ or at the caller's, and stays null when the file did not open, so that Next
 * reports the end at once.
 */
#include "engine/app/ScriptReader.h"

#include <fstream>
#include <sstream>

namespace engine {

bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash before any other character stays as typed.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                cur += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            quoted = true;
            // Set at the opening quote, so that "" yields an empty word. Quotes may also sit
            // inside a word: a"b c"d gives the single word ab cd.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                words.push_back(std::move(cur));
                cur.clear();
                inWord = false;
            }
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "a quote is not closed";
        words.clear();
        return false;
    }
    if (inWord) words.push_back(std::move(cur));
    return true;
}

ScriptReader::ScriptReader(const std::string& path) {
    auto f = std::make_unique<std::ifstream>(path);
    if (*f) {
        owned_ = std::move(f);
        in_ = owned_.get();
    }
}

ScriptReader::ScriptReader(std::istream& in) : in_(&in) {}

ScriptReader ScriptReader::FromText(std::string text) {
    ScriptReader r;
    r.owned_ = std::make_unique<std::istringstream>(std::move(text));
    // Stays valid when the reader is moved, since the stream itself does not change its address.
    r.in_ = r.owned_.get();
    return r;
}

bool ScriptReader::Next(ScriptCommand& out, std::string& error) {
    if (!in_) return false;
    std::string line;
    while (std::getline(*in_, line)) {
        // Blank and comment lines count too, so the number matches the script.
        ++line_;
        std::vector<std::string> words;
        error.clear();
        out = ScriptCommand{};
        out.line = line_;
        if (!SplitScriptLine(line, words, error)) return true;
        if (words.empty()) continue;
        out.name = words.front();
        out.args.assign(words.begin() + 1, words.end());
        return true;
    }
    return false;
}

}  // namespace engine
