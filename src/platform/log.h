// The engine's log. Every line goes to the registered sinks; tests capture lines with LogCapture.
#pragma once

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
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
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

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  // True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine
