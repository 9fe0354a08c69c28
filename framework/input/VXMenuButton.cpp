/*
 * Pushes the button's fields into its visuals each time Update runs, so a changed field shows up
 * without any notification. Update sets the sizes and the object's name, then leaves texts, icons
 * and label placement to Calibrate, which is also registered as an operation and can run alone.
 * References that are not set are skipped.
 */
#include "framework/input/VXMenuButton.h"

#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/input/VXButtonCore.h"

namespace VX {

namespace {
// Accepts null, so callers can pass an unset reference or a failed lookup directly.
void SizeTo(engine::RectTransform* rect, float width, float height) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void Show(engine::Component* c, bool shown) {
    // Writes only when the state differs, so a component already in the wanted state is left
    // untouched in every frame.
    if (c && c->enabled() != shown) c->setEnabled(shown);
}

// ASCII letters only: the bytes of other UTF-8 characters pass through untouched.
std::string UpperCase(std::string text) {
    // The inner cast matters: where char is signed, UTF-8 bytes above 127 are negative, and
    // toupper is undefined for negative values other than EOF.
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}
}  // namespace

void VXMenuButton::Reflect(engine::TypeBuilder<VXMenuButton>& t) {
    t.Field("sizeX", &VXMenuButton::sizeX)
        .Field("sizeY", &VXMenuButton::sizeY)
        .Field("sideLabel", &VXMenuButton::sideLabel)
        .Field("hasPrice", &VXMenuButton::hasPrice)
        .Field("isHardCurrency", &VXMenuButton::isHardCurrency)
        .Field("label", &VXMenuButton::label)
        .Field("price", &VXMenuButton::price)
        .Field("bodyText", &VXMenuButton::bodyText)
        .Field("priceText", &VXMenuButton::priceText)
        .Field("scIconGraphic", &VXMenuButton::scIconGraphic)
        .Field("hcIconGraphic", &VXMenuButton::hcIconGraphic)
        .Field("buttonGraphic", &VXMenuButton::buttonGraphic)
        .Field("holder", &VXMenuButton::holder)
        .Operation("Calibrate", &VXMenuButton::Calibrate);
}

VXButtonCore* VXMenuButton::ButtonCore() {
    // A failed lookup leaves the reference empty, so the next call searches again.
    if (!_ButtonCore) _ButtonCore = GetComponent<VXButtonCore>();
    return _ButtonCore.get();
}

engine::RectTransform* VXMenuButton::RectTransform() {
    if (!_RectTransform) _RectTransform = GetComponent<engine::RectTransform>();
    return _RectTransform.get();
}

void VXMenuButton::Update() {
    SizeTo(RectTransform(), sizeX, sizeY);
    SizeTo(holder.get(), sizeX, sizeY);
    if (engine::Text* body = bodyText.get()) SizeTo(body->rectTransform(), sizeX, sizeY);
    const std::string& current = sceneObject()->name();
    // Compares in place instead of building the full name every frame. The length test makes
    // prefix and suffix cover the name exactly: for the label "Play" it must have 4 + 3 = 7
    // characters, so "B: Play" passes while "B: xPlay" does not, although it begins and ends
    // correctly.
    const bool named =
        current.size() == label.size() + 3 && current.starts_with("B: ") && current.ends_with(label);
    if (!named) sceneObject()->setName("B: " + label);
    Calibrate();
}

void VXMenuButton::Calibrate() {
    if (engine::Text* body = bodyText.get()) body->setText(UpperCase(label));
    if (engine::Text* priceLabel = priceText.get()) priceLabel->setText(std::to_string(price));

    // Both icons hidden, then the price's own shown: worked out first so that nothing flickers
    // off and on every frame.
    Show(scIconGraphic.get(), hasPrice && !isHardCurrency);
    Show(hcIconGraphic.get(), hasPrice && isHardCurrency);
    Show(priceText.get(), hasPrice);

    if (engine::Text* body = bodyText.get()) {
        body->alignment = sideLabel ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleCenter;
        if (engine::RectTransform* rect = body->rectTransform()) {
            // Update makes the label's rectangle as wide as the button, so side text is moved 20
            // units left in addition to being right-aligned. Both cases set the full position, so
            // switching sideLabel back restores the centre.
            rect->setAnchoredPosition(sideLabel ? engine::Vector2(-20.f, 1.f) : engine::Vector2(0.f, 1.f));
        }
    }
}

}  // namespace VX
