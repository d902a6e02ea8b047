// The engine's log. Every line goes to the registered sinks; tests capture lines with LogCapture.
//
// Two rules keep a bad value from flooding it. A line longer than kMaxLineBytes is cut there (at
// a character boundary) and ends with a note of how many bytes were cut. A run of the same
// warning (the same text, one after the other) is written once; when the run ends (another line is
// written, or Flush) one more warning says how many more times it came. Errors, each a failure of
// its own, and info lines, the game's trace, are always written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
inline constexpr std::size_t kMaxLineBytes = 500;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Ends a run of repeated lines now, writing its count. Captures read through it, and the run
// still open when the program ends is written then.
void Flush();
// `text` as it is written: cut to kMaxLineBytes with the note of the bytes cut.
std::string CutLine(std::string_view text);
// Lines are echoed to standard output when set (the app turns it on; tests leave it off unless
// GAME_LOG_ECHO is set in the environment).
void SetEcho(bool on);
}  // namespace log

// Records every line written while it lives. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const;
  std::vector<std::string> texts() const;
  // True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  friend void Emit(LogLevel, std::string);
  std::vector<LogLine> lines_;
};

}  // namespace engine
