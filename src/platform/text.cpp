/*
 * Counts, cuts and converts UTF-8 text by code point or UTF-16 unit. Functions that decode
 * characters pass their input through Valid first, because the unchecked iterators they then use
 * could run past the end on a broken sequence. CharacterBoundary and AsciiLower work on the raw
 * bytes instead.
 */
#include "platform/text.h"

#include <utf8.h>
#include <algorithm>
#include <iterator>

#include "platform/log.h"

namespace engine::text {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Returns `text` itself when valid, else a repaired copy kept in `storage`.
std::string_view Valid(std::string_view text, std::string& storage) {
  // The returned view points into the caller's bytes or into `storage`, so both must outlive it.
  if (utf8::is_valid(text.begin(), text.end())) return text;
  log::Warning("text: invalid UTF-8 read as U+FFFD");
  storage.clear();
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(storage), kReplacement);
  return storage;
}

bool IsCodePoint(char32_t c) {
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}
}  // namespace

// Looks at bytes only, without validating. With two 3-byte characters and limit 4, byte 4 is a
// continuation byte, so the cut moves back to 3.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  std::size_t keep = limit;
  // Back over continuation bytes to the first byte of a character.
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
    --keep;
  return keep;
}

bool IsValidUtf8(std::string_view text) {
  return utf8::is_valid(text.begin(), text.end());
}

int CodePointCount(std::string_view text) {
  std::string storage;
  std::string_view v = Valid(text, storage);
  return static_cast<int>(utf8::unchecked::distance(v.begin(), v.end()));
}

std::string Substring(std::string_view text, int start, int count) {
  std::string storage;
  std::string_view v = Valid(text, storage);
  start = std::max(start, 0);
  count = std::max(count, 0);
  auto it = v.begin();
  // Both loops also stop at the end, which unchecked::next would not notice.
  for (int i = 0; i < start && it != v.end(); ++i)
    utf8::unchecked::next(it);
  auto from = it;
  for (int i = 0; i < count && it != v.end(); ++i)
    utf8::unchecked::next(it);
  return std::string(from, it);
}

int Utf16Length(std::string_view text) {
  std::string storage;
  std::string_view v = Valid(text, storage);
  int units = 0;
  for (auto it = v.begin(); it != v.end();)
    units += utf8::unchecked::next(it) > 0xFFFF ? 2 : 1;
  return units;
}

std::string Utf16Prefix(std::string_view text, int units) {
  std::string storage;
  std::string_view v = Valid(text, storage);
  auto it = v.begin();
  while (it != v.end()) {
    auto next = it;
    const int width = utf8::unchecked::next(next) > 0xFFFF ? 2 : 1;
    // A negative count stops here at the first character. With 2 units, "a" leaves 1, too few for
    // a following two-unit character, so the result is "a".
    if (width > units) break;
    units -= width;
    it = next;
  }
  return std::string(v.begin(), it);
}

std::u32string ToUtf32(std::string_view text) {
  std::string storage;
  std::string_view v = Valid(text, storage);
  std::u32string out;
  utf8::unchecked::utf8to32(v.begin(), v.end(), std::back_inserter(out));
  return out;
}

std::string FromUtf32(std::u32string_view text) {
  std::string out;
  bool replaced = false;
  for (char32_t c : text) {
    // Must come before the append, which encodes whatever it is given without checking.
    if (!IsCodePoint(c)) {
      c = kReplacement;
      replaced = true;
    }
    utf8::unchecked::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
  }
  if (replaced) log::Warning("text: invalid code point written as U+FFFD");
  return out;
}

std::vector<std::uint8_t> Utf32LeBytes(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (char32_t c : ToUtf32(text)) {
    // Lowest byte first: U+5012 becomes 12 50 00 00.
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<std::uint8_t>(c >> shift));
  }
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte sequences lie outside the ASCII range, so none can match A to Z.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool In(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace engine::text
