/*
 * Hashes bytes with OpenSSL's one-shot MD5 digest and spells the result as hexadecimal text. The
 * text functions only choose which bytes are hashed.
 */
#include "platform/md5.h"

#include <openssl/evp.h>

#include "platform/log.h"
#include "platform/text.h"

namespace engine::md5 {

std::string Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A provider set that leaves MD5 out (a FIPS-only configuration) makes the digest fail.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    log::Error("md5: the crypto library refused the digest");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte goes first, so 0x3f becomes "3" and then "f".
    out.push_back(kDigits[digest[i] >> 4]);
    out.push_back(kDigits[digest[i] & 0x0f]);
  }
  return out;
}

std::string Hex(std::string_view bytes) {
  // Views the characters as bytes without copying them.
  return Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string HexOfUtf32Le(std::string_view text) {
  return Hex(text::Utf32LeBytes(text));
}

}  // namespace engine::md5
