#pragma once
// The command line of the game:
//   fizzworks [--headless] [--frames N] [--data-dir D] [--pictures-dir D] [--scene NAME]
//             [--script FILE|-] [--demo-dir D] [--seed N] [--help] [--version]

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;          // stop after this many frames
    std::string dataDir;                 // persistent data folder (else FIZZWORKS_DATA_DIR, else per-user)
    std::string picturesDir;             // where the gallery saves (else the XDG pictures folder)
    std::string scene;                   // first scene by name or build index (else build index 0)
    std::string script;                  // automation script file, or "-" for standard input
    std::string demoDir = "fizzworks-demo";  // screenshots of the headless demo
    std::optional<int> seed;             // seed of the random generator
    bool help = false;
    bool version = false;
    std::string error;                   // set when the line cannot be understood
};

/// Parses argv (argv[0] is skipped). Unknown options and missing values set `error`.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
std::string CommandLineHelp(const std::string& program);

}  // namespace engine
