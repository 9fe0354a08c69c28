// The input lock's modes, layout-unit conversion, the pointer and the drag record.

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXInput.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXInput;

namespace fizztest {
namespace {

// Adds nothing to the base fixture; it only gives these tests their own suite name.
class InputLock : public ButtonWorld {};

TEST_F(InputLock, ModesDecideWhoIsUsable) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get A as an
        // argument instead.
        void (*lock)(SceneObject* a);
        bool isLocked, isLockedForPopUp;
        bool a, b, popUpA, popUpB;  // IsUnlockedLockedFor(x, isPopUp)
    };
    // Each row replaces the mode the row before it left, so no reset runs between them. In the
    // PopUp row IsLocked() is true while IsLockedForPopUp() is false: with isPopUp false both
    // objects are refused, with isPopUp true both are accepted. The exception rows ignore isPopUp
    // and accept just the object handed to LockForSingle().
    const Case cases[] = {
        {"None", [](SceneObject*) { VXInput::Unlock(); }, false, false, true, true, true, true},
        {"All", [](SceneObject*) { VXInput::Lock(); }, true, true, false, false, false, false},
        {"PopUp", [](SceneObject*) { VXInput::LockForPopUp(); }, true, false, false, false, true, true},
        {"Exception on A", [](SceneObject* o) { VXInput::LockForSingle(o); }, true, true, true, false, true,
         false},
        {"Exception on none", [](SceneObject*) { VXInput::LockForSingle(nullptr); }, true, true, false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.lock(a);
        EXPECT_EQ(VXInput::IsLocked(), c.isLocked);
        EXPECT_EQ(VXInput::IsLockedForPopUp(), c.isLockedForPopUp);
        EXPECT_EQ(VXInput::IsUnlockedLockedFor(a, false), c.a);
        EXPECT_EQ(VXInput::IsUnlockedLockedFor(b, false), c.b);
        EXPECT_EQ(VXInput::IsUnlockedLockedFor(a, true), c.popUpA);
        EXPECT_EQ(VXInput::IsUnlockedLockedFor(b, true), c.popUpB);
    }
}

TEST_F(InputLock, UnlockKeepsTheUnlockedObjectAndADestroyedOneCountsAsNone) {
    SceneObject* a = SceneObject::Create("A");
    VXInput::LockForSingle(a);
    VXInput::Unlock();
    // Unlock() resets the mode but leaves unlockedObject alone, so putting the mode back to
    // Exception makes A usable again without naming it a second time.
    EXPECT_EQ(VXInput::Singleton()->unlockedObject.get(), a);
    EXPECT_EQ(VXInput::Singleton()->lockMode(), VXInput::LockMode::None);
    VXInput::Singleton()->lockMode(VXInput::LockMode::Exception);
    EXPECT_TRUE(VXInput::IsUnlockedLockedFor(a, false));
    Object::Destroy(a);
    Frames(1);
    // The lock was last given the now destroyed A. Passing null must not match that dead
    // reference, or a caller with no object would count as usable.
    EXPECT_FALSE(VXInput::IsUnlockedLockedFor(nullptr, false))
        << "a destroyed object is not a match for none";
}

TEST_F(InputLock, ScreenPointsConvertToReferenceUnits) {
    // The expected numbers rest on this screen size: 1080 / 540 and 1920 / 960 both give 2, so the
    // touch (100, 200) becomes (200, 400).
    ASSERT_EQ(Screen::width(), 540);
    ASSERT_EQ(Screen::height(), 960);
    auto* scaler = SceneObject::Create("Scaler")->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    const Vector2 p = VXInput::GetActualTouchPosition({100, 200}, scaler);
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 400);
    EXPECT_EQ(VXInput::screenRatio, Vector2(2, 2));
    EXPECT_EQ(VXInput::savedCanvasRatio, Vector2(1080, 1920));
    // Unequal ratios show that the axes are worked out apart: 540 / 540 is 1 and 1920 / 960 is 2.
    scaler->referenceResolution = {540, 1920};
    EXPECT_EQ(VXInput::SetRatioForCanvas(scaler), Vector2(1, 2));
}

TEST_F(InputLock, PointerPositionAndPressingFollowThePointer) {
    EXPECT_FALSE(VXInput::IsPressing());
    PointerDown({100, 300});
    EXPECT_TRUE(VXInput::IsPressing());
    EXPECT_EQ(VXInput::PointerPosition(), Vector2(100, 300));
    PointerMove({150, 320});
    EXPECT_EQ(VXInput::PointerPosition(), Vector2(150, 320));
    PointerUp({150, 320});
    EXPECT_FALSE(VXInput::IsPressing());
}

TEST_F(InputLock, StartDragClearsAnEarlierDropAndEndDragKeepsIt) {
    VX::VXButtonCore* b = AddButton("Dragged", {0, 0});
    b->sceneObject()->SetActive(true);
    VXInput::dropConfirmed = true;
    VXInput::StartDrag(b);
    EXPECT_TRUE(VXInput::isDragging);
    EXPECT_FALSE(VXInput::dropConfirmed);
    EXPECT_EQ(VXInput::dragObject.get(), b);
    // Set again because StartDrag() has just cleared it; EndDrag() drops the dragged object but
    // leaves the confirmation readable after the drag.
    VXInput::dropConfirmed = true;
    VXInput::EndDrag();
    EXPECT_FALSE(VXInput::isDragging);
    EXPECT_EQ(VXInput::dragObject.get(), nullptr);
    EXPECT_TRUE(VXInput::dropConfirmed);
}

}  // namespace
}  // namespace fizztest
