// UTF-8 text helpers. The game's texts are Chinese, so lengths and substrings count code points
// (letters), not bytes. Invalid UTF-8 never crashes: each broken sequence reads as one U+FFFD
// replacement character, with a warning line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

bool IsValidUtf8(std::string_view text);

// The largest byte count of at most `limit` that ends `text` between two characters: a cut there
// splits no UTF-8 sequence.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit);

// Number of code points.
int CodePointCount(std::string_view text);

// Up to `count` code points starting at code point `start`. A start past the end gives "";
// negative arguments count as 0; a count past the end stops at the end.
std::string Substring(std::string_view text, int start, int count);

// Length in UTF-16 code units, the count the engine's text widgets use: a character beyond
// U+FFFF counts two.
int Utf16Length(std::string_view text);

// The longest prefix of whole characters spanning at most `units` UTF-16 units; a cut inside a
// two-unit character leaves that character out. Negative counts give "".
std::string Utf16Prefix(std::string_view text, int units);

// UTF-8 to UTF-32 and back. Code points that UTF-8 cannot carry (surrogates, above U+10FFFF)
// become U+FFFD.
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);

// The UTF-32 little-endian bytes of `text`: four bytes per code point, no byte-order mark.
std::vector<std::uint8_t> Utf32LeBytes(std::string_view text);

// ASCII letters lower-cased, every other byte as it is (UTF-8 sequences untouched).
std::string AsciiLower(std::string_view text);

// Whether `list` holds `value`.
bool In(const std::vector<std::string>& list, std::string_view value);

}  // namespace engine::text
