/*
 * Turns the argument words into a CommandLine in one pass from left to right and supplies the help
 * text. Parsing prints nothing and never exits: the first problem goes into `error` and ends the
 * pass, leaving the caller to test that field before it relies on the others. A repeated option
 * keeps its last value.
 */
#include "engine/app/CommandLine.h"

#include <charconv>

namespace engine {
namespace {
// The whole string must be the number and must fit T, so "12x", an empty string and an
// out-of-range value are all refused.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    // Starts at 1 because args[0] is the program; an empty list gives the defaults.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                c.error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not parsed as an option next. For
            // "--frames 120" at i = 1, this reads args[2] and the loop resumes at 3. The word is
            // taken as it stands, which lets "-" through for --script.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") c.headless = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--version") c.version = true;
        else if (a == "--frames") {
            long n = 0;
            // With the value missing, the else branch stores 0, but `error` is already set and the
            // loop stops below.
            if (value(v) && (!ParseNumber(v, n) || n < 0)) c.error = "--frames needs a whole number, not '" + v + "'";
            else c.frames = n;
        } else if (a == "--seed") {
            int n = 0;
            if (value(v) && !ParseNumber(v, n)) c.error = "--seed needs a whole number, not '" + v + "'";
            else c.seed = n;
        } else if (a == "--data-dir") value(c.dataDir);
        else if (a == "--pictures-dir") value(c.picturesDir);
        else if (a == "--scene") value(c.scene);
        else if (a == "--script") value(c.script);
        else if (a == "--demo-dir") value(c.demoDir);
        else c.error = "unknown option '" + a + "'";
        if (!c.error.empty()) break;
    }
    return c;
}

// The list of options is separate from the parser's chain of comparisons, so a new option has to
// be added in both.
std::string CommandLineHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Fizzworks: tap a glass, it fills; tilt the phone to drink.\n"
           "\n"
           "  --headless          run without a window (SDL's offscreen driver, a fixed 1/60 s step);\n"
           "                      without --script it plays the demo tour and saves its screenshots\n"
           "  --frames N          stop after N frames\n"
           "  --scene NAME        start in this scene (a name or a build index)\n"
           "  --script FILE       run an automation script while the game plays ('-' reads standard input)\n"
           "  --data-dir DIR      keep preferences and saved drinks in DIR\n"
           "                      (default: $FIZZWORKS_DATA_DIR, else the per-user data folder)\n"
           "  --pictures-dir DIR  save screenshots to DIR (default: the pictures folder)\n"
           "  --demo-dir DIR      where the headless demo saves its screenshots (default: fizzworks-demo)\n"
           "  --seed N            seed the random generator, for repeatable runs\n"
           "  --version           print the version\n"
           "  --help              print this text\n"
           "\n"
           "On a desktop the mouse is the finger; arrow keys or A/D tilt the phone, dragging with the right\n"
           "mouse button tilts it, Space shakes it.\n";
}

}  // namespace engine
