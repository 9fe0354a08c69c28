/*
 * Sets the alpha a tap must meet on its own object's image; without an Image nothing changes.
 */
#include "game/drink/ClickSpriteImage.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void ClickSpriteImage::Reflect(engine::TypeBuilder<ClickSpriteImage>&) {}

void ClickSpriteImage::Start() {
    if (auto* image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = kMinimumHitAlpha;
}

}  // namespace game
