/*
 * Converts between UTF-8 bytes and code points. Next does all the decoding: Decode, Length,
 * PopBack and Truncate step through the text with it, so they agree on what counts as one
 * character, even in invalid input. Append is its counterpart for writing.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {

// Decodes one code point at `i`, advancing it; invalid input yields the replacement and one byte.
char32_t Next(std::string_view s, size_t& i) {
    // The caller must ensure i < s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int n = 0;
    char32_t cp = 0, min = 0;
    // The lead byte gives the number of continuation bytes and the top bits; min is the smallest
    // value that needs this length. E2 82 AC starts with 2 and grows to 0x82, then 0x20AC.
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + size_t(n) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // E2 41 gives a replacement and then A.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches overlong forms such as C0 80, which decodes to 0, below the minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += size_t(n) + 1;
    return cp;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9.
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view cps) {
    std::string out;
    for (char32_t c : cps) Append(out, c);
    return out;
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    // Find the start of the last decoded unit by decoding from the front (invalid bytes count alone).
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        Next(text, i);
    }
    text.resize(last);
    return true;
}

std::string Truncate(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
    // Cuts the original bytes, so invalid ones before the cut are kept as they were.
    return std::string(text.substr(0, i));
}

}  // namespace engine::utf8
