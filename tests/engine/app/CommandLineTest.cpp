/*
 * Feeds literal argument lists to ParseCommandLine and literal lines to SplitScriptLine, then
 * compares the parsed fields or words. Neither test starts an engine world. For bad input both
 * check only that the error text is not empty, so its wording is free to change.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptReader.h"

using namespace engine;

TEST(CommandLineParsing, OptionsAndFaults) {
    auto parse = [](std::vector<std::string> a) {
        // The list starts with the program name, as argv does, so the first option sits at index
        // 1.
        a.insert(a.begin(), "fizzworks");
        return ParseCommandLine(a);
    };
    // "-" and "-3" start with a dash but are values here: the option before them takes them.
    CommandLine c = parse({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--scene", "GameScene",
                           "--script", "-", "--seed", "-3"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.scene, "GameScene");
    EXPECT_EQ(c.script, "-");
    EXPECT_EQ(c.seed, -3);
    // Three kinds of fault: a value left out, a frame count that is not a number or is negative,
    // and an unknown option.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--bogus"}, {"--data-dir"}}) {
        EXPECT_FALSE(parse(bad).error.empty()) << bad[0];
    }
}

TEST(ScriptLines, WordsQuotesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"frames 10", {"frames", "10"}},
        {"  tap   /Canvas/Main/Play  ", {"tap", "/Canvas/Main/Play"}},
        {"type \"hello world\"", {"type", "hello world"}},
        {"type \"say \\\"hi\\\" # not a comment\" # a comment", {"type", "say \"hi\" # not a comment"}},
        {"# only a comment", {}},
        {"call /A T Op \"\"", {"call", "/A", "T", "Op", ""}},
        {"type café ☕", {"type", "café", "☕"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(SplitScriptLine(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScriptLine("type \"open", words, error));
    EXPECT_FALSE(error.empty());
}
