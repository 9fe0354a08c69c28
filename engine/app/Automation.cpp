/*
 * Plays a script against the live game: Run takes commands from a ScriptReader, looks each name up
 * in a shared table and calls its handler with the remaining words. Game time moves only when a
 * handler asks the AutomationContext for frames, so commands that ask for none act back to back
 * within the same game state. The context carries the failed and quit flags from one command to
 * the next, while the table, the recorded sound requests and the listener number are statics that
 * outlive a run. RegisterCoreCommands has to come before the first script, and Reset undoes it.
 */
#include "engine/app/Automation.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/app/Dump.h"
#include "engine/app/Runtime.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Preferences.h"

namespace engine {
namespace {

struct Command {
    std::string usage;
    Automation::Handler handler;
};
// Built on first use, so a Register call made while another file's statics are being constructed
// still finds a live table.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> c;
    return c;
}

// Accepts only a string that is a number from its first to its last character: "1.5s", " 1" and
// "+1" are refused. from_chars also parses "inf" and "nan", which isfinite then turns away. `out`
// may have been written even when the result is false.
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}
// The same whole-string rule for integers: "3.5" stops at the point and is refused, and a value
// too large for long gives an error code instead of wrapping.
bool ToLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

template <class F>
void ForEachObject(F&& visit) {
    // The persistent scene is walked too, since objects that survive loads live outside the active
    // one.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (size_t i = 0; i < s->rootObjects().size(); ++i) s->rootObjects()[i]->ForEachInTree(visit);
    }
}

// Checks the word count without the command's name. On false the failure is already printed, so
// the handler only has to return. The usage text is passed in by the handler, not read from the
// table, so a change of wording has to be made both here and in the Register call.
bool NeedArgs(AutomationContext& ctx, const std::vector<std::string>& args, size_t min, size_t max,
              const std::string& usage) {
    if (args.size() < min || args.size() > max) {
        ctx.Fail("usage: " + usage);
        return false;
    }
    return true;
}

}  // namespace

// ---- Context ----

void AutomationContext::RunFrames(long n) {
    // Checks for a quit before each frame, so a long `frames` ends early when the game closes.
    for (long i = 0; i < n && !Application::quitRequested(); ++i) Runtime::Frame();
}

void AutomationContext::RunSeconds(double seconds) {
    // The 1e-6 in the loop absorbs rounding in the summed steps. With steps of 1/60 s, `wait 0.05`
    // needs 3 frames; if their sum came out a hair under 0.05, an exact comparison would run a
    // fourth. Zero seconds runs no frame.
    const double until = Time::unscaledTime() + seconds;
    // A frame's step is at most a third of a second, so this ends.
    while (Time::unscaledTime() + 1e-6 < until && !Application::quitRequested()) Runtime::Frame();
}

void AutomationContext::Print(const nlohmann::json& value) {
    // An indent of -1 keeps the value on one line, as readers of the output expect. The replace
    // handler swaps invalid UTF-8 for the replacement character, where the default handler would
    // throw out of the command.
    out_ << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushed per line so that a program driving the game through a pipe gets each answer before
    // it sends the next command.
    out_.flush();
}

void AutomationContext::Fail(const std::string& message) {
    // Nothing clears this flag, so one failure decides the exit status of the whole run. Fail does
    // not stop the handler, which must return by itself.
    failed_ = true;
    Print(nlohmann::json{{"error", message}});
}

SceneObject* AutomationContext::FindPath(const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    // Splits off the root's name: "/Canvas/Main/Play" gives "Canvas" and "Main/Play". Without a
    // further slash the rest is empty and the root itself is the answer.
    const size_t slash = p.find('/');
    const std::string rootName = p.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : p.substr(slash + 1);
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (const auto& r : s->rootObjects()) {
            // Roots may share a name, so a match that lacks the rest of the path does not end the
            // search. The active scene wins over the persistent one.
            if (r->name() != rootName) continue;
            SceneObject* o = rest.empty() ? r.get() : r->FindByPath(rest);
            if (o) return o;
        }
    }
    Fail("no object at '" + path + "'");
    return nullptr;
}

// ---- Registry and running ----

void Automation::Register(const std::string& name, const std::string& usage, Handler handler) {
    Commands()[name] = Command{usage, std::move(handler)};
}

// True means that the line was blank or its handler was called, not that the command succeeded;
// for that, ask ctx.failed().
bool Automation::RunLine(const std::string& line, AutomationContext& ctx) {
    std::vector<std::string> words;
    std::string error;
    if (!SplitScriptLine(line, words, error)) {
        ctx.Fail(error);
        return false;
    }
    if (words.empty()) return true;
    auto it = Commands().find(words.front());
    if (it == Commands().end()) {
        ctx.Fail("unknown command '" + words.front() + "'");
        return false;
    }
    it->second.handler(ctx, std::vector<std::string>(words.begin() + 1, words.end()));
    return true;
}

int Automation::Run(ScriptReader& script, std::ostream& out) {
    AutomationContext ctx(out);
    ScriptCommand cmd;
    std::string error;
    // The quit checks stand before Next so that no further line is read after `quit`, which
    // matters when the script comes from an input that would block.
    while (!ctx.quitRequested() && !Application::quitRequested() && script.Next(cmd, error)) {
        // An empty name marks a line that could not be read as a command, with the reason in
        // `error`. It counts as a failure, but the script goes on.
        if (cmd.name.empty()) {
            ctx.Fail("line " + std::to_string(cmd.line) + ": " + error);
            continue;
        }
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) {
            ctx.Fail("line " + std::to_string(cmd.line) + ": unknown command '" + cmd.name + "'");
            continue;
        }
        it->second.handler(ctx, cmd.args);
    }
    return ctx.failed() ? 1 : 0;
}

namespace {
// The `sounds` command's record of requests and the listener that fills it.
std::vector<nlohmann::json>& SoundRequests() {
    static std::vector<nlohmann::json> requests;
    return requests;
}
// Zero stands for no listener attached.
int soundListener = 0;
}  // namespace

void Automation::Reset() {
    Commands().clear();
    // The listener is detached before the list is cleared, so nothing more is recorded afterwards.
    if (soundListener) SoundGroupPlayer::RemoveRequestListener(soundListener);
    soundListener = 0;
    SoundRequests().clear();
}

// ---- The built-in commands ----

void RegisterPointerCommands();  // PointerCommands.cpp
void RegisterStatsCommand();     // StatsCommand.cpp

void Automation::RegisterCoreCommands() {
    RegisterPointerCommands();
    RegisterStatsCommand();
    Register("frames", "frames N", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        long n = 0;
        if (!NeedArgs(ctx, a, 1, 1, "frames N")) return;
        if (!ToLong(a[0], n) || n < 0) return ctx.Fail("frames: '" + a[0] + "' is not a whole number");
        ctx.RunFrames(n);
    });
    Register("wait", "wait SECONDS", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        double s = 0;
        if (!NeedArgs(ctx, a, 1, 1, "wait SECONDS")) return;
        if (!ToDouble(a[0], s) || s < 0) return ctx.Fail("wait: '" + a[0] + "' is not a number of seconds");
        ctx.RunSeconds(s);
    });
    Register("scene", "scene NAME|INDEX", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "scene NAME|INDEX")) return;
        long index = 0;
        // A whole number is read as a build index first, so a scene whose name is just digits
        // cannot be reached by that name.
        int target = ToLong(a[0], index) ? static_cast<int>(index) : SceneManager::BuildIndexOf(a[0]);
        if (target < 0 || target >= SceneManager::sceneCountInBuildSettings())
            return ctx.Fail("scene: no scene '" + a[0] + "' in the build list");
        // Completion is judged by the count of loads, because reloading the current scene leaves
        // its build index unchanged. The index is compared afterwards, in case a different scene
        // ended up active.
        const int64_t before = SceneManager::loadsCompleted();
        SceneManager::LoadScene(target);
        // The load happens at the start of the next frame; its objects start in that same frame.
        for (int i = 0; i < 10 && SceneManager::loadsCompleted() == before; ++i) ctx.RunFrames(1);
        if (SceneManager::loadsCompleted() == before || SceneManager::GetActiveScene()->buildIndex() != target)
            ctx.Fail("scene: '" + a[0] + "' did not load (see the log)");
    });
    Register("find", "find NAME|TYPE", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "find NAME|TYPE")) return;
        const TypeInfo* type = TypeRegistry::Find(a[0]);
        nlohmann::json paths = nlohmann::json::array();
        // Matches by name or by component type, derived types included. An object is listed once
        // however many of its components match, and finding none prints an empty array, not an
        // error.
        ForEachObject([&](SceneObject* o) {
            if (!o->activeInHierarchy()) return;
            bool match = o->name() == a[0];
            if (!match && type) {
                for (const auto& c : o->components()) {
                    const TypeInfo* t = TypeRegistry::Of(*c);
                    if (t && t->IsA(type)) match = true;
                }
            }
            if (match) paths.push_back(o->path());
        });
        ctx.Print(paths);
    });
    Register("tilt", "tilt X Y Z", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 3, 3, "tilt X Y Z")) return;
        // All three numbers are parsed before the input is touched, so a bad one leaves the tilt
        // as it was.
        double v[3];
        for (int i = 0; i < 3; ++i) {
            if (!ToDouble(a[static_cast<size_t>(i)], v[i])) return ctx.Fail("tilt: '" + a[static_cast<size_t>(i)] + "' is not a number");
        }
        Input::ScriptTilt(Vector3(float(v[0]), float(v[1]), float(v[2])));
    });
    Register("gyro", "gyro on|off", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "gyro on|off")) return;
        if (a[0] != "on" && a[0] != "off") return ctx.Fail("usage: gyro on|off");
        Input::ScriptGyroSupported(a[0] == "on");
    });
    Register("shake", "shake", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 0, 0, "shake")) return;
        Input::ScriptShake();
    });
    Register("type", "type TEXT", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 64, "type TEXT")) return;
        std::string text;
        // The script line arrives split into words, so they are joined again with single spaces.
        for (size_t i = 0; i < a.size(); ++i) text += (i ? " " : "") + a[i];
        Input::ScriptText(text);
        // Gives the game a frame to take in the text before the next command.
        ctx.RunFrames(1);
    });
    Register("key", "key NAME", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "key NAME")) return;
        Input::ScriptKey(a[0], true);
        // A frame between press and release lets the game see the key held; the second frame lets
        // it see the release.
        ctx.RunFrames(1);
        Input::ScriptKey(a[0], false);
        ctx.RunFrames(1);
    });
    Register("call", "call PATH TYPE OPERATION [ARG]", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 3, 4, "call PATH TYPE OPERATION [ARG]")) return;
        SceneObject* o = ctx.FindPath(a[0]);
        if (!o) return;
        // Type and operation are resolved before the argument, because the operation's declared
        // kind decides how the text is converted: "3" becomes an integer for Int and a number for
        // Float, while "3.5" is refused for Int.
        const TypeInfo* type = TypeRegistry::Find(a[1]);
        if (!type) return ctx.Fail("call: no type named '" + a[1] + "'");
        const OperationInfo* op = type->FindOperation(a[2]);
        if (!op) return ctx.Fail("call: " + a[1] + " has no operation '" + a[2] + "'");
        Value v;
        if (a.size() == 4) {
            const std::string& s = a[3];
            double d = 0;
            long l = 0;
            switch (op->argument) {
                case ArgKind::None: break;
                case ArgKind::Int:
                    if (!ToLong(s, l)) return ctx.Fail("call: '" + s + "' is not a whole number");
                    v = Value::Int(l);
                    break;
                case ArgKind::Float:
                    if (!ToDouble(s, d)) return ctx.Fail("call: '" + s + "' is not a number");
                    v = Value::Float(d);
                    break;
                case ArgKind::Bool:
                    if (s != "true" && s != "false" && s != "1" && s != "0") return ctx.Fail("call: '" + s + "' is not true or false");
                    v = Value::Bool(s == "true" || s == "1");
                    break;
                case ArgKind::Text: v = Value::Text(s); break;
                case ArgKind::Object: {
                    SceneObject* arg = ctx.FindPath(s);
                    // FindPath has already reported the failure; a second Fail would print two
                    // errors for one command.
                    if (!arg) return;
                    v = Value::ObjectRef(arg);
                    break;
                }
                case ArgKind::Asset: {
                    auto asset = Resources::LoadAsset(op->argumentType, s);
                    if (!asset) return ctx.Fail("call: no " + op->argumentType + " named '" + s + "'");
                    v = Value::AssetRef(asset);
                    break;
                }
            }
        } else if (op->argument != ArgKind::None) {
            return ctx.Fail("call: " + a[1] + "." + a[2] + " takes " + ArgKindName(op->argument));
        }
        std::string error;
        if (!InvokeOperation(o, a[1], a[2], v, &error)) ctx.Fail("call: " + error);
    });
    Register("dump", "dump PATH", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "dump PATH")) return;
        if (SceneObject* o = ctx.FindPath(a[0])) ctx.Print(DumpObject(*o));
    });
    Register("pref", "pref KEY", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 1, 1, "pref KEY")) return;
        const std::string& k = a[0];
        switch (Preferences::TypeOf(k)) {
            case StoredType::Int: return ctx.Print(Preferences::GetInt(k));
            case StoredType::Float: {
                const float f = Preferences::GetFloat(k);
                if (std::isfinite(f)) return ctx.Print(f);
                // JSON has no spelling for these values and the library would write null, which is
                // also what the default case prints, so they go out as strings.
                return ctx.Print(std::isnan(f) ? "NaN" : (f > 0 ? "Infinity" : "-Infinity"));
            }
            case StoredType::Text: return ctx.Print(Preferences::GetString(k));
            default: return ctx.Print(nullptr);
        }
    });
    Register("log", "log", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 0, 0, "log")) return;
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& l : Log::TakeRecent()) lines.push_back({{"level", Log::LevelName(l.level)}, {"text", l.text}});
        ctx.Print(lines);
    });
    // The sound requests since the last `sounds` (a script can check what the game asked to hear).
    SoundRequests().clear();
    // Dropping the earlier listener keeps a second call of this method from recording each request
    // twice.
    if (soundListener) SoundGroupPlayer::RemoveRequestListener(soundListener);
    soundListener = SoundGroupPlayer::AddRequestListener([](const SoundRequest& r) {
        nlohmann::json j{{"group", r.group}, {"volume", r.volume}};
        if (r.delaySeconds != 0) j["delay"] = r.delaySeconds;
        // The cap bounds memory when a long run never asks for `sounds`; requests past it are
        // dropped until the list is emptied.
        if (SoundRequests().size() < 10000) SoundRequests().push_back(std::move(j));
    });
    Register("sounds", "sounds", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!NeedArgs(ctx, a, 0, 0, "sounds")) return;
        ctx.Print(nlohmann::json(SoundRequests()));
        SoundRequests().clear();
    });
    // Ends only the script: Run sees the flag before its next read, and a windowed game plays on.
    Register("quit", "quit", [](AutomationContext& ctx, const std::vector<std::string>&) { ctx.Quit(); });
}

}  // namespace engine
