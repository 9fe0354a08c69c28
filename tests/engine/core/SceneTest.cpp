/*
 * Checks scene loading and object lookup. LoadScene only records a request, which the next frame
 * carries out through the loader set in SetUp. That loader builds small scenes in memory, so no
 * files are needed, and the Recorder on each root shows in the journal when scenes are torn down
 * and woken.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using fizztest::Journal;
using fizztest::Recorder;
using fizztest::RunFrames;

namespace {

// A loader that builds one root named after the scene, with a recorder, or fails for "Broken".
bool FakeLoader(const BuildEntry& e, std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Fails before adding a root, so the caller gets an empty list along with the false.
    if (e.name == "Broken") {
        Log::Error("broken.json: 1:1: syntax error");
        return false;
    }
    // Built dormant, so Awake is not run here but once the root has been handed over and its scene
    // is loaded.
    auto root = SceneObject::CreateDormant(e.name + "Root");
    root->AddComponent<Recorder>();
    roots.push_back(std::move(root));
    return true;
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        Journal().clear();
        // The order gives the indices: Menu is 0, which makes it the fallback, Game is 1 and
        // Broken is 2.
        SceneManager::SetBuildList({{"Menu", "menu.json"}, {"Game", "game.json"}, {"Broken", "broken.json"}});
        SceneManager::SetLoader(FakeLoader);
    }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(Scenes, LoadHappensAtTheStartOfTheNextFrameAndSurvivorsStay) {
    SceneManager::LoadScene("Menu");
    // The request alone changes nothing yet.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_NE(SceneObject::Find("MenuRoot"), nullptr);

    SceneObject* keeper = SceneObject::Create("Keeper");
    keeper->DontDestroyOnLoad();
    // Held as a Ref because the raw pointer would dangle after the load below.
    Ref<SceneObject> menuRoot(SceneObject::Find("MenuRoot"));
    Journal().clear();
    SceneManager::LoadScene(1);
    RunFrames(1);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(SceneObject::Find("Keeper"), nullptr);
    EXPECT_NE(SceneObject::Find("/GameRoot"), nullptr);
    const auto& j = Journal();
    // Guards the indexed reads that follow.
    ASSERT_GE(j.size(), 4u);
    // The old scene is torn down before the new one wakes.
    EXPECT_EQ(j[0], "MenuRoot.OnDisable");
    EXPECT_EQ(j[1], "MenuRoot.OnDestroy");
    EXPECT_EQ(j[2], "GameRoot.Awake");
}

TEST_F(Scenes, FailedLoadKeepsTheCurrentSceneAndFallsBackToTheFirst) {
    SceneManager::LoadScene("Game");
    RunFrames(1);
    SceneManager::LoadScene("Broken");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");  // nothing of the broken file was loaded
    // The failed load has queued another one by itself, for the first scene in the build list; the
    // next frame carries it out.
    EXPECT_TRUE(SceneManager::isLoadPending());
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    Log::AddListener([&](const LogLine& l) { lines.push_back(l.text); });
    SceneManager::LoadScene("Nope");
    // The build list has three entries, so index 7 is out of range.
    SceneManager::LoadScene(7);
    EXPECT_FALSE(SceneManager::isLoadPending());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Scenes, FindByNameAndPathSeesOnlyActiveObjects) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* main = SceneObject::Create("Main", canvas);
    SceneObject* play = SceneObject::Create("Play", main);
    EXPECT_EQ(SceneObject::Find("/Canvas/Main/Play"), play);
    EXPECT_EQ(SceneObject::Find("Canvas/Main"), main);
    EXPECT_EQ(SceneObject::Find("Play"), play);
    EXPECT_EQ(play->path(), "/Canvas/Main/Play");
    main->SetActive(false);
    // Play's own switch is still on; its inactive parent is what hides it from Find.
    EXPECT_EQ(SceneObject::Find("Play"), nullptr);
    EXPECT_EQ(canvas->FindByPath("Main/Play"), play);  // a direct walk still reaches inactive ones
}

}  // namespace
