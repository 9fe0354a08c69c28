// The colour-matrix component: merging, inheritance, access objects, copies, shader values, hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixPlugin.h"
#include "colormatrix/ColorMatrixShader.h"
#include "colormatrix/ShaderReplaceList.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/colormatrix/CmTestSupport.h"

namespace {

using CM::ColorMatrix;
using CM::ColorMatrixData;
using CM::Mat4x4;
using cmtest::Affine;
using cmtest::CmWorld;
using engine::SceneObject;

// Builds objects that carry a sprite renderer, colour-matrix elements and a ColorMatrix, runs
// frames by hand and reads the results. Values are followed from the elements' data through the
// merged list in Matrices() to what the renderer receives in its property block or override
// material. Parents and children are linked through the scene hierarchy. Most checks need a frame,
// or UpdateMatrixImmediately, between a change and the reading of its result.
class Component : public CmWorld {
  protected:
    // An object with a sprite renderer (so values go to a property block) and, after the
    // elements `add` puts on it, a colour-matrix component.
    ColorMatrix* Make(const std::string& name, SceneObject* parent,
                      const std::function<void(SceneObject*)>& add = {}) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<engine::SpriteRenderer>();
        if (add) add(o);
        return o->AddComponent<ColorMatrix>();
    }
    // Fetches the renderer's present values into a block of its own, so it must be called again
    // after an update. The component's object must have a SpriteRenderer, as the pointer is used
    // unchecked.
    static engine::MaterialPropertyBlock Block(const ColorMatrix* cm) {
        engine::MaterialPropertyBlock b;
        cm->GetComponent<engine::SpriteRenderer>()->GetPropertyBlock(b);
        return b;
    }
};

// The four numbers reappear as column 3 of the element's matrix. Elements with equal ranges are
// merged, and all zeros means no range.
void Range(ColorMatrixData& d, float r, float g, float b, float w) {
    d.Range = {r, g, b, w};
}

TEST_F(Component, OneDefaultElementSendsOneIdentity) {
    ColorMatrix* cm = Make("A", nullptr, [](SceneObject* o) { AddElement(o, 0); });
    Frames(1);
    ASSERT_EQ(cm->Matrices().size(), 1u);
    EXPECT_TRUE(cm->Matrices()[0].Equals(Mat4x4()));
    const auto block = Block(cm);
    // The count tells how many of the array's slots are in use. The array itself has five slots
    // even for a single matrix.
    EXPECT_EQ(block.GetFloat("_MatrixCount"), 1);
    EXPECT_TRUE(block.HasProperty("_DebugCM"));
    EXPECT_EQ(block.GetFloat("_DebugCM"), 0);
    const auto array = block.GetMatrixArray("_ColorMatrices");
    ASSERT_EQ(array.size(), 5u);
    for (const auto& m : array) {
        // The used slot and the four spare ones hold the same values. The last diagonal number is
        // 0, not 1, because column 3 holds the range and there is none here.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], r == c && r < 3 ? 1.f : 0.f);
    }
    EXPECT_EQ(cm->GetStatusString(),
              std::make_pair(true, std::string("The component is ready (with 1 matrices)")));
}

TEST_F(Component, NoElementsSendsACountOfZeroOnly) {
    ColorMatrix* cm = Make("A", nullptr);
    Frames(1);
    const auto block = Block(cm);
    EXPECT_EQ(block.GetFloat("_MatrixCount"), 0);
    // Presence is tested, not the value, as 0 is also what a component with debugging off sends
    // once it has an element.
    EXPECT_FALSE(block.HasProperty("_DebugCM"));
    EXPECT_EQ(block.GetMatrixArray("_ColorMatrices").size(), 5u);
    EXPECT_TRUE(CM::IsColorMatrixShader(cm->GetComponent<engine::SpriteRenderer>()->material->shaderName()))
        << "a renderer without a material of its own is given the colour-matrix shader";
}

TEST_F(Component, RangeLessMatricesFoldIntoOneEntry) {
    CM::ColorMatrixElement *a = nullptr, *b = nullptr;
    ColorMatrix* cm = Make("A", nullptr, [&](SceneObject* o) {
        // Component order differs from Index order: the merge follows Index.
        b = AddElement(o, 1, "", [](ColorMatrixData& d) {
            d.Saturation = 0.3f;
            d.Lightness = 0.2f;
        });
        a = AddElement(o, 0, "", [](ColorMatrixData& d) {
            d.HueRotation = 40;
            d.Lightness = 0.1f;
        });
    });
    Frames(1);
    ASSERT_EQ(cm->Matrices().size(), 1u);
    // B acts on a colour first, then A; offsets add up.
    cmtest::ExpectMatches(cm->Matrices()[0], Affine::Of(b->Matrix()).Then(Affine::Of(a->Matrix())), 1e-6,
                          "L_B x L_A");
    // Order matters for the 3x3 part only. The offsets in row 3 are plainly summed, here 0.2 + 0.1
    // = 0.3.
    EXPECT_NEAR(cm->Matrices()[0].Get(3, 0), 0.3f, 1e-6);
}

// Elements 0 and 2 share a range and end in one entry although element 1, which has no range,
// stands between them. Three elements thus give two entries, placed in the order in which their
// ranges first appear.
TEST_F(Component, EachDistinctRangeGetsAnEntry) {
    ColorMatrix* cm = Make("A", nullptr, [](SceneObject* o) {
        AddElement(o, 0, "", [](ColorMatrixData& d) {
            Range(d, 1, 0, 0, 10.25f);
            d.HueRotation = 90;
        });
        AddElement(o, 1, "", [](ColorMatrixData& d) { d.Lightness = 0.5f; });
        AddElement(o, 2, "", [](ColorMatrixData& d) {
            Range(d, 1, 0, 0, 10.25f);
            d.Saturation = 0;
        });
    });
    Frames(1);
    ASSERT_EQ(cm->Matrices().size(), 2u);
    EXPECT_EQ(cm->Matrices()[0].Column(3), (std::array<float, 4>{1, 0, 0, 10.25f}))
        << "the shared range stays";
    EXPECT_EQ(cm->Matrices()[1].Column(3), (std::array<float, 4>{0, 0, 0, 0}));
    // The lightness of element 1 shows up as an offset in its own entry.
    EXPECT_FLOAT_EQ(cm->Matrices()[1].Get(3, 1), 0.5f);
}

TEST_F(Component, SixRangesInFiveSlots) {
    ColorMatrix* cm = Make("A", nullptr, [](SceneObject* o) {
        for (int i = 0; i < 6; ++i) {
            AddElement(o, i, "", [i](ColorMatrixData& d) {
                // The red part of the range runs from 0.1 to 0.6, so no two elements can be
                // merged.
                Range(d, 0.1f * float(i + 1), 0, 0, 5.5f);
                d.Lightness = 0.01f * float(i + 1);
            });
        }
    });
    Frames(1);
    // The component keeps all six entries in its own list; the limit of five applies to what is
    // sent.
    ASSERT_EQ(cm->Matrices().size(), 6u);
    const auto block = Block(cm);
    EXPECT_EQ(block.GetFloat("_MatrixCount"), 5);
    const auto array = block.GetMatrixArray("_ColorMatrices");
    ASSERT_EQ(array.size(), 5u);
    // Row 0 of column 3 is the red part of the range. The slots hold 0.1 to 0.5 in Index order, so
    // the entry left out is the last one, with 0.6.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(array[size_t(i)][0][3], 0.1f * float(i + 1)) << "entry " << i;
    EXPECT_EQ(cm->GetStatusString(), std::make_pair(false, std::string("Too much Matrices ranges (6 > 5)")));
}

TEST_F(Component, DebugRangesIsSent) {
    ColorMatrix* cm = Make("A", nullptr, [](SceneObject* o) { AddElement(o, 0); });
    // The mode is set before the first frame, so the first values sent already carry it.
    cm->Debug = ColorMatrix::EDebug::Ranges;
    Frames(1);
    EXPECT_EQ(Block(cm).GetFloat("_DebugCM"), 1);
}

// The grandparent has a component in every case and the parent only in some. Parents climbs until
// it finds one, Parent looks one level up and no further, and Never finds none even when the
// parent has one.
TEST_F(Component, InheritanceModes) {
    struct Case {
        ColorMatrix::EInherit mode;
        bool parentHasComponent;
        const char* expected;  // name of the object whose component is found, or ""
    } cases[] = {
        {ColorMatrix::EInherit::Parents, false, "Grandparent"},
        {ColorMatrix::EInherit::Parent, false, ""},
        {ColorMatrix::EInherit::Never, false, ""},
        {ColorMatrix::EInherit::Parents, true, "Parent"},
        {ColorMatrix::EInherit::Parent, true, "Parent"},
        {ColorMatrix::EInherit::Never, true, ""},
    };
    // The objects of earlier cases stay in the scene under the same names. They do not disturb the
    // search, which climbs from this case's own child.
    for (const Case& c : cases) {
        SceneObject* grandparent = Make("Grandparent", nullptr)->sceneObject();
        SceneObject* parent = SceneObject::Create("Parent", grandparent);
        if (c.parentHasComponent) parent->AddComponent<ColorMatrix>();
        SceneObject* child = SceneObject::Create("Child", parent);
        // The search can return null, so the result is tested before its name is read, and an
        // empty string stands for nothing found.
        EXPECT_EQ(ColorMatrix::FindInheritColorMatrix(child, c.mode)
                      ? ColorMatrix::FindInheritColorMatrix(child, c.mode)->name()
                      : "",
                  c.expected)
            << int(c.mode) << " " << c.parentHasComponent;
    }
}

TEST_F(Component, InheritedMatricesAreBlendedByInheritRatio) {
    ColorMatrix* parent = Make("P", nullptr, [](SceneObject* o) {
        AddElement(o, 0, "", [](ColorMatrixData& d) {
            d.Saturation = 0.2f;
            d.Lightness = 0.4f;
        });
    });
    CM::ColorMatrixElement* x = nullptr;
    // The child gets no renderer, so only its Matrices() are checked and not a property block.
    SceneObject* childObject = SceneObject::Create("C", parent->sceneObject());
    x = AddElement(childObject, 0, "", [](ColorMatrixData& d) {
        d.HueRotation = 60;
        d.Lightness = 0.1f;
    });
    auto* child = childObject->AddComponent<ColorMatrix>();
    child->InheritRatio = 0.5f;
    // The link to the parent exists as soon as the component is added, before any frame has run.
    ASSERT_EQ(child->Parent(), parent);
    Frames(1);
    ASSERT_EQ(child->Matrices().size(), 1u);
    // The expected value is built from the parent's finished matrix: halfway to the identity, its
    // offset falls from 0.4 to 0.2. The child's own element is applied after it and adds 0.1,
    // which gives the 0.3 checked below.
    const Affine p = Affine::Of(parent->Matrices()[0]).Toward(0.5);
    cmtest::ExpectMatches(child->Matrices()[0], p.Then(Affine::Of(x->Matrix())), 1e-6, "L_C x L_X");
    EXPECT_NEAR(child->Matrices()[0].Get(3, 2), 0.1 + 0.2, 1e-6);
}

TEST_F(Component, ChildrenRecomputeWithTheirParentAtOnce) {
    CM::ColorMatrixElement* pe = nullptr;
    ColorMatrix* parent = Make("P", nullptr, [&](SceneObject* o) { pe = AddElement(o, 0, "Tint"); });
    ColorMatrix* child = Make("C", parent->sceneObject(), [](SceneObject* o) { AddElement(o, 0); });
    ColorMatrix* grandchild = Make("G", child->sceneObject(), [](SceneObject* o) { AddElement(o, 0); });
    Frames(1);
    // Only the direct child listens to the parent. The grandchild is reached through the child's
    // own update.
    EXPECT_EQ(parent->OnUpdateMatrix.count(), 1u);
    pe->SetLightness(0.25f);
    // No frame runs after this call, so the whole chain must be recomputed inside it. The elements
    // of the child and grandchild are neutral, and the 0.25 arrives at both undiminished.
    parent->UpdateMatrixImmediately();
    EXPECT_FLOAT_EQ(child->Matrices()[0].Get(3, 0), 0.25f);
    EXPECT_FLOAT_EQ(grandchild->Matrices()[0].Get(3, 0), 0.25f);
    // The grandchild's renderer has been given the new values too, not just its Matrices() list.
    EXPECT_FLOAT_EQ(Block(grandchild).GetMatrixArray("_ColorMatrices")[0][3][0], 0.25f);
}

// Two elements are used: one holds a set of values shared from outside, the other its own local
// values. The second argument of Matrix() decides whether an access object may change a shared
// set.
TEST_F(Component, AccessObjectsWriteThroughTheGuardAndAskForARecomputation) {
    auto shared = std::make_shared<CM::ScriptableColorMatrix>(std::make_shared<ColorMatrixData>());
    ColorMatrix* cm = Make("A", nullptr, [&](SceneObject* o) {
        auto* e = AddElement(o, 0, "Shared");
        e->IsLocal = false;
        e->MatrixData = shared;
        AddElement(o, 1, "Skin");
    });
    Frames(1);
    // A name that no element has gives an empty optional, so callers must test the result before
    // using it.
    EXPECT_FALSE(cm->Matrix("Nothing", false).has_value());

    auto local = cm->Matrix("Skin", false);
    ASSERT_TRUE(local);
    // The write reaches the element's data at once and marks the component for recomputation, but
    // the merged matrix keeps its old value until the next frame.
    local->SetHueRotation(120);
    EXPECT_EQ(local->HueRotation(), 120);
    EXPECT_TRUE(cm->UpdateRequired());
    EXPECT_FLOAT_EQ(cm->Matrices()[0].Get(0, 0), 1) << "visible only from the next frame";
    Frames(1);
    EXPECT_FALSE(cm->UpdateRequired());
    // A turn of 120 degrees about the grey axis carries each channel wholly onto the next, so row
    // 0 has its 1 in column 1. The shared element still has a hue of 0 and does not alter this.
    EXPECT_NEAR(cm->Matrices()[0].Get(0, 1), 1, 1e-5) << "red goes to green";

    auto viaLocalAccess = cm->Matrix("Shared", false);
    viaLocalAccess->SetHueRotation(90);
    EXPECT_EQ(shared->Data->HueRotation, 0) << "a shared set ignores access without global";
    EXPECT_TRUE(cm->UpdateRequired()) << "yet a recomputation follows";
    EXPECT_FALSE(viaLocalAccess->Target()->CanSet()) << "the permission is lowered again";
    // The same name and value, now with global access, do change the shared set.
    cm->Matrix("Shared", true)->SetHueRotation(90);
    EXPECT_EQ(shared->Data->HueRotation, 90);
    // The permission is raised for the length of one write only. The target seen through the
    // earlier access object is closed again after the global write as well.
    EXPECT_FALSE(viaLocalAccess->Target()->CanSet());
}

TEST_F(Component, ACopiedObjectGetsItsOwnLocalValues) {
    ColorMatrix* original = Make("A", nullptr, [](SceneObject* o) { AddElement(o, 0, "Skin"); });
    Frames(1);
    SceneObject* copyObject = engine::Instantiate(original->sceneObject());
    auto* copy = copyObject->GetComponent<ColorMatrix>();
    ASSERT_NE(copy, nullptr);
    // The copy must hold a different data object. If the pointer were shared, the write to the
    // copy's Skin below would recolour the original too.
    EXPECT_NE(copyObject->GetComponent<CM::ColorMatrixElement>()->MatrixData,
              original->GetComponent<CM::ColorMatrixElement>()->MatrixData);
    copy->Matrix("Skin", false)->SetHueRotation(120);
    Frames(2);
    EXPECT_FLOAT_EQ(original->Matrices()[0].Get(0, 0), 1) << "the original keeps its colours";
    // A hue of 120 degrees sends red to green on the copy, while the original keeps 1 on its
    // diagonal.
    EXPECT_NEAR(copy->Matrices()[0].Get(0, 1), 1, 1e-5);
}

TEST_F(Component, ReinitialisesAfterItsParentIsDestroyed) {
    ColorMatrix* top = Make("A", nullptr, [](SceneObject* o) {
        AddElement(o, 0, "", [](ColorMatrixData& d) { d.Lightness = 0.1f; });
    });
    ColorMatrix* middle = Make("B", top->sceneObject(), [](SceneObject* o) {
        AddElement(o, 0, "", [](ColorMatrixData& d) { d.Lightness = 0.2f; });
    });
    ColorMatrix* bottom = Make("C", middle->sceneObject(), [](SceneObject* o) { AddElement(o, 0); });
    Frames(1);
    EXPECT_EQ(bottom->Parent(), middle);
    // The chain sums the offsets 0.1 of A, 0.2 of B and 0 of C.
    EXPECT_NEAR(bottom->Matrices()[0].Get(3, 0), 0.3f, 1e-6);

    // The component alone is destroyed. Object B stays in the hierarchy, so C can still climb past
    // it to A. The pointer must not be used after the next frame.
    engine::Object::Destroy(middle);
    Frames(1);  // destroyed at the end of this frame; the child is told
    EXPECT_EQ(bottom->Parent(), nullptr) << "the old parent reads as none";
    Frames(2);  // one frame later the child looks again, then recomputes
    EXPECT_EQ(bottom->Parent(), top);
    // The listener counted here is now the bottom component; it was the middle one before, whose
    // subscription must have gone with it.
    EXPECT_EQ(top->OnUpdateMatrix.count(), 1u);
    EXPECT_NEAR(bottom->Matrices()[0].Get(3, 0), 0.1f, 1e-6) << "only the remaining parent's colours";
}

// Records the hooks it receives.
struct HookRecorder : CM::ColorMatrixPlugin {
    // The recorder does not own the list, and without one it notes nothing. The list must outlive
    // the recorder, since OnDestroy writes to it as well.
    std::vector<std::string>* journal = nullptr;
    // A negative number leaves the component's own limit as it is.
    int maxMatrices = -1;
    void Note(const std::string& s) {
        if (journal) journal->push_back(s);
    }
    void BeforeUpdate() override { Note("BeforeUpdate"); }
    void BeforeUpdate(CM::ColorMatrixElement*, int i) override { Note("BeforeUpdate " + std::to_string(i)); }
    // A null pointer means that the element opened a new entry; otherwise it was folded into the
    // entry pointed to.
    void AfterLocalUpdate(CM::ColorMatrixElement*, int i, Mat4x4* merged) override {
        Note("AfterLocalUpdate " + std::to_string(i) + (merged ? " merged" : " new"));
    }
    void AfterLocalUpdate() override { Note("AfterLocalUpdate"); }
    void AfterUpdate(Mat4x4*, bool fromParent) override {
        Note(std::string("AfterUpdate ") + (fromParent ? "appended" : "merged"));
    }
    void AfterUpdate() override { Note("AfterUpdate"); }
    // The limit is passed by reference, so a plugin changes the number of slots by assigning to
    // it.
    void OnAwake(int& max) override {
        if (maxMatrices >= 0) max = maxMatrices;
    }
    void OnRender(engine::Ref<engine::Renderer>&, std::shared_ptr<engine::MaterialPropertyBlock>&) override {
        Note("OnRender");
    }
    void OnDestroy() override { Note("destroyed"); }
};

// The parent supplies one ranged and one range-less matrix, and the child has two range-less
// elements. Element 0 opens an entry and element 1 merges into it. Of the parent's matrices, the
// ranged one finds no partner and is appended, and the other merges. OnRender comes last, once the
// list is complete.
TEST_F(Component, PluginHooksRunInOrder) {
    ColorMatrix* parent = Make("P", nullptr, [](SceneObject* o) {
        AddElement(o, 0, "", [](ColorMatrixData& d) { Range(d, 1, 0, 0, 0.5f); });
        AddElement(o, 1);
    });
    std::vector<std::string> journal;
    ColorMatrix* child = Make("C", parent->sceneObject(), [&](SceneObject* o) {
        AddElement(o, 0);
        AddElement(o, 1);
        // The recorder is added and given its limit here, before Make adds the ColorMatrix, so the
        // 3 is in place when the component wakes.
        auto* p = o->AddComponent<HookRecorder>();
        p->journal = &journal;
        p->maxMatrices = 3;
    });
    Frames(1);
    // The first frame has already written a round of hooks, which would stand before the one under
    // test.
    journal.clear();
    child->UpdateMatrixImmediately();
    EXPECT_EQ(journal, (std::vector<std::string>{"BeforeUpdate", "BeforeUpdate 0", "AfterLocalUpdate 0 new",
                                                 "BeforeUpdate 1", "AfterLocalUpdate 1 merged",
                                                 "AfterLocalUpdate", "AfterUpdate appended",
                                                 "AfterUpdate merged", "AfterUpdate", "OnRender"}));
    // The plugin's 3 replaces the usual limit of 5, and the array sent shrinks with it.
    EXPECT_EQ(child->MaxMatricesNumber(), 3);
    EXPECT_EQ(Block(child).GetMatrixArray("_ColorMatrices").size(), 3u);
    EXPECT_EQ(child->Plugins().size(), 1u);
    EXPECT_TRUE(child->HasPlugin<HookRecorder>());
    EXPECT_FALSE(child->HasPlugin<CM::ColorMatrixPlugin>()) << "exactly that type";

    int destroyedEvents = 0;
    // The delegate holds a reference to the local counter, so the counter has to live until the
    // component is destroyed.
    child->OnDestroyMatrix.Add(VX::VoidDelegate([&] { ++destroyedEvents; }));
    journal.clear();
    engine::Object::Destroy(child);
    Frames(1);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"destroyed"})) << "its plugins go with it";
    // The child was the parent's only listener, so the count must return to zero and no later
    // update can call a destroyed component.
    EXPECT_EQ(parent->OnUpdateMatrix.count(), 0u);
}

TEST_F(Component, OverrideGraphicGetsAMaterialOfItsOwn) {
    engine::TypeRegistry::Add<engine::SpriteRenderer>();
    auto base = std::make_shared<engine::Material>("ColorMatrix");
    SceneObject* o = SceneObject::Create("A");
    auto* graphic = o->AddComponent<engine::SpriteRenderer>();
    AddElement(o, 0, "", [](ColorMatrixData& d) { d.Lightness = 0.5f; });
    // Stored fields are set before the component wakes, as a scene file would.
    auto cm = std::make_unique<ColorMatrix>();
    cm->OverrideRenderer.Set("SpriteRenderer");
    cm->SetOverrideMaterialDefault(base);
    // Ownership moves into the object, and the plain pointer kept here stays valid as long as the
    // object keeps the component.
    ColorMatrix* added = static_cast<ColorMatrix*>(o->AddComponent(std::move(cm)));
    Frames(1);
    ASSERT_TRUE(added->OverrideMaterial());
    EXPECT_EQ(graphic->material, added->OverrideMaterial());
    EXPECT_NE(graphic->material, base) << "a clone, not the shared material";
    EXPECT_EQ(graphic->material->GetFloat("_MatrixCount"), 1);
    EXPECT_FLOAT_EQ(graphic->material->GetMatrixArray("_ColorMatrices")[0][3][0], 0.5f);
    // The values were written to the clone, so other users of the base material do not receive
    // this object's colours.
    EXPECT_FALSE(base->values().HasProperty("_MatrixCount"));
    EXPECT_FALSE(graphic->HasPropertyBlock()) << "the override path uses no property block";
}

TEST_F(Component, AuthoringSetUpSwitchesMaterialsToTheColourMatrixShader) {
    engine::TypeRegistry::Add<engine::SpriteRenderer>();
    auto replacement = std::make_shared<engine::Material>("ColorMatrix");
    replacement->setName("CM");
    auto list = std::make_shared<CM::ShaderReplaceList>();
    list->Shaders = {{"Additive", nullptr}, {"Sprite", replacement}};
    // The list is a static member, shared by all ColorMatrix components, and must be set before
    // Reset is called.
    ColorMatrix::ShaderReplaceList = list;

    // A renderer on the default sprite material gets the replacement; another shader is left alone.
    SceneObject* plain = SceneObject::Create("Plain");
    auto* renderer = plain->AddComponent<engine::SpriteRenderer>();
    auto* cm = plain->AddComponent<ColorMatrix>();
    // Waking the component gave the renderer a colour-matrix material, as it had none. That
    // material is dropped so that Reset starts from a renderer without one.
    renderer->material.reset();
    cm->Reset();
    EXPECT_EQ(renderer->material, replacement);
    auto other = std::make_shared<engine::Material>("Other");
    renderer->material = other;
    // The list has no entry for the shader Other, so the material stays.
    ColorMatrix::ReplaceMaterialShader(renderer, *list);
    EXPECT_EQ(renderer->material, other);

    // The override graphic's default material is replaced by a clone of the list's choice; a
    // second set-up keeps the clone it made.
    engine::Application::setPlaying(false);
    SceneObject* o = SceneObject::Create("Graphic");
    auto* graphic = o->AddComponent<engine::SpriteRenderer>();
    auto overriding = std::make_unique<ColorMatrix>();
    overriding->OverrideRenderer.Set("SpriteRenderer");
    auto* ov = static_cast<ColorMatrix*>(o->AddComponent(std::move(overriding)));
    EXPECT_FALSE(ov->OverrideMaterial()) << "not set up while not playing";
    ov->Reset();
    // The default becomes the very material from the list, while the graphic is given a clone of
    // it, so writing values does not alter the list's material.
    EXPECT_EQ(ov->OverrideMaterialDefault(), replacement);
    ASSERT_TRUE(ov->OverrideMaterial());
    EXPECT_EQ(graphic->material, ov->OverrideMaterial());
    EXPECT_EQ(graphic->material->name(), "CM (Clone)");
    const auto first = ov->OverrideMaterial();
    // A second Reset must be repeatable: the same pointer is expected, not a fresh clone.
    ov->Reset();
    EXPECT_EQ(ov->OverrideMaterial(), first);
}

}  // namespace
