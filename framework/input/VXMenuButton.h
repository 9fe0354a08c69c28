#pragma once
// Lays out a labelled menu button with an optional price and currency icon: every frame it sizes
// itself, its holder and its label, names its object after the label, and shows the label, the
// price and the right icon.
//
// Hooks: Update does the layout and naming, then Calibrate().

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VX {

class VXButtonCore;

/// Main thread only.
class VXMenuButton : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<VXMenuButton>& t);

    // ---- Fields, in order ----
    /// The button's width and height.
    float sizeX = 0.f;
    float sizeY = 0.f;
    /// The label sits at the right instead of the centre.
    bool sideLabel = false;
    /// Show the price and its currency icon.
    bool hasPrice = false;
    /// The price is in the hard currency (else the soft one).
    bool isHardCurrency = false;
    /// Shown in upper case; the object is named "B: " + label.
    std::string label = "Button";
    /// Shown in decimal.
    int32_t price = 0;
    /// The label's text, and the price's.
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Text> priceText;
    /// The soft-currency and hard-currency icons.
    engine::Ref<engine::Graphic> scIconGraphic;
    engine::Ref<engine::Graphic> hcIconGraphic;
    /// The button's own image.
    engine::Ref<engine::Image> buttonGraphic;
    /// Sized with the button.
    engine::Ref<engine::RectTransform> holder;

    /// The button core on this object, looked up on first use.
    VXButtonCore* ButtonCore();
    /// This object's layout rectangle, looked up on first use.
    engine::RectTransform* RectTransform();

    /// The label in upper case, the price in decimal; the icon of the currency and the price shown
    /// only with a price; the label aligned to the side or centred.
    void Calibrate();

    /// Sizes this rectangle, the holder and the label's rectangle to (sizeX, sizeY) keeping their
    /// anchors, names the object "B: " + label, then Calibrate().
    void Update() override;

  private:
    engine::Ref<engine::RectTransform> _RectTransform;
    engine::Ref<VXButtonCore> _ButtonCore;
};

}  // namespace VX
