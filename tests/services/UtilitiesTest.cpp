// The small utilities: the word source across scene loads, the pop-up's animator states, the
// installed-app check and the asset sweeper.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "services/NIsInstall.h"
#include "services/NMemory.h"
#include "services/NPopup.h"
#include "services/NWord.h"
#include "tests/services/ServicesWorld.h"

namespace {
using engine::SceneObject;
using services::NWord;

// Tests on this fixture start the services themselves, unlike Words, whose SetUp has to write its
// scenes before the runtime starts.
class Utilities : public fizztest::ServicesWorld {};

// Two scenes, each with a word source, read from a temporary assets folder.
class Words : public fizztest::ServicesWorld {
protected:
    // The order matters: the base class makes the data folder, the scene files go into it, the
    // variable points at them, and only then does the runtime start.
    void SetUp() override {
        ServicesWorld::SetUp();
        const auto assets = dataDir() / "assets";
        std::filesystem::create_directories(assets / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before the runtime starts.
        std::ofstream(assets / "scenes" / "build.json")
            << R"({"scenes": [{"name": "First", "file": "First.json"}, {"name": "Second", "file": "Second.json"}]})";
        std::ofstream(assets / "scenes" / "First.json")
            << R"({"objects": [{"name": "Words", "components": [{"type": "NWord", "fields": {"word": ["fizz"]}}]}]})";
        std::ofstream(assets / "scenes" / "Second.json")
            << R"({"objects": [{"name": "Words2", "components": [{"type": "NWord", "fields": {"word": ["pop", "hiss"]}}]}]})";
        setenv("FIZZWORKS_ASSETS", assets.c_str(), 1);
        StartServices(false);
    }
    // The variable outlives the test in this process, and the folder it names is about to be
    // deleted.
    void TearDown() override {
        unsetenv("FIZZWORKS_ASSETS");
        ServicesWorld::TearDown();
    }
};

TEST_F(Words, FirstSourceStaysAcrossScenesAndLaterOnesGo) {
    Script("scene First");
    NWord* first = NWord::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Words");
    // A one-entry list always gives its entry, and index is its position plus one.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first->GetWord(), "fizz");
        EXPECT_EQ(first->index(), 1);
    }

    // The first source has to outlive its own scene. The frame after the load gives the second one
    // time to go, and its whole object has to vanish, not just the component.
    Script("scene Second\nframes 1");
    EXPECT_EQ(NWord::Instance.get(), first);
    EXPECT_NE(SceneObject::Find("Words"), nullptr);
    EXPECT_EQ(SceneObject::Find("Words2"), nullptr);
}

TEST_F(Utilities, WordDrawsEveryEntryAndAnEmptyListGivesNothing) {
    StartServices(false);
    auto* w = SceneObject::Create("Words")->AddComponent<NWord>();
    w->word = {"a", "b", "c"};
    bool seen[3] = {};
    // If the draws are even and independent, the chance that 200 of them miss one of three entries
    // is about 3 x (2/3)^200, too small to ever be seen.
    for (int i = 0; i < 200; ++i) {
        const std::string s = w->GetWord();
        // index() counts from one, so "b" goes with 2. This is an ASSERT because the next line
        // uses the index to write into the array.
        ASSERT_EQ(s, w->word[size_t(w->index() - 1)]);
        seen[w->index() - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // An empty list has no position to report, so GetWord has to leave the last index untouched.
    const int index = w->index();
    w->word.clear();
    EXPECT_EQ(w->GetWord(), "");
    EXPECT_EQ(w->index(), index);
}

TEST_F(Utilities, PopupPlaysItsAnimatorsStates) {
    StartServices(false);
    SceneObject* o = SceneObject::Create("Popup");
    auto* animator = o->AddComponent<engine::Animator>();
    // Show scales from 0 to 1 and Hide from 1 to 0, since each starts at 1 - to. The second key
    // sits at 0.2 s, the end of the state.
    for (const auto& [name, to] : {std::pair{"Show", 1.f}, std::pair{"Hide", 0.f}}) {
        engine::AnimatorState s;
        s.name = name;
        s.duration = 0.2f;
        s.scale = {{0.f, engine::Vector3(1.f - to), engine::Ease::Linear}, {0.2f, engine::Vector3(to), engine::Ease::Linear}};
        animator->states.push_back(s);
    }
    o->AddComponent<services::NPopup>();
    Frames(1);

    // The wait is longer than the 0.2 s state, so the scale is read once it rests on its last key.
    Script("call /Popup NPopup Show\nwait 0.3");
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.f);
    Script("call /Popup NPopup Hide\nwait 0.3");
    EXPECT_EQ(animator->currentState(), "Hide");
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.f);

    // Without an animator both are quiet no-ops.
    SceneObject::Create("Bare")->AddComponent<services::NPopup>();
    const size_t lines = logs().size();
    Script("call /Bare NPopup Show\ncall /Bare NPopup Hide");
    EXPECT_EQ(logs().size(), lines);
}

TEST_F(Utilities, InstallCheckAnswersFalseAndLogsWhyWithoutABridge) {
    StartServices(false);
    EXPECT_FALSE(services::NIsInstall::IsAppInstalled("com.example.other"));
    ASSERT_GE(logs().size(), 2u);
    // The check is expected to log two lines: the request, then the failure. The second last line
    // is therefore the request.
    const auto& asked = logs()[logs().size() - 2].text;
    const auto& failed = logs().back().text;
    EXPECT_EQ(asked, " ********LaunchOtherApp ");
    EXPECT_EQ(failed.rfind("exception", 0), 0u) << failed;
    EXPECT_GT(failed.size(), std::string("exception").size()) << "the failure's message is missing";
}

// An asset that nothing but the catalogue may hold.
struct Probe : engine::Asset {};

TEST_F(Utilities, MemorySweeperReleasesWhatNothingHolds) {
    StartServices(false);
    // The loader makes a new object on each call, so getting the same pointer back later proves
    // the catalogue kept its entry and did not load again.
    engine::Resources::SetAssetLoader("Probe", [](const std::string&) { return std::make_shared<Probe>(); });
    std::shared_ptr<engine::Asset> held = engine::Resources::LoadAsset("Probe", "held");
    // Only a weak pointer is kept here, which leaves the catalogue as the owner and lets the test
    // see when the asset is freed without keeping it alive.
    std::weak_ptr<engine::Asset> dropped = engine::Resources::LoadAsset("Probe", "dropped");
    Frames(1);
    EXPECT_FALSE(dropped.expired()) << "the catalogue keeps assets until swept";

    // The sweep is expected within one frame of the component being added. It has to free the
    // dropped asset and spare the one this test still holds.
    SceneObject::Create("Memory")->AddComponent<services::NMemory>();
    Frames(1);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(engine::Resources::LoadAsset("Probe", "held"), held);
}

}  // namespace
