/*
 * Edits a line of text while focused and shows it through a text component, with a placeholder
 * when it is empty. Focus follows the event system's selection: a press activates the field and
 * selects it, and losing the selection ends the edit. Typed input goes through setText, which
 * stores, shows and then notifies.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

// The limit counts characters and not bytes; zero or less means no limit.
std::string InputField::Limited(std::string text) const {
    if (characterLimit > 0 && utf8::Length(text) > size_t(characterLimit)) return utf8::Truncate(text, size_t(characterLimit));
    return text;
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->setText(text_);
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    Show();
}

// The comparison uses the text after the limit is applied: with a limit of 3 and "abc" stored,
// setting "abcd" notifies nobody. Listeners run last, so they already find the new text in place.
void InputField::setText(std::string text) {
    std::string limited = Limited(std::move(text));
    if (limited == text_) return;
    text_ = std::move(limited);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Input::StartTextInput();
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(sceneObject());
}

// The flag is cleared before listeners run, so a nested or repeated call returns at once and
// onEndEdit fires once per edit.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::StopTextInput();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* data) {
    Selectable::OnDeselect(data);
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

// Being disabled stops text input without raising onEndEdit.
void InputField::OnDisable() {
    if (focused_) {
        focused_ = false;
        Input::StopTextInput();
    }
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    // All of the frame's keys are applied to a copy, so together they raise at most one change
    // event. Backspace goes first, which makes room under the limit for a character typed in the
    // same frame.
    std::string next = text_;
    if (Input::GetKeyDown("backspace")) utf8::PopBack(next);
    for (char32_t c : utf8::Decode(Input::inputString())) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
        if (characterLimit > 0 && utf8::Length(next) >= size_t(characterLimit)) break;
        utf8::Append(next, c);
    }
    if (next != text_) setText(std::move(next));
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
        DeactivateInputField();
        // An onEndEdit listener may have selected another object, and that selection must stay.
        // Clearing our own leads back to DeactivateInputField through OnDeselect, which finds the
        // focus already gone.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == sceneObject())
            es->SetSelectedGameObject(nullptr);
    }
}

// Setting the "text" property goes through SetTextWithoutNotify, so it raises no change event.
void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property<std::string>("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace engine
