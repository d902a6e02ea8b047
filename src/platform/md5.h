// MD5 digests written as 32 lower-case hexadecimal digits, two per digest byte in digest order.
// The game names cached files with them; they are not used for any security purpose.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::md5 {

// Digest of the bytes. "" (with an error line) only when the crypto library refuses MD5.
std::string Hex(std::span<const std::uint8_t> bytes);
// Digest of the text's own bytes (UTF-8 for the game's texts).
std::string Hex(std::string_view bytes);
// Digest of the text's UTF-32 little-endian bytes (four per character, no byte-order mark).
std::string HexOfUtf32Le(std::string_view text);

}  // namespace engine::md5
