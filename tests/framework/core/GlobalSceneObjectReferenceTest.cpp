/*
 * Covers three small helpers in a running world: a static registry that finds scene objects by
 * reference name, the printing and comparing of animator states, and a destroy call that accepts
 * null. Destruction takes effect at the end of a frame, so the tests run one before they look at
 * the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "framework/core/AnimatorRuntimeInfos.h"
#include "framework/core/GlobalSceneObjectReference.h"
#include "framework/core/SafeDestroyExtension.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace {

using VX::GlobalSceneObjectReference;

class SmallComponentsTest : public fizztest::FrameworkWorld {
  protected:
    engine::SceneObject* Registered(const char* objectName, const char* refName) {
        // Built dormant so that RefName is set before the component wakes.
        auto dormant = engine::SceneObject::CreateDormant(objectName);
        dormant->AddComponent<GlobalSceneObjectReference>()->RefName = refName;  // as loaded from a scene
        // Taken before the move below, which hands ownership to the scene.
        engine::SceneObject* raw = dormant.get();
        engine::SceneManager::GetActiveScene()->AddRoot(std::move(dormant));
        engine::Engine::Wake(raw);
        return raw;
    }
};

TEST_F(SmallComponentsTest, ReferencesAreRegisteredByNameWhileTheyLive) {
    engine::SceneObject* a = Registered("A", "Glasses");
    engine::SceneObject* b = Registered("B", "Glasses");
    Registered("C", "Other");
    // Objects that share a name are listed in the order they were registered.
    EXPECT_EQ(GlobalSceneObjectReference::Get("Glasses"), (std::vector<engine::SceneObject*>{a, b}));
    b->AddComponent<VX::AnimatorRuntimeInfos>();
    // The typed form returns only objects that carry the component, here just B.
    EXPECT_EQ(GlobalSceneObjectReference::Get<VX::AnimatorRuntimeInfos>("Glasses").size(), 1u);
    engine::Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(GlobalSceneObjectReference::Get("Glasses"), (std::vector<engine::SceneObject*>{b}));
    engine::Object::Destroy(b);
    Frames(1);
    EXPECT_TRUE(GlobalSceneObjectReference::Get("Glasses").empty());
    EXPECT_EQ(GlobalSceneObjectReference::_refs.count("Glasses"), 1u);  // the list stays
}

TEST_F(SmallComponentsTest, AnUnknownNameGivesAnEmptyListAndStoresNothing) {
    EXPECT_TRUE(GlobalSceneObjectReference::Get("Nobody").empty());
    // Asking must not insert an empty list, as indexing a map with [] would.
    EXPECT_EQ(GlobalSceneObjectReference::_refs.count("Nobody"), 0u);
}

TEST_F(SmallComponentsTest, AnimatorStatesPrintAndCompare) {
    VX::AnimatorRuntimeInfos::State s;
    // A fresh state has Id -1 and empty names; the two spaces surround the empty Name.
    EXPECT_EQ(s.ToString(), "[-1]  {}");
    s.Id = 3;
    s.Name = "Idle";
    s.AnimationName = "idle_loop";
    EXPECT_EQ(s.ToString(), "[3] Idle {idle_loop}");
    VX::AnimatorRuntimeInfos::State t = s;
    EXPECT_TRUE(s.Equals(t));
    // The layer takes part in equality although the printed form does not show it.
    t.LayerId = 1;
    EXPECT_FALSE(s.Equals(t));
}

TEST_F(SmallComponentsTest, SafeDestroyIgnoresNoneAndDestroysAtTheEndOfTheFrame) {
    VX::SafeDestroyExtension::SafeDestroy(nullptr);
    // The reference turns null once the object is destroyed, so it can still be read after the
    // frame.
    engine::Ref<engine::SceneObject> o = engine::SceneObject::Create("O");
    VX::SafeDestroyExtension::SafeDestroy(o.get(), true);
    EXPECT_NE(o.get(), nullptr);
    Frames(1);
    EXPECT_EQ(o.get(), nullptr);
}

}  // namespace
