/*
 * Checks calendar dates and times from their text form to their arithmetic. Texts go through
 * ToString and Parse both ways, and malformed ones must yield no value and a logged warning. The
 * arithmetic tables sit on leap days, month ends and year ends. The last test replaces the current
 * time through a static override, which the fixture clears afterwards.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include "platform/log.h"

using namespace engine;

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  // The override is set through a static call and would outlast the test that set it, so it is
  // cleared here, even after a failed assertion.
  void TearDown() override { DateTime::SetNowOverride(std::nullopt); }
};

TEST_F(DateTimeTest, TextFormRoundTrips) {
  struct Case {
    DateTime d;
    const char* text;
  } cases[] = {
      {DateTime::Min(), "0001-01-01 00:00:00"},
      {{2024, 2, 29, 23, 59, 59}, "2024-02-29 23:59:59"},
      {{1999, 12, 31, 0, 0, 7}, "1999-12-31 00:00:07"},
      {{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.d.ToString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), c.d);
  }
}

TEST_F(DateTimeTest, UnreadableTextsAreRefused) {
  const char* cases[] = {"",
                         "garbage",
                         "2024-02-30 00:00:00",
                         "2023-02-29 00:00:00",
                         "2024-13-01 00:00:00",
                         "2024-01-01 24:00:00",
                         "2024-01-01 00:60:00",
                         "0000-01-01 00:00:00",
                         "2024-1-5 00:00:00",
                         "2024/01/05 00:00:00",
                         "2024-01-05 00:00:00 ",
                         "01/01/0001 00:00:00"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A fresh capture for each text, so a warning logged for an earlier one cannot satisfy the
    // check below.
    LogCapture log;
    EXPECT_EQ(DateTime::Parse(text), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot read"));
  }
}

TEST_F(DateTimeTest, CalendarArithmetic) {
  EXPECT_EQ(DateTime::Min().DayNumber(), 0);
  EXPECT_EQ((DateTime{2024, 1, 1}).DayNumber(), 738885);
  EXPECT_EQ((DateTime{9999, 12, 31}).DayNumber(), 3652058);

  // Day 0 is a Monday, so the weekday follows from the day number modulo 7: 2024-03-10 is 738885 +
  // 69 = 738954, remainder 6, a Sunday.
  struct Day {
    DateTime d;
    DayOfWeek w;
  } days[] = {{DateTime::Min(), DayOfWeek::Monday},
              {{1970, 1, 1}, DayOfWeek::Thursday},
              {{2000, 1, 1}, DayOfWeek::Saturday},
              {{2024, 3, 10}, DayOfWeek::Sunday}};
  for (const auto& c : days)
    EXPECT_EQ(c.d.dayOfWeek(), c.w) << c.d.ToString();

  struct Add {
    DateTime from;
    int days;
    DateTime to;
  } adds[] = {{{2024, 2, 28, 10, 30, 0}, 1, {2024, 2, 29, 10, 30, 0}},
              {{2023, 2, 28, 10, 30, 0}, 1, {2023, 3, 1, 10, 30, 0}},
              {{2023, 12, 31, 23, 0, 0}, 1, {2024, 1, 1, 23, 0, 0}},
              {{2024, 3, 1}, -1, {2024, 2, 29}},
              {{2024, 1, 1}, 366, {2025, 1, 1}}};
  for (const auto& c : adds)
    EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToString();
  EXPECT_EQ((DateTime{2024, 1, 1, 0, 0, 5}).AddSeconds(-10), (DateTime{2023, 12, 31, 23, 59, 55}));

  // Days count the midnights crossed, not spans of 24 hours: from 23:59:59 on 28 February 2024 to
  // 1 March is 2 days but only 86401 seconds. Both results are negative when b is earlier. The
  // last product exceeds 32 bits, hence the LL.
  struct Between {
    DateTime a, b;
    std::int64_t days, seconds;
  } spans[] = {
      {{2024, 2, 28, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}, 2, 86401},
      {{2024, 5, 1, 8, 0, 0}, {2024, 5, 1, 22, 0, 0}, 0, 50400},
      {{2024, 5, 2, 0, 0, 0}, {2024, 5, 1, 23, 59, 59}, -1, -1},
      {DateTime::Min(), {2024, 1, 1}, 738885, 738885LL * 86400},
  };
  for (const auto& c : spans) {
    SCOPED_TRACE(c.a.ToString() + " to " + c.b.ToString());
    EXPECT_EQ(DateTime::DaysBetween(c.a, c.b), c.days);
    EXPECT_EQ(DateTime::SecondsBetween(c.a, c.b), c.seconds);
    EXPECT_EQ(c.a.IsSameDay(c.b), c.days == 0);
  }
}

TEST_F(DateTimeTest, NowCanBeFixedForTests) {
  DateTime fixed{2024, 6, 1, 9, 30, 0};
  DateTime::SetNowOverride(fixed);
  EXPECT_EQ(DateTime::Now(), fixed);
  DateTime::SetNowOverride(fixed.AddDays(1));
  EXPECT_EQ(DateTime::Now(), (DateTime{2024, 6, 2, 9, 30, 0}));
  DateTime::SetNowOverride(std::nullopt);
  DateTime system = DateTime::Now();
  EXPECT_TRUE(system.IsValid());
  EXPECT_GE(system.year, 2024);
}

}  // namespace
