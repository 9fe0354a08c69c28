#pragma once
// The automation interface: a script of commands run while the game plays. Tests, benchmarks, the
// demo and bug reports use it; so can players who record a replay. A command that prints writes one
// line of JSON to the output; a command that fails prints {"error": "..."} and the run goes on, and
// the run's exit status is then 1.
//
// Modules add commands with Automation::Register; the built-in set is frames, wait, scene, find, tilt,
// gyro, shake, type, key, call, dump, pref, log, sounds, stats, quit (and tap, press, drag, screenshot
// with the UI).

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/ScriptReader.h"

namespace engine {

class SceneObject;

/// What a command can do while it runs.
class AutomationContext {
public:
    explicit AutomationContext(std::ostream& out) : out_(out) {}
    /// Runs frames of the game (each a full engine frame).
    void RunFrames(long n);
    /// Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    /// Prints one line of JSON.
    void Print(const nlohmann::json& value);
    /// Prints {"error": message} and marks the run as failed.
    void Fail(const std::string& message);
    /// Ends the run after this command.
    void Quit() { quit_ = true; }

    bool quitRequested() const { return quit_; }
    bool failed() const { return failed_; }

    /// An object by PATH ("/Canvas/Main/Play"; objects that survive loads are found the same way),
    /// active or not; none (after Fail) when there is no such object.
    SceneObject* FindPath(const std::string& path);

private:
    std::ostream& out_;
    bool quit_ = false;
    bool failed_ = false;
};

class Automation {
public:
    using Handler = std::function<void(AutomationContext& ctx, const std::vector<std::string>& args)>;

    /// Adds (or replaces) a command. `usage` is shown when a command is called wrongly.
    static void Register(const std::string& name, const std::string& usage, Handler handler);
    /// The built-in commands of the engine core.
    static void RegisterCoreCommands();

    /// Runs a script to its end (or `quit`), printing to `out`. Returns the exit status: 0, or 1 if
    /// any command failed. Stops early (status as so far) when the game quits.
    static int Run(ScriptReader& script, std::ostream& out);

    /// Runs one command line (tests).
    static bool RunLine(const std::string& line, AutomationContext& ctx);

    /// Forgets every command and stops recording sound requests.
    static void Reset();
};

}  // namespace engine
