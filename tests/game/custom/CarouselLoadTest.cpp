// The drink scene's start with saved drinks: each rebuilt as a carousel entry at the front, newest
// first; and what a damaged or outdated store does to that start (the drink is skipped, the others
// load, and the rest of the start goes on).

#include <cctype>
#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SaveRecord.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/CarouselCulling.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/BeverageSetting.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "game/table/NDragObject.h"
#include "tests/game/custom/CustomWorld.h"

namespace fizztest {
namespace {

using engine::SaveStore;
using game::Controller;
using game::DecorationData;
using game::DrinkData;
using game::Glass;
using game::NSaveManager;

struct Saved {
    std::string a, b, c;
};

// Counts the hooks of the entry it sits on (put on the test catalogue's glasses, so every saved
// entry carries one).
class HookCount : public engine::Component {
  public:
    int awake = 0, enable = 0, start = 0, disable = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void Start() override { ++start; }
    void OnDisable() override { ++disable; }
    bool wantsFrameHooks() const override { return false; }
    static void Reflect(engine::TypeBuilder<HookCount>&) {}
};

class CarouselLoad : public CustomWorld {
  protected:
    // Three drinks saved in the order A, B, C.
    Saved SaveThree() {
        const DrinkData a = Drink("TestGlassTall", "test_juice_orange", "TestSodaCola", "Alpha",
                                  {{"TestDecoLemon", {10, 20, 0}, {0, 0, 15}}});
        const DrinkData b = Drink("TestGlassRound", "test_juice_berry", "TestSodaTonic", "Beta");
        const DrinkData c =
            Drink("TestGlassTall", "test_juice_lime", "TestSodaCola", "Gamma",
                  {{"TestDecoStraw", {-30, 5, 0}, {0, 0, 0}}, {"TestDecoCherry", {40, -60, 0}, {0, 0, 350}}});
        for (const DrinkData* d : {&a, &b, &c}) EXPECT_TRUE(NSaveManager::SaveGlass(*d));
        return {a.id, b.id, c.id};
    }
    static Controller& Game() { return *Controller::Instance.get(); }
    // The carousel as ids (built-in entries by their object's name).
    static std::vector<std::string> Carousel() {
        std::vector<std::string> out;
        for (const auto& entry : Game().allGlass) {
            Glass* g = entry->GetComponent<Glass>();
            out.push_back(g && !g->id.empty() ? g->id : entry->name());
        }
        return out;
    }
    // `count` drinks of both glasses, each with a soda and a decoration; every entry counts its hooks.
    static void SaveMany(int count) {
        engine::TypeRegistry::Add<HookCount>();
        for (const char* glass : {"TestGlassTall", "TestGlassRound"}) {
            // The test's own catalogue, read again by every test.
            const_cast<engine::SceneObject*>(engine::Resources::Template(glass))->AddComponent<HookCount>();
        }
        engine::SaveStore::Transaction all;
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(NSaveManager::SaveGlass(
                Drink(i % 2 ? "TestGlassTall" : "TestGlassRound", "test_juice_orange", "TestSodaCola",
                      "Drink " + std::to_string(i), {{"TestDecoLemon", {10, 20, 0}, {0, 0, 15}}})));
        ASSERT_TRUE(all.Commit());
    }
    static HookCount& Hooks(size_t entry) { return *Game().allGlass[entry]->GetComponent<HookCount>(); }
    static bool NearTheScreen(const engine::SceneObject* entry) {
        const float width = static_cast<float>(engine::Screen::width());
        const float x =
            Game().scrollContent->transform()->TransformPoint(entry->transform()->localPosition()).x;
        return x > -0.5f * width && x < 1.5f * width;
    }
    // Puts the content where `entry` stands in view, and runs a frame.
    void JumpTo(size_t entry) {
        engine::Transform* content = Game().scrollContent->transform();
        engine::Vector3 p = content->position();
        p.x = -content->lossyScale().x * 700.f * static_cast<float>(entry);
        content->setPosition(p);
        Frames(1);
    }
    static engine::SceneObject* FarEntries() { return Game().scrollContent->FindChild("Far entries"); }
    // Every entry in its carousel place; the near ones active in the content, in carousel order, the
    // others switched off under the holder of far entries (only the saved ones unless `builtInToo`:
    // the culling's first pass parks the built-in ones).
    static void ExpectOnlyTheNearActive(const std::string& when, bool builtInToo = true) {
        SCOPED_TRACE(when);
        Controller& game = Game();
        engine::SceneObject* content = game.scrollContent.get();
        engine::SceneObject* holder = FarEntries();
        std::vector<engine::SceneObject*> near, far;
        for (size_t i = 0; i < game.allGlass.size(); ++i) {
            engine::SceneObject* entry = game.allGlass[i].get();
            ASSERT_NE(entry, nullptr);
            if (!builtInToo && game.allGlass[i]->GetComponent<Glass>()->id.empty()) continue;
            EXPECT_FLOAT_EQ(entry->transform()->localPosition().x, 700.f * static_cast<float>(i))
                << "its place is kept";
            const bool shouldBe = NearTheScreen(entry);
            EXPECT_EQ(entry->activeInHierarchy(), shouldBe) << "entry " << i;
            (shouldBe ? near : far).push_back(entry);
        }
        // The entries among the content's active children, in order.
        std::vector<engine::SceneObject*> standing;
        for (const auto& child : content->children()) {
            const Glass* g = child->GetComponent<Glass>();
            if (g && child->activeSelf() && (builtInToo || !g->id.empty())) standing.push_back(child.get());
        }
        EXPECT_EQ(standing, near);
        if (!far.empty()) {
            ASSERT_NE(holder, nullptr);
            EXPECT_FALSE(holder->activeSelf());
        }
        for (const engine::SceneObject* entry : far) {
            EXPECT_EQ(entry->parent(), holder) << "far entries wait under the holder";
            EXPECT_FALSE(entry->activeSelf());
        }
    }
    static std::string JuicePlaying() {
        engine::SceneObject* juice = engine::SceneObject::Find("/Juice");
        auto* r = juice ? juice->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r && r->sprite ? r->sprite->name() : "";
    }
};

TEST_F(CarouselLoad, ThreeSavedDrinksStandNewestFirstBeforeTheBuiltInOnes) {
    StartCustom();
    const Saved s = SaveThree();
    LoadScene("GameScene");

    EXPECT_EQ(Carousel(), (std::vector<std::string>{s.c, s.b, s.a, "BuiltinA", "BuiltinB"}));
    std::vector<std::string> created;
    for (const auto& g : Game().createGlasses) created.push_back(g->id);
    EXPECT_EQ(created, (std::vector<std::string>{s.a, s.b, s.c}));
    engine::SceneObject* content = Game().scrollContent.get();
    for (size_t i = 0; i < Game().allGlass.size(); ++i) {
        engine::SceneObject* entry = Game().allGlass[i].get();
        EXPECT_EQ(content->GetChild(i), entry) << "drawn and laid out in carousel order";
        // One carousel step apart, the newest where the first built-in glass stood.
        EXPECT_FLOAT_EQ(entry->transform()->localPosition().x, 700.f * static_cast<float>(i)) << i;
    }

    // The oldest drink, rebuilt whole.
    Glass& a = *Game().allGlass[2]->GetComponent<Glass>();
    EXPECT_TRUE(a.textBoard->sceneObject()->activeSelf());
    EXPECT_EQ(a.textBoard->text(), "Alpha");
    EXPECT_EQ(a.juice->sprite->name(), "test_juice_orange");
    auto* fizz = static_cast<engine::RectTransform*>(a.fizz->transform());
    EXPECT_FLOAT_EQ(fizz->sizeDelta().y, 250.f);
    EXPECT_FLOAT_EQ(fizz->localPosition().y, 90.f);
    ASSERT_EQ(a.bubblePos->childCount(), 1u);
    engine::SceneObject* soda = a.bubblePos->GetChild(0);
    EXPECT_EQ(soda->name(), "TestSodaCola");
    ASSERT_NE(soda->GetComponent<game::BeverageSetting>(), nullptr);
    const auto& zones = soda->GetComponent<engine::ParticleSystem>()->trigger.colliders;
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].get(), a.killBuble.get());
    ASSERT_EQ(a.parenDecoration->childCount(), 1u);
    engine::SceneObject* lemon = a.parenDecoration->GetChild(0);
    EXPECT_EQ(lemon->name(), "TestDecoLemon");
    EXPECT_EQ(lemon->transform()->localPosition(), engine::Vector3(10, 20, 0));
    EXPECT_NEAR(lemon->transform()->eulerAngles().z, 15.f, 1e-3f);
    EXPECT_FALSE(lemon->GetComponent<game::NDragObject>()->isEnable)
        << "saved decorations stay where they were put";

    // The newest: its decorations each made the first child, in list order.
    Glass& c = *Game().allGlass[0]->GetComponent<Glass>();
    ASSERT_EQ(c.parenDecoration->childCount(), 2u);
    EXPECT_EQ(c.parenDecoration->GetChild(0)->name(), "TestDecoCherry");
    EXPECT_EQ(c.parenDecoration->GetChild(1)->name(), "TestDecoStraw");

    // A tap on an entry plays its own juice.
    Tap(Game().allGlass[1]->path() + "/Juice");
    EXPECT_EQ(JuicePlaying(), "test_juice_berry");
    EXPECT_EQ(SoundCount("pour beer"), 1);
}

// Entries away from the screen are switched off, whatever the carousel's position, and come back
// in their places and order as it scrolls.
TEST_F(CarouselLoad, OnlyTheEntriesNearTheScreenAreActive) {
    StartCustom();
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(
            NSaveManager::SaveGlass(Drink(i % 2 ? "TestGlassTall" : "TestGlassRound", "test_juice_orange",
                                          "TestSodaCola", "Drink " + std::to_string(i))));
    LoadScene("GameScene");
    Frames(2);
    Controller& game = Game();
    engine::SceneObject* content = game.scrollContent.get();
    auto check = [](const std::string& when) { ExpectOnlyTheNearActive(when); };
    check("at the start");
    for (int step = 1; step <= 6; ++step) {
        game.ScrollRight();
        Wait(0.4f);
        EXPECT_TRUE(game.allGlass[static_cast<size_t>(game.currentGlassIndex)]->activeInHierarchy());
        check("after " + std::to_string(step) + " steps right");
    }
    for (const float x : {-9000.f, 123.f, -2400.f, -2401.f, 5000.f, -700.f}) {
        engine::Vector3 p = content->transform()->position();
        p.x = x;
        content->transform()->setPosition(p);
        Frames(1);
        check("content at x " + std::to_string(x));
    }
    while (game.currentGlassIndex > 0) game.ScrollLeft();
    Wait(0.5f);
    check("back at the first entry");
    EXPECT_TRUE(game.allGlass[0]->activeInHierarchy());
}

// With many saved drinks the entries that will stand far are made parked: switched off under the
// holder, never enabled, until they first come near; then they get their first hooks, once, and
// stand where an entry made in the content would.
TEST_F(CarouselLoad, FarEntriesStartParkedAndWakeOnceWhenTheyFirstComeNear) {
    StartCustom();
    SaveMany(40);
    LoadScene("GameScene");
    Controller& game = Game();
    engine::SceneObject* content = game.scrollContent.get();
    ExpectOnlyTheNearActive("in the frame that filled the carousel", false);
    Frames(1);
    ExpectOnlyTheNearActive("after the first frame");
    size_t nearAtStart = 0;
    for (size_t i = 0; i < 40; ++i) {
        const HookCount& h = Hooks(i);
        const int once = NearTheScreen(game.allGlass[i].get()) ? 1 : 0;
        nearAtStart += static_cast<size_t>(once);
        EXPECT_EQ((std::vector{h.awake, h.enable, h.start, h.disable}), (std::vector{once, once, once, 0}))
            << i;
    }
    ASSERT_GT(nearAtStart, 0u);
    ASSERT_LT(nearAtStart, 25u);

    JumpTo(25);
    ExpectOnlyTheNearActive("at entry 25");
    HookCount& h = Hooks(25);
    EXPECT_EQ((std::vector{h.awake, h.enable, h.start}), (std::vector{1, 1, 0}))
        << "woken in the frame it came near";
    Frames(1);
    EXPECT_EQ(h.start, 1) << "started at the next frame";

    // The same glass made in the content, as the loader once made every entry.
    engine::SceneObject* entry = game.allGlass[25].get();
    engine::SceneObject* reference = engine::Instantiate(engine::Resources::Template(entry->name()), content);
    engine::Vector3 place = reference->transform()->localPosition();
    place.x = 700.f * 25;
    reference->transform()->setLocalPosition(place);
    EXPECT_EQ(entry->transform()->localPosition(), reference->transform()->localPosition());
    EXPECT_EQ(ScreenOf(entry), ScreenOf(reference));
    engine::Object::Destroy(reference);

    JumpTo(0);
    ExpectOnlyTheNearActive("back at the first entry");
    JumpTo(25);
    EXPECT_EQ((std::vector{h.awake, h.enable, h.start, h.disable}), (std::vector{1, 2, 1, 1}))
        << "woken only once";

    // Without the culling every entry stands in the content again, switched on, in carousel order.
    engine::Object::Destroy(content->GetComponent<game::CarouselCulling>());
    Frames(1);
    std::vector<engine::SceneObject*> standing;
    for (const auto& child : content->children()) {
        if (child->GetComponent<Glass>()) standing.push_back(child.get());
    }
    std::vector<engine::SceneObject*> all;
    for (const auto& e : game.allGlass) all.push_back(e.get());
    EXPECT_EQ(standing, all);
    for (size_t i = 0; i < game.allGlass.size(); ++i) {
        EXPECT_TRUE(game.allGlass[i]->activeInHierarchy()) << i;
        EXPECT_FLOAT_EQ(game.allGlass[i]->transform()->localPosition().x, 700.f * static_cast<float>(i)) << i;
        if (i < 40) {
            EXPECT_EQ(Hooks(i).awake, 1) << i;
        }
    }
}

// The player pours a drink far along the carousel, makes a new one in the creator and comes back:
// the carousel is filled where it was left (the new drink at the front, parked), a drink gone from
// the store leaves no gap, and the new one then pours from the front.
TEST_F(CarouselLoad, ANewDrinkPoursFromTheFrontOfACarouselLeftFarAlong) {
    StartCustom();
    SaveMany(40);
    LoadScene("GameScene");
    JumpTo(30);
    Game().allGlass[31]->GetComponent<Glass>()->button->onClick.Invoke();  // its decoration covers the juice
    ASSERT_EQ(SoundCount("pour beer"), 1);

    std::vector<std::string> ids = NSaveManager::SavedIds();
    const std::string gone = ids[10];
    ids.erase(ids.begin() + 10);
    SaveStore::SetTextList(NSaveManager::key, ids);
    SaveStore::SetInt(NSaveManager::CountKey(), static_cast<int64_t>(ids.size()));
    ASSERT_TRUE(
        NSaveManager::SaveGlass(Drink("TestGlassTall", "test_juice_berry", "TestSodaTonic", "Newest")));
    Controller::playFromCreate = true;
    LoadScene("GameScene");

    Controller& game = Game();
    ASSERT_EQ(game.createGlasses.size(), 40u);
    EXPECT_EQ(game.allGlass[0]->GetComponent<Glass>()->textBoard->text(), "Newest");
    for (const auto& entry : game.allGlass) EXPECT_NE(entry->GetComponent<Glass>()->id, gone);
    ExpectOnlyTheNearActive("where the player left it", false);
    EXPECT_TRUE(game.allGlass[30]->activeInHierarchy());
    EXPECT_EQ(game.allGlass[0]->parent(), FarEntries());

    Wait(0.15f);
    EXPECT_EQ(JuicePlaying(), "test_juice_berry");
    EXPECT_EQ(SoundCount("pour beer"), 2);
    ExpectOnlyTheNearActive("back at the front");
    EXPECT_EQ((std::vector{Hooks(0).awake, Hooks(30).disable}), (std::vector{1, 1}));
}

// Each case starts from the three drinks A, B, C and spoils the store in one way.
struct BadStore {
    const char* what;
    std::function<void(const Saved&)> spoil;
    std::function<std::vector<std::string>(const Saved&)> shown;  // the saved entries, in carousel order
    int lines;                                                    // "Saved drinks" lines logged
};

void PrintTo(const BadStore& bad, std::ostream* os) {
    *os << bad.what;
}

std::vector<BadStore> BadStores() {
    auto all = [](const Saved& s) { return std::vector<std::string>{s.c, s.b, s.a}; };
    auto none = [](const Saved&) { return std::vector<std::string>{}; };
    auto withoutB = [](const Saved& s) { return std::vector<std::string>{s.c, s.a}; };
    return {
        {"a count of 0 with ids", [](const Saved&) { SaveStore::SetInt("ListIDGlasscount", 0); }, none, 0},
        {"a count with no id list", [](const Saved&) { SaveStore::Delete("ListIDGlass"); }, none, 1},
        {"an id list of another type", [](const Saved&) { SaveStore::SetText("ListIDGlass", "abc"); }, none,
         1},
        {"a count larger than the list", [](const Saved&) { SaveStore::SetInt("ListIDGlasscount", 10); }, all,
         0},
        {"an id missing its juiceName", [](const Saved& s) { SaveStore::Delete(s.b + "juiceName"); },
         withoutB, 1},
        {"an id missing its fizzY", [](const Saved& s) { SaveStore::Delete(s.b + "fizzY"); }, withoutB, 1},
        {"decorations stored as text",
         [](const Saved& s) { SaveStore::SetText(s.b + "decorationDatas", "x"); }, withoutB, 1},
        {"a glass template gone", [](const Saved& s) { SaveStore::SetText(s.b + "glassName", "GoneGlass"); },
         withoutB, 1},
        {"a glass name naming a soda",
         [](const Saved& s) { SaveStore::SetText(s.b + "glassName", "TestSodaCola"); }, withoutB, 1},
        {"a juice sprite gone", [](const Saved& s) { SaveStore::SetText(s.b + "juiceName", "gone_juice"); },
         withoutB, 1},
        {"a soda template gone", [](const Saved& s) { SaveStore::SetText(s.b + "sodaName", "GoneSoda"); },
         withoutB, 1},
        {"a decoration template gone",
         [](const Saved& s) {
             const engine::SaveRecord gone =
                 engine::SaveRecord().AddText("name", "GoneDeco").AddFloat("localPos.x", 1);
             SaveStore::SetRecordList(s.b + "decorationDatas", std::vector<engine::SaveRecord>{gone});
         },
         withoutB, 1},
        {"an id with no keys at all, hostile",
         [](const Saved& s) {
             SaveStore::SetTextList("ListIDGlass", std::vector<std::string>{
                                                       s.a, "'); DROP TABLE entries;--\n\x01\xff", s.b, s.c});
             SaveStore::SetInt("ListIDGlasscount", 4);
         },
         all, 1},
        {"a drink made without a soda", [](const Saved& s) { SaveStore::SetText(s.b + "sodaName", ""); }, all,
         0},
    };
}

class DamagedStore : public CarouselLoad, public ::testing::WithParamInterface<BadStore> {};

TEST_P(DamagedStore, SkipsOnlyTheDrinksItSpoilsAndTheStartGoesOn) {
    const BadStore& bad = GetParam();
    StartCustom();
    const Saved s = SaveThree();
    bad.spoil(s);
    Controller::scrollPosX = -12;
    Controller::playFromCreate = true;
    LoadScene("GameScene");

    std::vector<std::string> expected = bad.shown(s);
    expected.insert(expected.end(), {"BuiltinA", "BuiltinB"});
    EXPECT_EQ(Carousel(), expected);
    EXPECT_EQ(Warnings("Saved drinks"), bad.lines);
    for (const auto& line : logs()) {
        for (unsigned char ch : line.text)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "raw bytes in: " << line.text;
    }
    for (const std::string& missing : engine::Resources::MissingAssets())
        EXPECT_FALSE(missing.starts_with("Sprite:")) << "a stand-in picture for " << missing;
    // The rest of the start: the carousel position, then the newest loaded drink pours.
    EXPECT_FLOAT_EQ(Game().scrollContent->transform()->position().x, -12.f);
    Wait(0.15f);
    EXPECT_FALSE(Controller::playFromCreate);
    EXPECT_FLOAT_EQ(Game().scrollContent->transform()->position().x, 0.f);
    const std::vector<std::string> shown = bad.shown(s);
    if (shown.empty()) {
        EXPECT_EQ(SoundCount("pour beer"), 0);
    } else {
        EXPECT_EQ(Game().createGlasses.back()->id, shown.front());
        EXPECT_EQ(SoundCount("pour beer"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(BadStores()),
                         [](const ::testing::TestParamInfo<BadStore>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name.push_back(*p);
                             }
                             return name;
                         });

}  // namespace
}  // namespace fizztest
