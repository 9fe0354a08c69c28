// Buttons, sliders and input fields as the player uses them.

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {

// A component for the menu's button to call. It keeps a sum and the order of calls, so tests can
// tell how often and in what order things ran.
class Counter : public Component {
public:
    int total = 0;
    std::vector<std::string> calls;
    void Add(int n) {
        total += n;
        calls.push_back("bound");
    }
    // The name given here is the one kMenu uses as "operation"; they must match for the button to
    // find it.
    static void Reflect(TypeBuilder<Counter>& t) { t.Operation("Add", &Counter::Add); }
};

namespace {

// The button's "ref" points to the "id" of an object that comes later in the document. Each click
// passes 2 to Add. Play's size and position fix where the tests must tap.
const char* kMenu = R"({"objects": [{"name": "Canvas", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Play", "transform": {"type": "RectTransform", "sizeDelta": [300, 150], "anchoredPosition": [0, -200]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"onClick": [{"target": {"ref": "counter"}, "component": "Counter",
                                                               "operation": "Add", "argument": {"int": 2}}]}}]},
    {"name": "Counter", "id": "counter", "components": [{"type": "Counter"}]}]}]})";

class Controls : public UiFixture {
protected:
    // Turns a scene document into live objects in the active scene and returns the first root, or
    // null when reading fails, so callers assert on the result before using it.
    SceneObject* Load(const char* doc) {
        // Must come before the read, as the document names Counter as a component type.
        TypeRegistry::Add<Counter>();
        SceneFileResult r = ReadSceneDocument(doc, "test.json");
        EXPECT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
        if (!r.ok) return nullptr;
        SceneObject* root = SceneManager::GetActiveScene()->AddRoot(std::move(r.roots[0]));
        // Woken only after it has joined the scene.
        Engine::Wake(root);
        return root;
    }

    // A 600 x 40 slider at the centre: fill and handle areas stretched over it.
    Slider* MakeSlider(SceneObject* canvas) {
        // The width of 600 and the centred position are what Along counts on when it turns a
        // fraction into a point.
        Image* back = AddImage(canvas, "Slider", {0, 0}, {600, 40});
        SceneObject* s = back->sceneObject();
        // Anchors at opposite corners with no extra size make the child cover its parent exactly.
        auto stretch = [](SceneObject* parent, const std::string& name) {
            SceneObject* o = SceneObject::Create(name, parent);
            auto* rt = o->UseTransform<RectTransform>();
            rt->setAnchorMin({0, 0});
            rt->setAnchorMax({1, 1});
            rt->setSizeDelta({0, 0});
            return o;
        };
        SceneObject* fillArea = stretch(s, "Fill Area");
        Image* fill = AddImage(fillArea, "Fill", {0, 0}, {0, 0}, Color::Green());
        SceneObject* handleArea = stretch(s, "Handle Slide Area");
        Image* handle = AddImage(handleArea, "Handle", {0, 0}, {40, 40}, Color::Blue());
        auto* slider = s->AddComponent<Slider>();
        slider->fillRect = fill->rectTransform();
        slider->handleRect = handle->rectTransform();
        slider->targetGraphic = handle;
        // Done before the listener is added, and without notifying, so changes starts empty.
        slider->SetValueWithoutNotify(0);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
    // The screen point at a fraction of the slider's width.
    static Vector2 Along(float f) { return ScreenOf({-300 + 600 * f, 0}); }

    // What the slider reported, in order. Tests clear it after setup steps that notify.
    std::vector<float> changes;
};

TEST_F(Controls, AButtonRunsItsBoundCallsThenCodeListenersWhenInteractable) {
    StartUI();
    SceneObject* root = Load(kMenu);
    ASSERT_NE(root, nullptr);
    auto* button = root->FindByPath("Play")->GetComponent<Button>();
    auto* counter = root->FindByPath("Counter")->GetComponent<Counter>();
    // Added after the bound call was loaded from the document; the order in calls shows that the
    // bound one runs first.
    button->onClick.AddListener([counter] { counter->calls.push_back("code"); });
    const Vector2 at = ScreenOf({0, -200});
    Tap(at);
    EXPECT_EQ(counter->total, 2);
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"bound", "code"}));

    button->interactable = false;
    Tap(at);
    EXPECT_EQ(counter->total, 2) << "not interactable";
    button->interactable = true;
    // The button was switched back on just above, so only the group on its ancestor can stop this
    // tap.
    root->AddComponent<CanvasGroup>()->interactable = false;
    Tap(at);
    EXPECT_EQ(counter->total, 2) << "a group above says no";
    root->GetComponent<CanvasGroup>()->interactable = true;
    Tap(at);
    EXPECT_EQ(counter->total, 4);
    // Reaches the same onClick without a pointer, which takes the total from 4 to 6.
    EXPECT_TRUE(InvokeOperation(button->sceneObject(), "Button", "Click", Value{}));
    EXPECT_EQ(counter->total, 6) << "the Click operation, as automation calls it";
}

TEST_F(Controls, AButtonTintsItsGraphicByState) {
    StartUI();
    SceneObject* root = Load(kMenu);
    ASSERT_NE(root, nullptr);
    auto* button = root->FindByPath("Play")->GetComponent<Button>();
    auto* image = root->FindByPath("Play")->GetComponent<Image>();
    // The tint is looked at after a frame, here and after each change of state below.
    Frame();
    EXPECT_EQ(image->tint(), button->colors.normalColor);
    Input::ScriptPointerDown(ScreenOf({0, -200}));
    Frame();
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    Input::ScriptPointerUp(ScreenOf({0, -200}));
    Frame();
    EXPECT_EQ(image->tint(), button->colors.normalColor) << "the finger left";
    // More frames pass because the last pointer position is still over the button; a lifted finger
    // must not count as hovering there.
    Frames(3);
    EXPECT_EQ(image->tint(), button->colors.normalColor) << "a lifted finger does not hover";
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

TEST_F(Controls, ASliderTakesTheValueUnderThePointer) {
    struct Case {
        const char* what;
        Slider::Direction direction;
        float min, max;
        bool whole;
        // Fraction of the slider's width from its left edge, whatever the direction; above 1 lies
        // past the right end.
        float at;
        float expected;
    };
    // For the range, -10 + 20 * 0.25 = -5. For whole numbers, 10 * 0.83 = 8.3 becomes 8. From
    // right to left, 1 - 0.25 = 0.75.
    const std::vector<Case> cases = {
        {"three quarters", Slider::Direction::LeftToRight, 0, 1, false, 0.75f, 0.75f},
        {"a range", Slider::Direction::LeftToRight, -10, 10, false, 0.25f, -5.f},
        {"whole numbers round", Slider::Direction::LeftToRight, 0, 10, true, 0.83f, 8.f},
        {"right to left", Slider::Direction::RightToLeft, 0, 1, false, 0.25f, 0.75f},
        {"past the end clamps", Slider::Direction::LeftToRight, 0, 1, false, 1.2f, 1.f},
    };
    for (const Case& c : cases) {
        // Each case gets a new UI, so no pointer state or slider is carried over from the one
        // before.
        ResetProcessState();
        changes.clear();
        StartUI();
        Slider* s = MakeSlider(AddCanvas("Canvas")->sceneObject());
        s->direction = c.direction;
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // No case expects its own minimum, so a press that works has to change the value and fill
        // changes.
        s->SetValueWithoutNotify(c.min);
        // Held just inside the right edge, since a tap at 1.2 would miss the slider.
        Tap(Along(std::min(c.at, 0.999f)));
        // Starts on the slider and ends at x = -300 + 600 * 1.2 = 420, past the edge at 300. The
        // drag must stay with the slider and clamp.
        if (c.at > 1) Drag(Along(0.9f), Along(c.at), 2);
        EXPECT_NEAR(s->value(), c.expected, 0.01f) << c.what;
        ASSERT_FALSE(changes.empty()) << c.what;
        EXPECT_NEAR(changes.back(), c.expected, 0.01f) << c.what;
        // Position along the screen, not progress of the value: from right to left a value of 0.75
        // puts the handle at 0.25.
        const float n = c.direction == Slider::Direction::RightToLeft ? 1 - s->normalizedValue() : s->normalizedValue();
        EXPECT_NEAR(s->handleRect->anchorMin().x, n, 1e-4f) << c.what;
        // From right to left the fill hangs on the right edge, so its right anchor stays at 1.
        EXPECT_NEAR(s->fillRect->anchorMax().x, c.direction == Slider::Direction::RightToLeft ? 1.f : n, 1e-4f) << c.what;
    }
}

TEST_F(Controls, DraggingTheHandleMovesTheValueWithoutAJump) {
    StartUI();
    Slider* s = MakeSlider(AddCanvas("Canvas")->sceneObject());
    // setValue notifies, so the list is cleared next to leave only what the drag reports.
    s->setValue(0.5f);
    changes.clear();
    // Grab the handle 10 canvas units right of its centre, then move 60 (a tenth of the width).
    const Vector2 grab = ScreenOf({10, 0});
    // If the handle jumped to the pointer, the value would become 310 / 600, about 0.517, which
    // the check below would catch.
    Input::ScriptPointerDown(grab);
    Frame();
    EXPECT_NEAR(s->value(), 0.5f, 1e-4f) << "pressing the handle keeps the value";
    // 30 screen pixels are the 60 canvas units meant above, as this fixture's canvas is shown at
    // half size.
    Input::ScriptPointerMove(grab + Vector2(30, 0));
    Frame();
    Input::ScriptPointerUp(grab + Vector2(30, 0));
    Frame();
    // The tolerance is tight enough to reject 0.617, the result if the grab offset of 10 units
    // were lost.
    EXPECT_NEAR(s->value(), 0.6f, 0.005f);
    s->SetValueWithoutNotify(0.1f);
    // The single entry is from the move; the press, the release and the silent set add none.
    EXPECT_EQ(changes.size(), 1u) << "SetValueWithoutNotify tells nobody";
}

class InputFields : public Controls {
protected:
    // Builds a field with its text and placeholder stretched over the same box, and records each
    // change and each finished edit separately.
    InputField* MakeField(SceneObject* canvas, int limit) {
        Image* box = AddImage(canvas, "Name", {0, 300}, {600, 120});
        SceneObject* f = box->sceneObject();
        auto addText = [&](const std::string& name) {
            SceneObject* o = SceneObject::Create(name, f);
            auto* rt = o->UseTransform<RectTransform>();
            rt->setAnchorMin({0, 0});
            rt->setAnchorMax({1, 1});
            rt->setSizeDelta({0, 0});
            return o->AddComponent<Text>();
        };
        Text* text = addText("Text");
        Text* hint = addText("Placeholder");
        hint->setText("Name your drink");
        auto* field = f->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = hint;
        field->characterLimit = limit;
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        return field;
    }
    // Gives the press and the release a frame each, so the field sees the key go down before it
    // comes up.
    void Key(const std::string& name) {
        Input::ScriptKey(name, true);
        Frame();
        Input::ScriptKey(name, false);
        Frame();
    }
    std::vector<std::string> values, ended;
};

TEST_F(InputFields, TypingFillsTheFieldUpToItsLimitInCharacters) {
    StartUI();
    InputField* field = MakeField(AddCanvas("Canvas")->sceneObject(), 8);
    Tap(ScreenOf({0, 300}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::isTextInputActive());
    Input::ScriptText("H\xC3\xA9llo w\xC3\xB6rld!");  // "Héllo wörld!"
    Frame();
    // The limit counts characters, not bytes: a limit of eight bytes would already stop after the
    // "w".
    EXPECT_EQ(field->text(), "H\xC3\xA9llo w\xC3\xB6") << "eight characters, ten bytes";
    EXPECT_EQ(field->textComponent->text(), field->text());
    EXPECT_FALSE(field->placeholder->enabled());
    // Must remove both bytes of the last letter; taking one would leave broken UTF-8.
    Key("backspace");
    EXPECT_EQ(field->text(), "H\xC3\xA9llo w");
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(field->text(), "H\xC3\xA9llo");
    EXPECT_EQ(values.back(), "H\xC3\xA9llo");
    Key("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::isTextInputActive());
    // One call with the final text, however many changes came before it.
    EXPECT_EQ(ended, (std::vector<std::string>{"H\xC3\xA9llo"}));
    Input::ScriptText("ignored");
    Frame();
    EXPECT_EQ(field->text(), "H\xC3\xA9llo") << "no typing without focus";
}

TEST_F(InputFields, PressingElsewhereEndsTheEditAndEmptyTextShowsThePlaceholder) {
    StartUI();
    InputField* field = MakeField(AddCanvas("Canvas")->sceneObject(), 0);
    Tap(ScreenOf({0, 300}));
    Input::ScriptText("x");
    Frame();
    Key("backspace");
    // Typing and erasing a letter leaves the field focused but empty, and that alone must bring
    // the placeholder back.
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    Tap(ScreenOf({0, -800}));  // on nothing
    EXPECT_FALSE(field->isFocused());
    // Ending an edit is reported even when the text is empty.
    EXPECT_EQ(ended, (std::vector<std::string>{""}));
    // Set after the edit has ended, so the tap below tests whether focus can be gained, not
    // whether it is kept.
    field->interactable = false;
    Tap(ScreenOf({0, 300}));
    EXPECT_FALSE(field->isFocused()) << "not interactable";
}

}  // namespace
}  // namespace fizztest
