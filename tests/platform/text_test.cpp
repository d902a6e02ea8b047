/*
 * Checks the text helpers that count and cut UTF-8 strings by code point or by UTF-16 unit and
 * convert them to and from UTF-32. Tables pair each input with its expected result. Malformed
 * input is never rejected outright: it reads as U+FFFD, and the tests look for a warning where
 * that matters.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/log.h"

using namespace engine;

namespace {

TEST(Text, CountsAndSubstringsByCodePoint) {
  struct Case {
    const char* text;
    int count;
    int start, length;
    const char* sub;
  } cases[] = {
      {"", 0, 0, 3, ""},
      {"abc", 3, 1, 1, "b"},
      {"请签到获取", 5, 1, 2, "签到"},
      {"请签到获取", 5, 3, 10, "获取"},  // count past the end stops there
      {"请签到获取", 5, 5, 1, ""},       // start at the end
      {"请签到获取", 5, 9, 1, ""},       // start past the end
      {"请签到获取", 5, -2, 2, "请签"},  // negative start counts as 0
      {"请签到获取", 5, 1, -1, ""},
      {"a😀b", 3, 1, 1, "😀"},  // outside the basic plane: one letter
      {"金币+500", 6, 0, 3, "金币+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    EXPECT_EQ(text::CodePointCount(c.text), c.count);
    EXPECT_EQ(text::Substring(c.text, c.start, c.length), c.sub);
    // A start or length outside the text is clipped without a log line.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(Text, InvalidUtf8ReadsAsReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A cut-off, overlong or surrogate sequence counts as one replacement however many bytes it has,
  // so E4 B8 gives one. Stray continuation bytes count singly, so 80 80 gives two.
  struct Case {
    std::string text;
    int count;
    std::string repaired;
  } cases[] = {
      {"\xff", 1, fffd},
      {"a\xe4\xb8", 2, "a" + fffd},  // a cut-off letter at the end
      {"\xe4\xb8"
       "b",
       2, fffd + "b"},                        // a cut-off letter before another
      {"\xc0\xaf", 1, fffd},                  // overlong "/"
      {"\xed\xa0\x80", 1, fffd},              // an encoded surrogate
      {"\x80\x80请", 3, fffd + fffd + "请"},  // stray continuation bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    LogCapture log;
    EXPECT_FALSE(text::IsValidUtf8(c.text));
    EXPECT_EQ(text::CodePointCount(c.text), c.count);
    std::string all = text::Substring(c.text, 0, 100);
    EXPECT_EQ(all, c.repaired);
    EXPECT_TRUE(text::IsValidUtf8(all));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid UTF-8"));
  }
}

TEST(Text, Utf32BothWays) {
  EXPECT_EQ(text::ToUtf32("a中😀"), U"a中😀");
  EXPECT_EQ(text::FromUtf32(U"a中😀"), "a中😀");
  EXPECT_EQ(text::ToUtf32(""), U"");
  LogCapture log;
  // D800 is a surrogate and 110000 lies just past the last code point, 10FFFF; each becomes one
  // U+FFFD.
  std::u32string bad = {U'a', char32_t(0xD800), char32_t(0x110000), U'b'};
  // The literal is split because "b" is a hex digit and would be read as part of the escape before
  // it.
  EXPECT_EQ(text::FromUtf32(bad),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid code point"));
}

TEST(Text, Utf32LittleEndianBytes) {
  using B = std::vector<std::uint8_t>;
  EXPECT_EQ(text::Utf32LeBytes("abc"), (B{0x61, 0, 0, 0, 0x62, 0, 0, 0, 0x63, 0, 0, 0}));
  // U+4E2D becomes 2D 4E 00 00 and U+1F600 becomes 00 F6 01 00, low byte first and with no byte
  // order mark.
  EXPECT_EQ(text::Utf32LeBytes("中😀"), (B{0x2D, 0x4E, 0, 0, 0x00, 0xF6, 0x01, 0}));
  EXPECT_TRUE(text::Utf32LeBytes("").empty());
}

TEST(Text, PrefixesCountedInUtf16UnitsKeepCharactersWhole) {
  struct Case {
    const char* text;
    int units;
    const char* prefix;
  };
  // "a😀b" takes 1 + 2 + 1 units. A limit of 2 would split the middle character, so the prefix
  // stops at "a"; a limit of 3 takes it whole.
  const Case cases[] = {
      {"Hello", 3, "Hel"},     {"Hello", 9, "Hello"}, {"Hello", -1, ""},
      {"你好世界", 2, "你好"}, {"a😀b", 1, "a"},       {"a😀b", 2, "a"},
      {"a😀b", 3, "a😀"},        {"a😀b", 4, "a😀b"},     {"", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.units));
    EXPECT_EQ(text::Utf16Prefix(c.text, c.units), c.prefix);
  }
  EXPECT_EQ(text::Utf16Length("Hello"), 5);
  EXPECT_EQ(text::Utf16Length("你好世界"), 4);
  EXPECT_EQ(text::Utf16Length("a😀b"), 4) << "a character beyond U+FFFF takes two units";
  LogCapture log;
  // The broken byte uses one unit, so the limit of 3 is reached before "c".
  EXPECT_EQ(text::Utf16Prefix("ab\xFF"
                              "c",
                              3),
            "ab\xEF\xBF\xBD")
      << "a broken byte reads as U+FFFD";
}

}  // namespace
