// The glass tilt and the small scene components around it: both tilt modes step by step, the
// angle helper, the gravity table of the add-ins and their removal, the older tilt, the upright
// reset, bubble gravity, the damping zone, the choice of glass collider and the wide-screen
// rescale, the follower and the off-screen deactivation.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/drink/Accle.h"
#include "game/drink/AccleSecond.h"
#include "game/drink/BottleColliderScale.h"
#include "game/drink/BubbleGravity.h"
#include "game/drink/Fizz.h"
#include "game/drink/ForceBottleCollider.h"
#include "game/drink/GrivityControl.h"
#include "game/drink/Gyro.h"
#include "game/drink/Menus.h"
#include "game/drink/PhysicCollider.h"
#include "game/drink/SetSpriteScreenIpad.h"
#include "game/drink/VisibleObject.h"
#include "tests/support/TestWorld.h"

namespace fizztest {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::AccleSecond;
using game::GrivityControl;

// Runs the tilt components in a world built from the game's definition. The direction flags, the
// pouring flag, the add-in count and the older tilt's speed switch are statics rather than members
// of the objects created here, so a test sets the ones it depends on instead of relying on a new
// object to reset them.
class Tilt : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        WorldOptions o;
        o.game = game::Definition();
        StartWorld(o);
    }
    // A tilt controller stepped by hand: the frame loop's own steps are switched off.
    AccleSecond* Controller(bool gyro) {
        // Gyroscope support is scripted before the component exists because the controller picks
        // its mode on creation: without support m_Gyro stays null and the accelerometer branch
        // runs.
        engine::Input::ScriptGyroSupported(gyro);
        Frames(1);
        SceneObject* group = SceneObject::Create("Fizzs");
        SceneObject* region = SceneObject::Create("Buoyancy");
        auto* box = region->AddComponent<engine::BoxCollider2D>();
        box->setIsTrigger(true);
        auto* accle = group->AddComponent<AccleSecond>();
        accle->buoyancyRegion = region->AddComponent<engine::BuoyancyEffector2D>();
        // Disabled so that Frames(1) can bring in new input without also moving the glass. The
        // tests then call FixedUpdate directly, and each expected number is the result of exactly
        // one step.
        accle->setEnabled(false);
        return accle;
    }
    // Sets the stored roll and the visible rotation together, because a step can change one
    // without the other. During an accelerometer pour, for example, the roll returns to 0 while
    // the glass stays at 30, so a leftover rotation from the previous case would spoil the check.
    static void Pose(AccleSecond* a, float roll) {
        a->_rollAngle = roll;
        a->transform()->setLocalEulerAngles({0, 0, roll});
    }
    // Euler angles read back in the range 0 to 360, unlike the signed roll: a roll of -108 reads
    // as 252 here.
    static float EulerZ(AccleSecond* a) { return a->transform()->localEulerAngles().z; }
};

// The angle is measured from straight down, growing toward positive x, on the difference point
// minus center. For {3, 1} and {2, 2} the difference is {1, -1}, which gives 45. A difference of
// {-0.5, -0.5} would be -45 and wraps to 315, keeping the result at 0 or above and below 360.
TEST_F(Tilt, GetAngleTurnsAGravityVectorIntoDegreesFromUpright) {
    struct Case {
        Vector2 point, center;
        float degrees;
    };
    for (const Case c :
         {Case{{0, -1}, {0, 0}, 0}, Case{{1, 0}, {0, 0}, 90}, Case{{0, 1}, {0, 0}, 180},
          Case{{-1, 0}, {0, 0}, 270}, Case{{3, 1}, {2, 2}, 45}, Case{{-0.5f, -0.5f}, {0, 0}, 315}}) {
        const float a = AccleSecond::GetAngle(c.point, c.center);
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_GE(a, 0.f);
        EXPECT_LT(a, 360.f);
    }
    EXPECT_NEAR(AccleSecond::ToDegrees(3.14159265f), 180.f, 1e-4f);
}

// Accelerometer mode, one physics step of 0.02 s with the default sensitivity 5.
TEST_F(Tilt, AccelerometerStepsTheShorterWayAndRaisesTheInvertedFlags) {
    AccleSecond* a = Controller(false);
    ASSERT_EQ(a->m_Gyro, nullptr);
    struct Case {
        const char* what;
        float roll, ax;
        bool pouring;
        float rollAfter, eulerAfter;
        bool topRight, topLeft;
    };
    // A normal step closes 0.02 × 5 = 0.1 of the distance to the target: 30 goes to 27, and 100
    // heading for 180 gains 8. A slow step closes only 0.005 of the distance to upright by the
    // shorter way: 140 loses 0.7, while 220 gains 0.7 toward 360. Two slow steps from 180 give
    // 180.9, then 180.9 + 179.1 × 0.005 = 181.7955.
    const Case cases[] = {
        {"upright closes a tenth", 30, 0, false, 27, 27, false, false},
        {"a = 1 from 100 goes up to 180", 100, 1, false, 108, 108, false, false},
        {"a = 1 from -100 goes down to -180", -100, 1, false, -108, 252, false, false},
        {"140: top right, one slow step", 140, 0, false, 139.3f, 139.3f, true, false},
        {"220: one slow step, then top left", 220, 0, false, 220.7f, 220.7f, false, true},
        {"180: two slow steps", 180, 0, false, 181.7955f, 181.7955f, false, false},
        {"pouring: roll back to 0, glass left alone", 30, 0.5f, true, 0, 30, false, false},
        {"pouring and inverted still steps slowly", 200, 0, true, 201.596f, 201.596f, false, false},
    };
    for (const Case& c : cases) {
        engine::Input::ScriptTilt({c.ax, -1, 0});
        Frames(1);
        // The flags are static and a step raises them, so without clearing, the top right flag
        // from the 140 case would still be set in the 220 case.
        GrivityControl::ClearFlags();
        game::Fizz::isRefilling = c.pouring;
        // Posed after the frame and just before the step, so the step starts from exactly the roll
        // in the table.
        Pose(a, c.roll);
        a->FixedUpdate();
        EXPECT_NEAR(a->_rollAngle, c.rollAfter, 1e-3f) << c.what;
        EXPECT_NEAR(EulerZ(a), c.eulerAfter, 1e-3f) << c.what;
        EXPECT_EQ(GrivityControl::grivityTopRight, c.topRight) << c.what;
        EXPECT_EQ(GrivityControl::grivityTopLeft, c.topLeft) << c.what;
    }
}

// The flow follows a × 20 at a rate of 10 per second; the buoyancy region gets it.
TEST_F(Tilt, AccelerometerDrivesTheSidewaysFlow) {
    AccleSecond* a = Controller(false);
    engine::Input::ScriptTilt({0.5f, -0.8f, 0});
    Frames(1);
    Pose(a, 0);
    a->FixedUpdate();
    EXPECT_NEAR(a->_flowVariation, 2.f, 1e-4f);  // 0 + (10 − 0) × 0.2
    EXPECT_NEAR(a->buoyancyRegion->flowMagnitude(), 2.f, 1e-4f);
    // The second step starts from the first one's result: 2 + (10 − 2) × 0.2 = 3.6. This shows
    // that the flow approaches its target gradually and is not recomputed from zero.
    a->FixedUpdate();
    EXPECT_NEAR(a->_flowVariation, 3.6f, 1e-4f);
}

// Gyroscope mode: the roll closes 40 % toward the gravity's angle per step; during a pour the
// glass is held within 25 degrees of upright, and the flow is left alone.
TEST_F(Tilt, GyroscopeFollowsGravityAndHoldsThePourUpright) {
    AccleSecond* a = Controller(true);
    ASSERT_NE(a->m_Gyro, nullptr);
    EXPECT_TRUE(engine::Input::gyro().enabled) << "taken and enabled when created";
    struct Case {
        Vector3 gravity;
        bool pouring;
        float rollAfter, eulerAfter;
    };
    // Gravity along +x means 90 degrees, and 40 % of that is 36. Gravity along -x is followed as
    // -90 rather than 270, so the roll becomes -36 and reads as 324. The pour limit applies to the
    // glass and not to the stored roll: the roll still reaches 36 or 72 while the glass stops at
    // 25, or at 335 on the other side. The last case turns by 11.31 × 0.4 = 4.524, inside the
    // limit, so both values agree.
    for (const Case c : {Case{{1, 0, 0}, false, 36, 36}, Case{{1, 0, 0}, true, 36, 25},
                         Case{{-1, 0, 0}, false, -36, 324}, Case{{-1, 0, 0}, true, -36, 335},
                         Case{{0, 1, 0}, true, 72, 25}, Case{{0.2f, -1, 0}, true, 4.52397f, 4.52397f}}) {
        engine::Input::ScriptTilt(c.gravity);
        Frames(1);
        game::Fizz::isRefilling = c.pouring;
        // A value that no step would produce from these inputs, so any write to the flow in
        // gyroscope mode would show up in the check below.
        a->_flowVariation = 7;
        Pose(a, 0);
        a->FixedUpdate();
        EXPECT_NEAR(a->_rollAngle, c.rollAfter, 1e-3f)
            << c.gravity.x << "," << c.gravity.y << " pouring " << c.pouring;
        EXPECT_NEAR(EulerZ(a), c.eulerAfter, 1e-3f)
            << c.gravity.x << "," << c.gravity.y << " pouring " << c.pouring;
        EXPECT_FLOAT_EQ(a->_flowVariation, 7.f);
    }
}

// The first matching flag sets the world's gravity and the add-in's gravity scale; none leaves
// both alone; an enabled gyroscope wins over every flag.
TEST_F(Tilt, GravityTableOfTheAddIns) {
    engine::Input::ScriptGyroSupported(false);
    SceneObject* addIn = SceneObject::Create("Ice");
    auto* rb = addIn->AddComponent<engine::Rigidbody2D>();
    rb->setGravityScale(0.5f);
    addIn->AddComponent<GrivityControl>();
    // Raised before the first frame to prove that starting an add-in clears it. For the same
    // reason the table below sets its flags only after that frame has run.
    GrivityControl::grivityDown = true;
    Frames(1);
    EXPECT_FALSE(GrivityControl::grivityDown) << "cleared when the add-in starts";

    struct Case {
        bool down, right, left, topLeft, topRight;
        Vector2 gravity;
        float scale;
    };
    // An unusual gravity, so that the first row, with no flag raised, can prove that nothing was
    // written. That row has to come first, because the later ones overwrite both gravity and
    // scale.
    engine::Physics2D::setGravity({1, 2});
    // Rows raise several flags at once to pin the order of precedence: a top flag beats down, down
    // beats right and left, and left beats right. Right alone uses the same gravity as left,
    // {-9.8, 0}, but with a gravity scale of -1, so the add-in itself is pulled toward positive x.
    const Case cases[] = {
        {false, false, false, false, false, {1, 2}, 0.5f}, {true, false, false, true, false, {-7, 12}, 1},
        {true, true, true, false, true, {7, 12}, 1},       {true, true, true, false, false, {0, -9.8f}, 1},
        {false, true, true, false, false, {-9.8f, 0}, 1},  {false, true, false, false, false, {-9.8f, 0}, -1},
    };
    for (const Case& c : cases) {
        GrivityControl::grivityDown = c.down;
        GrivityControl::grivityRight = c.right;
        GrivityControl::grivityLeft = c.left;
        GrivityControl::grivityTopLeft = c.topLeft;
        GrivityControl::grivityTopRight = c.topRight;
        Frames(1);
        EXPECT_FLOAT_EQ(engine::Physics2D::gravity().x, c.gravity.x);
        EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, c.gravity.y);
        EXPECT_FLOAT_EQ(rb->gravityScale(), c.scale);
    }
    // The right flag is still raised from the last row, so this also shows the gyroscope
    // overriding a flag. World gravity becomes the scripted vector times 10, {0.6, -0.8} giving
    // {6, -8}, and the scale keeps the -1 that row left behind.
    engine::Input::ScriptGyroSupported(true);
    engine::Input::ScriptTilt({0.6f, -0.8f, 0});
    engine::Input::gyro().enabled = true;
    Frames(2);
    EXPECT_NEAR(engine::Physics2D::gravity().x, 6.f, 1e-5f);
    EXPECT_NEAR(engine::Physics2D::gravity().y, -8.f, 1e-5f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), -1.f) << "the gyroscope leaves the scale alone";
}

// An add-in that falls into "Destroyer" zones is destroyed and frees exactly one place, even when
// it meets two zones in one step.
TEST_F(Tilt, DestroyerRemovesAnAddInAndFreesOnePlace) {
    engine::Input::ScriptGyroSupported(false);
    // Two zones of the same height, 6 wide and only 0.1 apart, so the falling add-in reaches both
    // top edges, at y = -2.5, together. Counting once per zone would leave 3 places taken instead
    // of 4.
    for (float x : {0.f, 0.1f}) {
        SceneObject* zone = SceneObject::Create("Floor");
        zone->setTag("Destroyer");
        zone->transform()->setPosition({x, -3, 0});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->setSize({6, 1});
        box->setIsTrigger(true);
    }
    SceneObject* addIn = SceneObject::Create("Cherry");
    addIn->AddComponent<engine::Rigidbody2D>();
    addIn->AddComponent<engine::BoxCollider2D>()->setIsTrigger(true);
    addIn->AddComponent<GrivityControl>();
    // A tracked reference, because the raw pointer dangles once the object is destroyed and could
    // not be asked whether it is still alive.
    engine::Ref<SceneObject> ref(addIn);
    game::Menus::fruitCount = 5;
    Frames(90);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(game::Menus::fruitCount, 4);
}

// At a reading of 0.5 the glass turns 7.5 degrees in ten frames, or 0.75 a frame, and with
// speedControl raised only 2 degrees, or 0.2 a frame. Both checks compare differences from a
// starting angle, because the glass may already have turned in the frames before.
TEST_F(Tilt, OlderTiltTurnsByTheAccelerometerFasterUnlessDrinking) {
    engine::Input::ScriptTilt({0.5f, -0.8f, 0});
    SceneObject* o = SceneObject::Create("Glass");
    auto* accle = o->AddComponent<game::Accle>();
    Frames(1);
    // The stored turn is the accelerometer's x value, unscaled; the speed is applied when the
    // glass is turned.
    EXPECT_FLOAT_EQ(accle->rotZ, 0.5f);
    const float z0 = o->transform()->localEulerAngles().z;
    Frames(10);
    EXPECT_NEAR(o->transform()->localEulerAngles().z - z0, 7.5f, 1e-3f);
    game::Accle::speedControl = true;
    const float z1 = o->transform()->localEulerAngles().z;
    Frames(10);
    EXPECT_NEAR(o->transform()->localEulerAngles().z - z1, 2.f, 1e-3f);
}

// Each helper gets its own objects here, and the checks also pin when it acts: Gyro as soon as it
// is added, the other two by the end of their first frame.
TEST_F(Tilt, SmallHelpersOfTheScene) {
    // Gyro: upright in the world, whatever the parent's turn.
    SceneObject* parent = SceneObject::Create("Turned");
    parent->transform()->setEulerAngles({0, 0, 40});
    SceneObject* child = SceneObject::Create("Upright", parent);
    child->transform()->setLocalEulerAngles({0, 0, 10});
    child->AddComponent<game::Gyro>();
    // No frame has run since the component was added. The child stood at 40 + 10 = 50 degrees in
    // the world, so reaching 0 means its world rotation was set, not its local one.
    EXPECT_NEAR(child->transform()->eulerAngles().z, 0.f, 1e-3f);

    // BubbleGravity: upward gravity before its first frame.
    SceneObject::Create("Bubbles")->AddComponent<game::BubbleGravity>();
    Frames(1);
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, 10));

    // PhysicCollider: follows c1, 0.65 below.
    SceneObject* followed = SceneObject::Create("Glass");
    followed->transform()->setPosition({1, 2, 3});
    auto* follower = SceneObject::Create("Collider")->AddComponent<game::PhysicCollider>();
    // Set before the first frame, so the follower has its target when it first updates. Only y is
    // offset, 2 − 0.65 = 1.35; x and z are copied as they are.
    follower->c1 = followed;
    Frames(1);
    const Vector3 p = follower->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_FLOAT_EQ(p.y, 1.35f);
    EXPECT_FLOAT_EQ(p.z, 3.f);
}

// A body moving through the damping zone slows; one beside it keeps its speed.
TEST_F(Tilt, DampingZoneSlowsWhatPassesThrough) {
    // With no gravity the bodies keep to their own height, and any loss of speed comes from the
    // zone alone.
    engine::Physics2D::setGravity({0, 0});
    SceneObject* zone = SceneObject::Create("Damping");
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    // The zone spans x from -20 to 20 and y from -1 to 1. The body at height 0 therefore has a
    // long way to travel before it could leave, and the one at height 5 never touches it.
    box->setSize({40, 2});
    box->setIsTrigger(true);
    zone->AddComponent<game::ForceBottleCollider>();
    auto body = [](const char* name, float y) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition({0, y, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
        rb->setVelocity({5, 0});
        return rb;
    };
    auto* inside = body("Inside", 0);
    auto* outside = body("Outside", 5);
    Frames(30);
    // The bounds ask for a clear slowdown without a near stop, and leave the exact damping rate
    // open. The outside body must keep exactly 5.
    EXPECT_LT(inside->velocity().x, 4.9f);
    EXPECT_GT(inside->velocity().x, 3.f);
    EXPECT_FLOAT_EQ(outside->velocity().x, 5.f);
}

// The screen's aspect picks the glass collider (0.5 exactly: the first; 0.6 exactly: the second);
// from 0.65 the wide-screen sprites are rescaled too.
TEST_F(Tilt, ScreenShapePicksTheColliderAndTheWideScreenScale) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    struct Case {
        int width, height;
        int collider;
        bool rescaled;
    };
    // The ratio is width over height. Up to 0.5 takes the first collider, above that up to 0.6 the
    // second, and anything wider the third. The 640 and 650 rows share the third collider and
    // differ only in the rescale, which shows that the two thresholds are independent.
    for (const Case c : {Case{500, 1000, 1, false}, Case{540, 1000, 2, false}, Case{600, 1000, 2, false},
                         Case{640, 1000, 3, false}, Case{650, 1000, 3, true}, Case{768, 1024, 3, true}}) {
        // The size is set before the components are created, and new objects are made for every
        // case, so each choice is made from a fresh start on that screen.
        engine::Screen::SetSize(c.width, c.height);
        auto* pick = SceneObject::Create("Bottle")->AddComponent<game::BottleColliderScale>();
        SceneObject* colliders[3];
        for (int i = 0; i < 3; ++i) {
            colliders[i] = SceneObject::Create("Collider", pick->sceneObject());
            // All three start inactive, so a collider found active was switched on by the
            // component and not left on by the setup.
            colliders[i]->SetActive(false);
        }
        pick->collider1 = colliders[0];
        pick->collider2 = colliders[1];
        pick->collider3 = colliders[2];
        auto* wide = SceneObject::Create("Sprite")->AddComponent<game::SetSpriteScreenIpad>();
        wide->sizeX = 0.8f;
        wide->sizeY = 0.9f;
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(colliders[i]->activeSelf(), i + 1 == c.collider)
                << c.width << "x" << c.height << " collider " << i + 1;
        }
        const Vector3 s = wide->transform()->localScale();
        // The rescale writes all three axes and sets z to 0, whereas an untouched sprite keeps its
        // scale of 1 on every axis.
        EXPECT_EQ(s, c.rescaled ? Vector3(0.8f, 0.9f, 0) : Vector3(1, 1, 1)) << c.width << "x" << c.height;
    }
}

// On a 400 × 800 screen with half-height 4, one unit is 100 pixels and the centre is at 200: x = −4
// and x = 4 land exactly on the −0.5 and 1.5 screen-width edges, which count as off the screen.
TEST_F(Tilt, OffScreenObjectsAreDeactivatedStrictlyBeyondTheEdges) {
    engine::Screen::SetSize(400, 800);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 4;
    auto* visible = SceneObject::Create("Carousel")->AddComponent<game::VisibleObject>();
    // Checked before any frame, so the camera must already be there when the component is added;
    // that is why it is created first.
    ASSERT_TRUE(visible->cam);
    struct Case {
        float x;
        bool active;
    };
    // The values at 3.99 lie one pixel inside the edges: x = -3.99 falls at pixel -199, against an
    // edge at -200. Objects up to half a screen width outside the visible area therefore stay
    // active.
    const Case cases[] = {{-4.f, false}, {-3.99f, true}, {0, true}, {3.99f, true}, {4.f, false}, {-9, false}};
    // Plain pointers are enough here, since objects beyond the edges are deactivated and not
    // destroyed.
    std::vector<SceneObject*> objects;
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Entry");
        o->transform()->setPosition({c.x, 0, 0});
        visible->listCheck.emplace_back(o);
        objects.push_back(o);
    }
    Frames(1);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->activeSelf(), cases[i].active) << cases[i].x;
    // Moves an entry that is already inactive back to the centre. It can return only because the
    // component goes on checking the inactive entries in its list.
    objects[0]->transform()->setPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(objects[0]->activeSelf()) << "comes back on the screen";
}

}  // namespace
}  // namespace fizztest
