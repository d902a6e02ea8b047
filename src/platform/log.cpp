#include "platform/log.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
bool& Echo() {
  static bool echo = std::getenv("GAME_LOG_ECHO") != nullptr;
  return echo;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}
}  // namespace

namespace log {
void Write(LogLevel level, std::string_view text) {
  for (LogCapture* c : Captures())
    c->lines_.push_back({level, std::string(text)});
  if (Echo()) std::cout << Prefix(level) << text << '\n';
}
void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void SetEcho(bool on) {
  Echo() = on;
}
}  // namespace log

LogCapture::LogCapture() {
  Captures().push_back(this);
}
LogCapture::~LogCapture() {
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    out.push_back(l.text);
  return out;
}
bool LogCapture::Contains(std::string_view f) const {
  return Count(f) > 0;
}
bool LogCapture::Contains(LogLevel level, std::string_view f) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(f) != std::string::npos;
  });
}
int LogCapture::Count(std::string_view f) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(f) != std::string::npos;
  }));
}

}  // namespace engine
