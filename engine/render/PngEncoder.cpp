/*
 * Compresses an RGB picture into PNG bytes in memory. EncodePngBytes checks the input and prepares
 * the output, then Encode drives libpng, whose callbacks append data or record an error through a
 * shared Sink. libpng reports failure by jumping back into Encode, which frees its structs and
 * returns false.
 */
#include "engine/render/PngEncoder.h"

#include <png.h>

#include <csetjmp>

#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

// Zlib level 2 without row filters: measured on game frames about four times as fast as the default
// (level 6, adaptive filters), at under twice the size.
constexpr int kLevel = 2;

// Borrowed pointers to the caller's buffers; they must outlive the encode.
struct Sink {
    std::vector<uint8_t>* out;
    std::string* error;
};

void Write(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + size);
}

void Flush(png_structp) {}

// libpng requires that an error handler never returns, so the message is copied before the jump.
void OnError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    *sink->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame: longjmp out of libpng skips no destructor.
bool Encode(const RgbImage& image, Sink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Set before any writing call, because errors in those calls land here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, Write, Flush);
    png_set_compression_level(png, kLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(image.width) * 3;
    // Rows are tightly packed: 1080 pixels take 3240 bytes, with no padding.
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.bytes.data() + size_t(y) * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodePngBytes(const RgbImage& image, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    // The size check keeps the row loop from reading past the pixels.
    if (image.empty() || image.bytes.size() < size_t(image.width) * size_t(image.height) * 3) {
        error = "the picture is empty";
        return false;
    }
    // A starting guess, 518400 bytes for 1080 x 1920; the vector grows if needed.
    out.reserve(size_t(image.width) * size_t(image.height) / 4);
    Sink sink{&out, &error};
    if (!Encode(image, &sink)) {
        // A create call can fail without leaving a message.
        if (error.empty()) error = "libpng could not start";
        // Drops a partly written PNG.
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
