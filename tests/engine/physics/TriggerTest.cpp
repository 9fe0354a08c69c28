#include <functional>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

struct Contact {
    uint64_t step;
    std::string what;  // "enter", "stay", "exit"
    std::string self, other, otherTag;
};

std::vector<Contact>& Journal() {
    static std::vector<Contact> j;
    return j;
}

// Writes each trigger hook it hears, with the physics step it came in.
class TriggerLog : public Component {
public:
    std::function<void(TriggerLog&, Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* o) override {
        Note("enter", o);
        if (onEnter) onEnter(*this, o);
    }
    void OnTriggerStay2D(Collider2D* o) override { Note("stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("exit", o); }

private:
    void Note(const char* what, Collider2D* o) {
        Journal().push_back({PhysicsWorld::Current()->stepCount(), what, name(), o->name(), o->tag()});
    }
};

std::vector<Contact> Heard(const std::string& self) {
    std::vector<Contact> out;
    for (const auto& c : Journal()) {
        if (c.self == self) out.push_back(c);
    }
    return out;
}

class Triggers : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Journal().clear();
    }
};

// A box falls through a trigger zone: one enter, a stay at every step while they overlap, one exit,
// heard on both sides with the other's name and tag.
TEST_F(Triggers, FallingBodyEntersStaysEachStepAndExitsOnBothSides) {
    SceneObject* zone = Box("GrivityDown", {0, 0}, {4, 1}, true, false);
    zone->setTag("BottleEnd");
    zone->AddComponent<TriggerLog>();
    SceneObject* box = Box("Ice", {0, 2}, {0.5f, 0.5f}, false, true);
    box->setTag("Fruit");
    box->AddComponent<TriggerLog>();

    Frames(120);  // two seconds: long gone through and below

    const auto byZone = Heard("GrivityDown");
    const auto byBox = Heard("Ice");
    ASSERT_GE(byBox.size(), 3u);
    EXPECT_EQ(byBox.front().what, "enter");
    EXPECT_EQ(byBox.back().what, "exit");
    for (size_t i = 0; i < byBox.size(); ++i) {
        EXPECT_EQ(byBox[i].other, "GrivityDown");
        EXPECT_EQ(byBox[i].otherTag, "BottleEnd");
        if (i > 0) {
            EXPECT_EQ(byBox[i].step, byBox[i - 1].step + 1) << "one event at every step, in a row";
        }
        if (i > 0 && i + 1 < byBox.size()) {
            EXPECT_EQ(byBox[i].what, "stay");
        }
    }
    ASSERT_EQ(byZone.size(), byBox.size());
    for (size_t i = 0; i < byZone.size(); ++i) {
        EXPECT_EQ(byZone[i].what, byBox[i].what);
        EXPECT_EQ(byZone[i].step, byBox[i].step);
        EXPECT_EQ(byZone[i].other, "Ice");
        EXPECT_EQ(byZone[i].otherTag, "Fruit");
    }
    // The box is 0.5 high and the zone 1: overlapping spans the fall through 1.5 units.
    EXPECT_GT(byBox.size(), 5u);
}

// A collider that goes away while touching sends its exit at once, and nothing after.
struct Removal {
    const char* name;
    std::function<void(SceneObject* body)> remove;
    bool bodyHearsExit;  // the removed side's own components still hear it
    friend void PrintTo(const Removal& r, std::ostream* os) { *os << r.name; }
};

class TriggerRemoval : public Triggers, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemoval, SendsOneExitAndThenNothing) {
    Physics2D::setGravity({0, 0});
    SceneObject* zone = Box("Zone", {0, 0}, {4, 4}, true, false);
    zone->AddComponent<TriggerLog>();
    SceneObject* body = Box("Fruit", {0, 0}, {1, 1}, false, true);
    body->AddComponent<TriggerLog>();
    Steps(3);
    ASSERT_EQ(Heard("Zone").back().what, "stay");

    GetParam().remove(body);
    const auto exits = [] {
        int n = 0;
        for (const auto& c : Heard("Zone")) n += c.what == "exit";
        return n;
    };
    Frames(1);  // a destroyed object leaves at the end of this frame
    EXPECT_EQ(exits(), 1);
    EXPECT_EQ(Heard("Zone").back().what, "exit");
    EXPECT_EQ(Heard("Zone").back().other, "Fruit");
    const size_t heard = Heard("Zone").size();
    Steps(3);
    EXPECT_EQ(Heard("Zone").size(), heard) << "nothing after the exit";
    const auto own = Heard("Fruit");
    EXPECT_EQ(!own.empty() && own.back().what == "exit", GetParam().bodyHearsExit);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemoval,
    ::testing::Values(
        Removal{"DisableCollider", [](SceneObject* b) { b->GetComponent<BoxCollider2D>()->setEnabled(false); }, true},
        Removal{"Deactivate", [](SceneObject* b) { b->SetActive(false); }, true},
        // The collider stays, on a body of its own: with no Rigidbody2D left the pair ends.
        Removal{"DisableBody", [](SceneObject* b) { b->GetComponent<Rigidbody2D>()->setEnabled(false); }, true},
        Removal{"Destroy", [](SceneObject* b) { Object::Destroy(b); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Box2D never pairs a kinematic body with a static one; triggers between them still report, while
// two colliders without any body never do.
TEST_F(Triggers, KinematicBodyMeetsStaticZoneButTwoStaticCollidersNever) {
    SceneObject* zone = Box("Remove", {0, 0}, {1, 1}, true, false);
    zone->AddComponent<TriggerLog>();
    SceneObject* drink = Box("Drink", {3, 0}, {1, 1}, true, true);
    drink->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    drink->AddComponent<TriggerLog>();
    SceneObject* plate = Box("Plate", {0, 0}, {2, 2}, false, false);
    plate->AddComponent<TriggerLog>();

    Steps(2);
    EXPECT_TRUE(Heard("Remove").empty()) << "zone and plate have no body between them";
    drink->GetComponent<Rigidbody2D>()->MovePosition({0.2f, 0});
    Steps(2);
    auto met = [](const std::string& self, const std::string& other) {
        for (const auto& c : Heard(self)) {
            if (c.other == other && c.what == "enter") return true;
        }
        return false;
    };
    EXPECT_TRUE(met("Drink", "Remove"));
    EXPECT_TRUE(met("Drink", "Plate")) << "a kinematic trigger reports solid static colliders too";
    EXPECT_TRUE(met("Remove", "Drink"));
    for (const auto& c : Heard("Remove")) EXPECT_EQ(c.other, "Drink");
    for (const auto& c : Heard("Plate")) EXPECT_EQ(c.other, "Drink");

    drink->GetComponent<Rigidbody2D>()->MovePosition({5, 0});
    Steps(2);
    EXPECT_EQ(Heard("Remove").back().what, "exit");
}

// Colliders on children of a body attach to it; the body's object hears their contacts too.
TEST_F(Triggers, BodyObjectHearsContactsOfColliderOnChild) {
    Physics2D::setGravity({0, 0});
    SceneObject* liquid = SceneObject::Create("Fizz");
    liquid->AddComponent<Rigidbody2D>();
    liquid->AddComponent<TriggerLog>();
    SceneObject* top = Box("Top", {0, 0}, {1, 1}, false, false, liquid);
    EXPECT_EQ(top->GetComponent<BoxCollider2D>()->attachedRigidbody(), liquid->GetComponent<Rigidbody2D>());
    Box("Mouth", {0, 0}, {2, 2}, true, false)->setTag("BottleEnd");
    Steps(2);
    ASSERT_FALSE(Heard("Fizz").empty());
    EXPECT_EQ(Heard("Fizz").front().what, "enter");
    EXPECT_EQ(Heard("Fizz").front().otherTag, "BottleEnd");
}

// An add-in that destroys itself on entering a zone hears nothing more; the zone gets its exit.
TEST_F(Triggers, ObjectDestroyedInItsEnterHearsNothingMore) {
    SceneObject* destroyer = Box("Destroyer", {0, 0}, {6, 1}, true, false);
    destroyer->setTag("Destroyer");
    destroyer->AddComponent<TriggerLog>();
    Box("colliderSound", {0, 0}, {6, 1}, true, false)->AddComponent<TriggerLog>();
    SceneObject* fruit = Box("Fruit", {0, 1.5f}, {0.5f, 0.5f}, false, true);
    auto* log = fruit->AddComponent<TriggerLog>();
    log->onEnter = [](TriggerLog& self, Collider2D* other) {
        if (other->CompareTag("Destroyer")) Object::Destroy(self.sceneObject());
    };
    Ref<SceneObject> ref(fruit);
    Frames(90);
    EXPECT_FALSE(ref.alive());
    // Both zones begin touching in the same step: the second enter is not delivered to the object
    // that destroyed itself at the first, and it hears no exits.
    const auto own = Heard("Fruit");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].what, "enter");
    EXPECT_EQ(own[0].other, "Destroyer");
    for (const char* zoneName : {"Destroyer", "colliderSound"}) {
        const auto zone = Heard(zoneName);
        ASSERT_EQ(zone.size(), 2u) << zoneName;
        EXPECT_EQ(zone[0].what, "enter");
        EXPECT_EQ(zone[1].what, "exit");
        EXPECT_EQ(zone[1].other, "Fruit");
    }
}

}  // namespace
