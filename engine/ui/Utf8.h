#pragma once
// UTF-8 text as code points. Bytes that are not valid UTF-8 (stray continuation bytes, cut or
// overlong sequences, surrogates, values past U+10FFFF) each become U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes `text`, replacing what is not valid.
std::u32string Decode(std::string_view text);
/// Encodes one code point (invalid ones as U+FFFD).
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view codepoints);
/// Number of code points (invalid bytes counted as the replacements they decode to).
size_t Length(std::string_view text);
/// Removes the last code point; false if the text is empty.
bool PopBack(std::string& text);
/// The first `count` code points of `text`.
std::string Truncate(std::string_view text, size_t count);

}  // namespace engine::utf8
