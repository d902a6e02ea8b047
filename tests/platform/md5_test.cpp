#include "platform/md5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Md5, DigestsOfBytesAndOfUtf32Texts) {
  struct Case {
    std::string text;
    std::string ofBytes;  // over the UTF-8 bytes as they are
    std::string ofUtf32;  // over the UTF-32 little-endian bytes
  };
  const std::vector<Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "7cda010d05f6989c2bf3f27fa71fe33e"},
      {"中文", "a7bac2239fcdcb3a067903d8077c4a07", "65fe91b81ed1107566f9f9f5ed4ccaf1"},
      {"推荐游戏 https://example.com/a.png", "c67446c30ec3fd9c7f514cb2612c6f25",
       "a10274ff13c1938b07b85fb3f00f30fa"},
      // A character beyond U+FFFF is one four-byte unit, not a surrogate pair.
      {"图标😀", "", "c8c846910a75286ca973917367d9aede"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (!c.ofBytes.empty()) {
      EXPECT_EQ(md5::Hex(c.text), c.ofBytes);
    }
    EXPECT_EQ(md5::HexOfUtf32Le(c.text), c.ofUtf32);
  }
  const std::vector<std::uint8_t> raw = {0x00, 0xff, 0x10};
  EXPECT_EQ(md5::Hex(raw), "481e4551ec039aada760901cf52b1917");
}

}  // namespace
