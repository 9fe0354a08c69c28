/*
 * Plays the creator scene the way a player would, through script commands, pointer events and
 * stepped frames. Scene objects are looked up by path when needed, and the helpers build on that
 * lookup, up to a whole drink made step by step. A world must have been started before the other
 * helpers run, and each input needs frames after it before its effect can be read. A failed
 * assertion in a void helper leaves only that helper, so the calling test carries on.
 */
#include "tests/game/creator/CreatorWorld.h"

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/custom/Juice.h"

namespace fizztest::creator {

WorldOptions CreatorWorld::GameOptions(bool render) {
    WorldOptions o;
    o.game = game::Definition();
    o.render = render;
    return o;
}

void CreatorWorld::OpenCreator(bool render) {
    StartWorld(GameOptions(render));
    Script("scene CreateScene");
}

// No scene is opened here, so the caller opens one next. Objects found before the call belong to
// the stopped game and must be looked up again.
void CreatorWorld::Restart(bool render) {
    engine::Automation::Reset();
    engine::Runtime::Stop();
    engine::ResetProcessState();
    StartWorld(GameOptions(render));
}

engine::SceneObject* CreatorWorld::At(const std::string& path) {
    // The leading slash is dropped unchecked: "/Canvas/Main/NextBtn" splits into the root "Canvas"
    // and the remainder "Main/NextBtn".
    const std::string rest = path.substr(1);
    const size_t slash = rest.find('/');
    const std::string root = rest.substr(0, slash);
    engine::SceneObject* o = nullptr;
    for (engine::Scene* s :
         {engine::SceneManager::GetActiveScene(), engine::SceneManager::PersistentScene()}) {
        for (const auto& r : s->rootObjects()) {
            // The first hit wins, with the active scene ahead of the persistent one. A root of the
            // right name that lacks the remainder does not end the search.
            if (o || r->name() != root) continue;
            o = slash == std::string::npos ? r.get() : r->FindByPath(rest.substr(slash + 1));
        }
    }
    EXPECT_NE(o, nullptr) << path;
    return o;
}

std::string CreatorWorld::Header() {
    return At(kHeader)->GetComponent<engine::Text>()->text();
}

void CreatorWorld::TapObject(const engine::SceneObject* o) {
    const auto p = engine::ScreenPointOf(o);
    ASSERT_TRUE(p) << o->path() << " has no place on the screen";
    engine::Input::ScriptPointerDown(*p);
    // Press and release each get their own frame, so the press is handled before the finger lifts.
    Frames(1);
    engine::Input::ScriptPointerUp(*p);
    Frames(1);
}

std::vector<engine::SceneObject*> CreatorWorld::JuiceButtons() {
    std::vector<engine::SceneObject*> out;
    engine::SceneObject* row = At(kJuiceRow);
    for (size_t i = 0; i < row->childCount(); ++i) {
        if (row->GetChild(i)->GetComponent<game::Juice>()) out.push_back(row->GetChild(i));
    }
    return out;
}

engine::Vector2 CreatorWorld::DragBy(engine::SceneObject* o, engine::Vector2 delta, int steps, bool release) {
    const auto from = engine::ScreenPointOf(o);
    EXPECT_TRUE(from) << o->path() << " has no place on the screen";
    if (!from) return {};
    engine::Input::ScriptPointerDown(*from);
    Frames(1);
    // The drag begins once the finger is past the event system's threshold; the object keeps the
    // point it was grabbed at from there on.
    const engine::Vector2 begin = *from + engine::Vector2(0, 12);
    engine::Input::ScriptPointerMove(begin);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start of the drag, so rounding does not add up and the
        // last move has factor 1. With a delta of (20, -60), the finger ends (20, -48) from where
        // it pressed.
        engine::Input::ScriptPointerMove(begin + delta * (float(i) / float(steps)));
        Frames(1);
    }
    const engine::Vector2 end = begin + delta;
    if (!release) return end;
    engine::Input::ScriptPointerUp(end);
    Frames(1);
    return end;
}

void CreatorWorld::MakeDrink(const std::string& name, const std::string& glass, int juice,
                             const std::string& soda, const std::vector<std::string>& decorations) {
    Script("scene CreateScene");
    // The row shows four glasses between its arrows: the others are slid into view first, as a player
    // does, so the tap lands on the glass.
    engine::SceneObject* button = At(GlassButton(glass));
    ASSERT_NE(button, nullptr);
    const engine::Transform* row = button->parent()->transform();
    // The row moves as it slides, so the sum of both positions is read again after each half
    // second.
    for (int slides = 0;
         slides < 4 && button->transform()->localPosition().x + row->localPosition().x > 300.f; ++slides) {
        Script("tap " + RightArrow("ScrollGlass") + "\nwait 0.5");
    }
    Script("tap " + GlassButton(glass) + "\nwait 0.6\ntap " + kNext);
    const auto juices = JuiceButtons();
    // A negative index becomes a huge unsigned value and fails here too.
    ASSERT_GT(juices.size(), size_t(juice));
    TapObject(juices[size_t(juice)]);
    ASSERT_TRUE(RunUntil([this] { return Active(kNext); }, 3.5f)) << "the pour never ended";
    Script("tap " + kNext + "\ntap " + SodaButton(soda) + "\ntap " + kNext);
    if (decorations.empty()) {
        // The step goes on only once something was done in it: a decoration put on and taken back.
        Script("tap " + DecorationButton("Lemon") + "\ntap " + kUndo);
    }
    for (const std::string& d : decorations) Script("tap " + DecorationButton(d));
    // The name goes into the quoted command unescaped, so it must hold no quote or line break.
    Script("tap " + kNext + "\ntap " + kNameField + "\ntype \"" + name + "\"\nkey return\ntap " + kNext);
    ASSERT_TRUE(RunUntil([this] { return Active(kPlay); }, 2.5f)) << "no play button at the end";
}

}  // namespace fizztest::creator
