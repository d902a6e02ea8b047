/*
 * Converts between calendar fields and a running count of days or seconds, and does date
 * arithmetic on that count. The two civil-date helpers count from 1970, and kEpochOfYear1 moves
 * the zero to 1 January of year 1 for DayNumber and TotalSeconds. AddDays and AddSeconds turn the
 * fields into seconds and back through FromTotalSeconds, so carries over months and years need no
 * code of their own. Parse tests the text's shape first and the date's validity second.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/log.h"

namespace engine {
namespace {
std::optional<DateTime>& Override() {
  static std::optional<DateTime> now;
  return now;
}

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1 to 12, since it indexes the table unchecked; IsValid tests the month before
// it calls this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian, any year).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year. For 1 January 1970 this is (153 * 10 + 2) / 5 = 306; with yoe
  // 369, doe is 135080, and 4 * 146097 + 135080 - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before the division. Day 1460, the leap day that ends the fourth year,
  // gives 1459 / 365 = 3; plain 1460 / 365 would already say 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
const std::int64_t kEpochOfYear1 = DaysFromCivil(1, 1, 1);

// Rounds down where C++ division rounds towards zero. Second -1 thus falls on day -1 with 86399
// seconds left, 23:59:59, instead of on day 0 with a negative time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

DateTime DateTime::Now() {
  if (Override()) return *Override();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_sec may be 60 in a leap second, which IsValid would refuse.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
  Override() = now;
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60;
}

std::int64_t DateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
         kEpochOfYear1;
}

std::int64_t DateTime::TotalSeconds() const {
  return DayNumber() * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(std::int64_t seconds) {
  std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  std::int64_t rest = seconds - days * kSecondsPerDay;
  DateTime out;
  CivilFromDays(days + kEpochOfYear1, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

// The + 7 keeps the remainder from going negative before year 1: day -1 gives (-1 + 7 + 1) % 7 =
// 0, a Sunday.
DayOfWeek DateTime::dayOfWeek() const {
  // 1 January of year 1 was a Monday.
  return static_cast<DayOfWeek>((DayNumber() % 7 + 7 + 1) % 7);
}

DateTime DateTime::AddDays(std::int64_t days) const {
  return FromTotalSeconds(TotalSeconds() + days * kSecondsPerDay);
}
DateTime DateTime::AddSeconds(std::int64_t seconds) const {
  return FromTotalSeconds(TotalSeconds() + seconds);
}

std::int64_t DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
  return to.DayNumber() - from.DayNumber();
}
std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  return to.TotalSeconds() - from.TotalSeconds();
}

std::string DateTime::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // Fixed positions: yyyy-MM-dd HH:mm:ss.
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  bool shaped = text.size() == kShape.size();
  for (std::size_t i = 0; shaped && i < text.size(); ++i) {
    char c = text[i];
    shaped = kShape[i] == 'd' ? (c >= '0' && c <= '9') : c == kShape[i];
  }
  // Does no checking of its own, so it may run only once the shape test has proved the length and
  // the digits.
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i)
      v = v * 10 + (text[i] - '0');
    return v;
  };
  if (shaped) {
    DateTime d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // The shape alone lets 2023-02-29 through; the month's length rejects it here.
    if (d.IsValid()) return d;
  }
  log::Warning("datetime: cannot read \"" + std::string(text) + "\" as a date and time");
  return std::nullopt;
}

}  // namespace engine
