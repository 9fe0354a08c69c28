#pragma once
// The screenshot button's component: saves the finished frame, without the screen's own controls, as
// a PNG in the gallery album "Fizzworks", then shows it in the preview until the next touch.
//
// The controls of `disAbleList` are hidden for exactly one drawn frame. Keep this component outside
// them: a control that holds it is left shown (with one warning line), since hiding it would stop the
// capture half way.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
class Image;
class SceneObject;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace services {

/// The screenshot button's component (see above).
class NGallery : public engine::Component {
public:
    /// The album (a folder of the pictures folder) the pictures go to.
    static constexpr const char* kAlbum = "Fizzworks";

    /// Controls hidden while the screen is captured.
    std::vector<engine::Ref<engine::SceneObject>> disAbleList;
    /// The preview panel; none: no preview, and the picture is dropped once saved.
    engine::Ref<engine::SceneObject> preview;
    /// Shows the picture inside `preview`.
    engine::Ref<engine::Image> previewImg;

    /// Bound to the screenshot button: starts a capture (ignored while one is under way).
    void TakeScreen();
    /// The gallery's answer: logs "Callback" followed by `text`.
    void Callback(const std::string& text);
    /// Activates `preview` and shows the last picture in `previewImg`.
    void ShowPreview();

    /// A touch going down hides the preview.
    void Update() override;
    /// Deactivated in the middle of a capture: the hidden controls come back.
    void OnDisable() override;

    /// The gallery file name of a capture at `localTicks`: "Fizzworks" + ticks + " +.png".
    static std::string FileNameFor(int64_t localTicks);
    /// The last picture, kept while a preview may show it; none otherwise.
    const engine::RgbImage* capture() const { return ss.get(); }
    /// Whether a capture is under way (controls hidden, waiting for the frame to be drawn).
    bool capturing() const { return capturing_; }

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NGallery>& t);

private:
    engine::Coroutine TakeScreenshotAndSave();
    void HideControls();
    void RestoreControls();
    void Save();

    std::shared_ptr<engine::RgbImage> ss;
    std::shared_ptr<engine::Texture> previewTexture_;
    // Each control hidden, with its own active flag from before.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, bool>> hidden_;
    bool capturing_ = false;
};

}  // namespace services
