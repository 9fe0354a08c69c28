#pragma once
// Renders one SVG with librsvg: its view box is its size in pixels at density 1.

#include <filesystem>
#include <string>

#include "tools/atlas/Image.h"

namespace fizz::atlas {

/// An SVG document loaded once and rendered at any density.
class SvgDocument {
  public:
    /// Throws std::runtime_error with librsvg's message when the file does not load or has no view box.
    explicit SvgDocument(const std::filesystem::path& file);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    double Width() const { return width_; }
    double Height() const { return height_; }

    /// The picture at `density` times the view box size (rounded up), straight alpha.
    /// Throws std::runtime_error when librsvg fails to render.
    Image Render(double density) const;

  private:
    void* handle_ = nullptr;  // RsvgHandle*, kept out of this header
    double width_ = 0, height_ = 0;
};

}  // namespace fizz::atlas
