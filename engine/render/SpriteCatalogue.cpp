/*
 * Finds sprites by name, first in one atlas and then among plain PNG files. The first Load or
 * Names call runs Resolve, which picks a density from the screen size, reads that atlas's index
 * and keeps the outcome until Reset or ForceDensity. Page textures are loaded when a sprite first
 * needs them and are then shared by the sprites cut from them. Load makes a new Sprite on each
 * successful call; nothing here caches sprites.
 */
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// `rect.y` holds the index's value, counted from the top of the page, until Load turns it around
// in a copy.
struct AtlasEntry {
    int page = 0;
    Rect rect{};  // texture pixels, origin bottom left
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    Vector4 border{0};
};

// `pageFiles`, `pages` and `flat` run in parallel, indexed by page number, so they must keep the
// same length.
struct Atlas {
    fs::path folder;
    std::vector<std::string> pageFiles;
    std::vector<std::shared_ptr<Texture>> pages;  // loaded on first use
    std::vector<bool> flat;                       // drawn at their own size: no mipmaps
    std::unordered_map<std::string, AtlasEntry> sprites;
};

// `resolved` means the search was made, `hasAtlas` that it found a readable index. `forced` is 0
// when the screen decides.
struct CatalogueState {
    bool resolved = false;
    float density = 0;
    float forced = 0;
    Atlas atlas;
    bool hasAtlas = false;
};

CatalogueState& S() {
    static CatalogueState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.sprites", [] { SpriteCatalogue::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

// The folder name must match exactly: 1 is written "1.0" and loses its ".0", while 0.25 stays
// "0.25" and gives "0.25x".
std::string FolderOf(float density) {
    // 1 -> "1x", 0.5 -> "0.5x"
    std::string s = nlohmann::json(double(density)).dump();
    if (s.size() > 2 && s.substr(s.size() - 2) == ".0") s.resize(s.size() - 2);
    return s + "x";
}

bool ReadIndex(const fs::path& file, Atlas& out) {
    std::ifstream in(file);
    // Parsing without exceptions: a missing or broken file gives a discarded value, caught by the
    // next test.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pages") || !doc.contains("sprites")) {
        Log::Error("Sprites: " + file.string() + " is not an atlas index");
        return false;
    }
    out.folder = file.parent_path();
    for (const auto& p : doc["pages"]) {
        if (p.is_string()) out.pageFiles.push_back(p.get<std::string>());
    }
    out.pages.resize(out.pageFiles.size());
    out.flat.assign(out.pageFiles.size(), false);
    if (doc.contains("noMipmaps") && doc["noMipmaps"].is_array()) {
        for (const auto& p : doc["noMipmaps"]) {
            // The range is tested first because the number indexes `flat` directly.
            if (p.is_number_integer() && p.get<int64_t>() >= 0 && size_t(p.get<int64_t>()) < out.flat.size())
                out.flat[size_t(p.get<int64_t>())] = true;
        }
    }
    // Page heights are needed to turn the index's y-down rectangles around; read them from the PNG
    // headers lazily instead: keep y-down here and flip when the page is known.
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it) {
        const auto& j = it.value();
        if (!j.is_object()) continue;
        AtlasEntry e;
        e.page = j.value("page", 0);
        e.rect = Rect{j.value("x", 0.f), j.value("y", 0.f), j.value("w", 0.f), j.value("h", 0.f)};
        if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2)
            e.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
        e.ppu = j.value("ppu", 100.f);
        if (j.contains("border") && j["border"].is_array() && j["border"].size() == 4) {
            for (int k = 0; k < 4; ++k) e.border[k] = j["border"][size_t(k)].get<float>();
        }
        // Page and Load use the page number without another test, so entries outside the list must
        // not get in.
        if (e.page < 0 || size_t(e.page) >= out.pageFiles.size() || e.rect.width <= 0 || e.rect.height <= 0) {
            Log::Warning("Sprites: " + file.string() + ": entry '" + it.key() +
                         "' is out of its pages; skipped");
            continue;
        }
        out.sprites.emplace(it.key(), e);
    }
    return true;
}

// Lists the densities in rising order, which Resolve relies on when it takes the last as the
// largest. Only the presence of the index is tested, not its content.
std::vector<float> AvailableDensities() {
    std::vector<float> out;
    for (float d : {0.25f, 0.5f, 1.f, 2.f}) {
        if (Resources::FindFile(fs::path("atlas") / FolderOf(d) / "index.json")) out.push_back(d);
    }
    return out;
}

void Resolve() {
    CatalogueState& s = S();
    if (s.resolved) return;
    // Set before the search, so that a project without an atlas is not searched again on every
    // Load.
    s.resolved = true;
    const std::vector<float> available = AvailableDensities();
    if (available.empty()) return;
    float scale = 1.f;
    if (Screen::width() > 0 && Screen::height() > 0) {
        const float shortSide = float(std::min(Screen::width(), Screen::height()));
        const float longSide = float(std::max(Screen::width(), Screen::height()));
        // Comparing short with short and long with long makes orientation irrelevant, and the
        // larger ratio wins. 1080 x 2400 gives max(1, 1.25) = 1.25, so with 0.5, 1 and 2 present
        // the 2x atlas is used.
        scale = std::max(shortSide / 1080.f, longSide / 1920.f);
    }
    s.density = s.forced > 0 ? s.forced : SpriteCatalogue::PickDensity(scale, available);
    auto file = Resources::FindFile(fs::path("atlas") / FolderOf(s.density) / "index.json");
    // A forced density may have no folder; the largest one present takes its place.
    if (!file) {
        s.density = available.back();
        file = Resources::FindFile(fs::path("atlas") / FolderOf(s.density) / "index.json");
    }
    if (file && ReadIndex(*file, s.atlas)) s.hasAtlas = true;
}

// A page that fails to load becomes a single magenta pixel, kept like a real page so that the file
// is not tried again.
std::shared_ptr<Texture> Page(Atlas& a, int page) {
    auto& t = a.pages[size_t(page)];
    if (!t) {
        t = Texture::Load(a.folder / a.pageFiles[size_t(page)],
                          TextureOptions{!a.flat[size_t(page)], true, true});
        if (!t) {
            const uint8_t magenta[4] = {255, 0, 255, 255};
            t = Texture::FromPixels(1, 1, magenta, TextureOptions{false, false, false});
        }
    }
    return t;
}

std::shared_ptr<Sprite> FromFile(const fs::path& file, const std::string& name) {
    auto tex = Texture::Load(file, TextureOptions{true, true, true});
    if (!tex) return nullptr;
    auto s = Sprite::Create(tex, Rect{0, 0, float(tex->width()), float(tex->height())});
    s->setName(name);
    return s;
}

}  // namespace

// Takes the smallest density that covers the scale, or the largest when none does: from 0.5, 1 and
// 2, a scale of 0.67 gives 1 and a scale of 3 gives 2. The small tolerance keeps a scale just over
// 1 from moving up to 2. The list may be in any order; an empty one gives 1.
float SpriteCatalogue::PickDensity(float screenScale, const std::vector<float>& available) {
    if (available.empty()) return 1.f;
    std::vector<float> sorted = available;
    std::sort(sorted.begin(), sorted.end());
    for (float d : sorted) {
        if (d + 1e-4f >= screenScale) return d;
    }
    return sorted.back();
}

std::shared_ptr<Sprite> SpriteCatalogue::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    Resolve();
    CatalogueState& s = S();
    if (s.hasAtlas) {
        auto it = s.atlas.sprites.find(name);
        if (it != s.atlas.sprites.end()) {
            const AtlasEntry& e = it->second;
            auto page = Page(s.atlas, e.page);
            // Changed in a copy, so the next load of this name starts from the index's values
            // again. On a 1024 high page, y 100 and height 50 become 1024 - 150 = 874.
            Rect r = e.rect;
            r.y = float(page->height()) - (e.rect.y + e.rect.height);  // the index counts y from the top
            auto sprite = Sprite::Create(page, r, e.pivot, e.ppu, e.border);
            sprite->setName(name);
            return sprite;
        }
    }
    // A plain image: a path, or sprites/<name>.png under a root.
    std::error_code ec;
    // The error_code form reports a bad path as "not a file" instead of throwing. "art/hero.png"
    // is named "hero".
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png" && fs::is_regular_file(name, ec))
        return FromFile(name, fs::path(name).stem().string());
    if (auto file = Resources::FindFile(fs::path("sprites") / (name + ".png"))) return FromFile(*file, name);
    return nullptr;
}

// One pixel at 1 pixel per unit is 1 world unit wide, and 1 * (100 / 1) gives its 100 reference
// pixels.
std::shared_ptr<Sprite> SpriteCatalogue::Placeholder(const std::string& name) {
    const uint8_t magenta[4] = {255, 0, 255, 255};
    auto tex = Texture::FromPixels(1, 1, magenta, TextureOptions{false, false, false});
    // 100 x 100 reference pixels, like a small sprite, so the gap is visible.
    auto s = Sprite::Create(tex, Rect{0, 0, 1, 1}, {0.5f, 0.5f}, 1.f);
    s->setName(name);
    s->markPlaceholder();
    return s;
}

float SpriteCatalogue::density() {
    return S().density;
}

// Drops the atlas and the resolved flag too, so the next Load or Names reads the index of the new
// density. Sprites already made keep their page textures alive.
void SpriteCatalogue::ForceDensity(float density) {
    CatalogueState& s = S();
    s = CatalogueState{};
    s.forced = density;
}

std::vector<std::string> SpriteCatalogue::Names() {
    // The names come from the index, so it has to be read first; without an atlas the list is
    // empty.
    Resolve();
    std::vector<std::string> out;
    for (const auto& [n, e] : S().atlas.sprites) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

// Also forgets a forced density.
void SpriteCatalogue::Reset() {
    S() = CatalogueState{};
}

}  // namespace engine
