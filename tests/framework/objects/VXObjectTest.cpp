/*
 * Checks the component that keeps its own copies of a scene object's position and colour and
 * remembers the timers it registers. Coordinates written through it go into the copy first and
 * reach the transform through Project(), or at once with auto projection on. Timers and flashes
 * pass on to VXTime, which holds one record per callback, while the object's own list gains an
 * entry per call; the tests compare the two after removal, activation, deactivation and
 * destruction. The last part follows the object's time space into its DeltaTime().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/objects/VXObject.h"
#include "framework/time/VXTime.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace fizztest {

// A managed object that opens the operations meant for derived classes.
class TimedObject : public VX::VXObject {
  public:
    int ticks = 0;
    void Tick() { ++ticks; }
    void On() {}
    void Off() { ++offs; }
    int offs = 0;
    // Builds a new delegate on each call. VXTime still finds the registration made with an earlier
    // one, since the lookup goes by receiver and method, not by delegate instance.
    VX::VoidDelegate tick() { return VX_BIND(this, TimedObject::Tick); }
    VX::VoidDelegate on() { return VX_BIND(this, TimedObject::On); }
    VX::VoidDelegate off() { return VX_BIND(this, TimedObject::Off); }

    using VXObject::AddFlash;
    using VXObject::AddTimer;
    using VXObject::AutoProjection;
    using VXObject::DeltaTime;
    using VXObject::OnActivate;
    using VXObject::OnDeactivate;
    using VXObject::RemoveAllTimers;
    using VXObject::RemoveTimerOrFlash;
    using VXObject::TimeSpaceType;
    size_t remembered() const { return delegateList.size(); }
    // Writes the field directly, past the TimeSpaceType() setter, so a test can cover a space that
    // was never set by a call.
    void AuthorSpace(VX::TimeSpaceType type) { _TimeSpaceType = type; }
};

}  // namespace fizztest

namespace {

using engine::Vector3;
using fizztest::TimedObject;
using VX::TimeSpaceType;
using VX::VXObject;
using VX::VXTime;

class VXObjectTest : public fizztest::FrameworkWorld {};

TEST_F(VXObjectTest, AReadBeforeCreationFillsEveryCopy) {
    auto dormant = engine::SceneObject::CreateDormant("D");
    dormant->transform()->setLocalPosition({3.f, 4.f, 5.f});
    dormant->transform()->setLocalScale({2.f, 2.f, 2.f});
    auto* o = dormant->AddComponent<VXObject>();  // no creation step while dormant
    // Position() returns the copy as it stands and does not fill it, so it reads zero here. The
    // x() getter does the first fill, after which Position() has the whole vector; swapping the
    // two reads would break the test.
    EXPECT_EQ(o->Position(), Vector3(0.f));
    EXPECT_EQ(o->x(), 3.f);
    EXPECT_EQ(o->Position(), (Vector3{3.f, 4.f, 5.f}));
    EXPECT_EQ(o->Scale(), 2.f);
}

TEST_F(VXObjectTest, WritesBeforeTheFirstFillAreOverwrittenByIt) {
    auto dormant = engine::SceneObject::CreateDormant("D");
    dormant->transform()->setLocalPosition({3.f, 4.f, 5.f});
    auto* o = dormant->AddComponent<VXObject>();
    o->x(9.f);
    // Checked through Position() because the x() getter may itself trigger the first fill and
    // replace the 9 with the transform's 3.
    EXPECT_EQ(o->Position().x, 9.f);
    o->SetFirstLocal();  // what its creation does
    EXPECT_EQ(o->x(), 3.f);
}

TEST_F(VXObjectTest, WithoutAutoProjectionOnlyProjectMoves) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    so->transform()->setLocalPosition({1.f, 2.f, 3.f});
    auto* o = so->AddComponent<VXObject>();
    o->x(7.f);
    EXPECT_EQ(so->transform()->localPosition(), (Vector3{1.f, 2.f, 3.f}));
    o->Project();
    EXPECT_EQ(so->transform()->localPosition(), (Vector3{7.f, 2.f, 3.f}));
}

TEST_F(VXObjectTest, AutoProjectionWritesOneCoordinateAtOnce) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    so->transform()->setLocalPosition({1.f, 2.f, 3.f});
    auto* o = so->AddComponent<TimedObject>();
    o->AutoProjection(true);
    so->transform()->setLocalPosition({1.f, 5.f, 3.f});  // moved behind the object's back
    o->z(-1.f);
    // y stays 5, which shows that z() wrote its own coordinate only; writing the whole copy would
    // have put back the old y of 2.
    EXPECT_EQ(so->transform()->localPosition(), (Vector3{1.f, 5.f, -1.f}));
}

TEST_F(VXObjectTest, ScaleWritesUniformlyAndReadsTheLocalScaleX) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    auto* o = so->AddComponent<VXObject>();
    o->Scale(2.f);
    EXPECT_EQ(so->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
    so->transform()->setLocalScale({3.f, 1.f, 1.f});
    EXPECT_EQ(o->Scale(), 3.f);
}

TEST_F(VXObjectTest, RotationByRadiansTurnsClockwise) {
    auto* o = engine::SceneObject::Create("O")->AddComponent<VXObject>();
    o->RotationByRadians(1.5707964f);
    const Vector3 euler = o->transform()->localEulerAngles();
    EXPECT_NEAR(euler.x, 0.f, 1e-3);
    EXPECT_NEAR(euler.y, 0.f, 1e-3);
    EXPECT_NEAR(euler.z, 270.f, 1e-3);  // −90, as the engine reports angles in [0, 360)
    // Reading back does not return the 1.5708 that was set: 270 degrees gives about -4.712, the
    // same direction one full turn away (1.571 - 6.283).
    EXPECT_NEAR(o->RotationByRadians(), 270.f * -0.017453292f, 1e-4);
}

TEST_F(VXObjectTest, ColorIsKeptAndAppliedByDerivedClasses) {
    auto* o = engine::SceneObject::Create("O")->AddComponent<VXObject>();
    EXPECT_EQ(o->Color(), (engine::Color{0.f, 0.f, 0.f, 0.f}));
    o->Color(engine::Color::Red());
    EXPECT_EQ(o->Color(), engine::Color::Red());
}

TEST_F(VXObjectTest, TheSameTimerTwiceIsOneRegistrationAndTwoEntries) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    auto* o = so->AddComponent<TimedObject>();
    o->AddTimer(o->tick(), 0.f, 0);
    o->AddTimer(o->tick(), 0.f, 0);
    EXPECT_EQ(o->remembered(), 2u);
    Frames(3);
    EXPECT_EQ(VXTime::TimeInfoList().size(), 1u);
    EXPECT_EQ(VXTime::TimeInfoList()[0].baseObject, "O");  // its scene object is the origin
    // Frame 1 only lists the timer, and it fires once in each of frames 2 and 3 although it was
    // added twice.
    EXPECT_EQ(o->ticks, 2);
    o->RemoveAllTimers();
    EXPECT_EQ(o->remembered(), 0u);
    EXPECT_FALSE(VXTime::HasTimer(o->tick()));
    Frames(2);
    EXPECT_EQ(o->ticks, 2);
}

TEST_F(VXObjectTest, RemoveTimerOrFlashForgetsOneEntry) {
    auto* o = engine::SceneObject::Create("O")->AddComponent<TimedObject>();
    o->AddTimer(o->tick(), 1.f, 0);
    o->AddTimer(o->tick(), 1.f, 0);
    o->AddFlash(o->on(), o->off(), 1.f, 0, {});
    o->RemoveTimerOrFlash(o->tick());
    // Three entries less one leaves 2. The second entry for tick stays in the list even though
    // VXTime has already dropped the single timer behind both.
    EXPECT_EQ(o->remembered(), 2u);
    EXPECT_FALSE(VXTime::HasTimer(o->tick()));
    o->RemoveTimerOrFlash(o->on());
    EXPECT_FALSE(VXTime::HasFlash(o->on()));
    EXPECT_EQ(o->offs, 1);
    EXPECT_EQ(o->remembered(), 1u);
}

TEST_F(VXObjectTest, ActivationForgetsAndDeactivationEnds) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    auto* o = so->AddComponent<TimedObject>();
    o->AddTimer(o->tick(), 1.f, 0);
    o->OnActivate();
    EXPECT_EQ(o->remembered(), 0u);
    EXPECT_TRUE(VXTime::HasTimer(o->tick()));  // forgotten, not ended
    // The list is empty after OnActivate(), so this OnDeactivate() has nothing to end and the
    // timer runs on; the later one ends the flash that was added in between.
    o->OnDeactivate();
    EXPECT_TRUE(VXTime::HasTimer(o->tick()));
    o->AddFlash(o->on(), o->off(), 1.f, 0, {});
    o->OnDeactivate();
    EXPECT_FALSE(VXTime::HasFlash(o->on()));
    // Removal by its scene object reaches registrations the list forgot.
    VXTime::RemoveFromObject(so);
    EXPECT_FALSE(VXTime::HasTimer(o->tick()));
}

TEST_F(VXObjectTest, DestructionEndsTheRememberedRegistrations) {
    engine::SceneObject* so = engine::SceneObject::Create("O");
    auto* o = so->AddComponent<TimedObject>();
    o->AddTimer(o->tick(), 0.f, 0);
    // Built while the object still exists, because o must not be used after the destruction;
    // afterwards the delegate serves only as a lookup key.
    const VX::VoidDelegate key = o->tick();
    engine::Object::Destroy(so);
    Frames(1);
    EXPECT_FALSE(VXTime::HasTimer(key));
}

TEST_F(VXObjectTest, DeltaTimeFollowsTheObjectsTimeSpace) {
    auto* plain = engine::SceneObject::Create("A")->AddComponent<TimedObject>();
    auto* authored = engine::SceneObject::Create("B")->AddComponent<TimedObject>();
    authored->AuthorSpace(TimeSpaceType::UI);  // as a scene file sets it
    auto* set = engine::SceneObject::Create("C")->AddComponent<TimedObject>();
    set->TimeSpaceType(TimeSpaceType::System);
    auto ui = VXTime::GetTimeSpaceOf(TimeSpaceType::UI);
    // Current and target scale are set together, since a difference would make the scale ease
    // toward its target and spoil the exact factor.
    ui->currentScale = ui->targetScale = 0.5f;
    auto sys = VXTime::GetTimeSpaceOf(TimeSpaceType::System);
    sys->currentScale = sys->targetScale = 0.25f;
    Frames(2);
    EXPECT_FLOAT_EQ(plain->DeltaTime(), VXTime::DeltaTime());
    EXPECT_EQ(plain->TimeSpaceType(), TimeSpaceType::Game);
    EXPECT_FLOAT_EQ(authored->DeltaTime(), 0.5f / 60.f);
    EXPECT_EQ(authored->TimeSpaceType(), TimeSpaceType::UI);
    EXPECT_FLOAT_EQ(set->DeltaTime(), 0.25f / 60.f);
}

}  // namespace
