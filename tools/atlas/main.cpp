// fizz_atlas: rasterises every SVG sprite at each density and packs them into atlas pages.
//
//   fizz_atlas --sprites DIR --out DIR [--meta FILE] [--pages FILE] [--densities 1,0.5]
//              [--page-size 2048] [--padding 2] [--jobs N]
//
// Writes OUT/<density>x/page<N>.png and OUT/<density>x/index.json. Exits non-zero, naming the file,
// when an SVG does not rasterise, two SVGs share a name, or sprites.json is wrong.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/atlas/Image.h"
#include "tools/atlas/Output.h"
#include "tools/atlas/Pack.h"
#include "tools/atlas/PageGroups.h"
#include "tools/atlas/Parallel.h"
#include "tools/atlas/Rasterise.h"
#include "tools/atlas/SpriteMeta.h"
#include "tools/atlas/SpriteSources.h"

namespace fs = std::filesystem;
using namespace fizz::atlas;

namespace {

struct Options {
    fs::path sprites, out, meta, pages;
    std::vector<double> densities{1.0, 0.5};
    int pageSize = 2048;
    int padding = 2;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Exits with 2 for a bad command line, while a failed run exits with 1.
[[noreturn]] void Usage(const std::string& why) {
    std::fprintf(stderr,
                 "fizz_atlas: %s\nusage: fizz_atlas --sprites DIR --out DIR [--meta FILE] [--pages FILE] "
                 "[--densities 1,0.5] "
                 "[--page-size 2048] [--padding 2] [--jobs N]\n",
                 why.c_str());
    std::exit(2);
}

// Reads the arguments left to right, a later one replacing an earlier. Defaults that depend on
// --sprites and the range checks wait until the end, so the order of options does not matter.
Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` onto the value, so the loop goes on after it; an option must call this just
        // once.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--sprites")
                o.sprites = value();
            else if (arg == "--out")
                o.out = value();
            else if (arg == "--meta")
                o.meta = value();
            else if (arg == "--pages")
                o.pages = value();
            else if (arg == "--page-size")
                o.pageSize = std::stoi(value());
            else if (arg == "--padding")
                o.padding = std::stoi(value());
            else if (arg == "--jobs")
                o.jobs = std::stoi(value());
            else if (arg == "--densities") {
                // An explicit list replaces the default densities instead of adding to them.
                o.densities.clear();
                std::string list = value();
                // For "1,0.5" the pieces start at 0 and 2, and start = 6 then ends the loop. The
                // <= lets an empty last piece reach std::stod, which throws, so "1," is refused.
                for (std::size_t start = 0; start <= list.size();) {
                    const std::size_t comma = std::min(list.find(',', start), list.size());
                    o.densities.push_back(std::stod(list.substr(start, comma - start)));
                    start = comma + 1;
                }
            } else
                Usage("unknown argument " + arg);
        } catch (const std::logic_error&) {
            // std::stoi and std::stod throw invalid_argument or out_of_range, both of them logic
            // errors.
            Usage("bad value for " + arg);
        }
    }
    if (o.sprites.empty() || o.out.empty()) Usage("--sprites and --out are required");
    if (o.meta.empty()) o.meta = o.sprites / "sprites.json";
    if (o.pages.empty()) o.pages = o.sprites / "pages.json";
    // The negated test also refuses NaN, which std::stod accepts as "nan".
    for (double d : o.densities)
        if (!(d > 0 && d <= 4)) Usage("densities lie in (0, 4]");
    if (o.pageSize < 64 || o.padding < 0) Usage("bad page size or padding");
    return o;
}

/// "1x", "0.5x": the density's folder.
std::string DensityName(double density) {
    char text[32];
    std::snprintf(text, sizeof text, "%gx", density);
    return text;
}

// One SVG on its way through the run. Name, file and settings are filled in first, the size and
// pictures later by the worker threads; padded[d] belongs to opt.densities[d].
struct Sprite {
    std::string name;
    fs::path file;
    SpriteMeta meta;
    int refW = 0, refH = 0;     // view box size, rounded up
    std::vector<Image> padded;  // per density, padding included
};

// Checks the settings, rasterises every sprite at every density in memory, then packs and writes
// one density after another. A sprite's index in `sprites` identifies it throughout: groups,
// sizes, labels, placements and entries all rely on that order. Returns 1 for failures it has
// printed itself and lets other exceptions go to main.
int Run(const Options& opt) {
    const auto started = std::chrono::steady_clock::now();
    const auto sources = FindSprites(opt.sprites);
    const auto metas = LoadSpriteMeta(opt.meta);
    // Settings without an SVG stop the run, so renaming a sprite cannot silently drop its pivot or
    // border.
    for (const auto& [name, meta] : metas)
        if (!sources.count(name))
            throw std::runtime_error(opt.meta.string() + ": sprite '" + name + "' has no SVG under " +
                                     opt.sprites.string());

    std::vector<Sprite> sprites;
    for (const auto& [name, file] : sources) {
        Sprite s{name, file, {}, 0, 0, {}};
        if (auto it = metas.find(name); it != metas.end()) s.meta = it->second;
        sprites.push_back(std::move(s));
    }

    std::vector<std::pair<std::string, std::string>> named;  // name, path in the folder without ".svg"
    // generic_string writes forward slashes on every platform, which the patterns in the
    // page-group file rely on.
    for (const auto& s : sprites)
        named.emplace_back(s.name,
                           s.file.lexically_relative(opt.sprites).replace_extension().generic_string());
    // Read before rasterising, so a bad pattern fails before the slow work starts.
    const std::vector<PackGroup> groups = LoadPageGroups(opt.pages, named);

    // Guards `errors`, which the workers share. In the loop below each worker otherwise writes
    // only to its own sprite and needs no lock.
    std::mutex errorsMutex;
    std::vector<std::string> errors;  // "file: message", sorted before printing
    ParallelFor(static_cast<int>(sprites.size()), opt.jobs, [&](int i) {
        Sprite& s = sprites[i];
        // An exception leaving a thread would end the program, so failures are kept as messages,
        // and the other sprites still get their turn.
        try {
            SvgDocument doc(s.file);
            s.refW = static_cast<int>(std::ceil(doc.Width() - 1e-6));
            s.refH = static_cast<int>(std::ceil(doc.Height() - 1e-6));
            const auto& b = s.meta.border;
            // Left and right share the width, bottom and top the height. The sum may equal the
            // size: 10 + 22 fits a width of 32, 10 + 23 does not.
            if (b[0] + b[2] > s.refW || b[1] + b[3] > s.refH)
                throw std::runtime_error("its 9-slice border from sprites.json is larger than its " +
                                         std::to_string(s.refW) + "x" + std::to_string(s.refH) + " view box");
            for (double density : opt.densities) {
                // Padding comes first so that its transparent pixels are given colour too.
                Image padded = Extrude(doc.Render(density), opt.padding);
                BleedColourIntoTransparent(padded);
                s.padded.push_back(std::move(padded));
            }
        } catch (const std::exception& e) {
            std::lock_guard lock(errorsMutex);
            errors.push_back(s.file.string() + ": " + e.what());
        }
    });
    // Threads finish in varying order, hence the sort. Returning here also means that the code
    // below finds a picture for every sprite at every density.
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        for (const auto& e : errors) std::fprintf(stderr, "fizz_atlas: error: %s\n", e.c_str());
        std::fprintf(stderr, "fizz_atlas: %zu of %zu SVG files did not rasterise\n", errors.size(),
                     sprites.size());
        return 1;
    }

    std::string summary;
    for (std::size_t d = 0; d < opt.densities.size(); ++d) {
        const double density = opt.densities[d];
        std::vector<PackSize> sizes;
        std::vector<std::string> labels;
        for (const auto& s : sprites) {
            // Sizes include the padding, so with padding 2 the visible parts of two neighbours are
            // at least 4 pixels apart.
            sizes.push_back({s.padded[d].width, s.padded[d].height});
            labels.push_back(s.name);
        }
        // Each density is packed afresh, so a sprite's page and position can differ between
        // densities.
        const PackResult packed = Pack(sizes, labels, opt.pageSize, groups);

        std::vector<Image> pages;
        // New pages start as all zeros, so space no sprite covers stays transparent.
        for (const auto& p : packed.pages) pages.emplace_back(p.w, p.h);
        std::vector<IndexEntry> entries;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            const Placement& at = packed.placements[i];
            Blit(s.padded[d], pages[at.page], at.x, at.y);
            IndexEntry e;
            e.name = s.name;
            e.page = at.page;
            // The index leaves the padding out: a sprite 100 pixels wide with padding 2 takes 104
            // in the page and, placed at x = 0, is listed with x = 2 and w = 100.
            e.x = at.x + opt.padding;
            e.y = at.y + opt.padding;
            e.w = s.padded[d].width - 2 * opt.padding;
            e.h = s.padded[d].height - 2 * opt.padding;
            e.pivot = s.meta.pivot;
            // Scaling this with the density keeps the size in world units: 100 pixels at 100 per
            // unit and 50 pixels at 50 per unit both measure 1.
            e.ppu = s.meta.ppu * density;
            // lround takes halves away from zero, so a border of 5 at density 0.5 becomes 3.
            for (int k = 0; k < 4; ++k)
                e.border[k] = static_cast<int>(std::lround(s.meta.border[k] * density));
            entries.push_back(std::move(e));
        }

        const fs::path dir = opt.out / DensityName(density);
        fs::create_directories(dir);
        ParallelFor(static_cast<int>(pages.size()), opt.jobs, [&](int p) {
            try {
                WritePng(dir / PageFileName(p), pages[p]);
            } catch (const std::exception& e) {
                std::lock_guard lock(errorsMutex);
                errors.push_back(e.what());
            }
        });
        // The list was empty before this loop, so these errors come from writing pages. Returning
        // now leaves this density's existing index untouched.
        if (!errors.empty()) {
            for (const auto& e : errors) std::fprintf(stderr, "fizz_atlas: error: %s\n", e.c_str());
            return 1;
        }
        // The index is replaced after the pages it names exist, and surplus pages go last, when
        // the index no longer refers to them.
        WriteIndex(dir, density, static_cast<int>(pages.size()), entries, packed.flat);
        RemoveStalePages(dir, static_cast<int>(pages.size()));
        summary += " " + DensityName(density) + ": " + std::to_string(pages.size()) + " page(s);";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("fizz_atlas: %zu sprites;%s %.2f s\n", sprites.size(), summary.c_str(), seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = ParseArgs(argc, argv);
    // Receives what Run does not print itself, such as a missing sprite folder, a bad settings
    // file or a sprite larger than a page.
    try {
        return Run(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fizz_atlas: error: %s\n", e.what());
        return 1;
    }
}
