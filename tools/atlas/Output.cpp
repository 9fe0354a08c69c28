/*
 * Puts one density's results on disk: PNG pages, an index that refers to them by the names
 * PageFileName builds, and a sweep of pages beyond the current count. Pages and index are both
 * written under a temporary name and then renamed, so a reported write failure leaves the previous
 * file in place. PageNumber reads the number back out of a page's name and decides what the sweep
 * may delete.
 */
#include "tools/atlas/Output.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FALLBACK
#include <stb_image_write.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace fizz::atlas {

std::string PageFileName(int page) {
    return "page" + std::to_string(page) + ".png";
}

void WritePng(const std::filesystem::path& file, const Image& img) {
    // The temporary sits in the target's own folder, so the rename stays within one file system.
    const auto tmp = std::filesystem::path(file.string() + ".tmp");
    if (!stbi_write_png(tmp.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4))
        throw std::runtime_error("could not write " + tmp.string());
    std::filesystem::rename(tmp, file);
}

void WriteIndex(const std::filesystem::path& dir, double density, int pageCount,
                const std::vector<IndexEntry>& entries, const std::vector<bool>& flat) {
    // One sprite a line: small to diff, quick to read.
    nlohmann::ordered_json pages = nlohmann::ordered_json::array(),
                           noMipmaps = nlohmann::ordered_json::array();
    for (int i = 0; i < pageCount; ++i) {
        pages.push_back(PageFileName(i));
        // Pages past the end of `flat` count as mipmapped, so the default empty list gives an
        // empty noMipmaps.
        if (size_t(i) < flat.size() && flat[size_t(i)]) noMipmaps.push_back(i);
    }
    std::string text = "{\n \"density\": " + nlohmann::json(density).dump() +
                       ",\n \"pages\": " + pages.dump() + ",\n \"noMipmaps\": " + noMipmaps.dump() +
                       ",\n \"sprites\": {";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        nlohmann::ordered_json s;
        s["page"] = e.page;
        s["x"] = e.x;
        s["y"] = e.y;
        s["w"] = e.w;
        s["h"] = e.h;
        s["pivot"] = {e.pivot[0], e.pivot[1]};
        if (e.ppu == static_cast<double>(static_cast<long long>(e.ppu)))
            s["ppu"] = static_cast<long long>(e.ppu);  // 100, not 100.0
        else
            s["ppu"] = e.ppu;
        s["border"] = {e.border[0], e.border[1], e.border[2], e.border[3]};
        // The name goes through the JSON writer so that quotes and backslashes in it come out
        // escaped.
        text += (i ? ",\n  " : "\n  ") + nlohmann::json(e.name).dump() + ": " + s.dump();
    }
    text += "\n }\n}\n";

    const auto file = dir / "index.json";
    const auto tmp = dir / "index.json.tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("could not write " + tmp.string());
    }
    std::filesystem::rename(tmp, file);
}

// The page number of a file named "page<N>.png", or -1.
static int PageNumber(const std::string& name) {
    const std::string head = "page", tail = ".png";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // Six digits at most keep std::stoi in range: page12.png gives 12, while pageA.png gives -1.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(digits);
}

void RemoveStalePages(const std::filesystem::path& dir, int pageCount) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Unrelated files give -1, which is below any page count, so they stay. With pageCount 3,
        // page2.png stays and page3.png goes.
        if (PageNumber(entry.path().filename().string()) >= pageCount) std::filesystem::remove(entry.path());
    }
}

}  // namespace fizz::atlas
