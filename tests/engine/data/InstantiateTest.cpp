/*
 * Checks that Instantiate copies a whole object tree with its fields, switches and references. A
 * reference to something inside the copied tree must point to its counterpart in the copy, while
 * one to an outside object stays as it is. The fixture registers the component type used here
 * after resetting the engine state.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/data/TestTypes.h"

using namespace engine;
using fizztest::Holder;

namespace {

class Copies : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        RegisterCoreTypes();
        TypeRegistry::Add<Holder>();
    }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(Copies, ReferencesInsideTheCopyFollowItAndOthersStay) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    auto* h = a->AddComponent<Holder>();
    h->count = 3;
    h->target = b;          // inside
    h->items = {outside};   // outside
    // The target is the original object itself, so the copied call must be pointed at the copy, or
    // invoking it would raise the original's count.
    h->onPress.persistent.push_back(PersistentCall{a, "Holder", "Bump", {}, false});
    a->transform()->setLocalPosition({4, 5, 6});
    b->SetActive(false);

    SceneObject* copy = Instantiate(a);
    ASSERT_NE(copy, a);
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->count, 3);
    EXPECT_EQ(hc->target.get(), copy->FindChild("B"));
    EXPECT_EQ(hc->items[0].get(), outside);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(4, 5, 6));
    EXPECT_FALSE(copy->FindChild("B")->activeSelf());
    hc->onPress.Invoke();
    EXPECT_EQ(hc->calls, 1);  // the copy's call targets the copy
    EXPECT_EQ(h->calls, 0);
}

// Notes whether the child already exists when Awake runs. The flag starts false, so it turns true
// only if the copy woke with its child in place.
struct Checker : Component {
    static inline bool sawChild = false;
    void Awake() override { sawChild = sceneObject()->FindChild("Child") != nullptr; }
    static void Reflect(TypeBuilder<Checker>&) {}
};

TEST_F(Copies, TemplateCopiesWakeAfterTheWholeTreeIsMade) {
    TypeRegistry::Add<Checker>();
    // The template stays dormant, so its own Awake cannot set the flag.
    auto t = SceneObject::CreateDormant("T");
    t->AddComponent<Checker>();
    SceneObject::Create("Child", t.get());
    t->MarkTemplate();
    SceneObject* copy = Instantiate(t.get());
    EXPECT_TRUE(Checker::sawChild);
    EXPECT_FALSE(copy->isDormant());
    EXPECT_TRUE(t->isTemplate());
}

}  // namespace
