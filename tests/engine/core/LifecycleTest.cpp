/*
 * Checks the order in which component hooks run as objects are created, switched, woken and
 * destroyed. Recorder components append "name.hook" lines to one shared journal, RunFrames drives
 * whole engine frames, and Take hands back what was written since the last call. Comparing whole
 * lists makes a missing, extra or reordered hook fail the test. The journal and the engine state
 * outlive a single test, so SetUp resets both.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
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

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        Journal().clear();
    }
    void TearDown() override { ResetProcessState(); }
    // Copies the journal before clearing it, because Journal returns a reference to the shared
    // list. Calls that drop the result only discard the hooks of the setup so far.
    static std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
};

// Only the hooks that are not per-frame, to keep expectations short.
std::vector<std::string> WithoutFrameHooks(const std::vector<std::string>& j) {
    std::vector<std::string> out;
    for (const auto& s : j) {
        // The leading dot matters: ".Update" is not found inside "A.FixedUpdate" or
        // "A.LateUpdate", so each of the three needs its own search.
        if (s.find(".Update") == std::string::npos && s.find(".FixedUpdate") == std::string::npos &&
            s.find(".LateUpdate") == std::string::npos)
            out.push_back(s);
    }
    return out;
}

TEST_F(Lifecycle, CreatedThenEnabledThenStartsInTheNextFrameThenUpdates) {
    SceneObject* o = SceneObject::Create("A");
    o->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    RunFrames(2);  // the second frame (1/30 s in) holds one fixed step of 0.02 s
    // Scaled time is 1/60 s (0.0167) in the first of these two frames, short of a 0.02 s step, and
    // 0.0333 s in the second. So FixedUpdate shows up once, ahead of that frame's Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update",
                                                "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
    // Creates its child from inside Update. The flag keeps the second frame from adding another
    // child, whose hooks would mix with those of the first.
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            SceneObject::Create("Child")->AddComponent<Recorder>();
        }
    };
    SceneObject::Create("S")->AddComponent<Spawner>();
    RunFrames(1);
    // Awake and OnEnable have already run within the creating frame, while Start is still owed.
    EXPECT_EQ(WithoutFrameHooks(Take()), (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
    RunFrames(1);
    auto j = Take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), "Child.Start");
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
    SceneObject* parent = SceneObject::Create("P");
    parent->SetActive(false);
    // The child's own switch stays on; it is inactive only through its parent, which is enough to
    // hold back Awake.
    SceneObject* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>();
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    // No frame runs between the two switches, so no Start or Update appears, and switching off
    // gives OnDisable without OnDestroy.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    SceneObject* parent = SceneObject::Create("P");
    parent->AddComponent<Recorder>();
    SceneObject::Create("C", parent)->AddComponent<Recorder>();
    RunFrames(1);
    Take();
    // A Ref turns false once its object is gone, so it can still be tested after the frame, when
    // the raw pointers dangle.
    Ref<SceneObject> ref(parent);
    Ref<Recorder> rec(parent->GetComponent<Recorder>());
    Object::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(Take().empty());
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    // A destroyed object gets no more frame hooks in that frame: only the teardown.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsStartUntilEnabled) {
    SceneObject* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable on the active object, so this adds
    // OnDisable, and the frame that follows must not call Start.
    r->setEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    // Enabling runs OnEnable again but not Awake. The Start that was held back comes in the next
    // frame, before the first Update.
    r->setEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DormantTreeWakesParentsFirstAfterEverythingIsAttached) {
    auto root = SceneObject::CreateDormant("R");
    auto* rr = root->AddComponent<Recorder>();
    rr->label = "R";
    SceneObject* child = SceneObject::Create("C", root.get());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());  // dormant: no hooks yet
    // Ownership moves to the scene here and root is left empty, so the object is reached through
    // the returned pointer from now on.
    SceneObject* raw = SceneManager::GetActiveScene()->AddRoot(std::move(root));
    Engine::Wake(raw);
    // Each object gets Awake and OnEnable as a pair before its child's turn comes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, HookThatDestroysAnotherDuringTeardownIsSafe) {
    // Asks for another object's destruction from its own OnDestroy, that is, while the frame's
    // teardown is already under way.
    struct Killer : Component {
        Ref<SceneObject> victim;
        void OnDestroy() override { Object::Destroy(victim.get()); }
    };
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    b->AddComponent<Recorder>();
    a->AddComponent<Killer>()->victim = b;
    RunFrames(1);
    Take();
    Ref<SceneObject> rb(b);
    Object::Destroy(a);
    RunFrames(1);
    // One frame is enough: a destroy requested during the teardown is carried out in that same
    // frame.
    EXPECT_FALSE(rb);
    EXPECT_EQ(WithoutFrameHooks(Take()), (std::vector<std::string>{"B.OnDisable", "B.OnDestroy"}));
}

TEST_F(Lifecycle, HooksThatSwitchOtherObjectsLeaveTheOuterSwitchWhole) {
    // A's first component switches B (forty children: the nested switch lists far more hooks than
    // the outer one) on and off from its own hooks; A's other component and A's child come after.
    struct Switcher : Component {
        Ref<SceneObject> other;
        void OnEnable() override { other->SetActive(true); }
        void OnDisable() override { other->SetActive(false); }
    };
    SceneObject* a = SceneObject::Create("A");
    // Both trees are off while they are put together, so nothing wakes until the switch under
    // test.
    a->SetActive(false);
    SceneObject* b = SceneObject::Create("B");
    b->SetActive(false);
    std::vector<std::string> bOn, bOff;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "B" + std::to_string(i);
        SceneObject::Create(name, b)->AddComponent<Recorder>();
        bOn.insert(bOn.end(), {name + ".Awake", name + ".OnEnable"});
        bOff.push_back(name + ".OnDisable");
    }
    a->AddComponent<Switcher>()->other = b;
    // The order of adding counts: Switcher comes first, so its nested switch happens before this
    // Recorder has had its turn.
    a->AddComponent<Recorder>()->label = "A";
    SceneObject::Create("C", a)->AddComponent<Recorder>();
    Take();

    a->SetActive(true);
    std::vector<std::string> want = bOn;
    want.insert(want.end(), {"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"});
    // B's 80 hooks (Awake and OnEnable for forty children) all land inside A's switch, and the
    // rest of A's list must still follow complete and in order.
    EXPECT_EQ(Take(), want);
    EXPECT_TRUE(b->activeInHierarchy());

    a->SetActive(false);
    want = bOff;
    want.insert(want.end(), {"A.OnDisable", "C.OnDisable"});
    // Switching off goes from parent to child, unlike Destroy, where the child's OnDisable comes
    // first.
    EXPECT_EQ(Take(), want);
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(Lifecycle, AHookThatSwitchesItsOwnTreeOffAgainLeavesNothingEnabledInIt) {
    // Switches its own object off from inside OnEnable, so OnDisable runs nested in the activation
    // that is still going on. It writes to the journal itself, as it is no Recorder.
    struct Refuser : Component {
        void OnEnable() override {
            Journal().push_back("Refuser.OnEnable");
            sceneObject()->SetActive(false);
        }
        void OnDisable() override { Journal().push_back("Refuser.OnDisable"); }
    };
    SceneObject* a = SceneObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Refuser>();
    a->AddComponent<Recorder>()->label = "A";
    SceneObject::Create("C", a)->AddComponent<Recorder>();
    Take();
    a->SetActive(true);
    // The inner SetActive(false) wins over the outer SetActive(true) that led to it.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"Refuser.OnEnable", "Refuser.OnDisable"}))
        << "the components after it never woke: their tree was off again before their turn";
    a->SetActive(true);  // and once more: the same, with no stale hooks left from the first time
    EXPECT_EQ(Take(), (std::vector<std::string>{"Refuser.OnEnable", "Refuser.OnDisable"}));
}

}  // namespace
