// Auto binding through the type registry: the system's own components of the target, the
// operations their own class declares, and authored indices re-aligned with authored names.

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/input/VXButtonCore.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXButtonCore;

namespace fizztest {
namespace {

// Checks how a button in Auto mode turns an authored target, class and method into delegates.
// ClickButton writes indices and names onto a button and activates it last, because activation is
// when the binding takes place. The tests then read the corrected indices and the listed names,
// and press the button to see which probe's counter moves. Several buttons may share the one
// target, so the counters add up over a test. GetClassAndMethodFor and CalibrateIndex are also
// called directly, without a press.
class AutoBinding : public ButtonWorld {
  protected:
    void SetUp() override {
        ButtonWorld::SetUp();
        // Engine components first: they are not the system's own and are not listed.
        target = SceneObject::Create("Target");
        target->AddComponent<Image>();
        // The order of these three calls fixes the class indices used below: ButtonProbe is 0,
        // OtherProbe 1 and DerivedProbe 2. The Image before them takes no index.
        probe = target->AddComponent<ButtonProbe>();
        other = target->AddComponent<OtherProbe>();
        derived = target->AddComponent<DerivedProbe>();
    }
    // An Auto button aimed at `target` for its click.
    VXButtonCore* ClickButton(int classIndex, const std::string& className, int methodIndex,
                              const std::string& methodName) {
        VXButtonCore* b = AddButton("Auto", {0, 0});
        b->clickTarget = target;
        b->actionClassIndex = classIndex;
        b->actionClassName = className;
        b->actionMethodIndex = methodIndex;
        b->actionMethodName = methodName;
        b->sceneObject()->SetActive(true);
        return b;
    }
    SceneObject* target = nullptr;
    ButtonProbe* probe = nullptr;
    OtherProbe* other = nullptr;
    DerivedProbe* derived = nullptr;
};

TEST_F(AutoBinding, ListsOwnComponentsAndTheOperationsTheirClassDeclares) {
    VXButtonCore* b = ClickButton(2, "DerivedProbe", 0, "Extra");
    EXPECT_EQ(b->classNames, (std::vector<std::string>{"ButtonProbe", "OtherProbe", "DerivedProbe"}));
    EXPECT_EQ(b->methodNames, (std::vector<std::string>{"Extra"})) << "inherited operations are not listed";
    EXPECT_EQ(b->methodTarget.get(), derived);
    Press(b->sceneObject());
    EXPECT_EQ(derived->extras, 1);
    // The derived probe inherits Click, so its own counter is included: neither the inherited
    // operation nor the plain probe's may have run.
    EXPECT_EQ(derived->clicks + probe->clicks, 0);

    // A further lookup refills methodNames, so the list describes the class asked for last and not
    // the one the click is bound to.
    ASSERT_TRUE(b->GetClassAndMethodFor(target, 0));
    EXPECT_EQ(b->methodNames, (std::vector<std::string>{"Click", "Hold", "Add", "Drop"}))
        << "declaration order";
}

TEST_F(AutoBinding, TheRightKindOfOperationBindsToEachAction) {
    struct Case {
        const char* method;
        int methodIndex;
        bool voidBound, intBound;
    };
    // Indices 0, 2 and 3 follow the declaration order Click, Hold, Add, Drop. Drop takes a scene
    // object, which fits neither kind of click delegate, so both stay empty.
    for (const Case c :
         {Case{"Click", 0, true, false}, Case{"Add", 2, false, true}, Case{"Drop", 3, false, false}}) {
        SCOPED_TRACE(c.method);
        VXButtonCore* b = ClickButton(0, "ButtonProbe", c.methodIndex, c.method);
        EXPECT_EQ(!b->actionVoidDelegate.empty(), c.voidBound);
        EXPECT_EQ(!b->actionIntDelegate.empty(), c.intBound);
    }
    VXButtonCore* b = ClickButton(0, "ButtonProbe", 2, "Add");
    // Set after the binding was made and still delivered, so the parameter is read when the action
    // runs.
    b->actionIntParam = 5;
    Press(b->sceneObject());
    EXPECT_EQ(probe->added, 5);

    VXButtonCore* drop = AddButton("DropTarget", {300, 0});
    drop->dropTarget = target;
    // The drop class is left at its default, which leads to ButtonProbe here; index 3 in that
    // class is Drop.
    drop->dropMethodIndex = 3;
    drop->dropMethodName = "Drop";
    drop->sceneObject()->SetActive(true);
    EXPECT_FALSE(drop->dropDelegate.empty()) << "an operation taking a scene object binds to the drop";
    // Calls the delegate directly, without a drag. The probe records the name of the object passed
    // in, which is the click button's.
    drop->dropDelegate(b->sceneObject());
    EXPECT_EQ(probe->dropped, (std::vector<std::string>{"Auto"}));
}

TEST_F(AutoBinding, AClassIndexPastTheEndTakesTheFirstComponent) {
    VXButtonCore* b = ClickButton(9, "", 0, "Click");
    EXPECT_EQ(b->actionClassIndex, 0);
    EXPECT_EQ(b->methodTarget.get(), probe);
    Press(b->sceneObject());
    EXPECT_EQ(probe->clicks, 1);
    // OtherProbe has a Click as well, so its counter shows that the first component was taken and
    // not just one with a matching operation.
    EXPECT_EQ(other->clicks, 0);
}

TEST_F(AutoBinding, AuthoredNamesReAlignStaleIndices) {
    // Indices from before the target gained components: the names say OtherProbe.Ping.
    VXButtonCore* b = ClickButton(0, "OtherProbe", 0, "Ping");
    // The class has to be settled first, as the method name is looked up in that class's list.
    // OtherProbe moves the class from 0 to 1, and Ping then moves the method from 0 to 1;
    // ButtonProbe's list has no Ping to find.
    EXPECT_EQ(b->actionClassIndex, 1);
    EXPECT_EQ(b->actionMethodIndex, 1);
    EXPECT_EQ(b->methodTarget.get(), other);
    Press(b->sceneObject());
    EXPECT_EQ(other->pings, 1);
    EXPECT_EQ(probe->clicks + other->clicks, 0);

    // A name that is not listed leaves the index as authored.
    VXButtonCore* c = ClickButton(0, "ButtonProbe", 1, "Gone");
    EXPECT_EQ(c->actionMethodIndex, 1);
    // Index 1 of ButtonProbe is Hold, so the click action of this button raises the hold counter.
    Press(c->sceneObject());
    EXPECT_EQ(probe->holds, 1);
}

TEST_F(AutoBinding, CalibrateIndexCases) {
    const std::vector<std::string> list{"A", "B", "C"};
    struct Case {
        int index;
        std::string name;
        std::vector<std::string> list;
        int expectIndex;
        std::string expectName;
    };
    // The name has the last word: in the fourth row 5 lies past three entries, yet B still gives 1
    // and not 0. With an empty list the name is cleared along with the index.
    const Case cases[] = {
        {1, "B", list, 1, "B"},  // already aligned
        {0, "C", list, 2, "C"},  // found by name
        {5, "", list, 0, ""},    // past the end, no name
        {5, "B", list, 1, "B"},  // past the end, then by name
        {2, "Z", list, 2, "Z"},  // unknown name: the index stays
        {0, "A", {}, 0, ""},     // empty list: nothing to bind
    };
    for (const Case& c : cases) {
        // CalibrateIndex changes both arguments in place, so it gets copies and the case keeps its
        // input for the failure message.
        int index = c.index;
        std::string name = c.name;
        VXButtonCore::CalibrateIndex(index, name, c.list);
        EXPECT_EQ(index, c.expectIndex) << c.index << " " << c.name;
        EXPECT_EQ(name, c.expectName) << c.index << " " << c.name;
    }
}

TEST_F(AutoBinding, AMissingOrUnfitTargetLeavesOnlyThatActionUnbound) {
    SceneObject* engineOnly = SceneObject::Create("EngineOnly");
    engineOnly->AddComponent<Image>();
    VXButtonCore* b = AddButton("Partial", {0, 0});
    b->clickTarget = engineOnly;  // none of the system's own components
    b->holdTarget = target;
    // No class index is set; the name alone is enough to find the component.
    b->holdClassName = "ButtonProbe";
    b->holdMethodIndex = 1;
    b->holdMethodName = "Hold";
    b->sceneObject()->SetActive(true);
    EXPECT_TRUE(b->actionVoidDelegate.empty());
    EXPECT_TRUE(b->actionIntDelegate.empty());
    ASSERT_TRUE(b->HasHoldFunction());
    // Twenty frames are about 0.33 s, longer than the quarter second a hold needs.
    Press(b->sceneObject(), 20);
    EXPECT_EQ(probe->holds, 1);
    EXPECT_FALSE(b->GetClassAndMethodFor(nullptr, 0));
    EXPECT_FALSE(b->GetClassAndMethodFor(engineOnly, 0));
}

TEST_F(AutoBinding, CodeTakesOverFromTheAuthoredBinding) {
    VXButtonCore* b = ClickButton(0, "ButtonProbe", 0, "Click");
    ButtonProbe* elsewhere = AddProbe("Elsewhere");
    b->SetActionDelegate(VX_BIND(elsewhere, ButtonProbe::Click));
    EXPECT_EQ(b->editMode, VXButtonCore::EditMode::Coded);
    Press(b->sceneObject());
    EXPECT_EQ(elsewhere->clicks, 1);
    EXPECT_EQ(probe->clicks, 0);
    // Binding again would put the authored Click back, and the second press would go to probe.
    b->BoltDelegates();  // binds only in Auto
    Press(b->sceneObject());
    EXPECT_EQ(elsewhere->clicks, 2);
}

TEST_F(AutoBinding, ABoundActionDoesNothingOnceItsTargetIsGone) {
    VXButtonCore* b = ClickButton(0, "ButtonProbe", 0, "Click");
    Object::Destroy(target);
    // Destruction takes effect with the frame. From here the fixture's target and probe pointers
    // must not be read, so the click sound is what shows that the press was handled.
    Frames(1);
    Press(b->sceneObject());
    EXPECT_EQ(clickSounds().size(), 1u) << "the press itself goes on";
}

}  // namespace
}  // namespace fizztest
