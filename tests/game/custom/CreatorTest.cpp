// The cocktail creator on a small scene (data/scenes/CreatorTest.json): its steps in order, each
// step's rules, the save at the end and the hand-over to the drink scene; names the player types;
// a save the disk refuses; the preview frame and the background.

#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/testing/FaultInjection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/CreateDrinkController.h"
#include "game/custom/Juice.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "game/table/NDragObject.h"
#include "tests/game/custom/CustomWorld.h"

namespace fizztest {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::Controller;
using game::CreateDrinkController;
using Stage = game::CreateDrinkController::CreateStage;
using namespace std::string_literals;

// Drives the creator through taps, scripted input and direct calls, then checks the controller's
// state, the scene objects, the store and the drink scene that follows. One controller carries a
// drink through the stages: `InitStep` prepares a stage, `NextStep` leaves it, and the record in
// `drinkData()` fills up until leaving the name step saves it. Direct calls skip the waits that
// the Next button imposes, so tests of timing tap the buttons instead. Tests with several cases
// end each turn with `TearDown` and `SetUp`, which gives the next case a fresh world.
class Creator : public CustomWorld {
protected:
    // Looks the controller up again at every call, so it is right after a scene load too, when a
    // reference kept from before would point to the previous scene's controller. A scene with a
    // creator must be loaded first, as the pointer is followed unchecked.
    static CreateDrinkController& C() { return *CreateDrinkController::Instance.get(); }
    // A path that finds nothing counts as not shown. A false result therefore doesn't tell a
    // hidden object from an absent one, while a true result proves that the object exists and that
    // its parents are active too.
    static bool Shown(const std::string& path) {
        SceneObject* o = SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    static std::string Header() { return At("/Canvas/Header")->GetComponent<engine::Text>()->text(); }
    static const engine::SceneObject* Template(const std::string& name) { return engine::Resources::Template(name); }
    // Goes through the glass now shown, so after another glass is picked it gives that glass's
    // picture. It needs a glass to have been chosen.
    static engine::Image* JuiceImage() { return C().shownGlass()->juice.get(); }
    // The panels shown, by name.
    static std::vector<std::string> Panels() {
        // Reads each panel's own switch and keeps the order of `listScrolls`. Comparing the result
        // with a list of one name proves both that the step's panel is on and that the others are
        // off.
        std::vector<std::string> out;
        for (const auto& p : C().listScrolls) {
            if (p->activeSelf()) out.push_back(p->name());
        }
        return out;
    }
    // Presses near the screen's corner, with a frame after the press and another after the
    // release, so that the game sees them as two separate events. Used to dismiss the finger hint
    // without touching a button.
    void PressNowhere() {
        engine::Input::ScriptPointerDown({5, 5});
        Frames(1);
        engine::Input::ScriptPointerUp({5, 5});
        Frames(1);
    }
    // Through every step with direct calls, up to the name step.
    void ToTheNameStep(const std::vector<std::string>& decorations = {"TestDecoLemon"}) {
        // No time passes between choosing and `NextStep`, so the juice is still pouring and the
        // fizz still rising when the next step begins. An empty `decorations` list walks through
        // the decoration step with nothing placed.
        LoadScene("CreatorTest");
        C().CreateGlass(const_cast<SceneObject*>(Template("TestGlassTall")));
        C().NextStep();
        C().AddJuice(engine::Resources::Load<engine::Sprite>("test_juice_orange"));
        C().NextStep();
        C().AddSoda(const_cast<SceneObject*>(Template("TestSodaCola")), 300, 120);
        C().NextStep();
        for (const std::string& d : decorations) C().AddDecoration(const_cast<SceneObject*>(Template(d)));
        C().NextStep();
        // A failed ASSERT leaves only this helper; the test that called it runs on, with the
        // creator in the wrong stage.
        ASSERT_EQ(C().currentStage, Stage::SelectName);
    }
    // Sets the text by code and reports the end of editing by hand, as no key is pressed. The
    // field still applies its length limit, so what is stored can be shorter than `text`.
    void Name(const std::string& text) {
        C().inputFieldName->setText(text);
        C().OnEndDrinkName();
    }
};

TEST_F(Creator, TheRoadOfACustomDrinkFromTheFirstGlassToItsFirstSip) {
    StartCustom();
    LoadScene("CreatorTest");
    EXPECT_EQ(SoundCount(CreateDrinkController::kMusic), 1);
    EXPECT_EQ(C().currentStage, Stage::SelectGlass);
    EXPECT_EQ(Header(), "Select Glass") << "the scene's own title in the glass step";
    EXPECT_EQ(Panels(), std::vector<std::string>{"ScrollGlass"});
    EXPECT_FALSE(Shown("/Canvas/Next"));
    EXPECT_FALSE(Shown("/Canvas/Play"));
    SceneObject* juices = C().juiceContent.get();
    ASSERT_EQ(juices->childCount(), 3u);
    EXPECT_EQ(juices->GetChild(2)->GetComponent<game::Juice>()->sprite->sprite->name(), "test_juice_lime");
    EXPECT_FLOAT_EQ(juices->GetChild(1)->transform()->localPosition().x - juices->GetChild(0)->transform()->localPosition().x,
                    200.f) << "side by side, none hiding another";

    // Three glasses in a row: the last one stays, sliding in from the right.
    Tap("/Canvas/ScrollGlass/GlassTall");
    Tap("/Canvas/ScrollGlass/GlassRound");
    Tap("/Canvas/ScrollGlass/GlassTall");
    SceneObject* parent = At("/Canvas/Preview/GlassParent");
    // The count is read straight after the third tap, so a replaced glass has to leave the parent
    // at once and not when its successor has slid in.
    ASSERT_EQ(parent->childCount(), 1u);
    SceneObject* glass = parent->GetChild(0);
    EXPECT_EQ(C().drinkData().glassName, "TestGlassTall");
    // Read before any wait: the slide starts more than 500 units to the right and must have
    // reached 0 within the 0.6 s that follow.
    EXPECT_GT(glass->transform()->localPosition().x, 500.f);
    Wait(0.6f);
    EXPECT_NEAR(glass->transform()->localPosition().x, 0.f, 0.01f);
    EXPECT_FALSE(glass->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(C().shownGlass()->textBoard->sceneObject()->parent()->activeSelf()) << "no name plate in the creator";
    // The juice picture's height is the fill level: -700 is empty and 10 is full, a rise of 710
    // units during the pour.
    EXPECT_FLOAT_EQ(JuiceImage()->transform()->localPosition().y, -700.f) << "an empty glass";
    ASSERT_TRUE(Shown("/Canvas/Next"));
    Tap("/Canvas/Next");

    // Juice: a second pick during the pour starts it again from the bottom.
    EXPECT_EQ(C().currentStage, Stage::SelectJuice);
    EXPECT_EQ(Header(), "Select Juice");
    EXPECT_EQ(Panels(), std::vector<std::string>{"ScrollJuice"});
    EXPECT_FALSE(Shown("/Canvas/Next"));
    Tap("/Canvas/ScrollJuice/Content/TestJuiceButton");
    EXPECT_EQ(JuiceImage()->sprite->name(), "test_juice_orange");
    Wait(1.5f);
    EXPECT_GT(JuiceImage()->transform()->localPosition().y, -650.f);
    // Called directly instead of tapped, so no frame runs before the next check and the picture
    // must stand at exactly -700 again. The pick comes 1.5 s into the first pour: 2.9 s later, 4.4
    // s have passed since the first pick, and a timer left running from it would already have
    // shown the Next button.
    juices->GetChild(1)->GetComponent<game::Juice>()->Select();
    EXPECT_FLOAT_EQ(JuiceImage()->transform()->localPosition().y, -700.f);
    EXPECT_EQ(JuiceImage()->sprite->name(), "test_juice_berry");
    Wait(2.9f);
    EXPECT_FALSE(Shown("/Canvas/Next")) << "3 s after the last pick, not the first";
    Wait(0.2f);
    EXPECT_TRUE(Shown("/Canvas/Next"));
    EXPECT_FLOAT_EQ(JuiceImage()->transform()->localPosition().y, 10.f) << "full";
    EXPECT_EQ(C().drinkData().juiceName, "test_juice_berry");
    // One sound for each pick, the interrupted pour included.
    EXPECT_EQ(SoundCount("pour beer"), 2);
    Tap("/Canvas/Next");

    // Soda: the fizz rises to the soda's height; another soda replaces the first.
    EXPECT_EQ(Header(), "Select Soda");
    EXPECT_EQ(Panels(), std::vector<std::string>{"ScrollSoda"});
    Tap("/Canvas/ScrollSoda/Cola");
    Tap("/Canvas/ScrollSoda/Tonic");
    // Stays valid through the remaining creator steps because no other glass is picked. After the
    // play tap the test reads the carousel's `entry` instead, which is a different object.
    game::Glass& g = *C().shownGlass();
    ASSERT_EQ(g.bubblePos->childCount(), 1u);
    EXPECT_EQ(g.bubblePos->GetChild(0)->name(), "TestSodaTonic");
    // The placed soda must be tied to the zone of this very glass. The carousel makes the same
    // link when it rebuilds a saved drink.
    EXPECT_EQ(g.bubblePos->GetChild(0)->GetComponent<engine::ParticleSystem>()->trigger.colliders.at(0).get(),
              g.killBuble.get());
    Wait(3.1f);
    auto* fizz = static_cast<engine::RectTransform*>(g.fizz->transform());
    // The exact comparison means the animation has to land on its end values, 200 high at y 80,
    // and not merely come close. The record keeps the same 200 as `fizzSize`.
    EXPECT_FLOAT_EQ(fizz->sizeDelta().y, 200.f);
    EXPECT_FLOAT_EQ(fizz->localPosition().y, 80.f);
    EXPECT_EQ(C().drinkData().sodaName, "TestSodaTonic");
    EXPECT_FLOAT_EQ(C().drinkData().fizzSize, 200.f);
    Tap("/Canvas/Next");

    // Decorations: drawing orders -998, -997 …; the finger hint once, at the anchor.
    EXPECT_EQ(Header(), "Select Decorations");
    EXPECT_FALSE(Shown("/Canvas/Next"));
    EXPECT_FALSE(Shown("/Canvas/RemoveLast"));
    Tap("/Canvas/ScrollDecoration/Lemon");
    EXPECT_TRUE(Shown("/Canvas/Next"));
    EXPECT_TRUE(Shown("/Canvas/RemoveLast"));
    ASSERT_TRUE(Shown("/Canvas/FingerNav"));
    EXPECT_EQ(At("/Canvas/FingerNav")->transform()->position(), g.decorationPos->transform()->position());
    PressNowhere();
    EXPECT_FALSE(Shown("/Canvas/FingerNav"));
    Tap("/Canvas/ScrollDecoration/Straw");
    Tap("/Canvas/ScrollDecoration/Cherry");
    EXPECT_FALSE(Shown("/Canvas/FingerNav")) << "once per visit";
    // A reference to the controller's own list, not a copy, so the lines below see the removal.
    // The list runs from oldest to newest: 0 is the lemon, 1 the straw, 2 the cherry.
    const auto& placed = C().drinkData().decorations;
    ASSERT_EQ(placed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Lemon, straw and cherry get -998, -997 and -996, so a later decoration is drawn in
        // front. The child order runs the other way, newest first, which is why the two are
        // checked separately.
        EXPECT_EQ(placed[i]->GetComponent<engine::Canvas>()->sortingOrder, -998 + i);
        EXPECT_EQ(placed[i]->transform()->position(), g.decorationPos->transform()->position());
    }
    EXPECT_EQ(g.parenDecoration->GetChild(0), placed[2].get()) << "the newest is the first child";
    Tap("/Canvas/RemoveLast");
    // The saved data has its own list beside the objects, and a removal must shorten it too, or
    // the cherry would be stored with the drink.
    ASSERT_EQ(C().drinkData().decorationDatas.size(), 2u);
    // The straw, drawn over the lemon (its order is higher), is dragged to its place.
    SceneObject* straw = placed[1].get();
    const Vector2 on = ScreenOf(straw);
    // The first 10 pixels, purely sideways, only start the drag and don't move the straw. Of the
    // 80 across, 70 remain and become 140 units; the 60 down are all counted and become 120.
    PointerDrag(on, {10, 0}, on + Vector2(80, -60), 4);
    const Vector3 strawAt = straw->transform()->localPosition();
    // 70 pixels after the drag began are 140 canvas units on the half-size test screen.
    EXPECT_NEAR(strawAt.x, g.decorationPos->transform()->localPosition().x + 140, 0.01f);
    EXPECT_NEAR(strawAt.y, g.decorationPos->transform()->localPosition().y - 120, 0.01f);
    EXPECT_EQ(placed[0]->transform()->position(), g.decorationPos->transform()->position()) << "the lemon stays";
    Tap("/Canvas/Next");

    // Name: empty shows the alert; one character will do.
    EXPECT_EQ(Header(), "Name Your\nNew Cocktail!");
    EXPECT_TRUE(Shown("/Canvas/NamePanel/NameField"));
    EXPECT_FALSE(Shown("/Canvas/Next"));
    Script("tap /Canvas/NamePanel/NameField\nkey return\nframes 1");
    EXPECT_TRUE(Shown("/Canvas/AlertName"));
    EXPECT_FALSE(Shown("/Canvas/Next"));
    // The button appears while the field is still being edited, after a single character. Typing
    // then goes on in the same field, F and izz making Fizz, and the record is read only once
    // return has ended the edit.
    Script("tap /Canvas/NamePanel/NameField\ntype F");
    EXPECT_TRUE(Shown("/Canvas/Next"));
    Script("type izz\nkey return\nframes 1");
    EXPECT_EQ(C().drinkData().drinkName, "Fizz");
    Tap("/Canvas/Next");

    // The end: saved once, frozen, and the play button only when the 2 s move is done.
    EXPECT_EQ(Header(), "Finished !");
    EXPECT_FALSE(Shown("/Canvas/Next"));
    EXPECT_FALSE(Shown("/Canvas/Back"));
    EXPECT_TRUE(C().isSaved());
    const std::vector<std::string> ids = game::NSaveManager::SavedIds();
    ASSERT_EQ(ids, std::vector<std::string>{C().drinkData().id});
    for (const auto& d : placed) {
        if (d) {
            EXPECT_FALSE(d->GetComponent<game::NDragObject>()->isEnable);
        }
    }
    // The same kind of drag that moved the straw before must now leave it where it was, since the
    // saved position and the one on screen would otherwise differ.
    PointerDrag(ScreenOf(straw), {10, 0}, ScreenOf(straw) + Vector2(100, 100), 3);
    EXPECT_EQ(straw->transform()->localPosition(), strawAt);
    // Frames spent on the drag above count towards the 2 s as well, so this wait has to stay short
    // enough for the button to be still hidden.
    Wait(1.8f);
    EXPECT_FALSE(Shown("/Canvas/Play"));
    Wait(0.25f);
    EXPECT_TRUE(Shown("/Canvas/Play"));
    EXPECT_NEAR(glass->transform()->localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(glass->transform()->localPosition().y, 25.f, 1e-3f);
    C().NextStep();  // nothing leads on from the end but play
    EXPECT_EQ(game::NSaveManager::SavedIds().size(), 1u);

    // Play: the drink scene pours the new drink 0.1 s after its start.
    const int poursBefore = SoundCount("pour beer");
    Tap("/Canvas/Play");
    // Enough for the scene change, yet less than the 0.1 s delay, so the flag can still be seen
    // set before the pour clears it.
    Frames(2);
    ASSERT_NE(Controller::Instance.get(), nullptr);
    EXPECT_TRUE(Controller::playFromCreate);
    Wait(0.12f);
    EXPECT_FALSE(Controller::playFromCreate);
    EXPECT_EQ(SoundCount("pour beer"), poursBefore + 1);
    Controller& game = *Controller::Instance.get();
    EXPECT_EQ(game.createGlasses.back()->id, ids[0]);
    // `createGlasses` keeps the saving order, newest last, while `allGlass` starts with the
    // newest. The new drink is therefore looked for at the back of one and the front of the other.
    EXPECT_EQ(game.allGlass[0]->GetComponent<game::Glass>()->id, ids[0]);
    auto* picture = SceneObject::Find("/Juice")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sprite->name(), "test_juice_berry");
    game::Glass& entry = *game.createGlasses.back().get();
    EXPECT_EQ(entry.textBoard->text(), "Fizz");
    ASSERT_EQ(entry.parenDecoration->childCount(), 2u);
    SceneObject* savedStraw = entry.parenDecoration->GetChild(0);
    EXPECT_EQ(savedStraw->name(), "TestDecoStraw");
    EXPECT_EQ(savedStraw->transform()->localPosition(), strawAt) << "where it was dragged";
    EXPECT_FALSE(savedStraw->GetComponent<game::NDragObject>()->isEnable);
    EXPECT_EQ(entry.parenDecoration->GetChild(1)->name(), "TestDecoLemon");
}

// Removing decorations: the next button comes back, and what is saved is what is left.
TEST_F(Creator, RemovedDecorationsAreNotSavedAndTheNextButtonComesBack) {
    struct Case {
        const char* what;
        std::function<void(Creator&)> act;
        size_t saved;
    };
    const std::vector<Case> cases = {
        {"one added, then removed",
         [](Creator&) {
             C().AddDecoration(const_cast<SceneObject*>(Template("TestDecoLemon")));
             C().RemoveLastDecorationOrSoda();
         },
         0},
        {"all removed, then one more left at its place",
         [](Creator&) {
             C().AddDecoration(const_cast<SceneObject*>(Template("TestDecoLemon")));
             C().AddDecoration(const_cast<SceneObject*>(Template("TestDecoStraw")));
             C().RemoveAllDecoration();
             C().AddDecoration(const_cast<SceneObject*>(Template("TestDecoCherry")));
             // Moved on the object itself, after it was added. The save has to read positions when
             // it is made; one noted at the time of adding would miss this.
             C().drinkData().decorations.back()->transform()->setLocalPosition({33, -44, 0});
         },
         1},
        {"a remove with none is harmless", [](Creator&) { C().RemoveLastDecorationOrSoda(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartCustom();
        ToTheNameStep({});
        // Back one step is not offered; rebuild the decoration step on this glass instead.
        C().currentStage = Stage::SelectDecoration;
        // `InitStep` prepares whatever stage `currentStage` names, so the stage is set first. It
        // also hides the Next button, which each case must then bring back, even the one that
        // removes with nothing placed.
        C().InitStep();
        EXPECT_FALSE(Shown("/Canvas/Next"));
        c.act(*this);
        EXPECT_TRUE(Shown("/Canvas/Next"));
        C().NextStep();
        Name("A");
        C().NextStep();
        ASSERT_TRUE(C().isSaved());
        auto back = game::NSaveManager::ReadGlass(C().drinkData().id);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->decorationDatas.size(), c.saved);
        if (c.saved == 1) {
            EXPECT_EQ(back->decorationDatas[0].name, "TestDecoCherry");
            EXPECT_EQ(back->decorationDatas[0].localPos, Vector3(33, -44, 0));
        }
        // Done after the last case too: the test framework calls `TearDown` once more at the end
        // and needs a world that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(Creator, TakingTheSodaAwayLowersTheFizzAndKeepsTheRecordUntilAnotherIsChosen) {
    StartCustom();
    LoadScene("CreatorTest");
    C().CreateGlass(const_cast<SceneObject*>(Template("TestGlassRound")));
    C().NextStep();
    // The second call leaves the juice step with no juice chosen; only the button, not `NextStep`,
    // insists on a choice.
    C().NextStep();
    ASSERT_EQ(C().currentStage, Stage::SelectSoda);
    Tap("/Canvas/ScrollSoda/Cola");
    // Takes the soda away while its fizz is still rising. The lowering must replace that
    // animation, or the fizz would not rest at height 30 and y 0 after the next wait.
    Wait(1.f);
    C().RemoveLastDecorationOrSoda();
    Wait(3.1f);
    EXPECT_EQ(C().shownSoda(), nullptr);
    EXPECT_EQ(C().shownGlass()->bubblePos->childCount(), 0u);
    auto* fizz = static_cast<engine::RectTransform*>(C().shownGlass()->fizz->transform());
    EXPECT_FLOAT_EQ(fizz->sizeDelta().y, 30.f);
    EXPECT_FLOAT_EQ(fizz->localPosition().y, 0.f);
    // The record names the soda last chosen, not the one in the glass, so it can't be used to tell
    // whether a soda is present; `shownSoda()` does that.
    EXPECT_EQ(C().drinkData().sodaName, "TestSodaCola");
    EXPECT_TRUE(Shown("/Canvas/Next"));
}

// Whatever the player types or pastes is stored byte for byte as the field keeps it (its limit is
// 24 characters), shown as plain text, and never reaches the schema or the file system.
TEST_F(Creator, HostileNamesAreStoredExactlyAsTheFieldKeptThem) {
    struct Typed {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The SQL text has 25 characters and loses its last dash. Each strawberry takes four bytes and
    // 24 of them are kept, 96 bytes, so the limit counts characters. The `s` suffix keeps the text
    // after the null byte, and the split literals stop a hex escape from swallowing the e of
    // "evil".
    const std::vector<Typed> names = {
        {"quotes", "O'Neil \"Double\" `tick`", "O'Neil \"Double\" `tick`"},
        {"SQL", "'); DROP TABLE entries;--", "'); DROP TABLE entries;-"},
        {"emoji", "\xF0\x9F\x8D\xB9 Party \xF0\x9F\x8E\x89", "\xF0\x9F\x8D\xB9 Party \xF0\x9F\x8E\x89"},
        {"right-to-left marks", "\xE2\x80\xAE" "evil\xE2\x80\xAC \xD9\x85\xD8\xB4\xD8\xB1\xD9\x88\xD8\xA8",
         "\xE2\x80\xAE" "evil\xE2\x80\xAC \xD9\x85\xD8\xB4\xD8\xB1\xD9\x88\xD8\xA8"},
        {"control characters", "tab\there\nnew\x01\x7f\0end"s, "tab\there\nnew\x01\x7f\0end"s},
        {"a path", "../../../../tmp/evil.db", "../../../../tmp/evil.db"},
        {"format text", "%s%n%x%%", "%s%n%x%%"},
        {"longer than the field", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"30 strawberries", [] {
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\xF0\x9F\x8D\x93";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 24; ++i) s += "\xF0\x9F\x8D\x93";
             return s;
         }()},
    };
    StartCustom();
    LoadScene("CreatorTest");
    engine::SaveStore::SetInt("warm", 1);  // the file and its schema, before any name
    const std::string file = engine::SaveStore::FilePath().string();
    engine::SaveStore::Reset();
    const std::string schema = Sqlite(file, "SELECT type, name, sql FROM sqlite_master ORDER BY name;");
    // Without this, a query that returned nothing both times would make the later comparison of
    // the two schemas pass.
    ASSERT_NE(schema.find("CREATE TABLE entries"), std::string::npos) << schema;
    auto files = [this] {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir())) out.insert(e.path().filename().string());
        return out;
    };
    const std::set<std::string> before = files();

    std::vector<std::string> ids;
    for (const Typed& n : names) {
        SCOPED_TRACE(n.what);
        ToTheNameStep();
        Name(n.typed);
        ASSERT_EQ(C().inputFieldName->text(), n.kept) << "the field's own limit";
        EXPECT_TRUE(Shown("/Canvas/Next"));
        C().NextStep();
        ASSERT_TRUE(C().isSaved());
        // Collected in each turn, because the next one loads the scene again and gets a new
        // controller.
        ids.push_back(C().drinkData().id);
    }
    engine::SaveStore::Reset();
    EXPECT_EQ(Sqlite(file, "SELECT type, name, sql FROM sqlite_master ORDER BY name;"), schema);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].what);
        // Compared as hex so that null bytes, line breaks and invalid text can't be cut or changed
        // on the way out of the query. The added line break is the one that ends the query's
        // output.
        EXPECT_EQ(Sqlite(file, "SELECT hex(value) FROM entries WHERE key = '" + ids[i] + "drinkName';"),
                  Hex(names[i].kept) + "\n");
    }
    for (const std::string& f : files()) {
        // The prefix also lets through the files SQLite keeps beside a database, such as a
        // journal.
        EXPECT_TRUE(before.count(f) || f.starts_with("save.db")) << "a file made from player text: " << f;
    }

    // In the carousel each name is the label's text, exactly.
    LoadScene("GameScene");
    const auto& created = Controller::Instance->createGlasses;
    ASSERT_EQ(created.size(), names.size());
    // Entries stand in saving order, so index `i` is the same drink in both lists.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(created[i]->textBoard->text(), names[i].kept) << names[i].what;
}

// The disk refuses the save at the end: the player goes on, nothing is half written, and the play
// button stores the drink once the disk is back, or leaves it out rather than play another.
TEST_F(Creator, ARefusedSaveAtTheEndIsTriedAgainByThePlayButton) {
    for (const bool diskBack : {true, false}) {
        SCOPED_TRACE(diskBack ? "the disk is back before play" : "the disk is still full");
        StartCustom();
        ClearSounds();
        // An older drink has to exist, or a wrong pour after a failed save would have nothing to
        // play and would go unnoticed.
        ASSERT_TRUE(game::NSaveManager::SaveGlass(Drink("TestGlassRound", "test_juice_lime", "TestSodaTonic", "Older")));
        ToTheNameStep();
        Name("Lost?");
        // Set only after the older drink is stored and the name is entered, so the save at the end
        // is the first to meet it. It stays in force until cleared, which in the second case makes
        // the retry by the play button fail as well.
        engine::store::testing::FailAfterWrites(0, true, engine::store::testing::WriteFault::DiskFull);
        const int linesBefore = Warnings("");
        C().NextStep();
        EXPECT_FALSE(C().isSaved());
        EXPECT_EQ(Warnings("") - linesBefore, 1);
        Wait(2.1f);  // the game goes on
        EXPECT_TRUE(Shown("/Canvas/Play"));
        EXPECT_FALSE(engine::SaveStore::Has(C().drinkData().id + "glassName"));
        // Copied before the play tap, since the controller that holds it goes away with its scene.
        const std::string id = C().drinkData().id;
        if (diskBack) engine::store::testing::ClearFaults();
        Tap("/Canvas/Play");
        engine::store::testing::ClearFaults();
        Wait(0.3f);
        Controller& game = *Controller::Instance.get();
        std::vector<std::string> names;
        for (const auto& g : game.createGlasses) names.push_back(g->textBoard->text());
        const std::vector<std::string> expected =
            diskBack ? std::vector<std::string>{"Older", "Lost?"} : std::vector<std::string>{"Older"};
        EXPECT_EQ(names, expected);
        // One pour comes from choosing the juice in the creator. The second is the new drink in
        // the carousel, so a count of 1 means nothing was poured there.
        EXPECT_EQ(SoundCount("pour beer"), diskBack ? 2 : 1) << "the new drink pours, never the older one";
        EXPECT_EQ(engine::SaveStore::Has(id + "decorationDatas"), diskBack);
        TearDown();
        SetUp();
    }
}

TEST_F(Creator, ThePreviewFrameNarrowsOnTallScreens) {
    struct Case {
        int width, height;
        bool narrowed;
    };
    // The width to height ratios are 0.45, 0.5 and 0.56: a ratio of exactly 0.5 still narrows the
    // frame, and the change lies somewhere above it.
    for (const Case c : {Case{450, 1000, true}, Case{500, 1000, true}, Case{560, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        StartCustom();
        // Has to come before the scene loads, as the frame is checked right after loading with no
        // further frame run.
        engine::Screen::SetSize(c.width, c.height);
        LoadScene("CreatorTest");
        auto* frame = static_cast<engine::RectTransform*>(At("/Canvas/Preview")->transform());
        EXPECT_EQ(frame->sizeDelta(), c.narrowed ? Vector2(500, 1000) : Vector2(800, 1000));
        EXPECT_FLOAT_EQ(frame->localPosition().y, c.narrowed ? 110.f : 200.f);
        TearDown();
        SetUp();
    }
}

TEST_F(Creator, TheStoredBackgroundIsShownAndTheSecondOneWithoutAChoice) {
    struct Case {
        int stored;  // -1: nothing stored
        const char* picture;
        bool sunLight;
    };
    for (const Case c : {Case{-1, "test_bg_night", true}, Case{0, "test_bg_day", false}, Case{1, "test_bg_night", true}}) {
        SCOPED_TRACE(c.stored);
        StartCustom();
        // For -1 the key is left unwritten, which must act like a stored 1 and not like 0: the
        // night picture, with its sunlight object present.
        if (c.stored >= 0) engine::Preferences::SetInt("btnBgsIndex", c.stored);
        LoadScene("CreatorTest");
        EXPECT_EQ(At("/Background")->GetComponent<engine::SpriteRenderer>()->sprite->name(), c.picture);
        EXPECT_EQ(SceneObject::Find("/Background/SunLight") != nullptr, c.sunLight);
        TearDown();
        SetUp();
    }
}

TEST_F(Creator, TheScrollArrowsSlideTheRowWithoutBounds) {
    StartCustom();
    LoadScene("CreatorTest");
    // Leaves the glass step without a glass, which is enough to bring up the juice row.
    C().NextStep();
    SceneObject* row = At("/Canvas/ScrollJuice/Content");
    const float x = row->transform()->localPosition().x;
    Tap("/Canvas/ScrollJuice/Left");
    // Lets the first slide finish before the second tap. Each tap moves the row by 400, so two
    // give 800, and the left arrow moves it towards larger x.
    Wait(0.45f);
    Tap("/Canvas/ScrollJuice/Left");
    Wait(0.45f);
    EXPECT_NEAR(row->transform()->localPosition().x, x + 800.f, 0.01f);
}

}  // namespace
}  // namespace fizztest
