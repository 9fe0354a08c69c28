/*
 * Loads an SVG through librsvg, checks its view box, and draws it into a cairo surface whose
 * pixels are then converted to the layout of Image. The constructor fixes the size at density 1;
 * each Render call scales that size and uses a fresh surface, so one document serves several
 * densities.
 */
#include "tools/atlas/Rasterise.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace fizz::atlas {
namespace {

// Takes over the error: its text is copied before it is freed, and the fallback covers a null
// error or one without a message.
std::string TakeMessage(GError* error, const char* fallback) {
    std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return text;
}

RsvgHandle* H(void* p) {
    return static_cast<RsvgHandle*>(p);
}

}  // namespace

SvgDocument::SvgDocument(const std::filesystem::path& file) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) throw std::runtime_error(TakeMessage(error, "librsvg could not load the file"));
    handle_ = handle;
    gboolean hasW = false, hasH = false, hasViewBox = false;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &w, &hasH, &h, &hasViewBox, &viewBox);
    if (!hasViewBox) {
        // A constructor that throws gets no destructor call, so the handle has to be released
        // here.
        g_object_unref(handle);
        handle_ = nullptr;
        throw std::runtime_error("the SVG has no viewBox (its view box is the sprite's size in pixels)");
    }
    width_ = viewBox.width;
    height_ = viewBox.height;
    if (!(width_ > 0 && height_ > 0)) {
        g_object_unref(handle);
        handle_ = nullptr;
        throw std::runtime_error("the SVG's viewBox is empty");
    }
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(H(handle_));
}

Image SvgDocument::Render(double density) const {
    // Taking off 1e-6 before rounding up absorbs floating-point noise: 100.0000001 gives 100,
    // while 50.5 still gives 51. Tiny pictures keep at least one pixel.
    const int w = std::max(1, static_cast<int>(std::ceil(width_ * density - 1e-6)));
    const int h = std::max(1, static_cast<int>(std::ceil(height_ * density - 1e-6)));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo could not make a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " surface");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // The viewport keeps the unrounded size so the drawing is not stretched: a width of 101 at
    // density 0.5 covers 50.5 of the 51 columns.
    const RsvgRectangle viewport{0, 0, width_ * density, height_ * density};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(H(handle_), cr.get(), &viewport, &error))
        throw std::runtime_error(TakeMessage(error, "librsvg could not render the file"));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr.get())));
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface.get());

    // Cairo's ARGB32 is premultiplied, native-endian 0xAARRGGBB; the pages hold straight RGBA.
    Image img(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* out = img.At(x, y);
            out[3] = static_cast<std::uint8_t>(a);
            if (a == 0) continue;  // colour comes later, from the neighbours
            // The shift goes from red at bit 16 down to blue at bit 0. Dividing by alpha, with a /
            // 2 added for rounding, undoes the premultiplication: v = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128.
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                out[c] = static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
        }
    }
    return img;
}

}  // namespace fizz::atlas
