/*
 * Two reflected components and a plain struct give the data tests something to fill and call. Each
 * Reflect registers members under string names, and the operations leave traces in count, calls
 * and lastText that a test can read back. SpecialHolder puts a derived type on top of Holder.
 */
#pragma once
// Small component types covering every kind of stored field, for the data-file tests.

#include <string>
#include <vector>

#include "engine/reflect/Event.h"
#include "engine/reflect/TypeBuilder.h"

namespace fizztest {

struct Point {
    int x = 0;
    float weight = 0;
    static void Reflect(engine::TypeBuilder<Point>& t) { t.Field("x", &Point::x).Field("weight", &Point::weight); }
};

class Holder : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    engine::Vector3 offset{0};
    engine::Color tint;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Holder> other;
    std::vector<engine::Ref<engine::SceneObject>> items;
    std::vector<Point> points;
    engine::Event<> onPress;

    // Neither this nor lastText is registered in Reflect; they only record what the operations
    // did.
    int calls = 0;
    std::string lastText;
    void Bump() { ++calls; }
    void Say(std::string s) { lastText = std::move(s); }
    // Works on the registered count, so the result depends on its earlier value: 5 with n = 3
    // gives 8.
    void AddCount(int n) { count += n; }

    static void Reflect(engine::TypeBuilder<Holder>& t) {
        t.Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("flag", &Holder::flag)
            .Field("label", &Holder::label)
            .Field("offset", &Holder::offset)
            .Field("tint", &Holder::tint)
            .Field("target", &Holder::target)
            .Field("other", &Holder::other)
            .Field("items", &Holder::items)
            .Field("points", &Holder::points)
            .Field("onPress", &Holder::onPress)
            .Operation("Bump", &Holder::Bump)
            .Operation("Say", &Holder::Say)
            .Operation("AddCount", &Holder::AddCount);
    }
};

class SpecialHolder : public Holder {
public:
    void Extra() {}
    // Naming Holder as the base means only the added operation has to be listed here.
    static void Reflect(engine::TypeBuilder<SpecialHolder>& t) { t.Base<Holder>().Operation("Extra", &SpecialHolder::Extra); }
};

}  // namespace fizztest
