/*
 * Takes each line through Write, which cuts it, folds repeated warnings into one open Run, and
 * hands what is left to Emit for the live captures and the echo. The run, the capture list and the
 * echo flag are process-wide statics with no locking. Whatever reads or changes a capture flushes
 * first, so a pending count lands in the captures that saw the warning.
 */
#include "platform/log.h"
#include "platform/text.h"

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

// The last warning written and how often it came again since.
struct Run {
  bool open = false;
  LogLevel level = LogLevel::Warning;
  std::string text;
  long long repeats = 0;
  // The run still open at exit reaches the echo.
  ~Run();
};
Run& CurrentRun() {
  static Run run;
  return run;
}

}  // namespace

void Emit(LogLevel level, std::string text) {
  for (LogCapture* c : Captures())
    c->lines_.push_back({level, text});
  if (Echo()) std::cout << Prefix(level) << text << '\n';
}

namespace {
std::string CountLine(const Run& run) {
  return "last warning repeated " + std::to_string(run.repeats) +
         (run.repeats == 1 ? " more time" : " more times");
}
// A warning written four times was emitted once and counted three times, so this adds "last
// warning repeated 3 more times". The count goes straight to Emit, since Write would treat it as a
// new warning and open a run for it.
void CloseRun(Run& run) {
  if (run.repeats > 0) {
    std::string line = CountLine(run);
    run.repeats = 0;
    Emit(run.level, std::move(line));
  }
  run.open = false;
  run.text.clear();
}
// Prints directly instead of through Emit: Write and LogCapture both reach CurrentRun before
// Captures, so at exit the capture list is destroyed before this run.
Run::~Run() {
  if (repeats > 0 && Echo()) std::cout << Prefix(level) << CountLine(*this) << '\n';
}
}  // namespace

namespace log {
std::string CutLine(std::string_view text) {
  if (text.size() <= kMaxLineBytes) return std::string(text);
  // The note comes on top of the limit: 600 ASCII bytes become the first 500 plus "... [100 more
  // bytes cut]".
  const std::size_t keep = engine::text::CharacterBoundary(text, kMaxLineBytes);
  std::string out(text.substr(0, keep));
  out += "... [" + std::to_string(text.size() - keep) + " more bytes cut]";
  return out;
}

void Write(LogLevel level, std::string_view text) {
  std::string line = CutLine(text);
  Run& run = CurrentRun();
  // The cut texts are compared, so long warnings that differ only in the dropped part, and drop
  // equally many bytes, count as repeats.
  if (level == LogLevel::Warning && run.open && run.text == line) {
    ++run.repeats;
    return;
  }
  // Closing comes before the new line is emitted, so the count stands directly after the warning
  // it belongs to.
  CloseRun(run);
  if (level == LogLevel::Warning) {
    run.open = true;
    run.text = line;
  }
  Emit(level, std::move(line));
}
void Flush() {
  CloseRun(CurrentRun());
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
  // A run begun before this capture ends before it: its count belongs to the lines it follows.
  log::Flush();
  Captures().push_back(this);
}
LogCapture::~LogCapture() {
  // Flushes while still registered, or this capture would miss the count of its last run. Removal
  // is by address, so captures may end in any order.
  log::Flush();
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
// Although const, this can append to lines_ through the pointer in the capture list. It also ends
// the run, so the same warning written after a read appears in full again.
const std::vector<LogLine>& LogCapture::lines() const {
  log::Flush();
  return lines_;
}
void LogCapture::Clear() {
  log::Flush();
  lines_.clear();
}
std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines())
    out.push_back(l.text);
  return out;
}
bool LogCapture::Contains(std::string_view f) const {
  return Count(f) > 0;
}
bool LogCapture::Contains(LogLevel level, std::string_view f) const {
  const auto& all = lines();
  return std::any_of(all.begin(), all.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(f) != std::string::npos;
  });
}
int LogCapture::Count(std::string_view f) const {
  const auto& all = lines();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const LogLine& l) {
    return l.text.find(f) != std::string::npos;
  }));
}

}  // namespace engine
