// Local date and time with one fixed culture: the proleptic Gregorian calendar and the text form
// "yyyy-MM-dd HH:mm:ss" (the smallest value reads "0001-01-01 00:00:00"). Tests fix "now" with
// SetNowOverride, so nothing depends on the machine's clock or locale.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  // The current local date and time, or the override while one is set.
  static DateTime Now();
  // Fixes what Now() answers (nullopt returns to the system clock).
  static void SetNowOverride(std::optional<DateTime> now);
  // 1 January of year 1, 00:00:00.
  static constexpr DateTime Min() { return {}; }

  // Fields in range (years 1 to 9999, days within their month).
  bool IsValid() const;
  DayOfWeek dayOfWeek() const;

  // Days since 1 January of year 1 (that day is 0), and seconds since its midnight.
  std::int64_t DayNumber() const;
  std::int64_t TotalSeconds() const;
  static DateTime FromTotalSeconds(std::int64_t seconds);

  DateTime AddDays(std::int64_t days) const;
  DateTime AddSeconds(std::int64_t seconds) const;
  // Calendar days from `from` to `to` (the time of day is ignored): yesterday to today is 1.
  static std::int64_t DaysBetween(const DateTime& from, const DateTime& to);
  // Signed seconds from `from` to `to`.
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
  // Same year, month and day.
  bool IsSameDay(const DateTime& other) const { return DayNumber() == other.DayNumber(); }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;
  // Reads exactly the form ToString writes; anything else (or an impossible date) is logged as
  // a warning and gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
