// The log's guards against floods: long lines are cut with a note of what was cut, and a run of
// the same warning or error is written once, followed by its count when the run ends.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, ALongLineIsCutAtACharacterWithTheBytesCut) {
  LogCapture capture;
  // Three-byte characters, so that the cut point falls inside one unless it is moved back.
  std::string value;
  for (int i = 0; i < 1'000'000 / 3; ++i)
    value += "瓜";
  engine::log::Error("Data Error:" + value);
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string& line = capture.lines()[0].text;
  EXPECT_LE(line.size(), engine::log::kMaxLineBytes + 40);
  EXPECT_EQ(line.rfind("Data Error:瓜瓜", 0), 0u);
  const std::size_t kept = line.find("... [");
  ASSERT_NE(kept, std::string::npos);
  EXPECT_EQ((kept - std::string("Data Error:").size()) % 3, 0u) << "no character is split";
  const std::size_t cut = 11 + value.size() - kept;
  EXPECT_NE(line.find("[" + std::to_string(cut) + " more bytes cut]"), std::string::npos) << line;

  capture.Clear();
  const std::string fits(engine::log::kMaxLineBytes, 'x');
  engine::log::Warning(fits);
  EXPECT_EQ(capture.texts(), std::vector<std::string>{fits});
}

TEST(Log, ARunOfTheSameWarningIsWrittenOnceWithItsCount) {
  LogCapture capture;
  for (int i = 0; i < 99'993; ++i)
    engine::log::Warning("cake xigua: a record past the 4 layers of view is skipped");
  engine::log::Info("loaded");
  engine::log::Warning("W");
  engine::log::Error("W");
  engine::log::Warning("W");
  engine::log::Error("E");
  engine::log::Error("E");
  engine::log::Info("trace");
  engine::log::Info("trace");
  std::vector<std::string> want = {"cake xigua: a record past the 4 layers of view is skipped",
                                   "last warning repeated 99992 more times",
                                   "loaded",
                                   "W",
                                   "W",
                                   "W",
                                   "E",
                                   "E",
                                   "trace",
                                   "trace"};
  EXPECT_EQ(capture.texts(), want) << "errors and info lines are each written";
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);

  // A run still open when the log is read is closed by the reading.
  capture.Clear();
  engine::log::Warning("again");
  engine::log::Warning("again");
  engine::log::Warning("again");
  EXPECT_EQ(capture.Count("again"), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "last warning repeated 2 more times"));
}

}  // namespace
