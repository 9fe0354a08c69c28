/*
 * Pins down what makes two delegates the same key, and what a call does when there is nothing left
 * to call. The tests make delegates by macro, from functions, from lambdas and with an explicit
 * receiver, then compare them, hash them and count the hits they cause. Component receivers add a
 * lifetime: once the component is destroyed, its delegates stay as keys but stop calling.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Delegate.h"

namespace {

using VX::FloatDelegate;
using VX::IntDelegate;
using VX::VoidDelegate;

// Each operation leaves a different trace: Hit adds 1 and Other adds 100, while the integer Take
// adds 0.5 to its argument, so a test can tell which one ran.
struct Plain {
    int hits = 0;
    float last = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
    void Take(float v) { last = v; }
    void Take(int32_t v) { last = static_cast<float>(v) + 0.5f; }
    int Peek() const { return hits; }
};

// Being a component, it lets a delegate notice its destruction.
struct Counter : engine::Component {
    int hits = 0;
    void Hit() { ++hits; }
};

// Binds its own private operation, the way components hand callbacks to the timer service.
class SelfBinding {
  public:
    // The macro is used inside a member, where naming the private OnFinished is allowed; the
    // finished delegate can then be handed to code that has no such access.
    VoidDelegate Callback() { return VX_BIND(this, SelfBinding::OnFinished); }
    void Rebind(VoidDelegate& slot) { slot = VX_BIND(this, SelfBinding::OnFinished); }
    int finished = 0;

  private:
    void OnFinished() { ++finished; }
};

int freeHits = 0;
void FreeHit() {
    ++freeHits;
}
void OtherFreeHit() {
    freeHits += 10;
}

class DelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        // A global shared by the tests, so each one starts counting from zero.
        freeHits = 0;
    }
    void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(DelegateTest, SeparatelyMadeBindingsAreOneKey) {
    Plain a, b;
    const VoidDelegate first = VX_BIND(&a, Plain::Hit);
    const VoidDelegate second = VX_BIND(&a, Plain::Hit);
    EXPECT_EQ(first, second);
    // Equal delegates must hash alike, or a hash map would file them as two entries.
    EXPECT_EQ(std::hash<VoidDelegate>{}(first), std::hash<VoidDelegate>{}(second));
    EXPECT_STREQ(first.name(), "Plain::Hit");

    // Different receiver, different operation, different kind: each its own key.
    const VoidDelegate others[] = {VX_BIND(&b, Plain::Hit), VX_BIND(&a, Plain::Other), VoidDelegate(&FreeHit),
                                   VoidDelegate([&a] { a.Hit(); }), VoidDelegate()};
    // The lambda calls the same Hit on the same object and still counts as different: what it does
    // is not compared.
    for (const auto& other : others) EXPECT_NE(first, other) << other.name();

    std::unordered_map<VoidDelegate, int> registry;
    registry[first] = 1;
    registry[second] = 2;
    for (const auto& other : others) registry[other] = 3;
    // The second write replaced the first, so `first` and `second` share one entry holding 2. With
    // the five others, which also differ among themselves, that makes 6.
    EXPECT_EQ(registry.size(), 1u + std::size(others));
    EXPECT_EQ(registry.at(VX_BIND(&a, Plain::Hit)), 2);
}

TEST_F(DelegateTest, PrivateOperationsBindFromInside) {
    SelfBinding self;
    VoidDelegate slot;
    self.Rebind(slot);
    EXPECT_EQ(slot, self.Callback());
    EXPECT_STREQ(slot.name(), "SelfBinding::OnFinished");
    slot();
    EXPECT_EQ(self.finished, 1);
}

TEST_F(DelegateTest, FreeFunctionsAreKeyedByTheFunction) {
    const VoidDelegate a = VX_FUNC(FreeHit);
    const VoidDelegate b = &FreeHit;
    EXPECT_EQ(a, b);  // the name is for diagnostics, not identity
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, VoidDelegate(&OtherFreeHit));
    EXPECT_STREQ(a.name(), "FreeHit");
    a();
    // Invoke and the call operator do the same thing, one hit each.
    b.Invoke();
    EXPECT_EQ(freeHits, 2);
}

TEST_F(DelegateTest, LambdasEqualOnlyThemselvesAndTheirCopies) {
    int hits = 0;
    // Each call wraps a new closure. Closures cannot be compared with one another, so equality has
    // to come from the delegate a copy was taken from.
    auto make = [&hits] { return VoidDelegate([&hits] { ++hits; }); };
    const VoidDelegate one = make();
    const VoidDelegate two = make();  // same lambda expression, made twice
    const VoidDelegate copy = one;
    EXPECT_NE(one, two);
    EXPECT_EQ(one, copy);
    EXPECT_EQ(one.hash(), copy.hash());
    copy();
    two();
    EXPECT_EQ(hits, 2);
}

TEST_F(DelegateTest, OverloadIsChosenByTheDelegateType) {
    Plain p;
    // Both lines bind the same expression; the signature of the delegate being initialised picks
    // the overload. Passing 3 to the integer one leaves 3.5, which the float one could not
    // produce.
    const FloatDelegate f = VX_BIND(&p, Plain::Take);
    const IntDelegate i = VX_BIND(&p, Plain::Take);
    f(2.25f);
    EXPECT_FLOAT_EQ(p.last, 2.25f);
    i(3);
    EXPECT_FLOAT_EQ(p.last, 3.5f);

    // A const receiver can be bound to a const operation, and the result is passed back.
    const Plain& constView = p;
    const VX::Delegate<int()> peek = VX_BIND(&constView, Plain::Peek);
    EXPECT_EQ(peek(), 0);
}

TEST_F(DelegateTest, EmptyAndNullBindingsDoNothing) {
    Plain* none = nullptr;
    // Four ways to be empty: default, null, a null receiver and a null function pointer. The cast
    // gives the last one its function type, so it is not just another plain nullptr.
    const VoidDelegate cases[] = {VoidDelegate(), VoidDelegate(nullptr), VX_BIND(none, Plain::Hit),
                                  VoidDelegate(static_cast<void (*)()>(nullptr))};
    for (const auto& d : cases) {
        EXPECT_TRUE(d.empty());
        EXPECT_FALSE(d.isAlive());
        EXPECT_TRUE(d == nullptr);
        d();  // must not crash
    }
    const VX::EaseDelegate noCurve;
    // With no function to ask, a delegate that returns a value gives zero.
    EXPECT_EQ(noCurve(0.f, 1.f, 0.5f), 0.f);
}

TEST_F(DelegateTest, DestroyedComponentIsNeverCalled) {
    engine::SceneObject* object = engine::SceneObject::Create("Receiver");
    Counter* counter = object->AddComponent<Counter>();
    const VoidDelegate bound = VX_BIND(counter, Counter::Hit);
    // A lambda hides what it captures, so the component is also passed as the owner; that is what
    // lets the delegate go dead with it.
    const VoidDelegate owned(counter, [counter] { ++counter->hits; });

    bound();
    owned();
    EXPECT_EQ(counter->hits, 2);
    EXPECT_TRUE(bound.isAlive());
    EXPECT_EQ(bound.receiverObject(), counter);

    engine::Object::Destroy(counter);
    bound();  // destruction takes effect at the end of the frame: still reachable now
    EXPECT_EQ(counter->hits, 3);

    engine::Engine::RunFrame(1.f / 60.f);
    EXPECT_FALSE(bound.isAlive());
    EXPECT_FALSE(owned.isAlive());
    EXPECT_EQ(bound.receiverObject(), nullptr);
    bound();  // would touch freed memory (caught by the address sanitizer) if it called through
    owned();
    // Dead is not empty: the delegate still knows its name and what it was bound to, it just no
    // longer calls.
    EXPECT_FALSE(bound.empty());
    EXPECT_STREQ(bound.name(), "Counter::Hit");
}

TEST_F(DelegateTest, StaleBindingDiffersFromOneOnANewObjectAtTheSameAddress) {
    // Registries keyed by a delegate must not confuse a dead receiver with its successor, which the
    // allocator may well place at the same address: force that with one buffer.
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    Counter* first = new (storage) Counter();
    const VoidDelegate stale = VX_BIND(first, Counter::Hit);
    // The test owns the storage, so the destructors are called by hand and nothing is deleted.
    first->~Counter();
    Counter* second = new (storage) Counter();
    const VoidDelegate fresh = VX_BIND(second, Counter::Hit);
    EXPECT_NE(stale, fresh);
    EXPECT_TRUE(fresh.isAlive());
    EXPECT_FALSE(stale.isAlive());
    // If the address alone decided, this would raise the hits of the second object.
    stale();
    EXPECT_EQ(second->hits, 0);
    second->~Counter();
}

TEST_F(DelegateTest, ReceiverFirstFunctionsAreKeyedByReceiverAndFunction) {
    Plain a, b;
    // A lambda without captures converts to a function pointer. Keeping it in one variable gives
    // both delegates the same function to be keyed by.
    void (*hit)(Plain*) = [](Plain* p) { p->Hit(); };
    const auto one = VoidDelegate::WithReceiver(&a, hit, "Plain.Hit");
    const auto two = VoidDelegate::WithReceiver(&a, hit, "Plain.Hit");
    EXPECT_EQ(one, two);
    EXPECT_NE(one, VoidDelegate::WithReceiver(&b, hit, "Plain.Hit"));
    one();
    EXPECT_EQ(a.hits, 1);
}

}  // namespace
