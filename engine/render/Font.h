#pragma once
// A TrueType font (SDL2_ttf), opened at each pixel size it is asked for. Loaded by name: a path to a
// .ttf, assets/fonts/<name>.ttf, or a font package's file (/usr/share/fonts/truetype/*/<name>.ttf),
// with the short names "Comfortaa" (Comfortaa-Bold: titles and buttons) and "Quicksand"
// (Quicksand-Regular: body text).

#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font : public Asset {
public:
    static constexpr const char* kAssetKind = "Font";
    /// The font of text that names none.
    static constexpr const char* kDefaultName = "Quicksand-Regular";

    /// The font file for `name`, or empty.
    static std::string FindFile(const std::string& name);
    /// Opens `name`; none if there is no such file or it is not a font.
    static std::shared_ptr<Font> Load(const std::string& name);
    /// The default font from the resource catalogue (none when no font is installed).
    static std::shared_ptr<Font> Default();
    /// A font that has the replacement character and most others (DejaVu Sans), for glyphs the
    /// chosen font lacks; none if not installed.
    static std::shared_ptr<Font> Fallback();

    explicit Font(std::string path);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    /// A number unique to this font for the run (glyph cache keys).
    int id() const { return id_; }
    /// The face at `pixelSize` (clamped to 1..512), opened on first use; none if it cannot be read.
    TTF_Font* Face(int pixelSize);

private:
    std::string path_;
    int id_ = 0;
    std::map<int, TTF_Font*> faces_;
};

}  // namespace engine
