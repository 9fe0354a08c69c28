/*
 * Captures the screen in a coroutine that hides the listed controls, waits for the frame to be
 * drawn, restores them, then saves the picture and may show it. The flag capturing_ is set for as
 * long as controls may be hidden: TakeScreen uses it to refuse a second capture, and OnDisable to
 * know that it must restore them itself. The picture in ss is shared by Save and ShowPreview, so
 * it must be read before either runs.
 */
#include "services/NGallery.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Gallery.h"
#include "engine/device/Permissions.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace services {
namespace {

// Kept outside the class because the gallery's answer may have to be logged when no component is
// left to do it.
void LogCallback(const std::string& text) { engine::Log::Info("Callback" + text); }

// The picture as a texture: opaque, no mipmaps (shown at screen size).
std::shared_ptr<engine::Texture> TextureOf(const engine::RgbImage& image) {
    // The sizes are widened before multiplying, so a large picture cannot overflow int.
    std::vector<uint8_t> rgba(size_t(image.width) * size_t(image.height) * 4);
    const uint8_t* src = image.bytes.data();
    // The source holds 3 bytes per pixel without row padding, the target 4: pixel 2 is read from
    // byte 6 and written from byte 8.
    for (size_t i = 0, n = size_t(image.width) * size_t(image.height); i < n; ++i, src += 3) {
        rgba[i * 4 + 0] = src[0];
        rgba[i * 4 + 1] = src[1];
        rgba[i * 4 + 2] = src[2];
        rgba[i * 4 + 3] = 255;
    }
    engine::TextureOptions options;
    options.mipmaps = false;
    return engine::Texture::FromPixels(image.width, image.height, rgba.data(), options);
}

}  // namespace

void NGallery::Reflect(engine::TypeBuilder<NGallery>& t) {
    t.Field("disAbleList", &NGallery::disAbleList)
        .Field("preview", &NGallery::preview)
        .Field("previewImg", &NGallery::previewImg)
        .Operation("TakeScreen", &NGallery::TakeScreen)
        .Operation("Callback", &NGallery::Callback)
        .Operation("ShowPreview", &NGallery::ShowPreview);
}

// Ticks 5 give "Fizzworks5 +.png"; the ticks keep captures made at different moments apart.
std::string NGallery::FileNameFor(int64_t localTicks) { return "Fizzworks" + std::to_string(localTicks) + " +.png"; }

void NGallery::TakeScreen() {
    // A second capture now would record the controls as hidden and leave them so.
    if (capturing_) return;
    StartCoroutine(TakeScreenshotAndSave());
}

engine::Coroutine NGallery::TakeScreenshotAndSave() {
    const char* permission = engine::Permissions::kWriteExternalStorage;
    const bool granted = engine::Permissions::HasUserAuthorized(permission);
    engine::Log::Info(std::string("HasUserAuthorizedPermission: ") + (granted ? "true" : "false"));
    if (!granted) engine::Permissions::Request(permission);

    capturing_ = true;
    HideControls();
    // The controls must stay hidden until the frame is complete, or they would appear in the
    // picture.
    co_await engine::WaitForEndOfFrame{};
    RestoreControls();
    capturing_ = false;

    // Reads the frame already drawn, so the controls restored just above are not in it.
    ss = std::make_shared<engine::RgbImage>(engine::ScreenCapture::ReadFrame());
    Save();
    if (!preview) {
        // With no panel to show it, the picture would only occupy memory until the next capture.
        ss.reset();
        previewTexture_.reset();
    } else {
        ShowPreview();
    }
}

void NGallery::Save() {
    const std::string fileName = FileNameFor(engine::Clock::LocalNowTicks());
    engine::Ref<NGallery> self(this);
    const engine::PermissionState state =
        engine::Gallery::SaveImageToGallery(*ss, kAlbum, fileName, [self](const engine::GallerySaveResult& r) {
            // The answer comes a frame later; it is logged even if this component is gone by then.
            if (NGallery* g = self.get()) g->Callback(r.text());
            else LogCallback(r.text());
        });
    // This is the permission state returned by the call itself; the outcome of the save arrives
    // separately through the callback.
    engine::Log::Info(std::string("Permission result: ") + engine::PermissionStateName(state));
}

void NGallery::HideControls() {
    hidden_.clear();
    for (const auto& ref : disAbleList) {
        engine::SceneObject* o = ref.get();
        if (!o) continue;
        if (sceneObject()->IsChildOf(o)) {
            engine::Log::Warning("NGallery: '" + o->name() + "' holds the screenshot component and stays in the picture; "
                                 "keep NGallery outside its disAbleList");
            continue;
        }
        // The flag is noted before switching off, so a control that was already inactive stays
        // inactive after the capture.
        hidden_.emplace_back(o, o->activeSelf());
        o->SetActive(false);
    }
}

void NGallery::RestoreControls() {
    // Backwards, so a control listed twice ends as it was before the first.
    auto hidden = std::move(hidden_);
    hidden_.clear();
    // An active control listed twice is noted as true, then false; going backwards sets false
    // first and ends on true.
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) {
        engine::SceneObject* o = it->first.get();
        // A control may have been destroyed while the frame was drawn, so each one is checked
        // again.
        if (o && !o->isDestroyRequested()) o->SetActive(it->second);
    }
}

void NGallery::Callback(const std::string& text) { LogCallback(text); }

void NGallery::ShowPreview() {
    engine::SceneObject* panel = preview.get();
    if (!panel) return;
    panel->SetActive(true);
    engine::Image* image = previewImg.get();
    // The operation can also be called by name before a capture exists; the panel then opens
    // without a new picture.
    if (!image || !ss || ss->empty()) return;
    previewTexture_ = TextureOf(*ss);
    image->sprite = engine::Sprite::Create(previewTexture_, {0, 0, float(ss->width), float(ss->height)}, {0, 0});
}

void NGallery::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // The position is not tested: a press anywhere closes the panel.
    if (engine::SceneObject* panel = preview.get()) panel->SetActive(false);
}

void NGallery::OnDisable() {
    if (!capturing_) return;
    // The routine stops with this component; it must not take the controls with it.
    capturing_ = false;
    RestoreControls();
}

}  // namespace services
