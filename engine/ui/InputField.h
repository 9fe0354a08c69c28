#pragma once
// A one-line text field. Pressing it focuses it (SDL text input starts, with the on-screen keyboard
// where there is one); typed text is added up to the character limit (in characters, not bytes),
// backspace removes the last character, Return ends the edit, and so does pressing elsewhere.
// onValueChanged hears every change, onEndEdit the text when the edit ends. The text shows in its
// text component; the placeholder shows while the text is empty.

#include <string>

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// 0: no limit.
    int characterLimit = 0;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit) and tells onValueChanged when it changed.
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& data) override;
    void OnDeselect(PointerEventData* data) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Takes the frame's typed text and keys while focused.
    void Update() override;
    bool wantsFrameHooks() const override { return true; }

    static void Reflect(TypeBuilder<InputField>& t);

private:
    void Show();
    std::string Limited(std::string text) const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
