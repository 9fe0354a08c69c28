/*
 * Runs the built game through a shell and judges it by its standard output and exit status alone.
 * The statuses checked are 0 for a good run, 1 for a script with a failed command and 2 for a bad
 * option. Every check goes through Exec, which waits for the program to end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// The game binary as a new user runs it.
namespace {

const std::string kBinary = std::string(FIZZ_TEST_BINARY_DIR) + "/game/fizzworks";

struct Outcome {
    int status;
    std::string out;
};

Outcome Exec(const std::string& args) {
    // Standard error is dropped, so out holds standard output only. The shell splits args at
    // spaces.
    const std::string cmd = kBinary + " " + args + " 2>/dev/null";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int s = pclose(p);
    // A program ended by a signal has no exit status and reads as -1, as does a failed popen.
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return r;
}

TEST(Program, HelpVersionAndBadOptions) {
    Outcome help = Exec("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    Outcome version = Exec("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("Fizzworks"), std::string::npos);
    EXPECT_EQ(Exec("--no-such-option").status, 2);
}

TEST(Program, HeadlessFramesAndScripts) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string data = "/tmp/fizz-program-test-" + std::to_string(getpid());
    EXPECT_EQ(Exec("--headless --frames 120 --data-dir " + data).status, 0);
    std::filesystem::create_directories(data);
    const std::string script = data + "/s.script";
    std::ofstream(script) << "frames 2\nno-such-command\nframes 1\n";
    Outcome r = Exec("--headless --data-dir " + data + " --script " + script);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("unknown command"), std::string::npos);
    // quit ends the script before the bad command is reached, so the status is 0.
    std::ofstream(script) << "frames 2\nquit\nno-such-command\n";
    EXPECT_EQ(Exec("--headless --data-dir " + data + " --script " + script).status, 0);
    std::system(("rm -rf " + data).c_str());
}

}  // namespace
