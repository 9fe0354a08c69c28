/*
 * Checks reading scene documents from JSON text into object trees, and the type registry that the
 * reader relies on for component types, fields and operations. A good document yields dormant
 * roots with every reference resolved; a faulty one yields no roots, only a list of faults.
 * Registration has to come before reading, so SetUp adds the types after the reset.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/data/TestTypes.h"

using namespace engine;
using fizztest::Holder;

namespace {

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        RegisterCoreTypes();
        TypeRegistry::Add<Holder>();
        TypeRegistry::Add<fizztest::SpecialHolder>();
    }
    void TearDown() override { ResetProcessState(); }
};

// Root refers to "kid" before the file defines it, so references can only be resolved once the
// objects have been read. The speed is written as text because JSON has no number for infinity.
const char* kGood = R"({
  "objects": [
    {"name": "Root", "id": "root", "transform": {"localPosition": [1, 2, 3], "localRotation": [0, 0, 90]},
     "components": [{"type": "Holder", "id": "h", "fields": {
        "count": 7, "speed": "Infinity", "flag": true, "label": "it's \"quoted\"", "offset": [1, 0, -1],
        "tint": "#FF000080", "target": {"ref": "kid"}, "other": {"ref": "kid"},
        "items": [{"ref": "kid"}, null, {"ref": "root", "path": "Kid/Grandkid"}],
        "points": [{"x": 3, "weight": 0.5}],
        "onPress": [{"target": {"ref": "root"}, "component": "Holder", "operation": "Say", "argument": {"text": "hi"}},
                    {"target": {"ref": "kid"}, "component": "Holder", "operation": "AddCount", "argument": {"int": 5}}]}}],
     "children": [
       {"name": "Kid", "id": "kid", "active": false, "tag": "Player",
        "components": [{"type": "SpecialHolder", "fields": {"count": 1}}],
        "children": [{"name": "Grandkid"}]}]}
  ]
})";

TEST_F(SceneFiles, EveryKindOfFieldAndReferenceIsRead) {
    SceneFileResult r = ReadSceneDocument(kGood, "good.json");
    // On failure, prints the first fault to show what was refused.
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    ASSERT_EQ(r.roots.size(), 1u);
    SceneObject* root = r.roots[0].get();
    // Reading wakes nothing; that is left to whoever takes the roots.
    EXPECT_TRUE(root->isDormant());
    auto* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_TRUE(std::isinf(h->speed));
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "it's \"quoted\"");
    EXPECT_EQ(h->offset, Vector3(1, 0, -1));
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, so 128/255, about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.f, 1e-6);
    SceneObject* kid = root->FindChild("Kid");
    EXPECT_EQ(h->target.get(), kid);
    // The kid carries a SpecialHolder, which is accepted where a Holder is wanted.
    EXPECT_EQ(h->other.get(), kid->GetComponent<Holder>());  // an object id gives its component
    ASSERT_EQ(h->items.size(), 3u);
    // The null entry keeps its slot, so the entries after it do not move up.
    EXPECT_EQ(h->items[1].get(), nullptr);
    // The id picks the root, and the path is then walked down from there.
    EXPECT_EQ(h->items[2].get(), root->FindByPath("Kid/Grandkid"));
    ASSERT_EQ(h->points.size(), 1u);
    EXPECT_EQ(h->points[0].x, 3);
    EXPECT_FALSE(kid->activeSelf());
    EXPECT_EQ(kid->tag(), "Player");
    EXPECT_NEAR(root->transform()->localEulerAngles().z, 90, 1e-3);

    h->onPress.Invoke();
    EXPECT_EQ(h->lastText, "hi");
    // The kid started with a count of 1, and the second call in the list adds 5. It names "Holder"
    // but reaches the derived component.
    EXPECT_EQ(kid->GetComponent<Holder>()->count, 6);
}

TEST_F(SceneFiles, FaultsRefuseTheWholeFileAndNameThePlace) {
    struct Case {
        const char* what;
        std::string doc;
        const char* expect;  // a piece of the first fault
    };
    // Stops right where the value of "fields" belongs; each case adds that value and closes the
    // brackets. The id of 1 lets a case refer to this very object.
    const std::string head = R"({"objects": [{"name": "A", "id": 1, "components": [{"type": "Holder", "fields": )";
    const std::vector<Case> cases = {
        {"syntax", R"({"objects": [ {"name": "A",, } ]})", "line 1"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
        {"unknown field", head + R"({"nope": 1}}]}]})", "unknown field 'nope' of Holder"},
        {"wrong value", head + R"({"count": "seven"}}]}]})", "/A (Holder).count: expected an integer"},
        {"dangling ref", head + R"({"target": {"ref": 99}}}]}]})", "no object or component with id 99"},
        {"unknown operation", head + R"({"onPress": [{"target": {"ref": 1}, "component": "Holder", "operation": "Nope"}]}}]}]})",
         "Holder has no operation 'Nope'"},
        {"wrong argument", head + R"({"onPress": [{"target": {"ref": 1}, "component": "Holder", "operation": "Say", "argument": {"int": 1}}]}}]}]})",
         "takes text, not int"},
        {"unknown key", R"({"objects": [{"name": "A", "colour": 3}]})", "unknown key 'colour'"},
        {"missing template", R"({"objects": [{"instance": "NoSuchTemplate"}]})", "no template named"},
    };
    for (const auto& c : cases) {
        SceneFileResult r = ReadSceneDocument(c.doc, "bad.json");
        EXPECT_FALSE(r.ok) << c.what;
        // One fault anywhere leaves no roots at all, not even the ones that were read without
        // trouble.
        EXPECT_TRUE(r.roots.empty()) << c.what;
        ASSERT_FALSE(r.faults.empty()) << c.what;
        EXPECT_NE(r.faults.front().find(c.expect), std::string::npos) << c.what << ": " << r.faults.front();
    }
}

TEST_F(SceneFiles, DeepNestingIsRefusedNotOverflowed) {
    std::string doc = R"({"objects": [)";
    // The brackets all match, so the depth is the only thing wrong with this document. It must
    // come back as an ordinary failed result instead of exhausting the stack.
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) doc += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) doc += "]}";
    doc += "]}";
    SceneFileResult r = ReadSceneDocument(doc, "deep.json");
    EXPECT_FALSE(r.ok);
}

TEST_F(SceneFiles, OperationsAreListedInDeclarationOrderWithTheirDeclaringType) {
    const TypeInfo* t = TypeRegistry::Find("SpecialHolder");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->operations.size(), 1u);  // only its own
    EXPECT_EQ(t->operations[0].name, "Extra");
    // The type's own list does not hold Say, so the lookup has to go on to the base type.
    const OperationInfo* say = t->FindOperation("Say");  // inherited
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->declaredBy->name, "Holder");
    EXPECT_EQ(say->argument, ArgKind::Text);
    const TypeInfo* h = TypeRegistry::Find("Holder");
    std::vector<std::string> names;
    for (const auto& op : h->operations) names.push_back(op.name);
    // The order is part of the check: a sorted list would put AddCount first.
    EXPECT_EQ(names, (std::vector<std::string>{"Bump", "Say", "AddCount"}));
    // The qualified name leads to the same entry, not to a second one; the comparison is by
    // pointer.
    EXPECT_EQ(TypeRegistry::Find("fizztest::Holder"), h);
}

}  // namespace
