/*
 * Builds the headless world that button tests run in. SetUp registers the types, starts the world,
 * swaps the click-sound player for a recorder and creates the root canvas, on which elements are
 * then placed. Pointer helpers script an input event and run a frame so that it is handled before
 * they return. Elements start inactive, and a test activates them once their fields are set.
 */
#include "tests/framework/input/ButtonWorld.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "framework/input/InputTypes.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXClickSound.h"

using namespace engine;

namespace fizztest {

// The operations are registered in the order the header promises. Of the probe's data only clicks
// is exposed as a field; tests read the other counters directly.
void ButtonProbe::Reflect(TypeBuilder<ButtonProbe>& t) {
    t.Field("clicks", &ButtonProbe::clicks)
        .Operation("Click", &ButtonProbe::Click)
        .Operation("Hold", &ButtonProbe::Hold)
        .Operation("Add", &ButtonProbe::Add)
        .Operation("Drop", &ButtonProbe::Drop);
}

void DerivedProbe::Reflect(TypeBuilder<DerivedProbe>& t) {
    // Declares the base so that the inherited operations are known for this type as well as Extra.
    t.Base<ButtonProbe>().Operation("Extra", &DerivedProbe::Extra);
}

void OtherProbe::Reflect(TypeBuilder<OtherProbe>& t) {
    t.Operation("Click", &OtherProbe::Click).Operation("Ping", &OtherProbe::Ping);
}

void RegisterButtonTestTypes() {
    VX::RegisterInputTypes();
    TypeRegistry::Add<ButtonProbe>();
    TypeRegistry::Add<DerivedProbe>();
    TypeRegistry::Add<OtherProbe>();
}

std::vector<std::string>& ButtonWorld::clickSounds() {
    // Lives as long as the process, so the recorder can reach it without a fixture instance, and
    // requests stay in it until SetUp clears them.
    static std::vector<std::string> requests;
    return requests;
}

void ButtonWorld::SetUp() {
    TestWorld::SetUp();
    GameDefinition game;
    game.registerTypes = RegisterButtonTestTypes;
    WorldOptions options;
    options.game = game;
    StartWorld(options);
    clickSounds().clear();
    // Records the request instead of playing it. A random pitch is kept as a suffix, so tests can
    // compare name and pitch as one string.
    VX::VXClickSound::SetPlayer([](const std::string& effect, bool randomPitch) {
        clickSounds().push_back(effect + (randomPitch ? " (random pitch)" : ""));
    });

    canvas = SceneObject::Create("Canvas");
    canvas->UseTransform<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    // Lays out the root at once, without waiting for a frame, before elements are added under it.
    canvas->AddComponent<Canvas>()->UpdateRootLayout();
}

void ButtonWorld::TearDown() {
    // The player outlives the fixture, so it is removed before the world goes down.
    VX::VXClickSound::SetPlayer(nullptr);
    TestWorld::TearDown();
}

SceneObject* ButtonWorld::AddElement(const std::string& name, Vector2 position, Vector2 size,
                                     SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
    // Comes before any component is added. Otherwise a component could wake before the test has
    // set its fields.
    o->SetActive(false);
    auto* rect = o->UseTransform<RectTransform>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(position);
    o->AddComponent<Image>();
    return o;
}

VX::VXButtonCore* ButtonWorld::AddButton(const std::string& name, Vector2 position, Vector2 size) {
    return AddElement(name, position, size)->AddComponent<VX::VXButtonCore>();
}

ButtonProbe* ButtonWorld::AddProbe(const std::string& name) {
    return SceneObject::Create(name)->AddComponent<ButtonProbe>();
}

Vector2 ButtonWorld::ScreenOf(const SceneObject* object) {
    return *ScreenPointOf(object);
}

Vector2 ButtonWorld::ScreenOfCanvas(Vector2 p) {
    // The screen centre is (270, 480) and the scale is 540 / 1080 = 0.5, so canvas point (100,
    // -200) becomes (320, 380). These numbers must change together with the screen or reference
    // size.
    return {270.f + p.x * 0.5f, 480.f + p.y * 0.5f};
}

void ButtonWorld::PointerDown(Vector2 screen) {
    Input::ScriptPointerDown(screen);
    Frames(1);
}

void ButtonWorld::PointerMove(Vector2 screen) {
    Input::ScriptPointerMove(screen);
    Frames(1);
}

void ButtonWorld::PointerUp(Vector2 screen) {
    Input::ScriptPointerUp(screen);
    Frames(1);
}

void ButtonWorld::Press(const SceneObject* object, int frames) {
    // Read once, so the release lands where the press did even if the object moves meanwhile. The
    // whole press runs `frames` + 2 frames.
    const Vector2 p = ScreenOf(object);
    PointerDown(p);
    Frames(frames);
    PointerUp(p);
}

}  // namespace fizztest
