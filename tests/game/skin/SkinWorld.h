#pragma once
// The drink scene's skin slider and screenshot button played through the automation, on rendered
// frames of 540x960: what the frames, the stored files and the components hold afterwards.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/ScreenCapture.h"
#include "tests/game/scene/SceneWorld.h"

namespace fizztest::skin {

inline const std::string kSettingsBtn = "/Canvas/Main/TopLeftPanel/Settings";
inline const std::string kSettingsClose = "/Canvas/Main/Settings/Panel/Close";
inline const std::string kSlider = "/Canvas/Main/Settings/Panel/SkinSlider";
inline const std::string kKnob = "/Canvas/Main/Settings/Panel/SkinSlider/HandleArea/Handle";
inline const std::string kShot = "/Canvas/Main/Drinks/BackBtn/Screenshot";
inline const std::string kShotCarousel = "/Canvas/Main/TopLeftPanel/Screenshot";
inline const std::string kPreview = "/Canvas/Preview";
inline const std::string kHelp = "/Canvas/Main/Drinks/RefillPannel/Help";

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class SkinWorld : public scene::SceneWorld {
  protected:
    /// The next rendered frame (also saved under the build's test-frames/, named after the test
    /// and `tag`, to look at).
    engine::RgbImage Shot(const std::string& tag);
    /// The pixel at a screen point (y up).
    static Rgb Px(const engine::RgbImage& img, engine::Vector2 p);
    /// The screen point of an object's centre (fails the test when it has none).
    engine::Vector2 Centre(const std::string& path);
    /// Stops the game and starts it again on the same data folder, in "GameScene".
    void Restart(bool render = false);
};

/// Hue in degrees (0-360) and saturation (0-1, max-min over max) of a pixel.
float Hue(Rgb c);
float Saturation(Rgb c);
/// The distance of two hues around the wheel, signed, in (-180, 180].
float HueDelta(float from, float to);
/// Summed absolute channel difference.
int Diff(Rgb a, Rgb b);

}  // namespace fizztest::skin
