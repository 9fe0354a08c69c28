// The sprite atlas: what the build wrote for the game's art, and how fizz_atlas treats small
// hand-made inputs (bad files, metadata, alpha).

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The gutter, in pixels, that the tests expect on each side of a sprite at both densities. The
// tests read it at offsets such as -2 and w + 1, so it has to match what the tool writes.
constexpr int kPadding = 2;

// A decoded page: four bytes per pixel, rows from the top with no gaps between them. The pixel
// list is empty when the file could not be loaded.
struct Page {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        // Widening y first keeps the product from overflowing int. On a page 128 wide, (3, 2)
        // starts at byte (2 x 128 + 3) x 4 = 1036. Nothing checks the range, so the caller has to
        // stay inside the page.
        return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    }
};

Page LoadPage(const fs::path& file) {
    Page p;
    int channels = 0;
    // The final 4 asks stb_image for RGBA whatever the file holds, which is what the fixed stride
    // in At relies on. The file's own channel count is not used.
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    return p;
}

json LoadIndex(const fs::path& dir) {
    std::ifstream in(dir / "index.json");
    // A missing file gives a null value, which callers detect with is_object(). A file that is not
    // valid JSON throws instead.
    return in ? json::parse(in) : json();
}

// The pages are in the order of the index's "pages" list, so a sprite's "page" number is also its
// position in this vector.
struct Atlas {
    json index;
    std::vector<Page> pages;
};

Atlas LoadAtlas(const fs::path& dir) {
    Atlas a;
    a.index = LoadIndex(dir);
    // Without an index there is no list of pages, so the atlas comes back empty and the test's own
    // assertion reports it.
    if (a.index.is_object())
        for (const auto& name : a.index["pages"]) a.pages.push_back(LoadPage(dir / name.get<std::string>()));
    return a;
}

const fs::path kAtlasDir = FIZZ_ATLAS_DIR;

/// The game's atlas, loaded once per test process.
const Atlas& Game(const std::string& density) {
    // Decoding the pages is slow, so each density is loaded on first use and kept. A std::map does
    // not move its entries, so a reference to one density stays valid when the other is added;
    // several tests hold both.
    static std::map<std::string, Atlas> cache;
    auto it = cache.find(density);
    if (it == cache.end()) it = cache.emplace(density, LoadAtlas(kAtlasDir / density)).first;
    return it->second;
}

/// The sprite's pixel (x, y from its top-left) in its page.
std::array<int, 4> Pixel(const Atlas& a, const std::string& name, int x, int y) {
    // The name has to be in the index, because operator[] on a const json cannot add a missing
    // key. Offsets from -kPadding up to the size plus kPadding - 1 are allowed and read the
    // gutter.
    const json& s = a.index["sprites"][name];
    const Page& p = a.pages.at(s["page"].get<int>());
    const unsigned char* px = p.At(s["x"].get<int>() + x, s["y"].get<int>() + y);
    return {px[0], px[1], px[2], px[3]};
}

void ExpectColour(const std::array<int, 4>& got, const std::array<int, 4>& want, int tolerance,
                  const std::string& what) {
    // All four channels are checked, so a wrong alpha fails as well, and each failing channel is
    // reported by number.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
}

/// A scratch folder for running the tool on small inputs.
class ScratchDir {
  public:
    ScratchDir() {
        // mkdtemp writes the final name into the string's own buffer, which is why the string is
        // not const.
        std::string pattern = (fs::temp_directory_path() / "fizz_atlas_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        // A destructor must not throw, so a failed removal goes into the error code and is
        // ignored.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    void Write(const std::string& rel, const std::string& text) const {
        // Creating the parent folders lets a test write a nested path such as
        // sprites/ui/broken.svg directly. The stream closes at the end of its statement, so the
        // tool finds the full text.
        fs::create_directories((path_ / rel).parent_path());
        std::ofstream(path_ / rel) << text;
    }

  private:
    fs::path path_;
};

struct RunResult {
    // Stays -1 when the tool could not be started or did not exit normally, so it cannot be
    // mistaken for an exit code.
    int status = -1;
    std::string output;  // standard output and standard error
};

RunResult RunTool(const fs::path& sprites, const fs::path& out, const std::string& extra = "") {
    // The paths are quoted for the shell so that spaces survive, while extra is left bare because
    // it may hold several arguments. The redirection at the end brings error messages into the
    // same output the tests search.
    const std::string cmd = std::string("'") + FIZZ_ATLAS_TOOL + "' --sprites '" + sprites.string() +
                            "' --out '" + out.string() + "' --jobs 2 " + extra + " 2>&1";
    RunResult r;
    // The deleter closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) r.output += buffer;
    // release() takes the pipe out of the pointer first. Closing it here gives the exit status,
    // and the deleter must not close it a second time.
    const int raw = pclose(pipe.release());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The rectangle fills the whole view box, so every pixel of the sprite has the fill. The fill text
// is inserted as raw attributes, which lets a test add fill-opacity after the colour.
std::string Rect(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" " + fill + "/></svg>";
}

}  // namespace

// ---------------------------------------------------------------- the game's atlas

TEST(AtlasTest, BothDensitiesListTheSameSprites) {
    // Both are references into the cache in Game, so loading the second density does not disturb
    // the first.
    const json& full = Game("1x").index;
    const json& half = Game("0.5x").index;
    ASSERT_TRUE(full.is_object()) << "no index in " << kAtlasDir / "1x";
    ASSERT_TRUE(half.is_object()) << "no index in " << kAtlasDir / "0.5x";
    EXPECT_EQ(full["density"].get<double>(), 1.0);
    EXPECT_EQ(half["density"].get<double>(), 0.5);
    std::set<std::string> a, b;
    for (const auto& [name, _] : full["sprites"].items()) a.insert(name);
    for (const auto& [name, _] : half["sprites"].items()) b.insert(name);
    EXPECT_EQ(a, b);
    // Every SVG of the game is in the atlas.
    std::set<std::string> svgs;
    // A sprite's name is its file name without folder or extension, so files from every subfolder
    // end up in one flat set. Comparing whole sets catches a missing sprite as well as one whose
    // SVG is gone.
    for (const auto& e : fs::recursive_directory_iterator(fs::path(FIZZ_TEST_SOURCE_DIR) / "assets/sprites"))
        if (e.path().extension() == ".svg") svgs.insert(e.path().stem().string());
    EXPECT_EQ(a, svgs);
    // The pictures the scenes are built from.
    for (const char* name : {"title",        "menu_bg",      "btn_play",        "btn_quit",
                             "bg_0",         "bg_5",         "bg_thumb_0",      "bg_thumb_5",
                             "sun_light",    "glass_pint",   "glass_pint_mask", "liquid_beer",
                             "foam",         "bubble_small", "bubble_big",      "ice_cube_0",
                             "lemon_slice",  "btn_refill",   "panel",           "btn_wide",
                             "star_empty",   "star_filled",  "btn_submit",      "textfield",
                             "badge_warning"})
        EXPECT_TRUE(a.count(name)) << name;
}

TEST(AtlasTest, EverySpriteLiesInItsPageWithoutOverlap) {
    for (const std::string density : {"1x", "0.5x"}) {
        const Atlas& atlas = Game(density);
        ASSERT_TRUE(atlas.index.is_object()) << density;
        ASSERT_FALSE(atlas.pages.empty()) << density;
        // The sprite with its gutter on all sides. x1 and y1 are the first column and row past it,
        // so a 30 px sprite at x = 2 covers 0 up to, but not including, 34.
        struct Box {
            std::string name;
            int page, x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (const auto& [name, s] : atlas.index["sprites"].items()) {
            const int page = s["page"].get<int>();
            ASSERT_GE(page, 0) << name;
            ASSERT_LT(page, static_cast<int>(atlas.pages.size())) << name;
            const Page& p = atlas.pages[page];
            // A page that failed to load has no pixels, and without this stop each sprite on it
            // would fail the bounds checks below for the wrong reason.
            ASSERT_GT(p.w, 0) << density << " page " << page << " did not load";
            EXPECT_LE(p.w, 2048);
            EXPECT_LE(p.h, 2048);
            // The sprite and its padding lie inside the page.
            const Box b{name,
                        page,
                        s["x"].get<int>() - kPadding,
                        s["y"].get<int>() - kPadding,
                        s["x"].get<int>() + s["w"].get<int>() + kPadding,
                        s["y"].get<int>() + s["h"].get<int>() + kPadding};
            EXPECT_GE(b.x0, 0) << density << " " << name;
            EXPECT_GE(b.y0, 0) << density << " " << name;
            EXPECT_LE(b.x1, p.w) << density << " " << name;
            EXPECT_LE(b.y1, p.h) << density << " " << name;
            EXPECT_GT(s["w"].get<int>(), 0) << name;
            EXPECT_GT(s["h"].get<int>(), 0) << name;
            boxes.push_back(b);
        }
        // Starting j after i visits each pair once. The comparisons are strict because the ends
        // are exclusive: a box ending at 34 and one starting at 34 touch but do not overlap. As
        // both boxes include their gutters, sprites on a page keep at least 4 px between them.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap =
                    a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << density << ": " << a.name << " overlaps " << b.name;
            }
    }
}

TEST(AtlasTest, SpritesHaveTheSameWorldSizeAtBothDensities) {
    const json& full = Game("1x").index["sprites"];
    const json& half = Game("0.5x").index["sprites"];
    ASSERT_TRUE(full.is_object() && half.is_object());
    for (const auto& [name, s] : full.items()) {
        const json& t = half[name];
        // World size is pixels divided by pixels per unit, so halving the pixels needs half the
        // ppu as well.
        EXPECT_EQ(s["ppu"].get<double>(), 2 * t["ppu"].get<double>()) << name;
        const double w1 = s["w"].get<double>() / s["ppu"].get<double>();
        const double w2 = t["w"].get<double>() / t["ppu"].get<double>();
        // An odd width cannot be halved exactly, so the sizes may differ by one pixel of the
        // smaller picture. With 75 px at 100 ppu and 38 px at 50 ppu, 0.75 and 0.76 differ by
        // 0.01, inside the allowed 0.02.
        EXPECT_NEAR(w1, w2, 1.0 / t["ppu"].get<double>()) << name;
        EXPECT_EQ(s["pivot"], t["pivot"]) << name;
    }
    EXPECT_EQ(full["bg_0"]["w"].get<int>(), 1080);
    EXPECT_EQ(full["bg_0"]["h"].get<int>(), 1920);
    // A pivot is a fraction of the sprite and is the same at both densities, while a border is in
    // pixels and halves with the picture. The json comparison treats 1 and 1.0 as equal, so how
    // the tool prints a number does not matter.
    EXPECT_EQ(full["liquid_beer"]["pivot"], json::parse("[0.5, 1]"));
    EXPECT_EQ(full["panel"]["border"], json::parse("[72, 72, 72, 72]"));
    EXPECT_EQ(half["panel"]["border"], json::parse("[36, 36, 36, 36]"));
}

TEST(AtlasTest, KnownSpritesHaveTheirColourAtTheCentre) {
    for (const std::string density : {"1x", "0.5x"}) {
        const Atlas& atlas = Game(density);
        ASSERT_TRUE(atlas.index.is_object());
        // Offsets are relative to the sprite, so the same lambda works wherever the packer placed
        // it and at either size.
        const auto centre = [&](const std::string& name) {
            const json& s = atlas.index["sprites"][name];
            return Pixel(atlas, name, s["w"].get<int>() / 2, s["h"].get<int>() / 2);
        };
        // The deep orange of the accent text button, straight (not premultiplied), opaque.
        ExpectColour(centre("btn_wide_accent"), {0xC7, 0x34, 0x00, 255}, 2, density + " btn_wide_accent");
        // A mask is opaque white inside the cavity.
        ExpectColour(centre("glass_pint_mask"), {255, 255, 255, 255}, 1, density + " glass_pint_mask");
    }
}

TEST(AtlasTest, PaddingRepeatsTheEdgeAndTransparentPixelsKeepTheirNeighboursColour) {
    const Atlas& atlas = Game("1x");
    ASSERT_TRUE(atlas.index.is_object());
    // A full-bleed background: the gutter copies its edge, so filtering does not fade it.
    const json& bg = atlas.index["sprites"]["bg_0"];
    const int w = bg["w"].get<int>(), h = bg["h"].get<int>();
    // The first, middle and last rows are sampled. Offsets -1 and -2 are the two gutter columns on
    // the left and must both repeat column 0; w + 1 is the outermost on the right and must repeat
    // column w - 1.
    for (int y : {0, h / 2, h - 1}) {
        EXPECT_EQ(Pixel(atlas, "bg_0", -1, y), Pixel(atlas, "bg_0", 0, y)) << y;
        EXPECT_EQ(Pixel(atlas, "bg_0", -2, y), Pixel(atlas, "bg_0", 0, y)) << y;
        EXPECT_EQ(Pixel(atlas, "bg_0", w + 1, y), Pixel(atlas, "bg_0", w - 1, y)) << y;
    }
    EXPECT_EQ(Pixel(atlas, "bg_0", w / 2, -2), Pixel(atlas, "bg_0", w / 2, 0));
    EXPECT_EQ(Pixel(atlas, "bg_0", w / 2, h + 1), Pixel(atlas, "bg_0", w / 2, h - 1));

    // Around the orange button, clear pixels next to opaque ones carry a colour near the opaque one's
    // (no dark fringe when sampled with straight alpha).
    const json& b = atlas.index["sprites"]["btn_wide_accent"];
    int checked = 0;
    // The scan includes the gutter. x stops one column early because its right-hand neighbour is
    // read too: for a width of 100 the last x is 100 and the neighbour is 101, the outermost
    // gutter column.
    for (int y = -kPadding; y < b["h"].get<int>() + kPadding; ++y)
        for (int x = -kPadding; x < b["w"].get<int>() + kPadding - 1; ++x) {
            const auto p = Pixel(atlas, "btn_wide_accent", x, y);
            const auto q = Pixel(atlas, "btn_wide_accent", x + 1, y);
            // Keeps only the pairs where a fully clear pixel has a nearly opaque one directly to
            // its right, so it is left-hand edges that get compared.
            if (p[3] != 0 || q[3] < 200) continue;
            ++checked;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q[c], 90) << x << "," << y << " channel " << c;
        }
    // Without a minimum the test would pass when no such pair was found at all.
    EXPECT_GT(checked, 50);
}

/// The sprites whose SVG lies directly in assets/sprites/<folder>.
std::vector<std::string> SpritesIn(const std::string& folder) {
    std::vector<std::string> names;
    // Subfolders are not searched, so a caller names each folder it wants. The order is whatever
    // the file system gives, and callers must not depend on it.
    for (const auto& e : fs::directory_iterator(fs::path(FIZZ_TEST_SOURCE_DIR) / "assets/sprites" / folder))
        if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
    return names;
}

// Sprites drawn one after another batch into one draw call only when they share a page
// (assets/sprites/pages.json): the drink view and the carousel count on these.
TEST(AtlasTest, SpritesDrawnOneAfterAnotherShareAPage) {
    // Flattens several lists into one, so a case can mix whole folders with single names.
    auto join = [](std::vector<std::vector<std::string>> lists) {
        std::vector<std::string> all;
        for (auto& l : lists) all.insert(all.end(), l.begin(), l.end());
        return all;
    };
    std::vector<std::string> masks, fronts;
    // Names starting with view_ are split by their ending: view_x_mask goes to the masks and
    // view_x to the fronts. The size check comes first because size() - 5 is unsigned and would
    // wrap on a shorter name.
    for (const std::string& n : SpritesIn("scene"))
        if (n.rfind("view_", 0) == 0)
            (n.size() > 5 && n.compare(n.size() - 5, 5, "_mask") == 0 ? masks : fronts).push_back(n);
    std::vector<std::string> previews = SpritesIn("drink/preview"), thumbs;
    for (const std::string& n : SpritesIn("drink/bg"))
        if (n.rfind("bg_thumb_", 0) == 0) thumbs.push_back(n);
    // One group of sprites that has to sit on a single page, at each density listed. The groups
    // may overlap: the add-ins appear in two of them, and the glass fronts are tied to them at
    // half density only.
    struct Case {
        std::vector<std::string> densities;
        const char* what;
        std::vector<std::string> sprites;
    };
    const std::vector<Case> cases = {
        {{"1x", "0.5x"}, "the glass masks", masks},
        {{"1x", "0.5x"},
         "liquid, bubbles and foam",
         join({SpritesIn("drink/liquid"), {"bubble_big", "bubble_small", "foam"}})},
        {{"1x", "0.5x"},
         "buttons, the carousel's glasses and the add-ins",
         join({SpritesIn("ui"), SpritesIn("drink/addin"), previews, thumbs, {"glass_shadow"}})},
        {{"0.5x"}, "the add-ins and the glass fronts over them", join({SpritesIn("drink/addin"), fronts})},
    };
    for (const Case& c : cases) {
        // The groups come from folder listings, so a renamed folder or prefix could leave one
        // nearly empty and the check below with nothing to compare.
        ASSERT_GT(c.sprites.size(), 3u) << c.what;
        for (const std::string& density : c.densities) {
            const json& index = Game(density).index["sprites"];
            ASSERT_TRUE(index.contains(c.sprites[0])) << c.sprites[0];
            // The first sprite's page is the reference for the rest. Which page it is does not
            // matter, only that the others agree.
            const int page = index[c.sprites[0]]["page"].get<int>();
            for (const std::string& name : c.sprites)
                EXPECT_EQ(index[name]["page"].get<int>(), page) << density << " " << c.what << ": " << name;
        }
    }
}

// A page is read whole when anything on it is drawn: art shown on a screen of its own keeps its
// pages to itself, so it takes memory only while that screen is shown.
TEST(AtlasTest, ArtShownOnItsOwnKeepsItsPagesToItself) {
    // Each inner list is one set with pages of its own. The menu and table folders are a set each,
    // while every backdrop and the sun become sets of one, so no two of them may share a page.
    std::vector<std::vector<std::string>> alone = {SpritesIn("menu"), SpritesIn("table")};
    for (const std::string& n : SpritesIn("drink/bg"))  // the backdrops and the sun's rays
        if (n.rfind("bg_thumb_", 0) != 0) alone.push_back({n});
    // Two folders plus seven single pictures. A new picture in the backdrop folder changes this
    // count and has to be added here on purpose.
    ASSERT_EQ(alone.size(), 9u) << "the menu, the table, the sun and six backdrops";
    for (const std::string density : {"1x", "0.5x"}) {
        const json& index = Game(density).index["sprites"];
        for (const auto& set : alone) {
            std::set<int> pages;
            for (const std::string& name : set) pages.insert(index[name]["page"].get<int>());
            for (const auto& [name, sprite] : index.items()) {
                const bool member = std::find(set.begin(), set.end(), name) != set.end();
                // The comparison works both ways: a member has to be on one of the set's pages,
                // and a sprite outside the set must not be on any of them.
                EXPECT_EQ(pages.count(sprite["page"].get<int>()) == 1, member)
                    << density << ": " << name << " and " << set[0];
            }
            // Full-screen art is drawn at its own size: no mipmaps for the menu and the backdrops.
            const bool fullScreen = set[0].rfind("table_", 0) != 0;
            for (int page : pages) {
                bool flat = false;
                // "noMipmaps" lists page numbers, not sprite names, so the setting applies to a
                // whole page. That works here because the set shares its pages with nothing else.
                for (const auto& p : Game(density).index["noMipmaps"]) flat = flat || p.get<int>() == page;
                EXPECT_EQ(flat, fullScreen) << density << ": " << set[0];
            }
        }
    }
}

// ---------------------------------------------------------------- the tool on small inputs

// 30 px squares with their padding on 128 px pages: nine to a page.
TEST(AtlasTest, PageGroupsStayOnOnePageAndSplitByPatternWhenTooBig) {
    struct Case {
        const char* what;
        std::string pages;
        std::vector<std::string> prefixes;               // four sprites each: p0..p3
        std::vector<std::vector<std::string>> together;  // prefixes whose sprites share one page
        size_t pageCount;
        std::string alone = "";  // a prefix whose page holds nothing else
    };
    // A square takes 30 + 2 x 2 = 34 px, so three fit across 128 px. First case: b and c fill
    // eight of nine places, and z spreads over what is left on the two pages. Second case: twelve
    // squares exceed nine, so p and q take one page and r moves whole to the next, though one
    // place stays free. Third case: a leaves five places free, yet b and z have to share the other
    // page.
    const std::vector<Case> cases = {
        {"groups on their own pages, the rest filling in",
         R"([["a*"], ["b*", "c*"]])",
         {"a", "b", "c", "z"},
         {{"a"}, {"b", "c"}},
         2},
        {"a group too big for a page: its patterns stay whole, the first ones on one page",
         R"(// a note
            [["p*", "q*", "r*"]])",
         {"p", "q", "r"},
         {{"p", "q"}, {"r"}},
         2},
        {"a group kept alone: the rest, with room on its page, goes elsewhere",
         R"([{"alone": ["a*"], "mipmaps": false}, ["b*"]])",
         {"a", "b", "z"},
         {{"a"}, {"b", "z"}},
         2,
         "a"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        for (const std::string& p : c.prefixes)
            for (int i = 0; i < 4; ++i)
                dir.Write("sprites/" + p + std::to_string(i) + ".svg", Rect(30, 30, "fill=\"red\""));
        if (!c.pages.empty()) dir.Write("sprites/pages.json", c.pages);
        // The small page size makes a handful of sprites enough to overflow a page.
        const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out", "--page-size 128");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.output;
        const json index = LoadIndex(dir.Path() / "out/1x");
        EXPECT_EQ(index["pages"].size(), c.pageCount) << c.what;
        for (const auto& set : c.together) {
            const int page = index["sprites"][set[0] + "0"]["page"].get<int>();
            for (const std::string& p : set)
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(index["sprites"][p + std::to_string(i)]["page"].get<int>(), page)
                        << c.what << ": " << p << i;
        }
        std::vector<int> flat;
        for (const auto& p : index["noMipmaps"]) flat.push_back(p.get<int>());
        // Only the case with a group kept alone turns mipmaps off, so in the others the list has
        // to be empty and there is nothing more to check.
        if (c.alone.empty()) {
            EXPECT_TRUE(flat.empty()) << c.what;
            continue;
        }
        const int page = index["sprites"][c.alone + "0"]["page"].get<int>();
        EXPECT_EQ(flat, std::vector<int>{page}) << c.what << ": drawn at its own size, without mipmaps";
        // As with the game's atlas, equality checks both directions: each sprite with the prefix
        // is on the page, and no other sprite is.
        for (const auto& [name, sprite] : index["sprites"].items())
            EXPECT_EQ(sprite["page"].get<int>() == page, name.rfind(c.alone, 0) == 0)
                << c.what << ": " << name;
    }
}

TEST(AtlasTest, PageGroupsThatAreNotListsOrMatchNothingFailNamingTheFile) {
    // Each text is wrong in one way: a pattern that matches no sprite, a pattern outside a list, a
    // number as a pattern, an empty group, an object at the top, JSON cut short, an unknown key
    // beside "alone", an unknown key in its place, and a mipmaps value that is not a boolean.
    for (const std::string pages : {R"([["nosuch*"]])", R"(["a"])", R"([[1]])", R"([[]])", R"({"a": 1})", "[",
                                    R"([{"alone": ["a"], "b": 1}])", R"([{"together": ["a"]}])",
                                    R"([{"alone": ["a"], "mipmaps": 0}])"}) {
        ScratchDir dir;
        dir.Write("sprites/a.svg", Rect(20, 20, "fill=\"white\""));
        dir.Write("sprites/pages.json", pages);
        const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
        EXPECT_NE(r.status, 0) << pages << "\n" << r.output;
        EXPECT_NE(r.output.find("pages.json"), std::string::npos) << pages << "\n" << r.output;
        // A failed run must not leave an index that a later step could take for a finished atlas.
        EXPECT_FALSE(fs::exists(dir.Path() / "out/1x/index.json")) << pages;
    }
}

// Folders are not part of a sprite's name, so both files would become "dup". The message has to
// give both paths, since the name alone would not tell which files clash.
TEST(AtlasTest, TwoSpritesWithOneNameFailNamingBothFiles) {
    ScratchDir dir;
    dir.Write("sprites/a/dup.svg", Rect(10, 10, "fill=\"red\""));
    dir.Write("sprites/b/dup.svg", Rect(10, 10, "fill=\"blue\""));
    const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find((dir.Path() / "sprites/a/dup.svg").string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((dir.Path() / "sprites/b/dup.svg").string()), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.Path() / "out/1x/index.json"));
}

TEST(AtlasTest, AnSvgThatDoesNotRasteriseFailsNamingIt) {
    // The first text is markup cut off in the middle of a tag. The second is well-formed but draws
    // nothing, and that has to count as a failure too.
    for (const std::string bad : {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect",
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>"}) {
        ScratchDir dir;
        dir.Write("sprites/good.svg", Rect(10, 10, "fill=\"red\""));
        dir.Write("sprites/ui/broken.svg", bad);
        const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_NE(r.output.find((dir.Path() / "sprites/ui/broken.svg").string()), std::string::npos)
            << r.output;
        // The sound file must not be mentioned, so that the message points only at the one to
        // mend.
        EXPECT_EQ(r.output.find("good.svg"), std::string::npos) << r.output;
    }
}

TEST(AtlasTest, MetadataSetsPivotBorderAndPixelsPerUnit) {
    ScratchDir dir;
    dir.Write("sprites/panel.svg", Rect(120, 80, "fill=\"white\""));
    dir.Write("sprites/plain.svg", Rect(30, 20, "fill=\"white\""));
    // The border and the ppu are given for full density and halve for the other: 40, 20, 30, 10
    // become 20, 10, 15, 5, and 200 becomes 100. The "_note" key has to be accepted. The plain
    // sprite has no entry and shows the defaults, a centred pivot and 100 pixels per unit.
    dir.Write(
        "sprites/sprites.json",
        R"({"panel": {"pivot": [0.5, 0], "border": [40, 20, 30, 10], "ppu": 200, "_note": "for people"}})");
    const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
    ASSERT_EQ(r.status, 0) << r.output;
    const json full = LoadIndex(dir.Path() / "out/1x")["sprites"];
    const json half = LoadIndex(dir.Path() / "out/0.5x")["sprites"];
    EXPECT_EQ(full["panel"]["pivot"], json::parse("[0.5, 0]"));
    EXPECT_EQ(full["panel"]["border"], json::parse("[40, 20, 30, 10]"));
    EXPECT_EQ(half["panel"]["border"], json::parse("[20, 10, 15, 5]"));
    EXPECT_EQ(full["panel"]["ppu"].get<double>(), 200);
    EXPECT_EQ(half["panel"]["ppu"].get<double>(), 100);
    EXPECT_EQ(half["panel"]["w"].get<int>(), 60);
    EXPECT_EQ(full["plain"]["pivot"], json::parse("[0.5, 0.5]"));
    EXPECT_EQ(full["plain"]["ppu"].get<double>(), 100);
    EXPECT_EQ(half["plain"]["ppu"].get<double>(), 50);
}

TEST(AtlasTest, MetadataForAMissingSpriteOrWithABadValueFails) {
    // In turn: a sprite that does not exist, a border with two values, a misspelt key, a border
    // whose first and third values add up to 80 on a 60 px sprite, and JSON cut short.
    for (const std::string meta :
         {R"({"nosuch": {"pivot": [0.5, 0]}})", R"({"a": {"border": [1, 2]}})", R"({"a": {"pivto": [0, 0]}})",
          R"({"a": {"border": [40, 0, 40, 0]}})", "{"}) {
        ScratchDir dir;
        dir.Write("sprites/a.svg", Rect(60, 60, "fill=\"white\""));
        dir.Write("sprites/sprites.json", meta);
        const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
        EXPECT_NE(r.status, 0) << meta << "\n" << r.output;
    }
}

TEST(AtlasTest, HalfTransparentPixelsAreWrittenWithStraightAlpha) {
    ScratchDir dir;
    // Straight alpha keeps the full colour (255, 67, 0) beside an alpha of 128. Premultiplied
    // pixels would read about (128, 34, 0), far outside the tolerance of 2.
    dir.Write("sprites/glassy.svg", Rect(16, 16, "fill=\"#FF4300\" fill-opacity=\"0.5\""));
    const RunResult r = RunTool(dir.Path() / "sprites", dir.Path() / "out");
    ASSERT_EQ(r.status, 0) << r.output;
    const Atlas atlas = LoadAtlas(dir.Path() / "out/1x");
    ExpectColour(Pixel(atlas, "glassy", 8, 8), {255, 67, 0, 128}, 2, "centre");
    // The padding repeats the half-clear edge.
    ExpectColour(Pixel(atlas, "glassy", -2, 8), {255, 67, 0, 128}, 2, "padding");
}

TEST(AtlasTest, ASecondRunWithFewerSpritesRemovesStalePages) {
    ScratchDir dir;
    // With its gutter each square is 1504 px, so two side by side would need 3008 px and each
    // sprite gets a page to itself: page0 to page2.
    for (int i = 0; i < 3; ++i)
        dir.Write("sprites/big" + std::to_string(i) + ".svg", Rect(1500, 1500, "fill=\"red\""));
    ASSERT_EQ(RunTool(dir.Path() / "sprites", dir.Path() / "out").status, 0);
    // Shows that the third page was really written, without which its absence after the second run
    // would prove nothing.
    EXPECT_TRUE(fs::exists(dir.Path() / "out/1x/page2.png"));
    fs::remove(dir.Path() / "sprites/big2.svg");
    fs::remove(dir.Path() / "sprites/big1.svg");
    // The second run writes into the same folder with one sprite left. Both the extra page files
    // and their entries in the index have to be gone.
    ASSERT_EQ(RunTool(dir.Path() / "sprites", dir.Path() / "out").status, 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "out/1x/page0.png"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out/1x/page1.png"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out/1x/page2.png"));
    EXPECT_EQ(LoadIndex(dir.Path() / "out/1x")["pages"].size(), 1u);
}
