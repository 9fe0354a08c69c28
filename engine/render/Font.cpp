/*
 * Finds font files by name, opens them through SDL_ttf and keeps one open face per pixel size.
 * Load resolves the name with FindFile, starts SDL_ttf if it is not running and tries one size
 * before handing the font out. Further sizes open when Face is asked for them. The id counter and
 * the fallback font are shared by the whole process.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }
    return true;
}

int NextId() {
    static int n = 0;
    return ++n;
}

struct FallbackState {
    std::shared_ptr<Font> font;
    // Remembers a failed search too, so a missing fallback does not cost a directory walk for each
    // absent glyph.
    bool looked = false;
};
FallbackState& F() {
    static FallbackState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.fallbackFont", [] { F() = FallbackState{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

std::string Font::FindFile(const std::string& requested) {
    std::string name = requested;
    if (name == "Comfortaa") name = "Comfortaa-Bold";
    if (name == "Quicksand") name = "Quicksand-Regular";
    std::error_code ec;
    if ((name.ends_with(".ttf") || name.ends_with(".otf")) && fs::is_regular_file(name, ec)) return name;
    if (auto f = Resources::FindFile("fonts/" + name + ".ttf")) return f->string();
    // The two specific folders come before their parent, so a .ttf under truetype wins over a file
    // of the same stem elsewhere.
    for (const char* root : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        // Errors go to ec instead of being thrown; one ends the walk of this root and the next
        // root is tried.
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.stem() == name && (p.extension() == ".ttf" || p.extension() == ".otf")) return p.string();
        }
    }
    return {};
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
    const std::string file = FindFile(name);
    if (file.empty() || !EnsureTtf()) return nullptr;
    auto f = std::make_shared<Font>(file);
    // Opening one size proves that the file really is a font; the face stays cached for later use.
    if (!f->Face(16)) return nullptr;
    f->setName(name);
    return f;
}

std::shared_ptr<Font> Font::Default() { return Resources::Load<Font>(kDefaultName); }

std::shared_ptr<Font> Font::Fallback() {
    FallbackState& s = F();
    if (!s.looked) {
        s.looked = true;
        s.font = Load("DejaVuSans");
    }
    return s.font;
}

Font::Font(std::string path) : path_(std::move(path)), id_(NextId()) {}

Font::~Font() {
    // Once SDL_ttf has shut down, its faces can no longer be closed, so they are left alone.
    if (!TTF_WasInit()) return;
    for (auto& [size, face] : faces_) {
        if (face) TTF_CloseFont(face);
    }
}

TTF_Font* Font::Face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!face) Log::Error("Font: cannot open " + path_ + ": " + TTF_GetError());
    else TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    // A failed open is stored as null, so each size is tried and logged once per font.
    faces_[pixelSize] = face;
    return face;
}

}  // namespace engine
